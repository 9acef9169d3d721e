/*
 * Turns simple shapes into the vertices and triangle indices of one growing mesh, under a state
 * that the setters change for later shapes only. Shapes work out normals and texture places in the
 * current space, then hand their corners to an Emitter, which applies the state. Vertices go in
 * before the triangles that refer to them by their place in the whole mesh. The `After` methods
 * rewrite stored vertices instead, so their callbacks work in the mesh's own space. `build` hands
 * over the mesh but keeps the state.
 */
#include "art/geometry/mesh_builder.hpp"

#include "art/geometry/compact_mesh.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

namespace kb::art {
namespace {

constexpr float kNoArea = 1e-10f;

/// Points along the face's normal, twice its area long.
template <class Corners, class PositionOf> Vec3 areaVector(const Corners& corners, PositionOf positionOf) {
    // Fans out from the first corner, which must exist. In a concave face some cross products
    // point the other way and cancel what the others overcount.
    Vec3 sum{0};
    const Vec3 first = positionOf(corners[0]);
    for (size_t i = 2; i < corners.size(); ++i) {
        sum += glm::cross(positionOf(corners[i - 1]) - first, positionOf(corners[i]) - first);
    }
    return sum;
}

// Gives zero rather than dividing by almost nothing. `polygon` and `surface` test for that exact
// zero to leave out faces without area.
Vec3 unitOrZero(Vec3 vector) {
    const float length = glm::length(vector);
    return length > kNoArea ? vector / length : Vec3(0);
}

Vec3 normalOf(const Points& corners) {
    return unitOrZero(areaVector(corners, [](Vec3 point) { return point; }));
}

} // namespace

// Lives for one shape: the normal matrix, mirroring and slot are fixed on construction, while the
// transform is read afresh for each vertex, so the builder's state must not change while one is in
// use.
class MeshBuilder::Emitter {
public:
    explicit Emitter(MeshBuilder& builder, int slotOffset = 0)
        : mesh_(builder.mesh_), state_(builder.state_), slot_(size_t(state_.slot + slotOffset)) {
        const glm::mat3 linear(state_.transform);
        // The inverse transpose keeps normals at right angles to unevenly scaled surfaces: under
        // scale (2, 1, 1) normal (1, 1, 0) becomes (0.5, 1, 0) and the slope (1, -1, 0) becomes
        // (2, -1, 0), still with dot product 0.
        normalMatrix_ = glm::transpose(glm::inverse(linear));
        mirrored_ = glm::determinant(linear) < 0;
        if (mesh_.subMeshes.size() <= slot_) mesh_.subMeshes.resize(slot_ + 1);
        mesh_.markChanged();
    }

    std::uint32_t vertex(const Vertex& local) {
        mesh_.vertices.push_back({Vec3(state_.transform * Vec4(local.position, 1)),
                                  unitOrZero(normalMatrix_ * local.normal),
                                  glm::mix(state_.uvMin, state_.uvMax, local.uv), state_.color * local.color});
        return std::uint32_t(mesh_.vertices.size() - 1);
    }

    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // Mirroring reverses the way corners run as seen from the front, while the transformed
        // normal still points out of that front. Swapping two corners makes them agree again.
        if (mirrored_) std::swap(b, c);
        mesh_.subMeshes[slot_].insert(mesh_.subMeshes[slot_].end(), {a, b, c});
    }

    void fan(const Mesh::Indices& corners) {
        for (size_t i = 2; i < corners.size(); ++i) triangle(corners[0], corners[i - 1], corners[i]);
    }

private:
    Mesh& mesh_;
    const State& state_;
    // An index, not a reference: `add` keeps two Emitters at once, and making the second may
    // resize `subMeshes`.
    size_t slot_;
    glm::mat3 normalMatrix_{1};
    bool mirrored_ = false;
};

MeshBuilder& MeshBuilder::translate(Vec3 offset) { return transform(glm::translate(Mat4(1), offset)); }

MeshBuilder& MeshBuilder::rotateX(float degrees) {
    return transform(glm::rotate(Mat4(1), glm::radians(degrees), Vec3(1, 0, 0)));
}

MeshBuilder& MeshBuilder::rotateY(float degrees) {
    return transform(glm::rotate(Mat4(1), glm::radians(degrees), Vec3(0, 1, 0)));
}

MeshBuilder& MeshBuilder::rotateZ(float degrees) {
    return transform(glm::rotate(Mat4(1), glm::radians(degrees), Vec3(0, 0, 1)));
}

MeshBuilder& MeshBuilder::scale(Vec3 factors) { return transform(glm::scale(Mat4(1), factors)); }

