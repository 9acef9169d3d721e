#include "engine/render/gl/shapes.hpp"

#include "engine/render/material.hpp"

#include <glm/gtc/matrix_inverse.hpp>

#include <array>
#include <cstddef>
#include <map>

namespace kb::gl {
namespace {

/// Triangles kept of an item: moving more of them into the world each frame would cost more than drawing it alone.
constexpr std::size_t kMergedUpTo = 150;
constexpr std::uint32_t kNotMoved = ~0u;

bool isMirrored(const DrawItem& item) { return glm::determinant(Mat3(item.toWorld)) < 0; }

TriangleSieve::Front frontOf(const DrawItem& item) {
    using enum TriangleSieve::Front;
    return item.material->doubleSided ? Both : isMirrored(item) ? Anticlockwise : Clockwise;
}

/// Holds the triangles of the queue that was last sifted.
const Name& siftedIndices() {
    static const Name buffer(Name::Kind::Buffer);
    return buffer;
}

/// Holds the vertices of the merged items of that queue, in the world.
struct MergedVertices {
    Name vertexArray{Name::Kind::VertexArray};
    Name vertices{Name::Kind::Buffer};

    MergedVertices() {
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, vertices);
        setAttribute(kPosition, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
        setAttribute(kNormal, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, normal));
        setAttribute(kUv, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
        setAttribute(kColor, 4, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, color));
        glBindVertexArray(0);
    }
};

const MergedVertices& mergedVertices() {
    static const MergedVertices merged;
    return merged;
}

const TriangleSieve& sieveOf(const Mesh& mesh, std::size_t slot) {
    std::optional<TriangleSieve>& sieve = meshObject(mesh).sieves[slot];
    if (!sieve) sieve.emplace(mesh, slot);
    return *sieve;
}

/// Appends the item's kept triangles, `kept[first, first + count)`, to `merged`, moved into the world and facing as
/// an item that is not mirrored would; each vertex once.
void moveIntoWorld(const DrawItem& item, std::size_t first, std::size_t count, Mesh::Indices& kept,
                   std::vector<Vertex>& merged) {
    static std::vector<std::uint32_t> movedTo; // by vertex of the item's mesh
    const std::vector<Vertex>& vertices = item.mesh->vertices;
    if (movedTo.size() < vertices.size()) movedTo.resize(vertices.size(), kNotMoved);
    const Mat3 normalToWorld = glm::inverseTranspose(Mat3(item.toWorld));
    using Corners = std::array<std::size_t, 3>;
    const Corners corners = isMirrored(item) ? Corners{0, 2, 1} : Corners{0, 1, 2};
    for (std::size_t triangle = first; triangle < first + count; triangle += 3) {
        for (const std::size_t corner : corners) {
            const std::uint32_t index = kept[triangle + corner];
            if (movedTo[index] == kNotMoved) {
                movedTo[index] = static_cast<std::uint32_t>(merged.size());
                Vertex& vertex = merged.emplace_back(vertices[index]);
                vertex.position = Vec3(item.toWorld * Vec4(vertex.position, 1));
                vertex.normal = normalToWorld * vertex.normal;
            }
            kept.push_back(movedTo[index]);
        }
    }
    for (std::size_t i = first; i < first + count; ++i) movedTo[kept[i]] = kNotMoved;
}

} // namespace

Shapes::Shapes(const DrawQueue& items, const Mat4& worldToClip, std::optional<IVec2> siftFor, const MergeRule& merge)
    : items_(items), worldToClip_(worldToClip) {
    if (!siftFor) return;
    static Mesh::Indices kept;
    kept.clear();
    for (const DrawItem& item : items) {
        const std::size_t first = kept.size();
        if (item.mesh) sieveOf(*item.mesh, item.slot).sift(worldToClip * item.toWorld, *siftFor, frontOf(item), kept);
        runs_.push_back({first, kept.size() - first});
    }
    if (merge) mergeSmallItems(merge, kept);
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, siftedIndices());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(kept).size_bytes(), kept.data(), GL_STREAM_DRAW);
}

/// Each group of two or more goes to the end of the kept indices, as the run of its first item.
void Shapes::mergeSmallItems(const MergeRule& merge, Mesh::Indices& kept) {
    std::map<MergeKey, std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Run& run = runs_[i];
        if (!items_[i].mesh || run.count == 0 || run.count > 3 * kMergedUpTo) continue;
        if (const std::optional<MergeKey> key = merge(items_[i])) groups[*key].push_back(i);
    }
    static std::vector<Vertex> merged;
    merged.clear();
    for (const auto& [key, members] : groups) {
        if (members.size() < 2) continue;
        const std::size_t first = kept.size();
        for (const std::size_t member : members) {
            moveIntoWorld(items_[member], runs_[member].first, runs_[member].count, kept, merged);
            runs_[member].count = 0;
        }
        runs_[members.front()] = {first, kept.size() - first, true};
    }
    if (merged.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, mergedVertices().vertices);
    glBufferData(GL_ARRAY_BUFFER, std::span(merged).size_bytes(), merged.data(), GL_STREAM_DRAW);
}

bool Shapes::shows(const DrawItem& item) const { return runs_.empty() || runOf(item).count > 0; }

const Mat4& Shapes::toWorld(const DrawItem& item) const {
    static const Mat4 kInPlace(1);
    return !runs_.empty() && runOf(item).merged ? kInPlace : item.toWorld;
}

void Shapes::draw(const DrawItem& item, const Program& program, unsigned features) const {
    const Material& material = *item.material;
    const bool merged = !runs_.empty() && runOf(item).merged;
    const Mat4 toClip = worldToClip_ * toWorld(item);
    glUniformMatrix4fv(program.toClip, 1, GL_FALSE, &toClip[0][0]);
    glUniform4f(program.uvTransform, material.textureScale.x, material.textureScale.y, material.textureOffset.x,
                material.textureOffset.y);
    if (features & kTextured) TextureAccess::bind(*material.texture, kMainUnit);
    (material.doubleSided ? glDisable : glEnable)(GL_CULL_FACE);
    glFrontFace(!merged && isMirrored(item) ? GL_CCW : GL_CW);

    if (runs_.empty()) return drawMesh(*item.mesh, item.slot);
    glBindVertexArray(merged ? mergedVertices().vertexArray : meshObject(*item.mesh).vertexArray);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, siftedIndices());
    drawTriangles(runOf(item).count, runOf(item).first * sizeof(std::uint32_t));
}

} // namespace kb::gl
