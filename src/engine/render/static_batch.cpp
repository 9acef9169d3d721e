/*
 * Bakes many meshes into a few in two passes. The first walks the renderers under the root, adds
 * the geometry of those that qualify to the batch for their key, and destroys them. The second
 * turns each batch into a new child of the root that carries the key's settings.
 */
#include "engine/render/static_batch.hpp"

#include "engine/core/object.hpp"
#include "engine/render/mesh_renderer.hpp"

#include <map>

namespace kb {
namespace {

/// What renderers must have in common to be drawn as one.
struct BatchKey {
    int cellX, cellZ, layer;
    bool castShadows, receiveShadows;
    DistanceRange range;

    auto operator<=>(const BatchKey&) const = default;
};

struct Batch {
    Mesh mesh;
    std::vector<MaterialPtr> materials;

    void add(const MeshRenderer& renderer, const Mat4& transform) {
        // The shorter list sets the end: three submeshes with two materials give two slots.
        for (std::size_t slot = 0; slot < std::min(renderer.mesh()->subMeshes.size(), renderer.materials.size());
             ++slot) {
            const MaterialPtr& material = renderer.materials[slot];
            if (!material) continue;
            // Materials are matched by pointer. With A and B held, B gives 1, while C gives 2, the
            // size, and is appended to become index 2.
            const std::size_t merged = std::ranges::find(materials, material) - materials.begin();
            if (merged == materials.size()) materials.push_back(material);
            mesh.append(*renderer.mesh(), slot, merged, transform);
        }
    }
};

bool canMerge(const MeshRenderer& renderer) {
    const auto mustBeSorted = [](const MaterialPtr& material) {
        // Transparent materials with a nonzero decal layer may still be merged.
        return material && material->blend == Blend::Transparent && material->decalLayer == 0;
    };
    return renderer.enabled() && !renderer.bounds().empty() && !renderer.rangeOrigin() &&
           std::ranges::none_of(renderer.materials, mustBeSorted);
}

} // namespace

void batchStatic(Object& root, float cellSize) {
    const Mat4 worldToRoot = glm::inverse(root.worldMatrix());
    std::map<BatchKey, Batch> batches;
    for (MeshRenderer* renderer : root.getAllInChildren<MeshRenderer>()) {
        if (!canMerge(*renderer)) continue;
        const Vec3 cell = renderer->bounds().centre() / cellSize;
        // Flooring keeps squares equal across zero: at 60 a side, x = -10 falls in -1 and x = 10
        // in 0. Height is ignored.
        const BatchKey key{floorToInt(cell.x),    floorToInt(cell.z),       renderer->object().layer(),
                           renderer->castShadows, renderer->receiveShadows, renderer->visibleRange()};
        // Vertices are stored relative to the root, so they follow it when it moves. This must
        // come before the renderer is destroyed, as it reads its mesh and materials.
        batches[key].add(*renderer, worldToRoot * renderer->object().worldMatrix());
        renderer->destroyComponentNow();
    }
    for (auto& [key, batch] : batches) {
        Object& object = root.addChild("Batch");
        object.setLayer(key.layer);
        auto& renderer = object.add<MeshRenderer>(makeMesh(std::move(batch.mesh)), std::move(batch.materials));
        renderer.castShadows = key.castShadows;
        renderer.receiveShadows = key.receiveShadows;
        renderer.setVisibleRange(key.range);
    }
}

} // namespace kb
