#include "scenes/open_world/minimap_layer.hpp"

#include "art/geometry/mesh_builder.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/level/city/city_plan.hpp"

#include <map>

// The minimap's town: flat shapes in the colours of a map, from the road map and the city's plan.
namespace kb::scenes {
namespace {

using namespace map_colors;

constexpr float kTile = 200; // m

// How high each kind of shape lies, in metres: each over those before it.
constexpr float kCountryY = -0.1f;
constexpr float kTownY = 0;
constexpr float kAreaY = 0.1f;
constexpr float kBuildingY = 0.15f;
constexpr float kRailY = 0.18f;
constexpr float kCasingY = 0.2f;
constexpr float kRoadY = 0.3f;
constexpr float kIslandY = 0.35f;

// Metres.
constexpr float kCasingWidth = 1.8f;
constexpr float kRailWidth = 2.4f;
/// A building smaller than this, in square metres, is left off: shelters, sheds, fences and trunks.
constexpr float kSmallestBuilding = 24;
/// Metres: what is longer than this is a hill, not a building.
constexpr float kLongestBuilding = 70;
/// Metres: what is narrower than this is a wall, a fence or a quay, which in a row drew a hairline across the map.
constexpr float kThinnestBuilding = 2;
/// Metres: the band of rising ground round the level ground.
constexpr float kFoothillWidth = 90;
constexpr float kContourSpacing = 180, kContourWidth = 4;
constexpr int kContours = 4;

/// One region being drawn.
class Draft {
public:
    explicit Draft(MinimapRegion& region) : region_(region) {}

    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) { tileAt((a + c) / 2.0f).color(color).quad(a, b, c, d); }

    /// Cut into the tiles it crosses, so that each tile keeps to its square.
    void rect(const Rect& area, float y, Color color) {
        for (float x = floorTo(area.min.x); x < area.max.x; x += kTile)
            for (float z = floorTo(area.min.y); z < area.max.y; z += kTile) {
                const Vec2 from = glm::max(area.min, Vec2(x, z)), to = glm::min(area.max, Vec2(x + kTile, z + kTile));
                if (to.x > from.x && to.y > from.y)
                    quad(art::onGround(from, y), art::onGround({from.x, to.y}, y), art::onGround(to, y),
                         art::onGround({to.x, from.y}, y), color);
            }
    }

    /// The strip from `left` to `right` metres to the right of the line.
    void ribbon(const Polyline& line, float left, float right, float y, Color color) {
        const Polyline from = line.offset(left), to = line.offset(right);
        for (size_t i = 1; i < line.points().size(); ++i)
            quad(level(from.points()[i - 1], y), level(from.points()[i], y), level(to.points()[i], y),
                 level(to.points()[i - 1], y), color);
    }

    /// A shape that every corner of which can be seen from `hub`.
    void fan(Vec3 hub, const std::vector<Vec3>& outline, float y, Color color) {
        for (size_t i = 0; i < outline.size(); ++i) {
            const Vec3 a = outline[i], b = outline[(i + 1) % outline.size()];
            tileAt(hub).color(color).triangle(level(hub, y), level(b, y), level(a, y));
        }
    }

    // Where a tap can mark a destination.
    void groundRibbon(const Polyline& line, float half) {
        const Polyline from = line.offset(-half), to = line.offset(half);
        for (size_t i = 1; i < line.points().size(); ++i)
            groundQuad(from.points()[i - 1], from.points()[i], to.points()[i], to.points()[i - 1]);
    }
    void groundFan(Vec3 hub, const std::vector<Vec3>& outline) {
        for (size_t i = 0; i < outline.size(); ++i) groundTriangle(hub, outline[i], outline[(i + 1) % outline.size()]);
    }
    void groundQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        groundTriangle(a, b, c);
        groundTriangle(a, c, d);
    }

    void finish() {
        for (auto& [key, builder] : tiles_)
            if (!builder.empty()) region_.tiles.push_back(builder.buildToDraw());
    }

private:
    static float floorTo(float value) { return std::floor(value / kTile) * kTile; }
    static Vec3 level(Vec3 point, float y) { return {point.x, y, point.z}; }

