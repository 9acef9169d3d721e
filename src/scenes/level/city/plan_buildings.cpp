#include "art/city/buildings.hpp"
#include "art/city/nature.hpp"
#include "art/paint/painter.hpp"
#include "scenes/level/city/city_plan.hpp"

// What fills the blocks: landmarks first, then buildings along the streets, then trees in what is left.
namespace kb::scenes {
namespace {

using namespace art;

constexpr float kPastMouth = 16;   // m that a frontage may run on beside a junction
constexpr float kWoodsWidth = 110; // m of the hills that have single trees

std::optional<BuildingKind> buildingKindOf(DistrictStyle style) {
    switch (style) {
    case DistrictStyle::Houses: return BuildingKind::House;
    case DistrictStyle::Shops: return BuildingKind::Shop;
    case DistrictStyle::Terraces: return BuildingKind::Terrace;
    case DistrictStyle::CityShops: return BuildingKind::CityShop;
    case DistrictStyle::Flats: return BuildingKind::Flats;
    case DistrictStyle::Offices: return BuildingKind::Office;
    case DistrictStyle::Works: return BuildingKind::Warehouse;
    default: return std::nullopt;
    }
}

/// Deals out each kind's variants in turn, so that neighbours differ.
class Builder {
public:
    explicit Builder(CityDraft& city) : city_(city) {}

    /// Lines the right of the back edge of a pavement.
    void lineStreet(const Polyline& edge) {
        for (float along = -kPastMouth; along < edge.length() + kPastMouth;) {
            const std::optional<BuildingKind> kind =
                buildingKindOf(city_.scenery.styleAt(poseAt(edge, along + 5).moved(0, 8).position));
            const float built = kind ? tryBuild(*kind, edge, along) : 0;
            along += built > 0 ? built : 1;
        }
    }

    /// Plants what the buildings have left of a street's edge.
    void plantGaps(const Polyline& edge) {
        for (float along = -4; along < edge.length() + 4; along += 5) {
            const RoadPose spot = poseAt(edge, along).moved(0, city_.random.range(2.6f, 5.f));
            if (city_.scenery.styleAt(spot.position) == DistrictStyle::Country || city_.scenery.isPaved(spot.position))
                continue;
            const bool isBuiltUp = buildingKindOf(city_.scenery.styleAt(spot.position)).has_value();
            if (!city_.random.chance(isBuiltUp ? 0.7f : 0.2f)) continue;
            const bool isTree = isBuiltUp && city_.random.chance(0.4f);
            const Vec2 at{spot.position.x, spot.position.z};
            city_.tryPlace(isTree ? gardenTree(city_.random, at) : shrubbery(), spot.turned(along * 37),
                           city_.random.range(0.8f, 1.05f));
        }
    }

    /// Towers in the middle of the blocks give the centre its skyline.
    void fillBlocks() {
        constexpr float kStep = 9;
        for (const Scenery::District& district : city_.scenery.districts) {
            if (district.style != DistrictStyle::Offices) continue;
            for (float x = district.area.min.x + 4 * kStep; x < district.area.max.x - 3 * kStep; x += kStep) {
                for (float z = district.area.min.y + 3 * kStep; z < district.area.max.y - 5 * kStep; z += kStep) {
                    const Model& tower = next(BuildingKind::Office, 0);
                    const RoadPose pose{{x, kGroundLevel, z}};
                    if (city_.ground.isFree(pose, grown(tower.plot, 10)) && city_.tryPlace(tower, pose, 1.2f))
                        ++dealt_[BuildingKind::Office];
                }
            }
        }
    }

private:
    /// Facing away from the street; the line is carried straight on past its ends.
    static RoadPose poseAt(const Polyline& edge, float along) {
        const float onLine = std::clamp(along, 0.f, edge.length());
        RoadPose pose = edge.poseAt(onLine).moved(0, along - onLine).turned(90);
        pose.position.y = kGroundLevel;
        return pose;
    }

    const Model& next(BuildingKind kind, size_t skipped) {
        constexpr size_t kStride = 7; // shares no factor with any kind's number of variants
        const std::vector<Model>& variants = buildings(kind);
        return variants[(dealt_[kind] + skipped) * kStride % variants.size()];
    }

