#include "engine/render/gl/shadow_pass.hpp"

#include "engine/render/frame.hpp"
#include "engine/render/gl/shapes.hpp"
#include "engine/render/lanes.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

namespace kb::gl {
namespace {

unsigned casterFeatures(const Material& material) {
    return material.blend == Blend::Cutout && material.texture ? kTextured | kCutout : 0;
}

/// How far towards the sun casters are looked for, in radii.
constexpr float kReachTowardsSun = 4;
/// With the slope bias below, keeps a surface from shadowing itself.
constexpr float kNormalLiftTexels = 1.0f;
constexpr float kSlopeBias = 1.5f; // and a step of a few millimetres, in the casters' program

/// Only a cut-out's texture tells casters apart.
std::optional<MergeKey> mergeCasters(const DrawItem& item) {
    const Material& material = *item.material;
    return MergeKey{.material = casterFeatures(material) ? &material : nullptr,
                    .features = casterFeatures(material),
                    .bothSides = material.doubleSided};
}

/// How much further than the shadowed sphere's radius the kept map of what stands still reaches all round: the sphere
/// moves that far before it is drawn again.
constexpr float kKeptMargin = 0.25f;

/// The depth of what stands still, drawn once for a volume and kept while its casters stay the same.
struct KeptMap {
    std::unique_ptr<Target> still;
    std::optional<ShadowVolume> volume;
    std::uint64_t casters = 0;
    std::vector<std::uint64_t> placings; ///< of the casters drawn into `still`, sorted
    /// What moves is drawn straight into `still`, over the texels that it may cover: those are first copied aside,
    /// side by side into `aside`, and put back before `still` is next drawn into or read. `movedOver` holds where
    /// each came from in `still` and where it lies in `aside`.
    std::unique_ptr<Target> aside;
    std::vector<std::pair<Area, IVec2>> movedOver;
    /// The rectangles of `still` whose texels `aside` holds, as `movedOver` does, while `still` holds what stands still
    /// there: put back, they stay set aside for the next frame, which copies them again only if what moves reaches
    /// beyond them or what stands still is drawn into `still`.
    std::vector<std::pair<Area, IVec2>> heldAside;
    const Target* bound = nullptr; ///< what the surfaces read: the kept map, or a map of their own
    /// Each of the casters drawn into `still`: its box in the world, as it stands.
    std::vector<CasterShadows::Corners> stillBoxes;
};

CasterShadows& castersRead() {
    static CasterShadows casters;
    return casters;
}

/// Puts back into the kept map what was copied aside before what moved was drawn over it.
void putBackWhatMovedOver(KeptMap& map) {
    for (const auto& [area, at] : map.movedOver) {
        map.aside->copyDepthPartTo(*map.still, {at.x, at.y, area.width, area.height}, {area.x, area.y});
        renderStats().shadowTexelsPutBack += area.width * area.height;
    }
    map.movedOver.clear();
}

bool holds(const Area& outer, const Area& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

/// Texels that the rectangles set aside reach beyond what moves may write this frame, each way, so that they hold it
/// again in the next few frames: a car at 50 km/h crosses some 4 texels a frame.
constexpr int kAsideSlack = 12;

/// Of the rectangles set aside, for each that holds some of `areas`, the part round those, and where that lies aside:
/// what is to be put back. False if one of `areas` lies in none.
bool partsHolding(std::span<const std::pair<Area, IVec2>> setAside, std::span<const Area> areas,
                  std::vector<std::pair<Area, IVec2>>& parts) {
    std::vector<std::optional<Area>> round(setAside.size());
    for (const Area& area : areas) {
        const auto holder =
            std::ranges::find_if(setAside, [&area](const auto& held) { return holds(held.first, area); });
        if (holder == setAside.end()) return false;
        std::optional<Area>& part = round[static_cast<std::size_t>(holder - setAside.begin())];
        if (!part) {
            part = area;
            continue;
        }
        const int x = std::min(part->x, area.x), y = std::min(part->y, area.y);
        part = Area{x, y, std::max(part->x + part->width, area.x + area.width) - x,
                    std::max(part->y + part->height, area.y + area.height) - y};
    }
    parts.clear();
    for (std::size_t i = 0; i < setAside.size(); ++i) {
        if (!round[i]) continue;
        const auto& [held, at] = setAside[i];
        parts.emplace_back(*round[i], at + IVec2(round[i]->x - held.x, round[i]->y - held.y));
    }
    return true;
}

/// Copies aside the texels of `areas`, in rows as wide as the map, before what moves is drawn over them: none if the
/// rectangles held aside already hold them, each in one. Only the part of each round those is to be put back.
void setAside(KeptMap& map, std::span<const Area> areas) {
    if (!map.heldAside.empty() && partsHolding(map.heldAside, areas, map.movedOver)) return;
    const int size = map.still->area().width;
    std::vector<Area> grown;
    for (const Area& area : areas) {
        const IVec2 from = glm::max(IVec2(area.x, area.y) - kAsideSlack, 0);
        const IVec2 to = glm::min(IVec2(area.x + area.width, area.y + area.height) + kAsideSlack, size);
        grown.push_back({from.x, from.y, to.x - from.x, to.y - from.y});
    }
    grown = fewAreasHolding(std::move(grown), areas.size());
    const int width = size;
    std::vector<std::pair<Area, IVec2>> placed;
    IVec2 at{0, 0};
    int rowHeight = 0;
    for (const Area& area : grown) {
        if (at.x + area.width > width) at = {0, at.y + rowHeight}, rowHeight = 0;
        placed.emplace_back(area, at);
        at.x += area.width;
        rowHeight = std::max(rowHeight, area.height);
    }
    // Rounded up so that the rows it holds may grow a little before it is made anew.
    constexpr int kRowsStep = 64;
    const int height = (at.y + rowHeight + kRowsStep - 1) / kRowsStep * kRowsStep;
    if (height == 0) return;
    if (!map.aside || map.aside->area().width != width || map.aside->area().height < height)
        map.aside = std::make_unique<Target>(Target::Kind::KeptShadowMap, width, height);
    for (const auto& [area, to] : placed) {
        map.still->copyDepthPartTo(*map.aside, area, to);
        renderStats().shadowTexelsSetAside += area.width * area.height;
    }
    map.heldAside = std::move(placed);
    // Each one's rectangle grown lies within one of them.
    if (!partsHolding(map.heldAside, areas, map.movedOver)) map.movedOver = map.heldAside;
}

KeptMap& kept() {
    static KeptMap map;
    return map;
}

float texelWidth(const ShadowVolume& volume) { return 2 * volume.radius / static_cast<float>(volume.mapSize); }

bool sameMap(const ShadowVolume& a, const ShadowVolume& b) {
    return a.mapSize == b.mapSize && a.worldToClip == b.worldToClip;
}

std::array<Vec3, 8> cornersOf(const Bounds& box) {
    std::array<Vec3, 8> corners;
    for (std::size_t i = 0; i < 8; ++i)
        corners[i] = {i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z};
    return corners;
}

/// Casters sifted for a map, to be sent to it.
class Casters {
public:
    Casters(DrawQueue items, const ShadowVolume& volume, std::span<const TriangleSieve::Limit> footprint)
        : items_(std::move(items)) {
        std::erase_if(items_, [](const DrawItem& item) {
            return item.material->blend > Blend::Cutout || item.material->decalLayer > 0 ||
                   !item.material->castsShadows;
        });
        shapes_.emplace(items_, volume.worldToClip,
                        drawsInSoftware() ? std::optional(IVec2(volume.mapSize)) : std::nullopt, mergeCasters,
                        footprint);
    }

    bool any() const { return !items_.empty(); }

    /// Each one's box in the world: its mesh's own, turned and placed as it stands.
    void addBoxes(std::vector<CasterShadows::Corners>& boxes) const {
        for (const DrawItem& item : items_) {
            const Bounds& box = item.mesh ? item.mesh->bounds() : item.bounds;
            if (box.empty()) continue;
            CasterShadows::Corners corners = cornersOf(box);
            if (item.mesh) {
                for (Vec3& corner : corners) corner = Vec3(item.toWorld * Vec4(corner, 1));
            }
            boxes.push_back(corners);
        }
    }

    /// The texels that drawing them may write, as a few rectangles of the map: round those whose triangles are drawn.
    std::vector<Area> footprint(const ShadowVolume& volume) const {
        constexpr std::size_t kMostRectangles = 12; // each is copied back in a call of its own
        const int size = volume.mapSize;
        std::vector<Area> areas;
        for (const DrawItem& item : items_) {
            // One whose triangles all lie beyond the footprint or face away writes nothing.
            if (!shapes_->keepsAnyOf(item)) continue;
            const Bounds box = item.mesh ? item.mesh->bounds().transformed(item.toWorld) : item.bounds;
            if (box.empty()) continue;
            Vec2 low{kInfinity}, high{-kInfinity};
            for (const Vec3& corner : cornersOf(box)) {
                const Vec2 texel =
                    (Vec2(volume.worldToClip * Vec4(corner, 1)) * 0.5f + 0.5f) * static_cast<float>(size);
                low = glm::min(low, texel);
                high = glm::max(high, texel);
            }
            // A texel further, for the rounding of which texels' centres a triangle covers.
            const IVec2 from = glm::clamp(IVec2(glm::floor(low)) - 1, 0, size);
            const IVec2 to = glm::clamp(IVec2(glm::ceil(high)) + 1, 0, size);
            if (to.x <= from.x || to.y <= from.y) continue;
            areas.push_back({from.x, from.y, to.x - from.x, to.y - from.y});
        }
        // A car is many items over one patch of the map, and the traffic and the people are a few such patches.
        return fewAreasHolding(std::move(areas), kMostRectangles);
    }

    /// Into the map, over what it holds unless `clear`.
    void draw(const Target& map, bool clear) const {
        map.bind();
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        if (clear) glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(kSlopeBias, 0);
        for (const DrawItem& item : items_) {
            if (!shapes_->shows(item)) continue;
            const unsigned features = casterFeatures(*item.material);
            shapes_->draw(item, useProgram(Shader::ShadowCaster, features), features, item.material->texture);
        }
    }

private:
    DrawQueue items_;
    std::optional<Shapes> shapes_;
};

/// Texels. A surface reads the map a little way from where it stands: lifted along its normal, with the neighbours
/// of a filtered comparison, and spread where shadows are softened; and a triangle colours the texels whose centres
/// it covers.
constexpr float kReadReachTexels = 4;

/// Where `clipToWorld` takes the corners of clip space, the near four first.
std::array<Vec3, 8> cornersOf(const Mat4& clipToWorld) {
    std::array<Vec3, 8> corners;
    for (std::size_t i = 0; i < 8; ++i) {
        const Vec4 point = clipToWorld * Vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
        corners[i] = Vec3(point) / point.w;
    }
    return corners;
}

/// Points whose hull is the part of the hull of `points` where dot(normal, point) <= offset: those already there,
/// and where each line between one there and one not crosses the plane.
std::vector<Vec3> below(const std::vector<Vec3>& points, Vec3 normal, float offset) {
    std::vector<Vec3> kept;
    for (const Vec3& point : points)
        if (glm::dot(normal, point) <= offset) kept.push_back(point);
    for (const Vec3& inside : points) {
        const float under = glm::dot(normal, inside) - offset;
        if (under > 0) continue;
        for (const Vec3& outside : points) {
            const float over = glm::dot(normal, outside) - offset;
            if (over > 0) kept.push_back(glm::mix(inside, outside, under / (under - over)));
        }
    }
    return kept;
}

/// Anticlockwise, without the points that lie inside it or on its edges.
std::vector<Vec2> convexHull(std::vector<Vec2> points) {
    std::ranges::sort(points, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto turnsLeft = [](Vec2 from, Vec2 via, Vec2 to) {
        return (via.x - from.x) * (to.y - from.y) - (via.y - from.y) * (to.x - from.x) > 0;
    };
    std::vector<Vec2> hull(2 * points.size());
    std::size_t count = 0;
    const auto add = [&](Vec2 point, std::size_t least) {
        while (count >= least && !turnsLeft(hull[count - 2], hull[count - 1], point)) --count;
        hull[count++] = point;
    };
    for (const Vec2& point : points) add(point, 2);
    const std::size_t lower = count + 1;
    for (std::size_t i = points.size(); i-- > 1;) add(points[i - 1], lower);
    hull.resize(count > 0 ? count - 1 : 0);
    return hull;
}

/// The lines along the polygon's edges, moved out by `margin`, beyond which a point lies outside it.
void addEdges(std::vector<Vec2> points, float margin, std::vector<TriangleSieve::Limit>& lines) {
    const std::vector<Vec2> hull = convexHull(std::move(points));
    if (hull.size() < 3) return;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const Vec2 from = hull[i], along = hull[(i + 1) % hull.size()] - from;
        const Vec2 outwards = normalized(Vec2(along.y, -along.x));
        lines.emplace_back(outwards.x, outwards.y, -glm::dot(outwards, from) - margin);
    }
}

std::int64_t texelsOf(const Area& area) { return std::int64_t{area.width} * area.height; }

bool overlapOrTouch(const Area& a, const Area& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

Area joined(const Area& a, const Area& b) {
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

/// Joins those that overlap or touch until none do: a joined one may reach others that it missed before.
void joinOverlapping(std::vector<Area>& areas) {
    for (bool joinedAny = true; joinedAny;) {
        joinedAny = false;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                if (!overlapOrTouch(areas[i], areas[j])) continue;
                areas[i] = joined(areas[i], areas[j]);
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j--));
                joinedAny = true;
            }
        }
    }
}

/// Whether, seen across some side of the outline `sides` (in order round its shape), `other` lies wholly to one side of
/// it.
bool apartAcrossASide(std::span<const Vec2> sides, std::span<const Vec2> other) {
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const Vec2 along = sides[(i + 1) % sides.size()] - sides[i];
        const Vec2 across{along.y, -along.x};
        float low = kInfinity, high = -kInfinity, otherLow = kInfinity, otherHigh = -kInfinity;
        for (const Vec2& point : sides) {
            low = std::min(low, glm::dot(across, point));
            high = std::max(high, glm::dot(across, point));
        }
        for (const Vec2& point : other) {
            otherLow = std::min(otherLow, glm::dot(across, point));
            otherHigh = std::max(otherHigh, glm::dot(across, point));
        }
        if (otherHigh < low || otherLow > high) return true;
    }
    return false;
}