MeshBuilder& MeshBuilder::transform(const Mat4& matrix) {
    // Multiplying on the right makes the newest step act first on a vertex:
    // `translate(p).rotateY(a)` turns a shape about its own origin, then moves it to p.
    state_.transform *= matrix;
    return *this;
}

MeshBuilder& MeshBuilder::color(Color color) {
    state_.color = color;
    return *this;
}

MeshBuilder& MeshBuilder::slot(int slot) {
    state_.slot = slot;
    return *this;
}

MeshBuilder& MeshBuilder::smooth(float creaseDegrees) {
    state_.creaseDegrees = creaseDegrees;
    return *this;
}

MeshBuilder& MeshBuilder::roundWithin(float metres) {
    state_.roundTolerance = metres;
    return *this;
}

int MeshBuilder::sidesFor(int sides, float radius) const {
    const glm::mat3 linear(state_.transform);
    // The columns are the images of the unit axes, so the longest is the greatest stretch along an
    // axis: radius 2 under scale (1, 3, 1) counts as 6.
    const float scale = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
    return sidesWithin(sides, radius * scale, state_.roundTolerance);
}

MeshBuilder& MeshBuilder::uvArea(Vec2 min, Vec2 max) {
    state_.uvMin = min;
    state_.uvMax = max;
    return *this;
}

MeshBuilder& MeshBuilder::triangle(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 normal = normalOf({a, b, c});
    return face({{a, normal, {0, 0}}, {b, normal, {0.5f, 1}}, {c, normal, {1, 0}}});
}

MeshBuilder& MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    const Vec3 normal = normalOf({a, b, c, d});
    return face({{a, normal, {0, 0}}, {b, normal, {0, 1}}, {c, normal, {1, 1}}, {d, normal, {1, 0}}});
}

