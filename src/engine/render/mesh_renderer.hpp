#pragma once

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"

namespace kb {

/// Draws a mesh at its object, each sub-mesh with the material in the same slot. A slot with none is not drawn.
///
///     object.add<MeshRenderer>(cubeMesh(), Material::lit(Color::hex(0xFFC21A)));
class MeshRenderer : public Renderer {
public:
    explicit MeshRenderer(MeshPtr mesh = {}, std::vector<MaterialPtr> materials = {});
    MeshRenderer(MeshPtr mesh, MaterialPtr material);

    const MeshPtr& mesh() const { return mesh_; }
    void setMesh(MeshPtr mesh);
    std::vector<MaterialPtr> materials; ///< usually shared with other renderers
    /// Casts the shadow in place of `mesh`, with the same materials: a simpler mesh of the same shape, whose shadow
    /// looks the same for fewer triangles. Its bounds must lie within the mesh's.
    const MeshPtr& shadowMesh() const { return shadowMesh_; }
    void setShadowMesh(MeshPtr mesh);

    /// The slot's material, to be changed for this renderer alone: it is first replaced by a copy, named
    /// "<name> (Instance)", unless it is one already. Throws if the slot is empty.
    Material& ownMaterial(std::size_t slot = 0);

    Bounds bounds() const override;
    void submit(const View& view, DrawQueue& queue) override;
    void submitShadow(const View& view, DrawQueue& queue) override;

protected:
    /// Unless its mesh may still be changed in place.
    bool boundsFollowTransform() const override { return !mesh_ || mesh_->isShared(); }
    /// For a renderer whose bounds don't follow its mesh: sets it without telling the cameras' groups, which keep it
    /// where it was, and the kept shadow of what stands still, which is kept. For a mesh that stands for the same
    /// shape as before, as one put together as it is first drawn, or cast, and let go of once it is far out of range.
    void setMeshInPlace(MeshPtr mesh) { mesh_ = std::move(mesh); }

    /// Which slots of a mesh go to a queue: those seen, those only cast into the shadow, or all.
    enum class Slots { Seen, ShadowOnly, All };
    /// Its mesh's slots, as cast into the sun's shadow.
    void submitCasters(DrawQueue& queue) { submitMesh(mesh_, queue, Slots::All); }
    /// The slots seen of another mesh of the same shape, with its materials and the bounds of its own: a version of
    /// it for the distance.
    void submitInPlace(const MeshPtr& drawn, DrawQueue& queue) { submitMesh(drawn, queue, Slots::Seen); }

private:
    void submitMesh(const MeshPtr& drawn, DrawQueue& queue, Slots slots);

    MeshPtr mesh_;
    MeshPtr shadowMesh_;
    std::vector<MaterialPtr> copies_; ///< by slot
};

} // namespace kb