/// Whether the outlines round two shapes, each in order round it, lie apart: seen across some side of either, the
/// other lies wholly to one side of the first.
bool apart(std::span<const Vec2> a, std::span<const Vec2> b) {
    return apartAcrossASide(a, b) || apartAcrossASide(b, a);
}

} // namespace

std::vector<Area> fewAreasHolding(std::vector<Area> areas, std::size_t most) {
    std::erase_if(areas, [](const Area& area) { return area.width <= 0 || area.height <= 0; });
    joinOverlapping(areas);
    while (areas.size() > std::max<std::size_t>(most, 1)) {
        std::size_t first = 0, second = 1;
        std::int64_t leastAdded = std::numeric_limits<std::int64_t>::max();
        for (std::size_t i = 0; i < areas.size(); ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                const std::int64_t added =
                    texelsOf(joined(areas[i], areas[j])) - texelsOf(areas[i]) - texelsOf(areas[j]);
                if (added < leastAdded) leastAdded = added, first = i, second = j;
            }
        }
        areas[first] = joined(areas[first], areas[second]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(second));
        joinOverlapping(areas);
    }
    return areas;
}

/// Shadows fade to nought at the edge of the sphere that they are shown in, as far from its middle on the map as its
/// radius: what is drawn into the map beyond that, and beyond a read's reach of it, darkens nothing. The lines of an
/// eight-sided outline round that circle.
void addShownCircle(const ShadowVolume& volume, float margin, std::vector<TriangleSieve::Limit>& lines) {
    constexpr int kSides = 8;
    const Vec2 centre(volume.worldToClip * Vec4(volume.shownCentre, 1));
    const float reach = volume.shownRadius / volume.radius + margin;
    for (int side = 0; side < kSides; ++side) {
        const float angle = 2 * kPi * static_cast<float>(side) / kSides;
        const Vec2 outwards{std::cos(angle), std::sin(angle)};
        lines.emplace_back(outwards.x, outwards.y, -glm::dot(outwards, centre) - reach);
    }
}

