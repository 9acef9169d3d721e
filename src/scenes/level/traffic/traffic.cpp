/*
 * Defines the scenes and settings that fill the roads: traffic lights and strollers for each town,
 * and the vehicle and walker configurations. registerTraffic stores builders under names, and
 * these run when a scene is loaded, reading the road map at that point. For a region, addLights
 * walks the junctions and gives each lit one a group of two lights, one per street, while
 * addStrollers lays walking loops along the kerb lanes. A light works by showing one of its three
 * phase objects, which carry the lamps, lane signals and triggers of that colour for all arms of
 * the street.
 */
#include "scenes/level/traffic/traffic.hpp"

#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "game/events/core/event_levels.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/level/traffic/ai_routes.hpp"
#include "game/level/traffic/pedestrians.hpp"
#include "game/level/traffic/traffic_config.hpp"
#include "game/level/traffic/traffic_lights.hpp"
#include "kits/traffic/lane_signal.hpp"
#include "scenes/level/city/street_furniture.hpp"
#include "scenes/level/traffic/traffic_models.hpp"

namespace kb::scenes {
namespace {

constexpr float kGreenSeconds = 12;
constexpr float kAmberSeconds = 3;
/// A driver who stops a little over the line has not run the light.
constexpr float kJudgedPastLine = 2; // m

/// A trigger across an arm's lanes, whose right axis runs with them.
Object& addLineTrigger(Object& phase, const char* name, const JunctionArm& arm, float pastLine) {
    const float width = kLaneWidth * static_cast<float>(arm.incoming.size());
    Object& line = phase.addChild(name);
    line.setPose(arm.stopLine.moved(0, pastLine).turned(-90).pose());
    // Thin along the lanes and wide across them: two incoming lanes make it two lane widths.
    // Lifting the box by half its height stands it on the road.
    line.add<BoxCollider>(Vec3{0.4f, 3, width}, kUp * 1.5f).setTrigger(true);
    return line;
}

/// One light for a whole street: its three phases, still empty.
TrafficLightSystem& addLight(TrafficLightsGroupManager& group) {
    auto& light = group.object().addChild("Light").add<TrafficLightSystem>();
    // The order matters: addSignalHead uses the type's value as an index into this list.
    for (const auto type : {TrafficLightTypes::Green, TrafficLightTypes::Yellow, TrafficLightTypes::Red}) {
        Object& phase = light.object().addChild("Phase");
        // Phases start hidden, so until one is shown the light has no active lamp or trigger.
        phase.setActive(false);
        light.TrafficLights.push_back({._lightType = type, .lightParentObj = phase});
    }
    group.TrafficLights.emplace_back(light.object());
    return light;
}

void addSignalHead(TrafficLightSystem& light, const JunctionArm& arm) {
    const TrafficLightModel model = addTrafficLight(light.object(), arm.signPost);
    const auto addToPhase = [&](TrafficLightTypes type, Object& lamps, SignalAspect aspect) {
        // Moves the lamp out of the model and under the phase, so that showing one phase lights
        // the lamps on every arm of the street together.
        lamps.setParent(light.TrafficLights[static_cast<size_t>(type)].lightParentObj.get());
        // The lamp itself is left on, so that its phase alone decides whether it shows.
        lamps.setActive(true);
        lamps.add<LaneSignal>(aspect, arm.incoming);
        // Each colour has its own trigger at the same place. As only a shown phase has active
        // triggers, the one that a car meets tells which colour it crossed on.
        auto& judge = addLineTrigger(lamps, "Crossing", arm, kJudgedPastLine).add<TrafficLightTrigger>();
        judge.lightType = type;
        // A phase starts when it is first shown, which may be just as the player pulls away.
        judge.disableTime = 0;
    };
    addToPhase(TrafficLightTypes::Green, model.green, SignalAspect::Green);
    addToPhase(TrafficLightTypes::Yellow, model.amber, SignalAspect::Amber);
    addToPhase(TrafficLightTypes::Red, model.red, SignalAspect::Red);
    // Hangs from the red lamp and stands at the line itself, so it is there for AI cars only while
    // red is shown.
    addLineTrigger(model.red, "AI Stop", arm, 0).add<SmartAICarsFollowTrafficSignal>();
}

void addLights(Scene& scene, const RoadMap& map, int region) {
    // About the cosine of 45 degrees. The absolute value puts facing arms together: an arm
    // opposite the first scores 1 and one at 30 degrees 0.87, both along; one at 60 degrees scores
    // 0.5 and goes to the crossing street.
    constexpr float kSameStreet = 0.7f;
    int count = 0;
    for (const Junction& junction : map.junctions) {
        if (junction.region != region || junction.control != JunctionControl::Lights) continue;
        auto& group = scene.add(junction.name).add<TrafficLightsGroupManager>();
        TrafficLightSystem &along = addLight(group), &across = addLight(group);
        for (const JunctionArm& arm : junction.arms) {
            const float alignment = std::abs(glm::dot(arm.mouth.forward(), junction.arms.front().mouth.forward()));
            // An arm that only leads away from the junction has nobody to signal to, and gets no
            // head.
            if (!arm.incoming.empty()) addSignalHead(alignment > kSameStreet ? along : across, arm);
        }
        group.GreenLightTime = kGreenSeconds;
        group.YellowLightTime = kAmberSeconds;
        // Successive junctions start with different streets: 0, 1, 0, 1. The lights must have been
        // added by now, or this would divide by zero.
        group.currLight = count++ % static_cast<int>(group.TrafficLights.size());
    }
}

/// Up and down a stretch of pavement, well back from the kerb and from the corners that a bus may cut.
std::vector<Vec3> strollBeside(const RoadMap& map, int lane, Random& random) {
    // A lane of 60 m gives points at 12, 20, 28, 36 and 44.
    constexpr float kFromCorner = 12, kPitch = 8, kFromKerb = 1.9f;
    const float length = map.lanes[lane].path.length();
    std::vector<Vec3> out;
    for (float along = kFromCorner; along < length - kFromCorner; along += kPitch)
        out.push_back(map.roadside(lane, along, kFromKerb).position);
    // Three points need a lane longer than 40 m; a shorter one gets no strollers. The return leg
    // below also relies on this, as its range is invalid for an empty list.
    if (out.size() < 3) return {};
    std::vector<Vec3> loop = out;
    // The way back leaves out both ends, so no point comes twice running when the loop repeats: A
    // B C D becomes A B C D C B.
    loop.insert(loop.end(), out.rbegin() + 1, out.rend() - 1);
    // Starts the loop at a random point, so that strollers do not all set out from the same end.
    std::ranges::rotate(loop, loop.begin() + random.range(0, static_cast<int>(loop.size())));
    return loop;
}

// One railway crossing rules out the whole road, which keeps strollers' routes off the tracks.
bool hasLevelCrossing(const RoadMap& map, int road) {
    return std::ranges::any_of(map.crossings, [&](const Crossing& at) { return at.isRailway && at.road == road; });
}

/// These are out in every lesson, with traffic or without.
void addStrollers(Scene& scene, const RoadMap& map, int region) {
    // Seeded with the region, so a town gets the same starting points on each load.
    Random random(region);
    auto& controller = scene.add("Pedestrians").add<SmartPedestrianController>();
    controller.pedestrianPrefabs = strollers();
    controller.pedestrianParent = controller.object();
    for (int lane = 0; lane < std::ssize(map.lanes); ++lane) {
        const int road = map.lanes[lane].road;
        // Only the lane next to the kerb counts, or a road with several lanes would get several
        // loops on one pavement.
        if (map.roads[road].region != region || map.roads[road].kind == RoadKind::Access ||
            map.lanes[lane].fromKerb != 0 || hasLevelCrossing(map, road))
            continue;
        std::vector<Vec3> route = strollBeside(map, lane, random);
        if (route.empty()) continue;
        // Reads the front of the route before the next line moves it away.
        Object& point = controller.object().addChild("Spawn Point", route.front());
        point.addChild("Path").add<SAICWaypointsContainer>().waypoints = std::move(route);
    }
}

void buildSpawner(Object& root) {
    // Read when the spawner is built and not at registration, since the map can change between the
    // two. The open world belongs to no single region, hence kNoIndex.
    const MapConfig config = MapLoader::currentConfig();
    root.add<MoveITSSpawner>();
    root.add<TrafficSpawner>().region = config == MapConfig::OpenWorld ? kNoIndex : static_cast<int>(config);
}

void defineConfig(const char* name, TrafficConfig high, TrafficConfig medium, TrafficConfig low,
                  std::vector<SpawnEntry> entries) {
    const Template spawner("Traffic Spawner", buildSpawner);
    Resources::add(name, std::make_shared<TrafficConfigLevels>(high, medium, low, spawner, std::move(entries)));
}

void buildOpenWorldTraffic(Scene& scene) {
    Object& traffic = scene.add("ITS");
    traffic.add<TrafficHandler>();
    traffic.add<OpenWorldTraffic>();
}

} // namespace

void addTraffic(Scene& scene) {
    Object& traffic = scene.add("ITS");
    traffic.add<ITSEnabler>();
    traffic.add<TrafficHandler>();
    traffic.add<LessonTraffic>();
}

void registerTraffic() {
    defineConfig(Traffic::kVehicleConfig, {46, 40}, {32, 27}, {16, 12}, townCars());
    defineConfig(Traffic::kPedestrianConfig, {30, 26}, {22, 18}, {10, 8}, townWalkers());
    const auto defineLights = [](const std::string& name, std::vector<int> regions) {
        // The list is captured by value, because the builder runs long after defineLights has
        // returned.
        SceneManager::define(name, [regions](Scene& scene) {
            for (const int region : regions) {
                addLights(scene, RoadMap::named(), region);
                addStrollers(scene, RoadMap::named(), region);
            }
        });
    };
    for (const MapConfig town : {MapConfig::City1, MapConfig::City2})
        defineLights("Traffic_Lights_" + nameOf(town), {static_cast<int>(town)});
    SceneManager::define(Traffic::kOpenWorldScene, buildOpenWorldTraffic);
    // An event level's: the lights of the town it is played in, and the kind of traffic that it asks for.
    SceneManager::define(EventLevelManager::kTrafficLightScene, [](Scene& scene) {
        const MapConfig town = MapLoader::currentConfig();
        for (const MapConfig region : {MapConfig::City1, MapConfig::City2}) {
            // The open world gets both towns, and a town only its own. The map is known only at
            // load, so this scene cannot use defineLights, whose regions are fixed at
            // registration.
            if (town != MapConfig::OpenWorld && town != region) continue;
            addLights(scene, RoadMap::named(), static_cast<int>(region));
            addStrollers(scene, RoadMap::named(), static_cast<int>(region));
        }
    });
    SceneManager::define(EventLevelManager::kTrafficScene, [](Scene& scene) {
        Object& traffic = scene.add("ITS");
        traffic.add<TrafficHandler>();
    });
    defineLights(LevelDataManager::kOpenWorldLightsScene,
                 {static_cast<int>(MapConfig::City1), static_cast<int>(MapConfig::City2)});
}

} // namespace kb::scenes
