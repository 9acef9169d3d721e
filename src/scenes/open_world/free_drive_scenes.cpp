/*
 * Defines the free drive's scenes and the coin star, and offers the helpers that place stars and
 * spawns on the road map. Each spawn file is read into six poses when the scenes are registered,
 * and one scene is defined from them for each light. Building a scene puts the car at the first
 * pose and lists the rest as spawn points in the file's order. Stars are separate: points along
 * the kerb lanes carry a tag, and a moving sensor looks for them.
 */
#include "scenes/open_world/open_world.hpp"

#include "art/rewards/reward_art.hpp"
#include "art/sound/sounds.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/data/constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/loading/map_music.hpp"
#include "game/level/rules/respawn.hpp"
#include "game/open_world/free_drive/seasonal_spawn.hpp"
#include "game/open_world/free_drive/stars.hpp"
#include "game/open_world/minimap/minimap_tutorial.hpp"
#include "game/shell/widgets/scenery_effects.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/level/level_manager.hpp"
#include "scenes/level/pull_over.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

constexpr std::string_view kFolder = "open_world/spawns/";
constexpr int kSpawnPoints = 6;
constexpr auto kCoinStar = "Collectibles/CoinStar";

// Metres.
constexpr float kStarHover = 1.6f;      // the point, over the road; the star falls until it is 1 m up
constexpr float kStarInFromKerb = 1.4f; // in the lane by the kerb
constexpr float kClearOfJunction = 14;
constexpr float kStarRadius = 1;
constexpr float kSpawnerReach = 60;
constexpr float kStarSpacing = 40;
constexpr float kFtuePickUpAhead = 16;

struct SpawnSet {
    std::vector<Pose> spawns;
};

// Reads and checks a whole file at once, so a bad point stops registration and not a drive. The
// exact count also guarantees that `poses.front()` exists when a scene is built.
SpawnSet spawnSet(const Json& document) {
    document.allowOnly({"points"});
    const std::vector<Json> points = document["points"].items();
    if (points.size() != kSpawnPoints) document["points"].fail(fmt::format("expected {} points", kSpawnPoints));
    SpawnSet set;
    for (const Json& point : points) set.spawns.push_back(spawnPose(RoadMap::named(), point));
    return set;
}

/// A spinning star of gold that pays coins when driven through.
void buildCoinStar(Object& root) {
    auto& star = root.add<StarObj>();
    star.l = layerBit(ZivGameConstants::TERRAIN_AND_ROAD_LAYER);
    Object& visual = root.addChild("Star");
    star.myStar = visual;
    // Turned so that its own z, about which it spins, is up.
    Object& spin = visual.addChild("Spin", {}, euler({-90, 0, 0}));
    spin.add<RotateObject>().spinSpeed = 120;
    MaterialPtr gold = Material::paint(kWhite);
    gold->emission = Color::hex(0x996A00);
    gold->glowsOnlyAtNight = true;
    // This turn cancels the one on "Spin", so the star keeps its own upright shape while its
    // parent turns it about the vertical.
    Object& shape = spin.addChild("Shape", {}, euler({90, 0, 0}));
    shape.add<MeshRenderer>(art::collectibleStarMesh(kStarRadius), gold);
    // The trigger hangs from the root and not from the visual, so spinning or hiding the star
    // doesn't touch it.
    Object& pickup = root.addChild("Pickup");
    pickup.add<SphereCollider>(1.6f).setTrigger(true);
    pickup.add<StarPickup>();
}

/// A first-use drive starts at the first spawn, with a pick-up down the road in view.
void addSeasonalFtueSpawn(Scene& scene, const Pose& start) {
    scene.add("SeasonalEventFtueSpawnPoint", start.position, start.rotation).add<SeasonalEventFtueSpawnPoint>();
    const Vec3 ahead = start.position + start.rotation * kForward * kFtuePickUpAhead + kStarHover * kUp;
    Object& spawn = scene.add("FtueSeasonalEventSpawn", ahead, start.rotation);
    spawn.add<FtueSeasonalEventSpawn>();
    Template::load(kSeasonalCollectibleTemplate).instantiate(Pose{ahead, start.rotation}, &spawn);
}

void addMapMusic(Scene& scene) {
    auto& music = scene.add("Map Music").add<MapMusic>();
    for (const std::string_view track : art::sounds::kMapMusic)
        music.mainAudios.push_back({MapMusic::AudioType::Music, AudioClip::named(track)});
}

