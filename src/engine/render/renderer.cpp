/*
 * Tells the cameras' grid what happens to renderers, and puts what they draw into a view's queue.
 * Enabling, disabling, moves and changes go on to the one `RendererGrid`, which notes them at once
 * but regroups later, when it settles. Meshes are queued slot by slot, each with its material, and
 * a flat renderer as a single list painted afresh, all with bounds in the world. `LodGroup` turns
 * its levels into distance ranges set on its renderers.
 */
#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/flat_renderer.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/renderer_grid.hpp"

namespace kb {

void Renderer::setVisibleRange(DistanceRange range) {
    // A placed renderer that reports a change leaves its group and must stand still for some
    // frames to get back in, so setting the same range in every frame must not count as a change.
    if (std::exchange(visibleRange_, range) != range) boundsChanged();
}

void Renderer::setRangeOrigin(Ref<Object> origin) {
    if (origin == rangeOrigin_) return;
    rangeOrigin_ = std::move(origin);
    boundsChanged();
}

void Renderer::onEnable() {
    Listed::onEnable();
    watchTransform();
    RendererGrid::instance().enable(*this);
}

void Renderer::onDisable() {
    Listed::onDisable();
    RendererGrid::instance().disable(*this);
}

// Only a move can mark a placed renderer as one that may move again; a change of layer or bounds
// has it regrouped without that mark.
void Renderer::onTransformChanged() { RendererGrid::instance().move(*this); }
void Renderer::onLayerChanged() { RendererGrid::instance().change(*this); }
void Renderer::boundsChanged() { RendererGrid::instance().change(*this); }
void Renderer::willMove() { RendererGrid::instance().willMove(*this); }

void willMove(const Object& root) {
    for (Renderer* renderer : root.getAllInChildren<Renderer>(Search::IncludeInactive)) renderer->willMove();
}

bool Renderer::isVisible() const {
    if (!activeAndEnabled()) return false;
    const Bounds box = bounds();
    return std::ranges::any_of(Camera::allEnabled(),
                               [&](const Camera* camera) { return camera->sees(box) && camera->accepts(*this, box); });
}

MeshRenderer::MeshRenderer(MeshPtr mesh, std::vector<MaterialPtr> materials)
    : materials(std::move(materials)), mesh_(std::move(mesh)) {
    castShadows = true;
}

MeshRenderer::MeshRenderer(MeshPtr mesh, MaterialPtr material)
    : MeshRenderer(std::move(mesh), std::vector{std::move(material)}) {}

Material& MeshRenderer::ownMaterial(std::size_t slot) {
    if (slot >= materials.size() || !materials[slot]) throw EmptyReference("no material in that slot");
    copies_.resize(materials.size());
    // The slot's material is ours only while it is the very copy made here. Later calls then
    // return that copy, while a material assigned to the slot since is cloned in its turn, so that
    // changes don't reach others that share it.
    if (copies_[slot] != materials[slot]) {
        materials[slot] = copies_[slot] = materials[slot]->clone();
        materials[slot]->name += " (Instance)";
    }
    return *materials[slot];
}

void MeshRenderer::setMesh(MeshPtr mesh) {
    if (mesh == mesh_) return;
    mesh_ = std::move(mesh);
    boundsChanged();
}

// The shadow of what stands still is kept until one of its casters is seen to change.
void MeshRenderer::setShadowMesh(MeshPtr mesh) {
    // `bounds()` doesn't depend on the shadow mesh: `boundsChanged` is called here for the grid to
    // note the frame of the change.
    if (mesh == shadowMesh_) return;
    shadowMesh_ = std::move(mesh);
    boundsChanged();
}

Bounds MeshRenderer::bounds() const {
    return mesh_ && !mesh_->bounds().empty() ? mesh_->bounds().transformed(object().worldMatrix()) : Bounds();
}

void MeshRenderer::submit(const View&, DrawQueue& queue) { submitMesh(mesh_, queue, Slots::Seen); }

void MeshRenderer::submitShadow(const View& view, DrawQueue& queue) {
    if (shadowMesh_) return submitMesh(shadowMesh_, queue, Slots::All);
    submit(view, queue);
    submitMesh(mesh_, queue, Slots::ShadowOnly);
}

void MeshRenderer::submitMesh(const MeshPtr& drawn, DrawQueue& queue, Slots slots) {
    // The box is that of `mesh_` even when the shadow mesh is drawn, so without `mesh_` a shadow
    // mesh casts nothing.
    if (!mesh_ || !drawn) return;
    const Bounds box = bounds();
    for (std::size_t slot = 0; slot < std::min(drawn->subMeshes.size(), materials.size()); ++slot) {
        if (!materials[slot] || drawn->subMeshes[slot].empty()) continue;
        // `Seen` and `ShadowOnly` split the slots between them, so the two passes of
        // `submitShadow` add no slot twice; `All` takes both kinds in one pass.
        if (slots != Slots::All && materials[slot]->onlyCastsShadows != (slots == Slots::ShadowOnly)) continue;
        queue.push_back({drawn, slot, materials[slot], nullptr, object().worldMatrix(), box, receiveShadows,
                         sortingOrder, wrapsRound, poolsAtCorners});
    }
}

Bounds FlatRenderer::bounds() const {
    return Bounds{Vec3(area.min, 0), Vec3(area.max, 0)}.transformed(object().worldMatrix());
}

void FlatRenderer::submit(const View&, DrawQueue& queue) {
    // The queue's item points to this list rather than holding one, so the renderer must outlive
    // the item, and the next submit paints over what the item shows.
    list_.clear();
    if (paint) paint(list_);
    if (!material_) material_ = Material::transparent(kWhite);
    material_->alwaysOnTop = alwaysOnTop;
    queue.push_back({.material = material_,
                     .flat = &list_,
                     .toWorld = object().worldMatrix(),
                     .bounds = bounds(),
                     .sortingOrder = sortingOrder});
}

void LodGroup::setLevels(std::vector<Level> levels) {
    levels_ = std::move(levels);
    std::map<Renderer*, DistanceRange> ranges;
    float from = 0;
    for (const Level& level : levels_) {
        for (const Ref<Renderer>& renderer : level.renderers) {
            // A renderer in several levels gets one range, from the start of its first to the end
            // of its last: in levels up to 20 and up to 50 it is first given 0 to 20, then its far
            // end becomes 50.
            if (renderer) ranges.try_emplace(renderer.get(), DistanceRange{from}).first->second.farthest = level.upTo;
        }
        from = level.upTo;
    }
    for (const auto& [renderer, range] : ranges) {
        renderer->setVisibleRange(range);
        renderer->setRangeOrigin(object());
    }
}

Bounds drawnBounds(const Object& root, const Object* frame) {
    Bounds all;
    for (const Renderer* part : root.getAllInChildren<Renderer>()) {
        const Bounds world = part->bounds();
        if (world.empty()) continue;
        if (!frame) {
            all.include(world);
            continue;
        }
        // The box may be turned in the frame's space, so all eight corners are taken there: two
        // opposite ones alone could give too small a box.
        for (const float x : {world.min.x, world.max.x})
            for (const float y : {world.min.y, world.max.y})
                for (const float z : {world.min.z, world.max.z}) all.include(frame->inverseTransformPoint({x, y, z}));
    }
    return all;
}

} // namespace kb
