/*
 * Turns the road map and a scenery file into one shared plan of what stands and lies where.
 * CityPlan::shipped runs the planning steps on a CityDraft, whose helpers file each thing under
 * the region of its position. Flat ground gathers in mesh builders, one for each region and map
 * square, until finishTiles turns them into meshes. Placements hold bare pointers, so their models
 * must live as long as the plan.
 */
#include "scenes/level/city/city_plan.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "game/data/constants.hpp"
#include "kits/camera_rig/virtual_camera.hpp"

#include <utility>

namespace kb::scenes {
namespace {

constexpr float kTileSize = 150;

// Scales about the model's origin, not the plot's middle: at 1.5, a plot from (-2, 0) to (4, 6)
// becomes (-3, 0) to (6, 9).
Rect scaled(const Rect& plot, float scale) { return {plot.min * scale, plot.max * scale}; }

} // namespace

void addSolids(Object& parent, const Placement& placement) {
    if (placement.model->solids.empty()) return;
    Object& object = parent.addChild("Solid", placement.pose.position, placement.pose.rotation());
    object.setTag(kObstacleTag);
    Object* overhead = nullptr;
    for (const art::Solid& solid : placement.model->solids) {
        // Made at the first such box, so that a model without any gets no empty child.
        if (solid.sightOnly && !overhead) overhead = &object.addChild("Overhead");
        // The object is given no scale, so each box's size and centre take it here.
        auto& box = (solid.sightOnly ? *overhead : object)
                        .add<BoxCollider>(solid.size * placement.scale, solid.centre * placement.scale);
        if (solid.sightOnly) blockSightOnly(*overhead, box);
    }
}

void Surface::addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    // Both triangles share the diagonal from a to c. Quads share no vertices, so a second quad's
    // indices are 4, 5, 6 and 4, 6, 7.
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

const CityPlan& CityPlan::shipped() {
    static const std::unique_ptr<const CityPlan> shared = [] {
        const RoadMap& map = RoadMap::named();
        auto plan = std::make_unique<CityPlan>();
        plan->scenery = Scenery::read(Assets::json("maps/city_1_scenery.json"), map);
        // The scenery must be read by now, as the draft's constructor sizes the plan's regions by
        // its towns.
        CityDraft city(map, *plan);
        // The town's models, made as it is planned, are kept with the lists of their corners' values in common.
        const art::CompactMesh::Sharing sharing;
        // Run in this order: where two steps want the same plot through tryPlace, the earlier one
        // gets it.
        for (const auto step : {planTerrain, planRoadSurfaces, planRoadPaint, planLandmarks, planStreetFurniture,
                                planYards, planBuildings, planTrees})
            step(city);
        planLooseGround(city);
        // Must come last, as what is added to a builder after this no longer reaches the plan.
        city.finishTiles();
        return plan;
    }();
    return *shared;
}

CityDraft::CityDraft(const RoadMap& roads, CityPlan& filled) : map(roads), plan(filled), scenery(filled.scenery) {
    plan.regions.resize(scenery.towns.size() + 1);
}

art::MeshBuilder& CityDraft::tileAt(Vec3 position) {
    // Rounded down rather than towards zero, so that x = -10 falls in square -1 and x = 10 in
    // square 0. A map's references outlast later insertions, so a caller may hold one builder
    // while asking for another.
    return tiles_[{scenery.regionAt(position), floorToInt(position.x / kTileSize), floorToInt(position.z / kTileSize)}];
}

void CityDraft::place(const art::Model& model, const RoadPose& pose, float scale) {
    regionAt(pose.position).placements.push_back({&model, pose, scale});
}

void CityDraft::placeParked(const art::Model& model, const RoadPose& pose) {
    regionAt(pose.position).parked.push_back({&model, pose, 1});
}

bool CityDraft::tryPlace(const art::Model& model, const RoadPose& pose, float scale) {
    // The plot is tested and taken at the same scale; a refusal changes nothing.
    if (!ground.isFree(pose, scaled(model.plot, scale))) return false;
    ground.take(pose, scaled(model.plot, scale));
    place(model, pose, scale);
    return true;
}

void CityDraft::addProp(Object& (*add)(Object&, const RoadPose&), const RoadPose& pose) {
    // The pose is captured by value, as the function runs long after the caller's pose may be
    // gone.
    regionAt(pose.position).props.emplace_back([add, pose](Object& parent) { add(parent, pose); });
}

void CityDraft::addSign(Sign sign, const RoadPose& pose) {
    regionAt(pose.position).props.emplace_back([sign, pose](Object& parent) { scenes::addSign(parent, sign, pose); });
}

void CityDraft::finishTiles() {
    // The key's first part is the region.
    for (auto& [key, builder] : tiles_) plan.regions[std::get<0>(key)].tiles.push_back(builder.buildToDraw());
}

void addRibbon(CityDraft& city, int slot, const Polyline& line, Vec2 leftEdge, Vec2 rightEdge, Color tint,
               Surface* solid) {
    addRibbon(city, slot, line, leftEdge, rightEdge, tint, tint, solid);
}

void addRibbon(CityDraft& city, int slot, const Polyline& line, Vec2 leftEdge, Vec2 rightEdge, Color leftTint,
               Color rightTint, Surface* solid, const std::function<float(float, float)>& shade) {
    // Both offset lines are indexed like the line itself, so they must have a point for each of
    // its points.
    const Polyline left = line.offset(leftEdge.x), right = line.offset(rightEdge.x);
    const Vec3 leftLift = kUp * leftEdge.y, rightLift = kUp * rightEdge.y;
    std::vector<Color> tints{leftTint, leftTint, rightTint, rightTint};
    float along = 0;
    for (size_t i = 1; i < line.points().size(); ++i) {
        const Vec3 a = left.points()[i - 1] + leftLift, b = left.points()[i] + leftLift;
        const Vec3 c = right.points()[i] + rightLift, d = right.points()[i - 1] + rightLift;
        // A whole piece goes to the square of its end point, even where it crosses into another.
        art::MeshBuilder& tile = city.tileAt(line.points()[i]);
        // Measured on the line itself, so both edges agree: points 10 m and then 15 m apart give 0
        // to 10, then 10 to 25.
        const float from = std::exchange(along, along + glm::distance(line.points()[i - 1], line.points()[i]));
        if (shade) {
            tints = {leftTint.shaded(shade(from, leftEdge.x)), leftTint.shaded(shade(along, leftEdge.x)),
                     rightTint.shaded(shade(along, rightEdge.x)), rightTint.shaded(shade(from, rightEdge.x))};
        }
        if (slot == art::slot::Kerb) {
            art::addKerbStones(tile, {a, b, c, d}, {from, along}, {leftEdge.x, rightEdge.x}, leftTint);
        } else if (slot == art::slot::Plain) {
            // Takes one colour, so the right tint and the shade have no effect here, nor on kerb
            // stones.
            tile.slot(slot).color(leftTint).quad(a, b, c, d);
        } else if (slot == art::slot::Paving) {
            art::addGroundAlong(tile, slot, {a, b, c, d}, {from, along}, {leftEdge.x, rightEdge.x}, tints);
        } else {
            art::addGround(tile, slot, {a, b, c, d}, tints);
        }
        if (solid) solid->addQuad(a, b, c, d);
    }
}

} // namespace kb::scenes
