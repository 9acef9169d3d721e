#include "scenes/level/city/scenery_batches.hpp"

#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"

#include <algorithm>
#include <array>
#include <bit>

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

/// A box in the world whose walls close it all round: its centre and its three half edges.
struct WalledBox {
    Vec3 centre, x, y, z;

    std::array<Vec3, 8> corners() const {
        std::array<Vec3, 8> all;
        for (int i = 0; i < 8; ++i) all[i] = centre + (i & 1 ? x : -x) + (i & 2 ? y : -y) + (i & 4 ? z : -z);
        return all;
    }
    /// Whether the eye lies between the planes of its foot and its top, where nothing shows through it.
    bool isBeside(Vec3 eye) const {
        const float up = glm::dot(eye - centre, y) / glm::dot(y, y);
        return up > -1 && up < 1;
    }
};

/// On a coarse grid of a view, the cells that near walls fill whole: what lies wholly behind them, farther from the
/// eye than any of them, can't be seen. A tower of the other town peeps over the street's houses only where they part.
class WallCover {
public:
    static constexpr int kColumns = 128, kRows = 72; // cells of 10 by 10 pixels at 1280 x 720
    static constexpr float kReach = 250;             // m: the walls that fill it lie within this of the eye

    void clear(const Mat4& worldToClip, Vec3 eye, float nearClip, float farClip) {
        for (auto& row : rows_) row.fill(0);
        worldToClip_ = worldToClip;
        eye_ = eye;
        nearest_ = nearClip;
        farthest_ = std::min(farClip, kReach);
    }

    void fill(const WalledBox& box) {
        if (!box.isBeside(eye_)) return;
        std::array<Vec2, 8> points;
        for (int i = 0; const Vec3& corner : box.corners()) {
            const Vec4 clip = worldToClip_ * Vec4(corner, 1);
            // Cut by the near plane, its walls would show what lies behind them.
            if (clip.w <= nearest_ || glm::distance(corner, eye_) > farthest_) return;
            points[i++] = Vec2(clip) / clip.w;
        }
        const std::vector<Vec2> hull = convexHull(points);
        if (hull.size() < 3) return;
        float low = kInfinity, high = -kInfinity;
        for (const Vec2& point : hull) low = std::min(low, point.y), high = std::max(high, point.y);
        const int firstRow = std::max(0, ceilToInt((low + 1) / kCellHeight));
        const int lastRow = std::min(kRows, floorToInt((high + 1) / kCellHeight)) - 1;
        for (int row = firstRow; row <= lastRow; ++row) {
            const Vec2 bottom = across(hull, row * kCellHeight - 1), top = across(hull, (row + 1) * kCellHeight - 1);
            // The hull's sides bow outwards, so within the row it is narrowest at its top or its foot.
            const float left = std::max(bottom.x, top.x), right = std::min(bottom.y, top.y);
            setCells(row, ceilToInt((left + 1) / kCellWidth), floorToInt((right + 1) / kCellWidth) - 1);
        }
    }

    /// Whether every cell that the box may be seen in is filled by a wall nearer than all of the box.
    bool hides(const Bounds& box) const {
        if (box.empty() || glm::distance(eye_, glm::clamp(eye_, box.min, box.max)) <= farthest_) return false;
        Vec2 low{kInfinity}, high{-kInfinity};
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner{i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                              i & 4 ? box.max.z : box.min.z};
            const Vec4 clip = worldToClip_ * Vec4(corner, 1);
            if (clip.w <= nearest_) return false;
            low = glm::min(low, Vec2(clip) / clip.w);
            high = glm::max(high, Vec2(clip) / clip.w);
        }
        const int firstColumn = std::max(0, floorToInt((low.x + 1) / kCellWidth));
        const int lastColumn = std::min(kColumns - 1, floorToInt((high.x + 1) / kCellWidth));
        const int firstRow = std::max(0, floorToInt((low.y + 1) / kCellHeight));
        const int lastRow = std::min(kRows - 1, floorToInt((high.y + 1) / kCellHeight));
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                if (!(rows_[row][column / 64] >> (column % 64) & 1)) return false;
            }
        }
        return true;
    }