    /// How much of the street the new building takes; 0 if none fits.
    float tryBuild(BuildingKind kind, const Polyline& edge, float along) {
        for (const size_t skipped : {0, 1}) {
            const Model& model = next(kind, skipped);
            const float width = model.plot.size().x;
            // On the inside of a bend a building must stand back.
            for (const float back : {0.f, 1.2f}) {
                if (!city_.tryPlace(model, poseAt(edge, along + width / 2).moved(0, back))) continue;
                dealt_[kind] += skipped + 1;
                return width;
            }
        }
        return 0;
    }

    CityDraft& city_;
    std::map<BuildingKind, size_t> dealt_;
};

float treeChance(const CityDraft& city, Vec2 point) {
    switch (city.scenery.styleAt(onGround(point))) {
    case DistrictStyle::Park: return 0.6f;
    case DistrictStyle::Promenade: return 0.3f;
    case DistrictStyle::Houses: return 0.42f;
    case DistrictStyle::Country: return valueNoise(point / 85.f, 9) > 0.58f ? 0.7f : 0.05f;
    case DistrictStyle::Offices: return 0.05f;
    case DistrictStyle::Works: return 0.12f;
    default: return 0.25f;
    }
}

void plantHills(CityDraft& city) {
    constexpr float kStep = 62, kReach = 440;
    const Rect hills = grown(city.scenery.plain, kReach), foot = grown(city.scenery.plain, kWoodsWidth);
    for (float x = hills.min.x; x < hills.max.x; x += kStep) {
        for (float z = hills.min.y; z < hills.max.y; z += kStep) {
            const Vec2 point = Vec2{x, z} + city.random.insideUnitCircle() * (kStep * 0.4f);
            if (foot.contains(point) || valueNoise(point / 150.f, 6) < 0.58f) continue;
            city.tryPlace(wood(), {onGround(point, landHeight(city.scenery, point) - 4), city.random.range(0.f, 360.f)},
                          city.random.range(0.9f, 1.1f));
        }
    }
}

} // namespace

void planLandmarks(CityDraft& city) {
    for (const Scenery::Landmark& landmark : city.scenery.landmarks) {
        city.ground.take(landmark.pose, landmark.model->plot);
        city.place(*landmark.model, landmark.pose);
    }
}

void planBuildings(CityDraft& city) {
    // The main streets go first, so that the corners are theirs.
    std::vector<Road> roads = city.map.roads;
    std::ranges::stable_sort(roads, std::greater{}, &Road::halfWidth);
    std::vector<Polyline> edges;
    for (const Road& road : roads) {
        if (road.kind == RoadKind::Access || road.rise > 0) continue;
        for (const Polyline& way : {road.centre, road.centre.reversed()})
            edges.push_back(way.offset(road.halfWidth() + kPavementWidth));
    }
    Builder builder(city);
    for (const Polyline& edge : edges) builder.lineStreet(edge);
    for (const Polyline& edge : edges) builder.plantGaps(edge);
    builder.fillBlocks();
}

void planTrees(CityDraft& city) {
    constexpr float kStep = 18;
    plantHills(city);
    const Rect woods = grown(city.scenery.plain, kWoodsWidth);
    for (float x = woods.min.x; x < woods.max.x; x += kStep) {
        for (float z = woods.min.y; z < woods.max.y; z += kStep) {
            const Vec2 point = Vec2{x, z} + city.random.insideUnitCircle() * (kStep * 0.45f);
            const float height = landHeight(city.scenery, point);
            const bool isOnHill = height > 0;
            if (!city.random.chance(treeChance(city, point) * (isOnHill ? 0.6f : 1))) continue;
            const Model& model =
                isOnHill && city.random.chance(0.6f) ? tree(Tree::Pine) : gardenTree(city.random, point);
            const float scale = city.random.range(0.95f, 1.45f) * (isOnHill ? 1.5f : 1);
            // The land is drawn in straight pieces, which may pass under its true height.
            city.tryPlace(model, {onGround(point, isOnHill ? height - 2 : height), city.random.range(0.f, 360.f)},
                          scale);
        }
    }
}

} // namespace kb::scenes
