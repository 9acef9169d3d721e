/*
 * Groups placed scenery into square blocks and merges each block's models into a detailed mesh and
 * a simple one, shown at different distances. Tall buildings go in blocks of their own, so that
 * their simple mesh has no far limit.
 */
#include "scenes/city/scenery_batches.hpp"

#include "engine/render/mesh_renderer.hpp"

namespace kb::scenes {
namespace {

constexpr float kBlockSize = 56;
constexpr float kDetailRange = 115; // m from a block's middle
constexpr float kLowRange = 400;
constexpr float kSkylineHeight = 23;

Mat4 matrixOf(const Placement& placement) {
    return composeMatrix(placement.pose.position, placement.pose.rotation(), Vec3(placement.scale));
}

// Measured on the near mesh for both levels of detail, so a block's two batches have equal bounds.
Bounds boundsOf(const Placement& placement) { return placement.model->near->bounds().transformed(matrixOf(placement)); }

class SceneryBatch : public MeshRenderer {
public:
    SceneryBatch(std::vector<Placement> placements, MeshPtr art::Model::*detail)
        : MeshRenderer({}, art::cityMaterials()), placements_(std::move(placements)), detail_(detail) {
        // The bounds are gathered now because the mesh does not exist before the first submit.
        for (const Placement& placement : placements_) bounds_.include(boundsOf(placement));
    }

    Bounds bounds() const override { return bounds_; }

    void submit(const View& view, DrawQueue& queue) override {
        // Merging waits until the batch is first submitted, and the result is kept for later
        // frames.
        if (!mesh) mesh = merge();
        MeshRenderer::submit(view, queue);
    }

private:
    MeshPtr merge() const {
        art::MeshBuilder merged;
        for (const Placement& placement : placements_) {
            const auto scope = merged.scope();
            merged.transform(matrixOf(placement)).add(*(placement.model->*detail_));
        }
        return merged.build();
    }

    std::vector<Placement> placements_;
    MeshPtr art::Model::*detail_;
    Bounds bounds_;
};

} // namespace

// A model 12 high at scale 2 counts, as 24 is over 23, but only if its plot is wider than 5, which
// leaves out thin things.
bool isOnSkyline(const Placement& placement) {
    return placement.model->near->bounds().max.y * placement.scale > kSkylineHeight &&
           placement.model->plot.size().x > 5;
}

void addSceneryBatches(Object& parent, std::span<const Placement> placements) {
    std::map<std::tuple<bool, int, int>, std::vector<Placement>> blocks;
    for (const Placement& placement : placements) {
        const Vec3 middle = boundsOf(placement).centre() / kBlockSize;
        // Rounding down keeps the blocks around zero apart: a middle at x = -10 falls in column
        // -1, and one at 10 in column 0.
        blocks[{isOnSkyline(placement), floorToInt(middle.x), floorToInt(middle.z)}].push_back(placement);
    }
    for (const auto& [key, members] : blocks) {
        Object& block = parent.addChild("Block");
        auto& near = block.add<SceneryBatch>(members, &art::Model::near);
        auto& far = block.add<SceneryBatch>(members, &art::Model::far);
        near.visibleRange = {0, kDetailRange};
        // The far mesh takes over at 115 where the near one ends; past 400 only skyline blocks
        // remain.
        far.visibleRange = {kDetailRange, std::get<0>(key) ? kInfinity : kLowRange};
        near.castShadows = true;
        far.receiveShadows = false;
    }
}

} // namespace kb::scenes