std::vector<TriangleSieve::Limit> readFootprint(const ShadowVolume& volume, const View& view, const DrawQueue& items) {
    // A surface that takes shadows reads the map where it lies, seen along the sun: those whose bounds are seen off
    // the map can't read it. Their pixels in view lie within the frustum and within the box round all their bounds.
    const auto onMap = [&volume](Vec3 point) { return Vec2(volume.worldToClip * Vec4(point, 1)); };
    Bounds readers;
    for (const DrawItem& item : items) {
        if (!item.receiveShadows || item.bounds.empty()) continue;
        Bounds seen;
        for (const Vec3& corner : cornersOf(item.bounds)) seen.include(Vec3(onMap(corner), 0));
        if (seen.max.x < -1 || seen.min.x > 1 || seen.max.y < -1 || seen.min.y > 1) continue;
        readers.include(item.bounds);
    }
    if (readers.empty()) return {};

    // The frustum, as its corners, cut off beyond the deepest reader and above and below them all.
    const std::array<Vec3, 8> viewCorners = cornersOf(glm::inverse(view.worldToClip));
    const std::array<Vec3, 8> readerCorners = cornersOf(readers);
    const auto depthOf = [&view](Vec3 point) { return glm::dot(point - view.eye, view.forward); };
    float deepest = -kInfinity;
    for (const Vec3& corner : readerCorners) deepest = std::max(deepest, depthOf(corner));
    std::vector<Vec3> frustum;
    for (std::size_t ray = 0; ray < 4; ++ray) {
        const Vec3 nearEnd = viewCorners[ray], farEnd = viewCorners[ray + 4];
        const float nearDepth = depthOf(nearEnd), farDepth = depthOf(farEnd);
        const float share =
            farDepth > nearDepth ? std::clamp((deepest - nearDepth) / (farDepth - nearDepth), 0.0f, 1.0f) : 1;
        frustum.push_back(nearEnd);
        frustum.push_back(glm::mix(nearEnd, farEnd, share));
    }
    frustum = below(frustum, kUp, readers.max.y);
    frustum = below(frustum, -kUp, -readers.min.y);

    std::vector<Vec2> seen, read;
    for (const Vec3& corner : frustum) seen.push_back(onMap(corner));
    for (const Vec3& corner : readerCorners) read.push_back(onMap(corner));
    // Bounds that reach without end, or a view that can't be undone, tell nothing.
    const auto unknown = [](Vec2 point) { return !(std::isfinite(point.x) && std::isfinite(point.y)); };
    if (std::ranges::any_of(seen, unknown) || std::ranges::any_of(read, unknown)) return {};
    const float margin = kReadReachTexels * 2 / static_cast<float>(volume.mapSize);
    std::vector<TriangleSieve::Limit> lines;
    addShownCircle(volume, margin, lines);
    addEdges(std::move(seen), margin, lines);
    addEdges(std::move(read), margin, lines);
    return lines;
}

