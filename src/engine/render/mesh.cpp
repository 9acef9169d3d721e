/*
 * Builds indexed triangle meshes and joins them together. The built-in shapes are made on first
 * use and pass through makeMesh, which trims and marks them as shared. Appending copies one slot
 * of a mesh into another, with its positions and normals moved. Bounds are measured on demand and
 * kept until markChanged drops them, so that call has to follow a direct edit of vertices that
 * were already measured.
 */
#include "engine/render/mesh.hpp"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>

namespace kb {
namespace {

/// Adds a unit square centred on `centre`, whose texture reads upright from the side it faces.
void addSquare(Mesh& mesh, Vec3 centre, Vec3 normal, Vec3 up) {
    const Vec3 right = glm::cross(normal, up);
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    // Corners go up first, then right, so that cross(b - a, c - a) of both triangles points along
    // `normal`.
    for (const Vec2& uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        mesh.vertices.push_back({centre + right * (uv.x - 0.5f) + up * (uv.y - 0.5f), normal, uv});
    }
    // Keeps a list that is already there, so the cube's six squares end up in one slot.
    mesh.subMeshes.resize(1);
    for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3}) mesh.subMeshes[0].push_back(first + corner);
}

MeshPtr buildSquare(Vec3 normal, Vec3 up) {
    Mesh mesh;
    addSquare(mesh, {}, normal, up);
    return makeMesh(std::move(mesh));
}

MeshPtr buildCube() {
    Mesh mesh;
    for (const Vec3& side : {kRight, -kRight, kForward, -kForward}) addSquare(mesh, side * 0.5f, side, kUp);
    // These two need another `up`: crossed with kUp, their normals would give a zero `right` and a
    // square without area.
    for (const Vec3& side : {kUp, -kUp}) addSquare(mesh, side * 0.5f, side, kForward);
    return makeMesh(std::move(mesh));
}

MeshPtr buildSphere() {
    constexpr std::uint32_t kRings = 10;
    constexpr std::uint32_t kSegments = 20;
    Mesh mesh;
    Mesh::Indices& indices = mesh.subMeshes.emplace_back();
    for (std::uint32_t ring = 0; ring <= kRings; ++ring) {
        // One column more than there are segments: the last lies where the first does but has uv.x
        // = 1 instead of 0, so the texture doesn't run backwards across the seam. That makes 11
        // rings of 21 vertices.
        for (std::uint32_t segment = 0; segment <= kSegments; ++segment) {
            const Vec2 uv = Vec2(segment, ring) / Vec2(kSegments, kRings);
            const Vec3 normal = euler(90 - uv.y * 180, -uv.x * 360, 0) * kForward;
            const auto here = static_cast<std::uint32_t>(mesh.vertices.size());
            const std::uint32_t above = here + kSegments + 1;
            mesh.vertices.push_back({normal * 0.5f, normal, uv});
            if (ring < kRings && segment < kSegments) {
                indices.insert(indices.end(), {here, above, above + 1, here, above + 1, here + 1});
            }
        }
    }
    return makeMesh(std::move(mesh));
}

} // namespace

void Mesh::markChanged() {
    ++changes_;
    bounds_.reset();
}

std::size_t Mesh::nearFormsEnd(std::size_t slot) const {
    std::size_t end = subMeshes[slot].size();
    for (const FormRun& run : formRuns) {
        // Runs count triangles and the result counts indices: far runs from triangles 60 and 80
        // give 180.
        if (run.isFar && run.slot == slot) end = std::min(end, std::size_t{3} * run.first);
    }
    return end;
}

void Mesh::append(const Mesh& source, std::size_t sourceSlot, std::size_t slot, const Mat4& transform) {
    constexpr std::uint32_t kNotCopied = ~0u;
    // Keeps normals at right angles to their surfaces when the scale is uneven, where the plain
    // matrix would tilt them.
    const Mat3 normalTransform = glm::inverseTranspose(Mat3(transform));
    if (subMeshes.size() <= slot) subMeshes.resize(slot + 1);
    Indices& indices = subMeshes[slot];
    const std::size_t firstAdded = indices.size();

    // Maps source vertices to their copies, so that shared corners stay shared: 0 1 2 0 2 3 added
    // after 10 vertices becomes 10 11 12 10 12 13.
    Indices copiedTo(source.vertices.size(), kNotCopied);
    for (const std::uint32_t index : source.subMeshes.at(sourceSlot)) {
        if (copiedTo.at(index) == kNotCopied) {
            copiedTo[index] = static_cast<std::uint32_t>(vertices.size());
            Vertex& vertex = vertices.emplace_back(source.vertices[index]);
            vertex.position = Vec3(transform * Vec4(vertex.position, 1));
            vertex.normal = glm::normalize(normalTransform * vertex.normal);
        }
        indices.push_back(copiedTo[index]);
    }
    if (glm::determinant(Mat3(transform)) < 0) { // a mirror image would face inwards
        // Starts at `firstAdded`, so triangles from earlier calls keep their winding.
        for (std::size_t i = firstAdded; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
    }
    markChanged();
}

const Bounds& Mesh::bounds() const {
    if (!bounds_) {
        bounds_.emplace();
        for (const Vertex& vertex : vertices) bounds_->include(vertex.position);
    }
    return *bounds_;
}

std::size_t Mesh::triangleCount() const {
    std::size_t count = 0;
    for (const Indices& indices : subMeshes) count += indices.size() / 3;
    return count;
}

/// A shared mesh is not added to again, so what its lists grew into and did not fill is returned. It is not made
/// const, so that the card's side may let go of the vertices of one that does not keep them.
MeshPtr makeMesh(Mesh mesh) {
    mesh.vertices.shrink_to_fit();
    for (Mesh::Indices& indices : mesh.subMeshes) indices.shrink_to_fit();
    auto shared = std::make_shared<Mesh>(std::move(mesh));
    // Set after the move, as Shared's copy constructor carries nothing over.
    shared->shared_.value = true;
    return shared;
}

const MeshPtr& cubeMesh() {
    static const MeshPtr mesh = buildCube();
    return mesh;
}

const MeshPtr& sphereMesh() {
    static const MeshPtr mesh = buildSphere();
    return mesh;
}

const MeshPtr& quadMesh() {
    static const MeshPtr mesh = buildSquare(-kForward, kUp);
    return mesh;
}

const MeshPtr& planeMesh() {
    static const MeshPtr mesh = buildSquare(kUp, kForward);
    return mesh;
}

} // namespace kb
