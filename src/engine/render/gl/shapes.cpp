#include "engine/render/gl/shapes.hpp"

#include "engine/core/workers.hpp"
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

/// Lists the item's kept triangles, `sifted`, moved into the world and facing as an item that is not mirrored would:
/// each vertex once in `moved`, and in `indices` the triangles' corners as numbers of those.
void moveIntoWorld(const DrawItem& item, const Mesh::Indices& sifted, std::vector<Vertex>& moved,
                   Mesh::Indices& indices) {
    thread_local std::vector<std::uint32_t> movedTo; // by vertex of the item's mesh
    const std::vector<Vertex>& vertices = item.mesh->vertices;
    if (movedTo.size() < vertices.size()) movedTo.resize(vertices.size(), kNotMoved);
    const Mat3 normalToWorld = glm::inverseTranspose(Mat3(item.toWorld));
    using Corners = std::array<std::size_t, 3>;
    const Corners corners = isMirrored(item) ? Corners{0, 2, 1} : Corners{0, 1, 2};
    moved.clear();
    indices.resize(sifted.size());
    for (std::size_t triangle = 0; triangle < sifted.size(); triangle += 3) {
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const std::uint32_t index = sifted[triangle + corners[corner]];
            if (movedTo[index] == kNotMoved) {
                movedTo[index] = static_cast<std::uint32_t>(moved.size());
                Vertex& vertex = moved.emplace_back(vertices[index]);
                vertex.position = Vec3(item.toWorld * Vec4(vertex.position, 1));
                vertex.normal = normalToWorld * vertex.normal;
            }
            indices[triangle + corner] = movedTo[index];
        }
    }
    for (const std::uint32_t index : sifted) movedTo[index] = kNotMoved;
}

/// What is worked out for each item, kept from frame to frame so that its lists keep their room.
struct ItemWork {
    const TriangleSieve* sieve = nullptr;
    Mesh::Indices sifted;
    std::vector<Vertex> moved; ///< if merged: its vertices in the world
    Mesh::Indices movedIndices; ///< and its triangles, as numbers of those
};

std::vector<ItemWork>& itemWork(std::size_t items) {
    static std::vector<ItemWork> work;
    if (work.size() < items) work.resize(items);
    return work;
}

} // namespace

Shapes::Shapes(const DrawQueue& items, const Mat4& worldToClip, std::optional<IVec2> siftFor, const MergeRule& merge)
    : items_(items), worldToClip_(worldToClip) {
    if (!siftFor) return;
    std::vector<ItemWork>& work = itemWork(items.size());
    // The sieves are made here, as making one may reach the driver; sifting with them is the workers'.
    for (std::size_t i = 0; i < items.size(); ++i) {
        work[i].sieve = items[i].mesh ? &sieveOf(*items[i].mesh, items[i].slot) : nullptr;
    }
    const IVec2 size = *siftFor;
    Workers::shared().forEach(items.size(), [&](std::size_t i) {
        ItemWork& piece = work[i];
        piece.sifted.clear();
        if (piece.sieve) piece.sieve->sift(worldToClip * items[i].toWorld, size, frontOf(items[i]), piece.sifted);
    });
    runs_.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) runs_[i] = {0, work[i].sifted.size()};
    mergeSmallItems(merge);
}

/// The kept indices hold the runs of the items drawn alone, in the queue's order, and then one run for each group of
/// two or more merged items, as the run of its first item.
void Shapes::mergeSmallItems(const MergeRule& merge) {
    static std::map<MergeKey, std::vector<std::size_t>> groups;
    for (auto& [key, members] : groups) members.clear();
    static std::vector<std::size_t> movers;
    movers.clear();
    for (std::size_t i = 0; merge && i < items_.size(); ++i) {
        const Run& run = runs_[i];
        if (!items_[i].mesh || run.count == 0 || run.count > 3 * kMergedUpTo) continue;
        if (const std::optional<MergeKey> key = merge(items_[i])) groups[*key].push_back(i);
    }
    for (const auto& [key, members] : groups) {
        if (members.size() >= 2) movers.insert(movers.end(), members.begin(), members.end());
    }
    std::vector<ItemWork>& work = itemWork(items_.size());
    Workers::shared().forEach(movers.size(), [&](std::size_t i) {
        ItemWork& piece = work[movers[i]];
        moveIntoWorld(items_[movers[i]], piece.sifted, piece.moved, piece.movedIndices);
    });

    static Mesh::Indices kept;
    kept.clear();
    for (const std::size_t mover : movers) runs_[mover].merged = true;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (runs_[i].merged) continue;
        runs_[i].first = kept.size();
        kept.insert(kept.end(), work[i].sifted.begin(), work[i].sifted.end());
    }
    static std::vector<Vertex> merged;
    merged.clear();
    for (const auto& [key, members] : groups) {
        if (members.size() < 2) continue;
        const std::size_t first = kept.size();
        for (const std::size_t member : members) {
            const auto base = static_cast<std::uint32_t>(merged.size());
            for (const std::uint32_t index : work[member].movedIndices) kept.push_back(base + index);
            merged.insert(merged.end(), work[member].moved.begin(), work[member].moved.end());
            runs_[member] = {0, 0};
        }
        runs_[members.front()] = {first, kept.size() - first, true};
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, siftedIndices());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(kept).size_bytes(), kept.data(), GL_STREAM_DRAW);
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