ShadowVolume::ShadowVolume(Vec3 centre, float radius, Vec3 toSun, int mapSize)
    : centre(centre), toSun(toSun), radius(radius), mapSize(mapSize), shownCentre(centre), shownRadius(radius) {
    const Mat4 projection = orthographicProjection(radius, 1, -kReachTowardsSun * radius, kReachTowardsSun * radius);
    const Vec3 up = std::abs(toSun.y) > 0.99f ? kForward : kUp;
    worldToClip = View::looking(centre, -toSun, up, projection).worldToClip;
    // Moving only by whole texels keeps the edges of shadows still as the camera moves.
    const float texelsPerUnit = static_cast<float>(mapSize) / 2;
    for (int axis = 0; axis < 2; ++axis) {
        worldToClip[3][axis] = std::round(worldToClip[3][axis] * texelsPerUnit) / texelsPerUnit;
    }
}

ShadowVolume ShadowVolume::withMargin(float margin) const {
    ShadowVolume wider(centre, radius * (1 + margin), toSun, roundToInt(static_cast<float>(mapSize) * (1 + margin)));
    wider.shownRadius = shownRadius;
    return wider;
}

bool ShadowVolume::holds(const ShadowVolume& other) const {
    const float texel = texelWidth(*this);
    // A texel's worth: where a caster at the far end of the volume's reach towards the sun falls on the map.
    return std::abs(texel - texelWidth(other)) <= texel * 1e-3f &&
           glm::distance(toSun, other.toSun) * kReachTowardsSun * radius < texel &&
           glm::distance(centre, other.centre) + other.radius <= radius;
}

ShadowVolume ShadowVolume::showing(const ShadowVolume& other) const {
    ShadowVolume shown = *this;
    shown.shownCentre = other.shownCentre;
    shown.shownRadius = other.shownRadius;
    return shown;
}

bool keepsStillCasters(const ShadowVolume& volume, std::uint64_t casters) {
    const KeptMap& map = kept();
    return map.still && map.volume && sameMap(*map.volume, volume) && map.casters == casters;
}

std::span<const std::uint64_t> stillCastersHeld(const ShadowVolume& volume) {
    const KeptMap& map = kept();
    if (!map.still || !map.volume || !sameMap(*map.volume, volume)) return {};
    return map.placings;
}

StillCasters stillCastersFor(const ShadowVolume& volume, std::uint64_t casters, std::vector<std::uint64_t> placings) {
    StillCasters still{.casters = casters};
    if (keepsStillCasters(volume, casters)) return still;
    still.items.emplace();
    const std::span<const std::uint64_t> held = stillCastersHeld(volume);
    if (!held.empty() && std::ranges::includes(placings, held)) {
        still.held.assign(held.begin(), held.end());
        still.heldCasters = kept().casters;
    }
    still.placings = std::move(placings);
    return still;
}