    art::MeshBuilder& tileAt(Vec3 point) {
        return tiles_[{static_cast<int>(std::floor(point.x / kTile)), static_cast<int>(std::floor(point.z / kTile))}];
    }

    void groundTriangle(Vec3 a, Vec3 b, Vec3 c) {
        const auto first = static_cast<std::uint32_t>(region_.groundVertices.size());
        for (const Vec3& corner : {a, b, c}) region_.groundVertices.push_back(level(corner, kRoadY));
        for (std::uint32_t i = 0; i < 3; ++i) region_.groundIndices.push_back(first + i);
    }

    MinimapRegion& region_;
    std::map<std::pair<int, int>, art::MeshBuilder> tiles_;
};

/// The outline of the junction's asphalt, pushed out by `margin` beyond its kerbs.
std::vector<Vec3> junctionOutline(const Junction& junction, float margin) {
    std::vector<Vec3> outline;
    for (size_t i = junction.arms.size(); i-- > 0;) {
        const Polyline kerb = junction.arms[i].kerb.offset(margin);
        outline.insert(outline.end(), kerb.points().begin(), kerb.points().end());
    }
    return outline;
}

std::array<Vec3, 4> lotCorners(const Lot& lot) {
    const float half = lot.width / 2;
    return {lot.gate.toWorld({-half, 0, 0}), lot.gate.toWorld({-half, 0, lot.depth}),
            lot.gate.toWorld({half, 0, lot.depth}), lot.gate.toWorld({half, 0, 0})};
}

/// The band between two rectangles, one inside the other.
void frame(Draft& draft, const Rect& inner, const Rect& outer, float y, Color color) {
    draft.rect({outer.min, {outer.max.x, inner.min.y}}, y, color);
    draft.rect({{outer.min.x, inner.max.y}, outer.max}, y, color);
    draft.rect({{outer.min.x, inner.min.y}, {inner.min.x, inner.max.y}}, y, color);
    draft.rect({{inner.max.x, inner.min.y}, {outer.max.x, inner.max.y}}, y, color);
}

Rect grown(const Rect& area, float by) { return {area.min - Vec2(by), area.max + Vec2(by)}; }

/// The level ground, ringed by the foot of the hills, and the hills beyond in the camera's own colour, drawn with
/// contour lines so that the edge of the map reads as high ground rather than as nothing.
void drawCountry(Draft& draft, const Scenery& scenery) {
    const Rect plain = scenery.plain;
    draft.rect(plain, kCountryY, kCountry);
    frame(draft, plain, grown(plain, kFoothillWidth), kCountryY, kFoothills);
    for (int line = 1; line <= kContours; ++line) {
        const float reach = kFoothillWidth + line * kContourSpacing;
        frame(draft, grown(plain, reach), grown(plain, reach + kContourWidth), kCountryY, kContour);
    }
}

void drawAreas(Draft& draft, const Scenery& scenery, int region) {
    if (region >= std::ssize(scenery.towns)) return drawCountry(draft, scenery);
    const Rect town = scenery.towns[static_cast<size_t>(region)];
    draft.rect(town, kTownY, kTown);
    for (const Scenery::District& district : scenery.districts) {
        if (!town.contains(district.area.centre())) continue;
        if (district.style == DistrictStyle::Park) draft.rect(district.area, kAreaY, kPark);
        if (district.style == DistrictStyle::Promenade) draft.rect(district.area, kAreaY, kPaved);
    }
    const Rect river{{scenery.riverBanks.x, scenery.plain.min.y}, {scenery.riverBanks.y, scenery.plain.max.y}};
    if (town.contains(river.centre())) draft.rect(river, kAreaY + 0.01f, kWater);
}

