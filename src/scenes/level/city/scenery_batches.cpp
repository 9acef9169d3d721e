#include "scenes/level/city/scenery_batches.hpp"

#include "engine/core/time.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"

#include <algorithm>

namespace kb::scenes {
namespace {

namespace slot = art::slot;

/// How things of one size are grouped, and how far from a group's middle each of its models is drawn; all in metres.
struct Tier {
    float blockSize;
    float nearRange;
    float farRange;

    auto operator<=>(const Tier&) const = default;
};
constexpr Tier kSmall{30, 62, 170};
constexpr Tier kOrdinary{48, 95, 340};
constexpr Tier kSkyline{110, 170, kInfinity};

constexpr float kSmallHeight = 3.5f, kSmallWidth = 12;
constexpr float kSkylineHeight = 23;

Mat4 matrixOf(const Placement& placement) {
    return composeMatrix(placement.pose.position, placement.pose.rotation(), Vec3(placement.scale));
}

Bounds boundsOf(const Placement& placement) { return placement.model->near->bounds().transformed(matrixOf(placement)); }

Tier tierOf(const Placement& placement) {
    constexpr float kLargeWidth = 52;
    const Vec3 size = boundsOf(placement).size();
    if (isOnSkyline(placement) || placement.model->plot.size().x * placement.scale > kLargeWidth) return kSkyline;
    return size.y < kSmallHeight && std::max(size.x, size.z) < kSmallWidth ? kSmall : kOrdinary;
}

/// Moves one slot's triangles to another, with their texture turned into vertex colours: one draw fewer. The season
/// has set the textures by the time that anything is seen.
void bake(Mesh& mesh, int from, int to) {
    const TexturePtr& texture = art::cityMaterials()[from]->texture;
    std::vector<bool> isBaked(mesh.vertices.size());
    for (const std::uint32_t index : mesh.subMeshes[from]) {
        mesh.subMeshes[to].push_back(index);
        if (isBaked[index]) continue;
        isBaked[index] = true;
        Vertex& vertex = mesh.vertices[index];
        if (texture) {
            const Vec2 size(texture->width(), texture->height());
            const Vec2 uv = texture->options().wrap == Wrap::Repeat ? glm::fract(vertex.uv) : vertex.uv;
            const IVec2 pixel(glm::clamp(Vec2{uv.x, 1 - uv.y} * size, Vec2(0), size - 1.f));
            vertex.color = vertex.color * toColor(texture->image().at(pixel.x, pixel.y));
        }
        vertex.uv = art::kBlankFacadeUv;
    }
    mesh.subMeshes[from].clear();
}

/// A batch that the camera has left behind lets go of its mesh, and puts it together again should it come back into
/// range, so that a drive holds the blocks around the car rather than every block it has passed. It must have gone
/// unseen for a while, and the camera be well outside its range, for a camera to turn or to wander along the edge of a
/// range without putting the same meshes together again and again.
constexpr double kUnseenSeconds = 5;
constexpr float kOutsideRange = 0.25f; ///< of the range's bounds, beyond them
constexpr std::size_t kCheckedEachFrame = 16;

class SceneryBatch : public MeshRenderer {
public:
    SceneryBatch(std::vector<Placement> placements, bool isNear)
        : MeshRenderer({}, art::cityMaterials()), placements_(std::move(placements)), isNear_(isNear) {
        for (const Placement& placement : placements_) bounds_.include(boundsOf(placement));
        all().push_back(this);
    }
    SceneryBatch(const SceneryBatch&) = delete;
    SceneryBatch& operator=(const SceneryBatch&) = delete;
    ~SceneryBatch() override { std::erase(all(), this); }

    Bounds bounds() const override { return bounds_; }

    void submit(const View& view, DrawQueue& queue) override {
        lastSeen_ = Time::realTime();
        if (!mesh()) setMesh(merge());
        MeshRenderer::submit(view, queue);
        letGoOfTheFarthest(view.eye);
    }

private:
    static std::vector<SceneryBatch*>& all() {
        static std::vector<SceneryBatch*> batches;
        return batches;
    }

    /// A few batches each frame, in turn.
    static void letGoOfTheFarthest(Vec3 eye) {
        static std::int64_t checkedIn = -1;
        static std::size_t next = 0;
        if (std::exchange(checkedIn, Time::frameCount()) == Time::frameCount()) return;
        std::vector<SceneryBatch*>& batches = all();
        for (std::size_t i = 0; i < std::min(kCheckedEachFrame, batches.size()); ++i) {
            SceneryBatch& batch = *batches[next++ % batches.size()];
            if (batch.mesh() && batch.isLeftBehind(eye)) batch.setMesh({});
        }
    }

    bool isLeftBehind(Vec3 eye) const {
        if (Time::realTime() - lastSeen_ < kUnseenSeconds) return false;
        const float distance = glm::distance(eye, bounds_.centre());
        return distance < visibleRange().nearest * (1 - kOutsideRange) ||
               distance > visibleRange().farthest * (1 + kOutsideRange);
    }

    MeshPtr merge() const {
        art::MeshBuilder builder;
        for (const Placement& placement : placements_) {
            const auto scope = builder.scope();
            builder.transform(matrixOf(placement)).add(isNear_ ? *placement.model->near : *placement.model->far);
        }
        Mesh merged = *builder.build(slot::Count);
        if (isNear_) {
            bake(merged, slot::Foliage, slot::Plain);
        } else {
            for (const int small : {slot::Plain, slot::Foliage, slot::Roof, slot::Paving})
                bake(merged, small, slot::Facade);
        }
        merged.keepsVertices = false; // nothing but the card reads them again
        return makeMesh(std::move(merged));
    }

    std::vector<Placement> placements_;
    bool isNear_;
    Bounds bounds_;
    double lastSeen_ = 0;
};

} // namespace

bool isOnSkyline(const Placement& placement) {
    return placement.model->near->bounds().max.y * placement.scale > kSkylineHeight;
}

void addSceneryBatches(Object& parent, std::span<const Placement> placements) {
    std::map<std::tuple<Tier, int, int>, std::vector<Placement>> blocks;
    for (const Placement& placement : placements) {
        const Tier tier = tierOf(placement);
        const Vec3 middle = boundsOf(placement).centre() / tier.blockSize;
        blocks[{tier, floorToInt(middle.x), floorToInt(middle.z)}].push_back(placement);
    }
    for (const auto& [key, members] : blocks) {
        const Tier& tier = std::get<Tier>(key);
        Object& block = parent.addChild("Block");
        auto& near = block.add<SceneryBatch>(members, true);
        auto& far = block.add<SceneryBatch>(members, false);
        near.setVisibleRange({0, tier.nearRange});
        far.setVisibleRange({tier.nearRange, tier.farRange});
        near.castShadows = true;
        far.receiveShadows = false;
    }
}

} // namespace kb::scenes