ShadowVolume volumeToShade(const ShadowVolume& sphere) {
    const KeptMap& map = kept();
    if (map.volume && map.volume->holds(sphere)) return map.volume->showing(sphere);
    return sphere.withMargin(kKeptMargin);
}

void drawShadowMap(const ShadowVolume& volume, std::optional<StillCasters> still, DrawQueue moving,
                   ViewUniforms& uniforms, Target::Keep keep, const std::function<void()>& meanwhile,
                   std::span<const TriangleSieve::Limit> footprint) {
    KeptMap& map = kept();
    const RenderStats before = renderStats();
    const int size = volume.mapSize;
    // Another view may have drawn the kept map since these casters were gathered: it is then drawn without them, and
    // again with them in the next frame.
    const bool drawsStill = still && (still->items || !keepsStillCasters(volume, still->casters));
    // Drawn over the map, they need it to hold what it held when they were gathered.
    const bool drawsOver =
        drawsStill && still->items && !still->held.empty() && keepsStillCasters(volume, still->heldCasters);
    const bool stillComplete = still && still->items && (still->held.empty() || drawsOver);
    // Both are sifted before the workers are given the scene to sift.
    std::optional<Casters> stillCasters;
    if (drawsStill)
        stillCasters.emplace(stillComplete ? std::move(*still->items) : DrawQueue{}, volume,
                             std::span<const TriangleSieve::Limit>{});
    const Casters movingCasters(std::move(moving), volume, footprint);
    if (meanwhile) meanwhile();
    std::vector<CasterShadows::Corners> casterBoxes;

    if (!still) {
        const Target& own = Target::pooled(Target::Kind::ShadowMap, size, size, keep);
        movingCasters.draw(own, true);
        map.bound = &own;
        movingCasters.addBoxes(casterBoxes);
    } else {
        // The world's shadow comes from the kept map now: a map of its own, drawn before its still casters were
        // grouped, is not drawn into again.
        Target::keepOnlyAWhile(Target::Kind::ShadowMap);
        if (map.still && map.still->area().width != size) map = {};
        // Before the kept map is drawn over or read, it holds again only what stands still.
        putBackWhatMovedOver(map);
        if (drawsStill) {
            if (!map.still) map.still = std::make_unique<Target>(Target::Kind::KeptShadowMap, size, size);
            // What stands still may cast into the sphere wherever it goes within the volume, seen from anywhere.
            stillCasters->draw(*map.still, !drawsOver);
            map.heldAside.clear();
            if (!drawsOver) map.stillBoxes.clear();
            stillCasters->addBoxes(map.stillBoxes);
            map.volume = volume;
            map.casters = still->casters;
            map.placings = std::move(still->placings);
            if (!stillComplete) map.volume.reset();
        }
        map.bound = map.still.get();
        if (movingCasters.any()) {
            setAside(map, movingCasters.footprint(volume));
            movingCasters.draw(*map.still, false);
        }
        casterBoxes = map.stillBoxes;
        movingCasters.addBoxes(casterBoxes);
    }
    castersRead() = CasterShadows(volume, casterBoxes, &castersRead());
    handOver();
    renderStats().shadowTriangles += renderStats().triangles - before.triangles;
    renderStats().shadowDrawCalls += renderStats().drawCalls - before.drawCalls;
    renderStats().sidesDrawCalls = before.sidesDrawCalls; // counted for the scenes alone

    const float texel = 1 / static_cast<float>(volume.mapSize);
    uniforms.worldToShadow = composeMatrix(Vec3(0.5f), {}, Vec3(0.5f)) * volume.worldToClip;
    uniforms.toSun.w = liftAlongNormal(volume);
    uniforms.skyFill.w = texel;
    // Shadows fade out at the edge of the sphere that they are shown in, wherever it lies on the map.
    const Vec4 shown = uniforms.worldToShadow * Vec4(volume.shownCentre, 1);
    const float reach = volume.radius / volume.shownRadius;
    uniforms.shadowShown = Vec4(shown.x, shown.y, 4 * reach, 0);
}

