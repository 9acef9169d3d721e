#include "scenes/level/city/scenery_batches.hpp"

#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"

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

class SceneryBatch : public MeshRenderer {
public:
    SceneryBatch(std::vector<Placement> placements, bool isNear)
        : MeshRenderer({}, art::cityMaterials()), placements_(std::move(placements)), isNear_(isNear) {
        for (const Placement& placement : placements_) bounds_.include(boundsOf(placement));
    }

    Bounds bounds() const override { return bounds_; }

    void submit(const View& view, DrawQueue& queue) override {
        if (!mesh) mesh = merge();
        MeshRenderer::submit(view, queue);
    }

private:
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
        near.visibleRange = {0, tier.nearRange};
        far.visibleRange = {tier.nearRange, tier.farRange};
        near.castShadows = true;
        far.receiveShadows = false;
    }
}

} // namespace kb::scenes