/// The level of a free drive: the car, its way back onto the road, the music, and the points where an entry puts
/// the car, in the order that entries take them.
void buildSpawnScene(Scene& scene, const SpawnSet& set) {
    const BuildScope wiring;
    const std::vector<Pose>& poses = set.spawns;
    addGameManager(scene, 1, poses.front());
    auto& holder = scene.add("SpawnPointsHolder").add<SpawnPointsHolder>();
    // The order matters, because entries take the points by their place in this list. The names
    // count from 1.
    for (int i = 0; i < std::ssize(poses); ++i) {
        Object& point =
            holder.object().addChild(fmt::format("Spawn Point {}", i + 1), poses[i].position, poses[i].rotation);
        point.add<OpenWorldSpawnPoint>();
        holder.spawnPoints.emplace_back(point);
    }
    // A new player's first drive starts where the first entry would land anyway.
    holder.spawnPoints.front()->add<MinimapSpawnPoint>();
    addSeasonalFtueSpawn(scene, poses.front());
    addRespawn(scene);
    addMapMusic(scene);
    addPullOver(scene);
}

} // namespace

void addStarPoints(Object& points, const RoadMap& map) {
    for (const Lane& lane : map.lanes) {
        // Only the lane next to the kerb gets points, so a road with several lanes one way isn't
        // strewn across its width. Access roads get none.
        if (lane.fromKerb != 0 || map.roads[lane.road].kind == RoadKind::Access) continue;
        const float length = lane.path.length();
        // A lane of 100 m gets points at 14 and 54 m, since 94 lies beyond the last allowed 86.
        // One shorter than 28 m gets none.
        for (float along = kClearOfJunction; along <= length - kClearOfJunction; along += kStarSpacing) {
            // The point is measured from the kerb and not from the lane's middle: with the kerb 2
            // m from the middle, it moves 0.6 m towards it.
            const RoadPose pose = lane.path.poseAt(along).moved(lane.toKerb - kStarInFromKerb, 0);
            Object& point = points.addChild("Star Point", pose.position + kStarHover * kUp);
            point.setTag(StarSpawner::kPointTag);
            point.add<SphereCollider>(0.5f).setTrigger(true);
        }
    }
}

void addStarSpawner(Scene& scene, Template collectible) {
    Object& rig = scene.add("Star Spawner");
    Object& sensor = rig.addChild("StarSpawner");
    // The sensor's body is kinematic, so it is placed by code and not pushed about by forces.
    sensor.add<RigidBody>().setKinematic(true);
    sensor.add<SphereCollider>(kSpawnerReach).setTrigger(true);
    sensor.add<StarSpawner>().starToSpawn = std::move(collectible);
}

// Takes either the name of a place on the map, or a road given as two junctions with a share of
// the way between them. Each `fail` has to end the reading, because the lines after it use what
// was just checked.
Pose spawnPose(const RoadMap& map, const Json& point) {
    if (point.isText()) {
        const Place* place = map.findPlace(point.asText());
        if (!place) point.fail("there is no such place");
        return map.lanes[place->lane].path.poseAt(place->along).pose();
    }
    point.allowOnly({"road", "at"});
    const Json road = point["road"];
    if (!road.isArray() || road.size() != 2) road.fail("expected two junctions");
    // The order of the junctions sets the direction: swapping them asks for the lane that runs the
    // other way.
    const int lane = map.laneBetween(road[0].asText(), road[1].asText());
    if (lane == kNoIndex) road.fail("no lane leads from the one to the other");
    const float at = point["at"].asFloat();
    // Both ends are refused, as they lie at the junctions themselves. A share of 0.25 on a lane of
    // 200 m gives the pose at 50 m.
    if (at <= 0 || at >= 1) point["at"].fail("expected a share of the lane between 0 and 1");
    const Polyline& path = map.lanes[lane].path;
    return path.poseAt(at * path.length()).pose();
}

// The road map must be readable by now, since the spawns are turned into poses here.
void registerFreeDriveScenes() {
    Template::define(kCoinStar, buildCoinStar);
    for (const std::string& file : Assets::names(kFolder)) {
        // Cuts off the folder and the extension, so "open_world/spawns/Town.json" would give
        // "Town", the last part of the scene's name.
        const std::string name = file.substr(kFolder.size(), file.rfind('.') - kFolder.size());
        const SpawnSet set = spawnSet(Assets::json(file));
        // Every light shares the same spawns. The builder keeps its own copy of the set, because
        // it runs long after this loop has ended.
        for (const FreeDriveModes light : membersOf<FreeDriveModes>()) {
            SceneManager::define(fmt::format("FreeDrive_{}_{}", nameOf(light), name),
                                 [set](Scene& scene) { buildSpawnScene(scene, set); });
        }
    }
}

} // namespace kb::scenes