CasterShadows::CasterShadows(const ShadowVolume& volume, std::span<const Corners> casters, const CasterShadows* before)
    : worldToClip_(volume.worldToClip) {
    // In texels: the lift along the normal, the filtered read a texel each way and its softening under half of one, a
    // texel for which texels' centres a caster's triangle covers, and one for a sun turned by less than a texel
    // across the volume since the kept map was drawn.
    const float texels = kNormalLiftTexels + 4;
    const float margin = texels * 2 / static_cast<float>(volume.mapSize);
    rectangles_.reserve(casters.size());
    outlines_.reserve(casters.size());
    boxes_.assign(casters.begin(), casters.end());
    margin_ = margin;
    const bool sameMap = before && before->worldToClip_ == worldToClip_ && before->margin_ == margin_;
    for (std::size_t caster = 0; caster < casters.size(); ++caster) {
        const Corners& box = casters[caster];
        if (sameMap && caster < before->boxes_.size() && before->boxes_[caster] == box) {
            outlines_.push_back(before->outlines_[caster]);
            rectangles_.push_back(before->rectangles_[caster]);
            markRows(rectangles_.back());
            continue;
        }
        // The box's outline on the map, grown by the margin each way across and up: the outline round its corners
        // moved so.
        std::vector<Vec2> grown;
        grown.reserve(4 * box.size());
        for (const Vec3& corner : box) {
            const Vec2 onMap(worldToClip_ * Vec4(corner, 1));
            for (const Vec2& step : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)})
                grown.push_back(onMap + step * margin);
        }
        Vec2 low{kInfinity}, high{-kInfinity};
        for (const Vec2& point : grown) {
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
        Outline outline;
        const std::vector<Vec2> hull = convexHull(std::move(grown));
        if (hull.size() >= 3 && hull.size() <= kMostSides) {
            std::ranges::copy(hull, outline.corners.begin());
            outline.sides = hull.size();
        } else {
            outline.corners[0] = low, outline.corners[1] = {high.x, low.y};
            outline.corners[2] = high, outline.corners[3] = {low.x, high.y};
            outline.sides = 4;
        }
        outline.acrossX.fill(0), outline.acrossY.fill(0);
        outline.lowest.fill(-kInfinity), outline.highest.fill(kInfinity);
        for (std::size_t side = 0; side < outline.sides; ++side) {
            const Vec2 along = outline.corners[(side + 1) % outline.sides] - outline.corners[side];
            const Vec2 across{along.y, -along.x};
            float lowest = kInfinity, highest = -kInfinity;
            for (std::size_t corner = 0; corner < outline.sides; ++corner) {
                lowest = std::min(lowest, glm::dot(across, outline.corners[corner]));
                highest = std::max(highest, glm::dot(across, outline.corners[corner]));
            }
            outline.acrossX[side] = across.x, outline.acrossY[side] = across.y;
            outline.lowest[side] = lowest, outline.highest[side] = highest;
        }
        outlines_.push_back(outline);
        rectangles_.emplace_back(low, high);
        markRows(rectangles_.back());
    }
    // The squares within the outlines of the casters that stand as they stood, from the first on, then the rest's.
    std::size_t still = 0;
    while (sameMap && still < casters.size() && still < before->boxes_.size() &&
           before->boxes_[still] == casters[still])
        ++still;
    std::size_t marked = 0;
    if (sameMap && before->stillCasters_ <= still) {
        stillWithin_ = before->stillWithin_;
        marked = before->stillCasters_;
    }
    for (; marked < still; ++marked) markWithin(stillWithin_, outlines_[marked], rectangles_[marked]);
    stillCasters_ = still;
    within_ = stillWithin_;
    for (std::size_t caster = still; caster < casters.size(); ++caster)
        markWithin(within_, outlines_[caster], rectangles_[caster]);
    casterWords_ = (rectangles_.size() + 63) / 64;
    inRows_.assign(kSquares * casterWords_, 0);
    inColumns_.assign(kSquares * casterWords_, 0);
    for (std::size_t caster = 0; caster < rectangles_.size(); ++caster) {
        const Vec4& r = rectangles_[caster];
        const auto [from, to] = squaresOf({r.x, r.y}, {r.z, r.w});
        const std::size_t word = caster / 64;
        const std::uint64_t bit = std::uint64_t{1} << (caster % 64);
        for (int row = from.y; row <= to.y; ++row) inRows_[static_cast<std::size_t>(row) * casterWords_ + word] |= bit;
        for (int column = from.x; column <= to.x; ++column)
            inColumns_[static_cast<std::size_t>(column) * casterWords_ + word] |= bit;
    }
}

void CasterShadows::markRows(const Vec4& rectangle) {
    const auto [from, to] = squaresOf({rectangle.x, rectangle.y}, {rectangle.z, rectangle.w});
    const std::array<std::uint64_t, kWords> met = columns(from.x, to.x);
    for (int row = from.y; row <= to.y; ++row) {
        auto& bits = rows_[static_cast<std::size_t>(row)];
        for (std::size_t word = 0; word < bits.size(); ++word) bits[word] |= met[word];
    }
}

void CasterShadows::markWithin(Squares& squares, const Outline& outline, const Vec4& rectangle) {
    // Worked in doubles, whose own rounding is far within the room spared. A square's side on the map's clip space,
    // and how far round a square a point found in it may lie: finding it rounds by some hundred-thousandth of a side.
    constexpr double kSide = 2.0 / kSquares, kSlack = kSide / 64;
    for (std::size_t side = 0; side < outline.sides; ++side) {
        if (!std::isfinite(outline.acrossX[side]) || !std::isfinite(outline.acrossY[side]) ||
            !std::isfinite(outline.lowest[side]) || !std::isfinite(outline.highest[side]))
            return;
    }
    if (!std::isfinite(rectangle.x) || !std::isfinite(rectangle.y) || !std::isfinite(rectangle.z) ||
        !std::isfinite(rectangle.w))
        return;
    const auto [from, to] = squaresOf({rectangle.x, rectangle.y}, {rectangle.z, rectangle.w});
    for (int row = from.y; row <= to.y; ++row) {
        const double low = -1 + row * kSide - kSlack, high = -1 + (row + 1) * kSide + kSlack;
        if (low < rectangle.y || high > rectangle.w) continue;
        // Where along the row every point of its band lies within the rectangle and, by a margin more than a
        // float's reach along a side rounds by, between the outline's reaches along every side.
        double left = rectangle.x, right = rectangle.z;
        for (std::size_t side = 0; side < outline.sides && left < right; ++side) {
            const double x = outline.acrossX[side], y = outline.acrossY[side];
            const double margin = 1e-5 * (std::abs(x) + std::abs(y));
            const double lowest = outline.lowest[side] + margin, highest = outline.highest[side] - margin;
            const double least = std::min(y * low, y * high), most = std::max(y * low, y * high);
            if (x > 0) {
                left = std::max(left, (lowest - least) / x);
                right = std::min(right, (highest - most) / x);
            } else if (x < 0) {
                left = std::max(left, (highest - most) / x);
                right = std::min(right, (lowest - least) / x);
            } else if (least < lowest || most > highest) {
                right = left;
            }
        }
        if (!(left < right)) continue;
        const int first = std::max(static_cast<int>(std::ceil((left + kSlack + 1) / kSide)), from.x);
        const int last = std::min(static_cast<int>(std::floor((right - kSlack + 1) / kSide)) - 1, to.x);
        if (first > last) continue;
        const std::array<std::uint64_t, kWords> met = columns(first, last);
        auto& bits = squares[static_cast<std::size_t>(row)];
        for (std::size_t word = 0; word < bits.size(); ++word) bits[word] |= met[word];
    }
}

