#include "engine/render/gl/shapes.hpp"

#include "engine/render/material.hpp"

namespace kb::gl {
namespace {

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

const TriangleSieve& sieveOf(const Mesh& mesh, std::size_t slot) {
    std::optional<TriangleSieve>& sieve = meshObject(mesh).sieves[slot];
    if (!sieve) sieve.emplace(mesh, slot);
    return *sieve;
}

} // namespace

Shapes::Shapes(const DrawQueue& items, const Mat4& worldToClip, std::optional<IVec2> siftFor)
    : items_(items), worldToClip_(worldToClip) {
    if (!siftFor) return;
    static Mesh::Indices kept;
    kept.clear();
    for (const DrawItem& item : items) {
        const std::size_t first = kept.size();
        if (item.mesh) sieveOf(*item.mesh, item.slot).sift(worldToClip * item.toWorld, *siftFor, frontOf(item), kept);
        runs_.push_back({first, kept.size() - first});
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, siftedIndices());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(kept).size_bytes(), kept.data(), GL_STREAM_DRAW);
}

bool Shapes::shows(const DrawItem& item) const { return runs_.empty() || runOf(item).count > 0; }

void Shapes::draw(const DrawItem& item, const Program& program, unsigned features) const {
    const Material& material = *item.material;
    const Mat4 toClip = worldToClip_ * item.toWorld;
    glUniformMatrix4fv(program.toClip, 1, GL_FALSE, &toClip[0][0]);
    glUniform4f(program.uvTransform, material.textureScale.x, material.textureScale.y, material.textureOffset.x,
                material.textureOffset.y);
    if (features & kTextured) TextureAccess::bind(*material.texture, kMainUnit);
    (material.doubleSided ? glDisable : glEnable)(GL_CULL_FACE);
    glFrontFace(isMirrored(item) ? GL_CCW : GL_CW);

    if (runs_.empty()) return drawMesh(*item.mesh, item.slot);
    glBindVertexArray(meshObject(*item.mesh).vertexArray);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, siftedIndices());
    drawTriangles(runOf(item).count, runOf(item).first * sizeof(std::uint32_t));
}

} // namespace kb::gl