MeshBuilder& MeshBuilder::polygon(const Points& corners) {
    if (corners.size() < 3) return *this;
    const Vec3 normal = normalOf(corners);
    // Without area there is no plane to lay the texture in, and the extent could have no width for
    // `shareOf` to divide by.
    if (normal == Vec3(0)) return *this;

    // Seen from the front, the texture is upright; on level faces its top is towards +z.
    const Vec3 upright = std::abs(normal.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Vec3 right = glm::normalize(glm::cross(normal, upright));
    const Vec3 up = glm::cross(right, normal);
    Outline outline;
    for (const Vec3& corner : corners) outline.emplace_back(glm::dot(corner, right), glm::dot(corner, up));
    const Rect extent = extentOf(outline);

    Emitter emit(*this);
    const auto first = std::uint32_t(mesh_.vertices.size());
    for (size_t i = 0; i < corners.size(); ++i) emit.vertex({corners[i], normal, shareOf(extent, outline[i])});
    // Point i of the outline is corner i, so its indices need only be moved past the vertices that
    // were there before.
    for (const auto& [a, b, c] : triangulate(outline)) emit.triangle(first + a, first + b, first + c);
    return *this;
}

MeshBuilder& MeshBuilder::face(const std::vector<Vertex>& corners) {
    Emitter emit(*this);
    Mesh::Indices indices;
    for (const Vertex& corner : corners) indices.push_back(emit.vertex(corner));
    emit.fan(indices);
    return *this;
}

MeshBuilder& MeshBuilder::skinOver(const std::vector<Vertex>& corners, const Mesh::Indices& triangles) {
    Emitter emit(*this);
    const auto first = std::uint32_t(mesh_.vertices.size());
    for (const Vertex& corner : corners) emit.vertex(corner);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        emit.triangle(first + triangles[i], first + triangles[i + 1], first + triangles[i + 2]);
    return *this;
}

MeshBuilder& MeshBuilder::surface(const Points& points, const std::vector<Face>& faces) {
    std::vector<Vec3> faceNormals;
    std::vector<Points> normalsAround(points.size());
    for (const Face& face : faces) {
        faceNormals.push_back(unitOrZero(areaVector(face, [&](const Corner& corner) { return points[corner.point]; })));
        // Unit normals, so a large face weighs no more than a small one in the sums below.
        for (const Corner& corner : face) normalsAround[corner.point].push_back(faceNormals.back());
    }

    constexpr float kRoundingSlack = 1e-4f;
    // Faces blend when the dot product of their normals reaches this, about 0.342 at 70 degrees:
    // box sides give 0 and stay sharp, neighbours round a 12-sided tube give 0.866 and blend. The
    // slack lets a face match itself at 0 degrees, where rounding could put its own dot product
    // just under 1.
    const float smoothAbove = std::cos(glm::radians(state_.creaseDegrees)) - kRoundingSlack;
    struct Made {
        Vec3 normal;
        Vec2 uv;
        std::uint32_t index;
    };
    std::vector<std::vector<Made>> made(points.size());
    Emitter emit(*this);
    const auto vertexFor = [&](const Corner& corner, Vec3 faceNormal) {
        Vec3 normal{0};
        for (const Vec3& other : normalsAround[corner.point]) {
            if (glm::dot(other, faceNormal) >= smoothAbove) normal += other;
        }
        for (const Made& vertex : made[corner.point]) {
            // Exact comparison is enough, as corners that gather the same normals add them in the
            // same order. The sum is not of unit length; `vertex` sees to that.
            if (vertex.normal == normal && vertex.uv == corner.uv) return vertex.index;
        }
        made[corner.point].push_back({normal, corner.uv, emit.vertex({points[corner.point], normal, corner.uv})});
        return made[corner.point].back().index;
    };

    for (size_t i = 0; i < faces.size(); ++i) {
        if (faceNormals[i] == Vec3(0)) continue;
        Mesh::Indices indices;
        for (const Corner& corner : faces[i]) indices.push_back(vertexFor(corner, faceNormals[i]));
        emit.fan(indices);
    }
    return *this;
}

MeshBuilder& MeshBuilder::add(const Mesh& mesh) {
    const auto first = std::uint32_t(mesh_.vertices.size());
    Emitter vertices(*this);
    // `mesh` must not be this builder's own `mesh()`, whose vertices would grow while the loop
    // reads them.
    for (const Vertex& vertex : mesh.vertices) vertices.vertex(vertex);
    for (size_t slot = 0; slot < mesh.subMeshes.size(); ++slot) {
        Emitter emit(*this, int(slot));
        const Mesh::Indices& indices = mesh.subMeshes[slot];
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            emit.triangle(first + indices[i], first + indices[i + 1], first + indices[i + 2]);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::add(const CompactMesh& mesh) {
    const auto first = std::uint32_t(mesh_.vertices.size());
    Emitter vertices(*this);
    // Relies on corners coming in the order by which `eachTriangle` numbers them.
    mesh.eachCorner([&](const Vertex& vertex) { vertices.vertex(vertex); });
    for (size_t slot = 0; slot < mesh.slotCount(); ++slot) {
        Emitter emit(*this, int(slot));
        mesh.eachTriangle(slot, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
            emit.triangle(first + a, first + b, first + c);
        });
    }
    return *this;
}

MeshBuilder& MeshBuilder::shadeNearGround(float groundY, float height, float strength) {
    return shadeAfter(0, [=](const Vertex& vertex) {
        // With ground 0, height 2 and strength 0.4, a vertex at y 0.5 is a quarter of the way up
        // and gets 1 - 0.4 * 0.75 = 0.7.
        return 1 - strength * (1 - std::clamp((vertex.position.y - groundY) / height, 0.f, 1.f));
    });
}

// `kept` is a `vertexCount()` noted before the shapes to change; if nothing was added since,
// nothing happens.
MeshBuilder& MeshBuilder::shadeAfter(std::size_t kept, const std::function<float(const Vertex&)>& light) {
    for (std::size_t i = kept; i < mesh_.vertices.size(); ++i)
        mesh_.vertices[i].color = mesh_.vertices[i].color.shaded(light(mesh_.vertices[i]));
    return *this;
}

MeshBuilder& MeshBuilder::placeAfter(std::size_t kept, const std::function<Vec2(const Vertex&)>& place) {
    for (std::size_t i = kept; i < mesh_.vertices.size(); ++i) mesh_.vertices[i].uv = place(mesh_.vertices[i]);
    return *this;
}

MeshBuilder& MeshBuilder::turnAfter(std::size_t kept, const std::function<Vec3(const Vertex&)>& normal) {
    for (std::size_t i = kept; i < mesh_.vertices.size(); ++i)
        mesh_.vertices[i].normal = glm::normalize(normal(mesh_.vertices[i]));
    return *this;
}

MeshPtr MeshBuilder::build(int slots) {
    // This only grows the list, so slots in use beyond `slots` stay.
    if (mesh_.subMeshes.size() < size_t(slots)) mesh_.subMeshes.resize(size_t(slots));
    return makeMesh(std::exchange(mesh_, {}));
}

MeshPtr MeshBuilder::buildToDraw(int slots) {
    // The flag leaves with the mesh, so the next one starts from the default again.
    mesh_.keepsVertices = false;
    return build(slots);
}

} // namespace kb::art