bool CasterShadows::apartFrom(const std::array<Vec2, 3>& triangle, const Outline& outline) {
    // Four of the outline's sides at a time, each corner's reach along them summed as one side at a time would be.
    const auto load = [](const std::array<float, kMostSides>& from, std::size_t four) {
        Float4 value;
        std::memcpy(&value, from.data() + 4 * four, sizeof value);
        return value;
    };
    const std::size_t fours = (outline.sides + 3) / 4;
    std::array<std::array<Float4, kMostSides / 4>, 3> along;
    // Most triangles near an outline and apart from it lie wholly beyond one of its own sides, most often one of
    // the first four.
    for (std::size_t four = 0; four < fours; ++four) {
        const Float4 x = load(outline.acrossX, four), y = load(outline.acrossY, four);
        const Float4 lowest = load(outline.lowest, four), highest = load(outline.highest, four);
        Float4 otherLow = Float4{} + kInfinity, otherHigh = Float4{} - kInfinity;
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const Float4 reach = x * triangle[corner].x + y * triangle[corner].y;
            along[corner][four] = reach;
            otherLow = lesserOf(otherLow, reach);
            otherHigh = greaterOf(otherHigh, reach);
        }
        const Int4 apart = (otherHigh < lowest) | (otherLow > highest);
        if (apart[0] | apart[1] | apart[2] | apart[3]) return true;
    }
    // Most that are not apart across those have a corner within the outline, between its reaches along every side:
    // they meet, and the triangle's own sides need not be asked.
    for (std::size_t corner = 0; corner < 3; ++corner) {
        Int4 outside{};
        for (std::size_t four = 0; four < fours; ++four) {
            const Float4 reach = along[corner][four];
            const Int4 side = Int4{0, 1, 2, 3} + static_cast<std::int32_t>(4 * four);
            outside |= ~((reach >= load(outline.lowest, four)) & (reach <= load(outline.highest, four))) &
                       (side < static_cast<std::int32_t>(outline.sides));
        }
        if (!(outside[0] | outside[1] | outside[2] | outside[3])) return false;
    }
    return apartAcrossASide(triangle, std::span(outline.corners).first(outline.sides));
}

std::array<std::uint64_t, CasterShadows::kWords> CasterShadows::columns(int from, int to) {
    std::array<std::uint64_t, kWords> bits{};
    for (int word = 0; word < kWords; ++word) {
        const int first = std::max(from - 64 * word, 0), last = std::min(to - 64 * word, 63);
        if (first <= last) bits[static_cast<std::size_t>(word)] = (~std::uint64_t{0} >> (63 - (last - first))) << first;
    }
    return bits;
}

std::pair<IVec2, IVec2> CasterShadows::squaresOf(Vec2 low, Vec2 high) {
    // The four at once, each held to the map: a number within it is cut towards nought, which is its floor there,
    // with no call to the floor's routine; one beyond it is the last square, and one before it, or no number, the
    // first.
    const Float4 at = (Float4{low.x, low.y, high.x, high.y} * 0.5f + 0.5f) * static_cast<float>(kSquares);
    const Int4 within = (at >= 0) & (at < kSquares);
    const Int4 square = within ? __builtin_convertvector(within ? at : 0, Int4) : (at >= kSquares) & (kSquares - 1);
    return {{square[0], square[1]}, {square[2], square[3]}};
}

inline bool CasterShadows::inSquareWithin(float x, float y) const {
    const float atX = (x * 0.5f + 0.5f) * static_cast<float>(kSquares);
    const float atY = (y * 0.5f + 0.5f) * static_cast<float>(kSquares);
    if (!(atX >= 0 && atX < kSquares && atY >= 0 && atY < kSquares)) return false;
    const auto column = static_cast<unsigned>(atX);
    return ((within_[static_cast<unsigned>(atY)][column / 64] >> (column % 64)) & 1) != 0;
}

bool CasterShadows::mayShade(const std::array<Vec3, 3>& corners) const {
    const Mat4& toMap = worldToClip_;
    // A corner in a square within an outline: the triangle meets it. Of the triangles told so, nearly all are told by
    // their first corner, which is asked alone first.
    const Vec3& first = corners[0];
    return inSquareWithin((toMap[0].x * first.x + toMap[1].x * first.y) + (toMap[2].x * first.z + toMap[3].x),
                          (toMap[0].y * first.x + toMap[1].y * first.y) + (toMap[2].y * first.z + toMap[3].y)) ||
           mayShadeBeyondTheFirstCorner(corners);
}