private:
    static constexpr float kCellWidth = 2.0f / kColumns, kCellHeight = 2.0f / kRows;

    static std::vector<Vec2> convexHull(std::array<Vec2, 8> points) {
        std::ranges::sort(points, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
        const auto turnsLeft = [](Vec2 o, Vec2 a, Vec2 b) {
            return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x) > 0;
        };
        std::vector<Vec2> hull;
        for (int pass = 0; pass < 2; ++pass) {
            const std::size_t start = hull.size();
            for (int i = 0; i < 8; ++i) {
                const Vec2 point = points[pass == 0 ? i : 7 - i];
                while (hull.size() >= start + 2 && !turnsLeft(hull[hull.size() - 2], hull.back(), point))
                    hull.pop_back();
                hull.push_back(point);
            }
            hull.pop_back();
        }
        return hull;
    }

    /// Where a level line at that height enters and leaves the hull, as (left, right); empty if it misses.
    static Vec2 across(const std::vector<Vec2>& hull, float y) {
        Vec2 span{kInfinity, -kInfinity};
        for (std::size_t i = 0; i < hull.size(); ++i) {
            const Vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
            if ((y < a.y && y < b.y) || (y > a.y && y > b.y)) continue;
            const bool level = a.y == b.y;
            const float x = level ? a.x : a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
            span = {std::min({span.x, x, level ? b.x : x}), std::max({span.y, x, level ? b.x : x})};
        }
        return span;
    }

    void setCells(int row, int first, int last) {
        first = std::max(first, 0);
        last = std::min(last, kColumns - 1);
        for (int column = first; column <= last; ++column) rows_[row][column / 64] |= std::uint64_t{1} << (column % 64);
    }

    std::array<std::array<std::uint64_t, kColumns / 64>, kRows> rows_{};
    Mat4 worldToClip_{1};
    Vec3 eye_{0};
    float nearest_ = 0, farthest_ = 0;
};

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
        coverCache().frame = -1;
    }
    SceneryBatch(const SceneryBatch&) = delete;
    SceneryBatch& operator=(const SceneryBatch&) = delete;
    ~SceneryBatch() override {
        std::erase(all(), this);
        coverCache().frame = -1;
    }

    Bounds bounds() const override { return bounds_; }

    /// The near batch's walls hide the far towers behind them, and the batch that draws them far off is its sibling.
    void takeWalls(SceneryBatch& far) {
        far_ = Ref<SceneryBatch>(&far);
        for (const Placement& placement : placements_) {
            const Mat4 matrix = matrixOf(placement);
            for (const Bounds& box : placement.model->walled) {
                const Vec3 half = box.size() / 2.0f;
                if (box.empty() || half.y < kLowestWall / 2) continue;
                walls_.push_back({Vec3(matrix * Vec4(box.centre(), 1)), Vec3(matrix * Vec4(half.x, 0, 0, 0)),
                                  Vec3(matrix * Vec4(0, half.y, 0, 0)), Vec3(matrix * Vec4(0, 0, half.z, 0))});
            }
        }
    }
    /// A far batch that may be hidden: each of its placements as seen from afar.
    void mayHide() {
        for (const Placement& placement : placements_) {
            Bounds seen = boundsOf(placement);
            seen.include(placement.model->far->bounds().transformed(matrixOf(placement)));
            seen_.push_back(seen);
        }
    }

    void submit(const View& view, DrawQueue& queue) override {
        if (isHidden(view)) return letGoOfTheFarthest(view.eye);
        lastSeen_ = Time::realTime();
        // Its bounds and its shadow stay what they were: a still caster's mesh is put together as the kept shadow is
        // drawn, and let go of only out of range, where it casts into no shadow.
        if (!mesh()) setMeshInPlace(merge());
        MeshRenderer::submit(view, queue);
        letGoOfTheFarthest(view.eye);
    }

private:
    static constexpr float kLowestWall = 2; // m: lower walls hide little

    static std::vector<SceneryBatch*>& all() {
        static std::vector<SceneryBatch*> batches;
        return batches;
    }

    /// The walls' cover of the view being drawn, worked out once for each view in a frame.
    struct CoverCache {
        std::int64_t frame = -1;
        Mat4 worldToClip{0};
        bool usable = false;
        WallCover cover;
    };
    static CoverCache& coverCache() {
        static CoverCache cache;
        return cache;
    }

    bool isHidden(const View& view) const {
        if (seen_.empty() || distanceTo(view.eye) <= WallCover::kReach) return false;
        const WallCover* cover = coverFor(view);
        return cover && std::ranges::all_of(seen_, [cover](const Bounds& box) { return cover->hides(box); });
    }

    float distanceTo(Vec3 eye) const { return glm::distance(eye, glm::clamp(eye, bounds_.min, bounds_.max)); }

    /// Whether the camera draws its walls, near or far.
    bool isDrawnBy(const Camera& camera) const {
        return (activeAndEnabled() && camera.accepts(*this, bounds_)) ||
               (far_ && far_->activeAndEnabled() && camera.accepts(*far_, bounds_));
    }

    static const WallCover* coverFor(const View& view) {
        CoverCache& cache = coverCache();
        if (cache.frame == Time::frameCount() && cache.worldToClip == view.worldToClip)
            return cache.usable ? &cache.cover : nullptr;
        cache.frame = Time::frameCount();
        cache.worldToClip = view.worldToClip;
        // Only a camera's view is known to draw the walls that it is told of.
        const auto& cameras = Camera::allEnabled();
        const auto camera = std::ranges::find_if(cameras, [&](const Camera* candidate) {
            return !candidate->orthographic && candidate->view().worldToClip == view.worldToClip;
        });
        cache.usable = camera != cameras.end();
        if (!cache.usable) return nullptr;
        cache.cover.clear(view.worldToClip, view.eye, (*camera)->nearClip, (*camera)->farClip);
        for (const SceneryBatch* batch : all()) {
            if (batch->walls_.empty() || batch->distanceTo(view.eye) > WallCover::kReach || !batch->isDrawnBy(**camera))
                continue;
            for (const WalledBox& box : batch->walls_) cache.cover.fill(box);
        }
        return &cache.cover;
    }

    /// A few batches each frame, in turn.
    static void letGoOfTheFarthest(Vec3 eye) {
        static std::int64_t checkedIn = -1;
        static std::size_t next = 0;
        if (std::exchange(checkedIn, Time::frameCount()) == Time::frameCount()) return;
        std::vector<SceneryBatch*>& batches = all();
        for (std::size_t i = 0; i < std::min(kCheckedEachFrame, batches.size()); ++i) {
            SceneryBatch& batch = *batches[next++ % batches.size()];
            if (batch.mesh() && batch.isLeftBehind(eye)) batch.setMeshInPlace({});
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
        // Near by, the leaves keep their picture; far off, a tree's colours are enough.
        if (!isNear_) {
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
    std::vector<WalledBox> walls_;
    Ref<SceneryBatch> far_;
    std::vector<Bounds> seen_;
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
        near.takeWalls(far);
        if (tier == kSkyline) far.mayHide();
    }
}

} // namespace kb::scenes
