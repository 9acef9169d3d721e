#include "art/city/nature.hpp"
#include "art/paint/painter.hpp"
#include "scenes/level/city/city_plan.hpp"

#include <set>

// The land, the river and the railway.
namespace kb::scenes {
namespace {

using namespace art;

constexpr float kHillsWidth = 560; // m of land beyond the plain
constexpr float kHillHeight = 150;
constexpr float kGridStep = 56;
constexpr float kTerrainTile = 450;
constexpr float kWaterLevel = -1.7f;
constexpr float kFenceLength = 30;

/// Where the land's grid is cut along one axis: evenly, and wherever its surface changes.
std::vector<float> gridLines(const Scenery& scenery, int axis) {
    std::set<float> lines{scenery.plain.min[axis], scenery.plain.max[axis]};
    for (const Rect& area : scenery.paved) lines.insert({area.min[axis], area.max[axis]});
    if (axis == 0) lines.insert({scenery.riverBanks.x, scenery.riverBanks.y});
    for (float out = kGridStep; out <= kHillsWidth; out += kGridStep * (1 + out / kHillsWidth)) {
        lines.insert({scenery.plain.min[axis] - out, scenery.plain.max[axis] + out});
    }
    for (float at = scenery.plain.min[axis]; at < scenery.plain.max[axis]; at += kGridStep * 1.5f) lines.insert(at);
    return {lines.begin(), lines.end()};
}

Vertex landVertex(const Scenery& scenery, Vec2 point) {
    constexpr float kProbe = 20;
    const auto slope = [&](Vec2 step) { return landHeight(scenery, point - step) - landHeight(scenery, point + step); };
    const float height = landHeight(scenery, point);
    const Vec3 normal = height > 0 ? glm::normalize(Vec3{slope({kProbe, 0}), kProbe, slope({0, kProbe})}) : kUp;
    const Color tone = lerp(Color::hex(0xDFE6EC), Color::hex(0xFFFFFA), valueNoise(point / 90.f, 5));
    return {onGround(point, height), normal, point / 16.f, lerp(tone, Color::hex(0x9CB8C4), height / kHillHeight)};
}

void addLand(CityDraft& city) {
    const Scenery& scenery = city.scenery;
    const std::vector<float> xs = gridLines(scenery, 0), zs = gridLines(scenery, 1);
    std::map<std::tuple<bool, int, int>, MeshBuilder> tiles;
    for (size_t x = 1; x < xs.size(); ++x) {
        for (size_t z = 1; z < zs.size(); ++z) {
            const Rect cell{{xs[x - 1], zs[z - 1]}, {xs[x], zs[z]}};
            const Vec2 middle = cell.centre();
            const bool isRiver = middle.x > scenery.riverBanks.x && middle.x < scenery.riverBanks.y;
            // Level tiles are kept apart because the renderer draws them last, under the roads.
            MeshBuilder& b = tiles[{scenery.plain.contains(middle) && !isRiver, floorToInt(middle.x / kTerrainTile),
                                    floorToInt(middle.y / kTerrainTile)}];
            if (isRiver) {
                addGround(b, slot::Water, cell, kWaterLevel);
            } else if (scenery.isPaved(onGround(middle))) {
                addGround(b, slot::Paving, cell, kGroundLevel, Color::hex(0xF2E2D0));
            } else {
                b.slot(slot::Grass)
                    .color(kWhite)
                    .face({landVertex(scenery, cell.min), landVertex(scenery, {cell.min.x, cell.max.y}),
                           landVertex(scenery, cell.max), landVertex(scenery, {cell.max.x, cell.min.y})});
            }
        }
    }
    for (auto& [key, builder] : tiles) city.plan.terrain.push_back(builder.buildToDraw());
}

void addQuays(CityDraft& city) {
    const Scenery& scenery = city.scenery;
    Sketch quay;
    addBlock(quay.shell.color(colors::kStone.shaded(0.85f)), {{-0.4f, 0}, {0.4f, kFenceLength}}, kWaterLevel, 0.2f);
    addFence(quay.detail, FenceKind::Railing, {0, 0.2f, 0}, {0, 0.2f, kFenceLength}, 1, colors::kIron);
    quay.solid({{-0.4f, 0}, {0.4f, kFenceLength}}, 1.2f);
    const Model& model = city.keep(quay.finish({}));
    const float from = scenery.plain.min.y - kHillsWidth / 2, to = scenery.plain.max.y + kHillsWidth / 2;
    for (float z = from; z < to; z += kFenceLength) {
        for (const float x : {scenery.riverBanks.x, scenery.riverBanks.y}) city.place(model, {{x, 0, z}});
    }
    city.ground.take({},
                     {{scenery.riverBanks.x - 3, from - kHillsWidth}, {scenery.riverBanks.y + 3, to + kHillsWidth}});
}

/// A hedge round the plain, too tall to drive over.
void addBoundary(CityDraft& city) {
    Sketch hedge;
    addHedge(hedge, {{-1, 0}, {1, kFenceLength}}, 2.2f);
    const Model& model = city.keep(hedge.finish({{-1, 0}, {1, kFenceLength}}));
    const Rect& plain = city.scenery.plain;
    const Polyline edge({onGround(plain.min),
                         {plain.min.x, 0, plain.max.y},
                         onGround(plain.max),
                         {plain.max.x, 0, plain.min.y},
                         onGround(plain.min)});
    for (float along = 0.01f; along < edge.length(); along += kFenceLength) {
        const RoadPose pose = edge.poseAt(along);
        if (city.ground.isFree(pose.moved(0, kFenceLength / 2), {Vec2(-1), Vec2(1)})) city.place(model, pose);
    }
}

void addTrack(CityDraft& city, const Polyline& track) {
    constexpr float kSleeperGap = 1.3f;
    addRibbon(city, slot::Asphalt, track.subdivided(50), {-2.6f, 0}, {2.6f, 0}, Color{1.45f, 1.28f, 1.05f});
    for (float along = 0.5f; along < track.length(); along += kSleeperGap) {
        addRibbon(city, slot::Marking, track.slice(along, along + 0.45f), {-1.3f, 0.02f}, {1.3f, 0.02f},
                  colors::kBark.shaded(0.8f));
    }
}

void addRailway(CityDraft& city) {
    const Polyline& railway = city.map.railway;
    std::map<float, float> gaps; // where roads cross, and how far they reach each way
    for (const Crossing& crossing : city.map.crossings) {
        if (crossing.isRailway)
            gaps[railway.project(crossing.pose.position).along] =
                city.map.roads[crossing.road].halfWidth() + kPavementWidth;
    }
    gaps[railway.length()] = 0;
    float from = 0;
    for (const auto& [along, reach] : gaps) {
        addTrack(city, railway.slice(from, along - reach));
        from = along + reach;
    }
    for (const float rail : {-0.75f, 0.75f}) {
        addRibbon(city, slot::Marking, railway.subdivided(50), {rail - 0.08f, 0.05f}, {rail + 0.08f, 0.05f},
                  colors::kSteel.shaded(1.15f));
    }
    city.ground.takeAlong(railway, -6, 6);
}

} // namespace

float landHeight(const Scenery& scenery, Vec2 point) {
    const float outside = glm::distance(point, glm::clamp(point, scenery.plain.min, scenery.plain.max));
    const float fromRiver = std::max(scenery.riverBanks.x - point.x, point.x - scenery.riverBanks.y);
    const float rise = std::pow(clamp01(outside / 420), 0.9f) * glm::smoothstep(0.f, 260.f, fromRiver);
    const float relief = 0.25f + 0.55f * valueNoise(point / 260.f, 3) + 0.3f * valueNoise(point / 110.f, 4);
    return kGroundLevel + kHillHeight * rise * relief;
}

void planTerrain(CityDraft& city) {
    addLand(city);
    addQuays(city);
    addBoundary(city);
    addRailway(city);
}

} // namespace kb::scenes