bool CasterShadows::mayShadeBeyondTheFirstCorner(const std::array<Vec3, 3>& corners) const {
    const Mat4& toMap = worldToClip_;
    // The corners on the map, one to a lane, summed as `worldToClip_ * Vec4(corner, 1)` sums their x and y.
    const Float4 x{corners[0].x, corners[1].x, corners[2].x, 0}, y{corners[0].y, corners[1].y, corners[2].y, 0},
        z{corners[0].z, corners[1].z, corners[2].z, 0};
    const Float4 mapX = (toMap[0].x * x + toMap[1].x * y) + (toMap[2].x * z + toMap[3].x);
    const Float4 mapY = (toMap[0].y * x + toMap[1].y * y) + (toMap[2].y * z + toMap[3].y);
    for (std::size_t corner = 1; corner < 3; ++corner)
        if (inSquareWithin(mapX[corner], mapY[corner])) return true;
    Vec2 low{kInfinity}, high{-kInfinity};
    std::array<Vec2, 3> onMap;
    for (std::size_t corner = 0; corner < corners.size(); ++corner) {
        onMap[corner] = {mapX[corner], mapY[corner]};
        low = glm::min(low, onMap[corner]);
        high = glm::max(high, onMap[corner]);
    }
    const auto [from, to] = squaresOf(low, high);
    const std::array<std::uint64_t, kWords> asked = columns(from.x, to.x);
    bool marked = false;
    for (int row = from.y; row <= to.y && !marked; ++row) {
        const auto& met = rows_[static_cast<std::size_t>(row)];
        for (std::size_t word = 0; word < met.size(); ++word) marked = marked || (met[word] & asked[word]) != 0;
    }
    if (!marked) return false;
    // The casters whose squares reach the triangle's rows, and its columns.
    constexpr std::size_t kMostWords = 16;
    std::array<std::uint64_t, kMostWords> inRows{}, inColumns{};
    const std::size_t words = std::min(casterWords_, kMostWords);
    for (int row = from.y; row <= to.y; ++row)
        for (std::size_t word = 0; word < words; ++word)
            inRows[word] |= inRows_[static_cast<std::size_t>(row) * casterWords_ + word];
    for (int column = from.x; column <= to.x; ++column)
        for (std::size_t word = 0; word < words; ++word)
            inColumns[word] |= inColumns_[static_cast<std::size_t>(column) * casterWords_ + word];
    const auto meets = [&](std::size_t caster) {
        const Vec4& r = rectangles_[caster];
        if (low.x > r.z || high.x < r.x || low.y > r.w || high.y < r.y) return false;
        return !apartFrom(onMap, outlines_[caster]);
    };
    for (std::size_t word = 0; word < words; ++word) {
        for (std::uint64_t bits = inRows[word] & inColumns[word]; bits != 0; bits &= bits - 1) {
            if (meets(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)))) return true;
        }
    }
    // Beyond what the bits hold, every caster is asked.
    for (std::size_t caster = words * 64; caster < rectangles_.size(); ++caster)
        if (meets(caster)) return true;
    return false;
}

bool CasterShadows::reachWithin(const Bounds& box, std::vector<Column>& reach, std::size_t most) const {
    if (box.empty() || rectangles_.empty()) return true;
    // The box's own rectangle on the map, to pass over the casters' that lie elsewhere at once.
    Vec2 low{kInfinity}, high{-kInfinity};
    for (const Vec3& corner : cornersOf(box)) {
        const Vec2 onMap(worldToClip_ * Vec4(corner, 1));
        low = glm::min(low, onMap);
        high = glm::max(high, onMap);
    }
    const std::size_t before = reach.size();
    const Mat4 toWorld = glm::inverse(worldToClip_);
    const auto onWorld = [&toWorld](Vec2 onMap, float depth) {
        const Vec4 point = toWorld * Vec4(onMap, depth, 1);
        return Vec3(point) / point.w;
    };
    const std::array<Vec2, 4> boxOnMap{low, Vec2(high.x, low.y), high, Vec2(low.x, high.y)};
    for (std::size_t caster = 0; caster < rectangles_.size(); ++caster) {
        const Vec4& r = rectangles_[caster];
        const Outline& outline = outlines_[caster];
        if (low.x > r.z || high.x < r.x || low.y > r.w || high.y < r.y ||
            apart(boxOnMap, std::span(outline.corners).first(outline.sides)))
            continue;
        if (reach.size() - before == most) {
            reach.resize(before);
            return false;
        }
        // Where the outline's corners' lines along the sun's way cross the box's lowest and highest levels.
        Column column;
        column.sides = outline.sides;
        bool crossing = true;
        for (std::size_t corner = 0; corner < outline.sides && crossing; ++corner) {
            const Vec3 from = onWorld(outline.corners[corner], -1), along = onWorld(outline.corners[corner], 1) - from;
            crossing = std::abs(along.y) >= 1e-4f * glm::length(along); // else a sun at the horizon
            column.low[corner] = from + along * ((box.min.y - from.y) / along.y);
            column.high[corner] = from + along * ((box.max.y - from.y) / along.y);
        }
        if (!crossing) {
            // The box itself, round the ground's rectangle.
            column.sides = 4;
            const std::array<Vec2, 4> round{Vec2(box.min.x, box.min.z), Vec2(box.max.x, box.min.z),
                                            Vec2(box.max.x, box.max.z), Vec2(box.min.x, box.max.z)};
            for (std::size_t corner = 0; corner < round.size(); ++corner) {
                column.low[corner] = {round[corner].x, box.min.y, round[corner].y};
                column.high[corner] = {round[corner].x, box.max.y, round[corner].y};
            }
        }
        reach.push_back(column);
    }
    return true;
}

const CasterShadows& shadowCastersRead() { return castersRead(); }

float liftAlongNormal(const ShadowVolume& volume) {
    const float texel = 1 / static_cast<float>(volume.mapSize);
    return kNormalLiftTexels * texel * 2 * volume.radius;
}

void bindShadowMap() {
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, kept().bound ? kept().bound->texture() : 0);
}

bool letGoOfKeptShadow() {
    KeptMap& map = kept();
    const bool held = map.still != nullptr;
    map = {};
    return held;
}

} // namespace kb::gl
