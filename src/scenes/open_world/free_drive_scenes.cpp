#include "scenes/open_world/open_world.hpp"

#include "art/sound/sounds.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/scene.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/loading/map_music.hpp"
#include "game/level/rules/respawn.hpp"
#include "game/open_world/minimap/minimap_tutorial.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/level/level_manager.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

constexpr std::string_view kFolder = "open_world/spawns/";
constexpr int kSpawnPoints = 6;

/// In the lane, facing along it: at a place, or so far along the lane from one junction to the next.
Pose spawnPose(const RoadMap& map, const Json& point) {
    if (point.isText()) {
        const Place* place = map.findPlace(point.asText());
        if (!place) point.fail("there is no such place");
        return map.lanes[place->lane].path.poseAt(place->along).pose();
    }
    point.allowOnly({"road", "at"});
    const Json road = point["road"];
    if (!road.isArray() || road.size() != 2) road.fail("expected two junctions");
    const int lane = map.laneBetween(road[0].asText(), road[1].asText());
    if (lane == kNoIndex) road.fail("no lane leads from the one to the other");
    const float at = point["at"].asFloat();
    if (at <= 0 || at >= 1) point["at"].fail("expected a share of the lane between 0 and 1");
    const Polyline& path = map.lanes[lane].path;
    return path.poseAt(at * path.length()).pose();
}

std::vector<Pose> spawnPoses(const Json& document) {
    document.allowOnly({"points"});
    const std::vector<Json> points = document["points"].items();
    if (points.size() != kSpawnPoints) document["points"].fail(fmt::format("expected {} points", kSpawnPoints));
    std::vector<Pose> poses;
    for (const Json& point : points) poses.push_back(spawnPose(RoadMap::named(), point));
    return poses;
}

void addMapMusic(Scene& scene) {
    auto& music = scene.add("Map Music").add<MapMusic>();
    for (const std::string_view track : art::sounds::kMapMusic)
        music.mainAudios.push_back({MapMusic::AudioType::Music, AudioClip::named(track)});
}

/// The level of a free drive: the car, its way back onto the road, the music, and the points where an entry puts
/// the car, in the order that entries take them.
void buildSpawnScene(Scene& scene, const std::vector<Pose>& poses) {
    const BuildScope wiring;
    addGameManager(scene, 1, poses.front());
    auto& holder = scene.add("SpawnPointsHolder").add<SpawnPointsHolder>();
    for (int i = 0; i < std::ssize(poses); ++i) {
        Object& point =
            holder.object().addChild(fmt::format("Spawn Point {}", i + 1), poses[i].position, poses[i].rotation);
        point.add<OpenWorldSpawnPoint>();
        holder.spawnPoints.emplace_back(point);
    }
    // A new player's first drive starts where the first entry would land anyway.
    holder.spawnPoints.front()->add<MinimapSpawnPoint>();
    // TODO(open_world): the stars by the kerb
    addRespawn(scene);
    addMapMusic(scene);
}

} // namespace

void registerFreeDriveScenes() {
    for (const std::string& file : Assets::names(kFolder)) {
        const std::string set = file.substr(kFolder.size(), file.rfind('.') - kFolder.size());
        const std::vector<Pose> poses = spawnPoses(Assets::json(file));
        for (const FreeDriveModes light : membersOf<FreeDriveModes>()) {
            SceneManager::define(fmt::format("FreeDrive_{}_{}", nameOf(light), set),
                                 [poses](Scene& scene) { buildSpawnScene(scene, poses); });
        }
    }
}

} // namespace kb::scenes