void drawBuildings(Draft& draft, const RegionPlan& plan) {
    for (const Placement& placement : plan.placements) {
        const Pose pose = placement.pose.pose();
        for (const art::Solid& solid : placement.model->solids) {
            const Vec3 size = solid.size * placement.scale;
            if (solid.sightOnly || size.x * size.z < kSmallestBuilding || std::max(size.x, size.z) > kLongestBuilding ||
                std::min(size.x, size.z) < kThinnestBuilding)
                continue;
            const Vec3 centre = solid.centre * placement.scale;
            const auto corner = [&](float x, float z) {
                return pose.position + pose.rotation * (centre + Vec3(x * size.x / 2, 0, z * size.z / 2));
            };
            draft.quad(corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1), kBuilding);
        }
    }
}

void drawRailway(Draft& draft, const RoadMap& map, const Scenery& scenery, int region) {
    const std::vector<Vec3>& points = map.railway.points();
    for (size_t i = 1; i < points.size(); ++i) {
        if (scenery.regionAt((points[i - 1] + points[i]) / 2.0f) != region) continue;
        draft.ribbon(Polyline({points[i - 1], points[i]}), -kRailWidth / 2, kRailWidth / 2, kRailY, kRail);
    }
}

void drawRoads(Draft& draft, const RoadMap& map, int region) {
    for (const Road& road : map.roads) {
        if (road.region != region) continue;
        const float half = road.halfWidth();
        draft.ribbon(road.centre, -half - kCasingWidth, half + kCasingWidth, kCasingY, kCasing);
        draft.ribbon(road.centre, -half, half, kRoadY, road.kind == RoadKind::Dual ? kAvenue : kRoad);
        draft.groundRibbon(road.centre, half + kPavementWidth);
    }
    for (const Junction& junction : map.junctions) {
        if (junction.region != region || junction.arms.size() < 2) continue;
        draft.fan(junction.position, junctionOutline(junction, kCasingWidth), kCasingY, kCasing);
        draft.fan(junction.position, junctionOutline(junction, 0), kRoadY, kRoad);
        draft.groundFan(junction.position, junctionOutline(junction, kPavementWidth));
        if (junction.radius > 0) {
            const Polyline island = arcAbout(junction.position, junction.islandRadius(), 0, 360);
            draft.fan(junction.position, island.points(), kIslandY, kPark);
        }
    }
    for (const Lot& lot : map.lots) {
        if (map.junctions[static_cast<size_t>(lot.junction)].region != region) continue;
        const auto [a, b, c, d] = lotCorners(lot);
        draft.quad(a, b, c, d, kLot);
        draft.groundQuad(a, b, c, d);
    }
}

} // namespace

MinimapRegion minimapRegionOf(const RoadMap& map, int region, const Rect& ground, Color groundColor,
                              const std::vector<MinimapShape>& shapes) {
    MinimapRegion made;
    Draft draft(made);
    draft.rect(ground, kCountryY, groundColor);
    for (const MinimapShape& shape : shapes) {
        if (!shape.outline.empty()) draft.fan(shape.outline.front(), shape.outline, kAreaY, shape.color);
        if (!shape.line.empty()) draft.ribbon(shape.line, -shape.halfWidth, shape.halfWidth, kAreaY, shape.color);
    }
    drawRoads(draft, map, region);
    draft.finish();
    return made;
}

const std::vector<MinimapRegion>& minimapRegions() {
    static const std::vector<MinimapRegion> regions = [] {
        const RoadMap& map = RoadMap::named();
        const CityPlan& plan = CityPlan::shipped();
        std::vector<MinimapRegion> made(map.regions.size());
        for (int region = 0; region < std::ssize(made); ++region) {
            Draft draft(made[static_cast<size_t>(region)]);
            drawAreas(draft, plan.scenery, region);
            if (region < std::ssize(plan.regions)) drawBuildings(draft, plan.regions[static_cast<size_t>(region)]);
            drawRailway(draft, map, plan.scenery, region);
            drawRoads(draft, map, region);
            draft.finish();
        }
        return made;
    }();
    return regions;
}

} // namespace kb::scenes
