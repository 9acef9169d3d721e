#include "scenes/events/safari/safari_scenes.hpp"

#include "art/animals/animals.hpp"
#include "art/safari/park_art.hpp"
#include "engine/assets/pack.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/display.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/ground_cover.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/constants.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/core/markers/toast_manager.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_data.hpp"
#include "game/events/safari/orbital_view_marker.hpp"
#include "game/events/safari/safari_kinds.hpp"
#include "game/events/safari/safari_mission_marker.hpp"
#include "game/events/safari/zoo_mission_screens.hpp"
#include "game/level/custom_player_controller.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/loading/level_lighting.hpp"
#include "game/level/parking/main_parker.hpp"
#include "game/level/safari/safari_map_loader.hpp"
#include "game/level/safari/safari_objects_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "kits/camera_rig/virtual_camera.hpp"
#include "kits/navigation/path_finder.hpp"
#include "kits/navigation/road_graph.hpp"
#include "kits/roads/road_map.hpp"
#include "kits/traffic/traffic_spawner.hpp"
#include "scenes/events/core/event_screens.hpp"
#include "scenes/events/core/events.hpp"
#include "scenes/events/core/markers.hpp"
#include "scenes/events/core/parking/special_event_intro.hpp"
#include "scenes/events/safari/park_plan.hpp"
#include "scenes/events/safari/safari_animals.hpp"
#include "scenes/events/safari/safari_park.hpp"
#include "scenes/events/safari/safari_pictures.hpp"
#include "scenes/events/safari/zoo_missions.hpp"
#include "scenes/level/city/flowing_water.hpp"
#include "scenes/level/city/scenery_batches.hpp"
#include "scenes/level/city/street_furniture.hpp"
#include "scenes/level/city/town_pictures.hpp"
#include "scenes/level/lesson/lesson_markers.hpp"
#include "scenes/level/level_manager.hpp"
#include "scenes/level/traffic/traffic_models.hpp"
#include "scenes/shell/toolkit.hpp"

#include <algorithm>
#include <map>

namespace kb::scenes {
namespace {

/// The park's roads, as navigation and the jeeps know them.
constexpr auto kRoadMapName = "safari";
constexpr auto kJeepTag = "Zoo_openworld_AI_traffic";
constexpr auto kNewPlayerSystem = "New Player system";
constexpr float kTileRange = 700;

std::map<std::string, ParkSceneBuilder>& builders() {
    static std::map<std::string, ParkSceneBuilder> table;
    return table;
}

void addLighting(Object& map) {
    auto& lighting = map.add<LightingScenarios>();
    for (const LightMode light : {LightMode::Day, LightMode::Dusk, LightMode::Night})
        lighting.scenarios.push_back(std::make_shared<Environment>(parkSky(light)));
}

void addLand(Scene& scene, const SafariPark& park, const ParkPlan& plan) {
    constexpr float kThickness = 10;
    Object& ground = scene.add("Ground");
    ground.setTag(ContactTag::kSand);
    ground.setLayer(ZivGameConstants::TERRAIN_AND_ROAD_LAYER);
    const Rect area = art::grown(park.bounds, 150);
    ground.add<BoxCollider>(art::onGround(area.size(), kThickness), art::onGround(area.centre(), -kThickness / 2));
    if (!plan.tarmac.indices.empty()) {
        Object& tarmac = ground.addChild("Tarmac");
        tarmac.setTag(kStreetTag);
        tarmac.setLayer(ZivGameConstants::TERRAIN_AND_ROAD_LAYER);
        tarmac.add<MeshCollider>(plan.tarmac.vertices, plan.tarmac.indices).setTrigger(true);
    }
    for (std::size_t i = 0; i < plan.tiles.size(); ++i) {
        auto& renderer = ground.add<MeshRenderer>(plan.tiles[i], i < plan.firstLandTile ? art::parkMaterials()
                                                                                        : art::parkLandMaterials());
        renderer.castShadows = false;
        renderer.setVisibleRange({0, kTileRange});
    }
    // Every land tile whose middle lies within its range is drawn, so the land is drawn whole as far as that less the
    // farthest that a tile's ground lies from its middle, and with no seam as far as its near forms reach; less a metre
    // for the sums.
    auto& cover = ground.add<GroundCover>();
    cover.area = plan.land;
    cover.level = kGroundLevel;
    cover.reach = std::min(kTileRange - plan.landTileRadius, plan.landNearFormWithin) - 1;
    cover.layer = ZivGameConstants::TERRAIN_AND_ROAD_LAYER;
    ground.add<FlowingWater>().material = art::parkMaterials()[art::slot::Water];
}

void addScenery(Scene& scene, const ParkPlan& plan) {
    Object& scenery = scene.add("Scenery");
    addSceneryBatches(scenery.addChild("Batches"), plan.placements);
    Object& solids = scenery.addChild("Solids");
    for (const Placement& placement : plan.placements) addSolids(solids, placement);
    Object& walls = scenery.addChild("Walls");
    for (const ParkWall& wall : plan.walls) {
        Object& box = walls.addChild("Wall", wall.centre, RoadPose{{}, wall.heading}.rotation());
        box.setTag(kObstacleTag);
        box.add<BoxCollider>(wall.size);
    }
}

/// The registry, its spawn points, and the new player's first spawn on the sixth of them.
SafariObjectsManager& addSpawnPoints(Scene& scene, const SafariPark& park) {
    auto& registry = scene.add("SafariObjectsManager").add<SafariObjectsManager>();
    registry.animalDisbaleData = park.hiddenAnimals;
    for (int i = 0; i < std::ssize(park.spawnPoints); ++i) {
        const Pose& pose = park.spawnPoints[static_cast<size_t>(i)];
        Object& point = registry.object().addChild(fmt::format("Spawn Point {}", i + 1), pose.position, pose.rotation);
        registry.safariZooSpawnPoints.emplace_back(point.add<ZooSafariSpawnPoint>());
    }
    const Pose& first = park.spawnPoints[SafariPark::kLeastSpawnPoints - 1];
    scene.add(kNewPlayerSystem).addChild("First Spawn", first.position, first.rotation);
    addZooMissionPoints(scene, registry, park);
    return registry;
}

/// Each bus-parking event's bays, off until a level of that event switches them on.
void addBusBays(Scene& scene, const SafariPark& park, SafariObjectsManager& registry) {
    constexpr Vec2 kBusBay{3.9f, 15};
    constexpr float kSlack = 0.8f;
    if (park.busBays.empty()) return;
    CheckPointsHolder& holder = registry.checkPointsData.emplace_back();
    holder.type = ZooPassengerTypes::BUS_PARKING;
    for (const ParkBusBay& bay : park.busBays) {
        MainParker& spot = addBay(scene, park.roads.findPlace(bay.place)->kerbside, kBusBay, kSlack);
        spot.object().setName(fmt::format("Bus Bay {} {}", bay.event, bay.place));
        spot.object().add<SafariCheckPointIdentifier>();
        spot.CheckDirection = true;
        spot.notificationText = "Lesson.Parked";
        spot.object().setActive(false);
        auto found = std::ranges::find(holder.checkpointsData, bay.event, &CheckPointData::eventID);
        CheckPointData& event =
            found != holder.checkpointsData.end() ? *found : holder.checkpointsData.emplace_back(bay.event);
        event.checkpoints.emplace_back(spot);
    }
}

/// A trigger at each of the park's viewpoints on the roads, where the first drive to a destination learns to look
/// round.
void addOrbitalViewMarkers(Scene& scene, const SafariPark& park) {
    constexpr Vec3 kTrigger{14, 5, 14};
    Object& markers = scene.add("Orbital View Markers");
    for (const Place& place : park.roads.places) {
        if (!place.name.ends_with("_view")) continue;
        Object& marker = markers.addChild(place.name, place.kerbside.position, place.kerbside.rotation());
        marker.add<BoxCollider>(kTrigger, Vec3{0, kTrigger.y / 2, 0}).setTrigger(true);
        marker.add<OrbitalViewMarker>();
    }
}

void buildPark(Scene& scene, const SafariPark& park) {
    const BuildScope wiring;
    const ParkPlan& plan = ParkPlan::of(park);
    Object& map = scene.add("Map");
    addLighting(map);
    auto& finder = scene.add("Road Graph").add<RoadPathFinder>();
    finder.load(RoadGraph::fromLanes(RoadMap::named(kRoadMapName), {0}));
    addLand(scene, park, plan);
    addScenery(scene, plan);
    addBusBays(scene, park, addSpawnPoints(scene, park));
    addOrbitalViewMarkers(scene, park);
    // The level's own car waits at the gate; the level moves it to where the drive starts.
    addGameManager(scene, 1, park.spawnPoints[SafariPark::kLeastSpawnPoints - 1]);
    addRespawn(scene);
}

void buildTraffic(Scene& scene, const SafariPark& park, const Json& document) {
    document.allowOnly({"scene", "park", "jeeps"});
    const int jeeps = document["jeeps"].asInt();
    if (jeeps < 0) document["jeeps"].fail("expected a count of jeeps");
    Object& jeepsRoot = scene.add("Park Jeeps");
    jeepsRoot.setTag(kJeepTag);
    auto& spawner = jeepsRoot.add<TrafficSpawner>();
    spawner.entries = parkJeeps(kJeepTag);
    spawner.poolSize = spawner.activeCount = jeeps;
    spawner.mapName = kRoadMapName;
    spawner.maxDistance = 220;
    static_cast<void>(park);
}

const SafariPark* parkOf(const Json& document) {
    if (document["park"].asText() != SafariMapLoader::mainMap) document["park"].fail("expected \"Safari\"");
    return &safariPark();
}

void defineDocumentScene(Pack* pack, const std::string& name, const Json& document) {
    const std::string kind = document["scene"].asText();
    const auto builder = builders().find(kind);
    if (builder == builders().end()) document["scene"].fail("no part of the park is called so");
    parkOf(document);
    SceneManager::define(name,
                         [build = builder->second, document](Scene& scene) { build(scene, safariPark(), document); });
    if (pack) pack->holdsScene(name);
}

/// The events' places must be the park's, and each bay one of the event's own.
void readBusParking(const Json& document) {
    if (!hasSafariPark()) document.fail("the park's own document is read first");
    const SafariPark& park = safariPark();
    const auto collection = SafariBusParkingEventlDataCollection::read(document);
    for (int index = 0; const SafariBusParkingEventData& event : collection.LevelsData()) {
        const Json levels = document["_levelsData"][index++]["levels"];
        for (int at = 0; const SafariBusParkingEventData::Level& level : event.zooSafariEventDatas) {
            const Json json = levels[at++];
            if (!park.roads.findPlace(level.startPoint)) json["startPoint"].fail("no place of the park has this name");
            for (const std::string& destination : level.destinations)
                if (std::ranges::none_of(park.busBays, [&](const ParkBusBay& bay) {
                        return bay.event == event.eventId && bay.place == destination;
                    }))
                    json["destinations"].fail(fmt::format("the park has no bay of this event at {}", destination));
        }
    }
    SafariBusParkingEventlDataCollection::provide(
        std::make_shared<const SafariBusParkingEventlDataCollection>(collection));
}

} // namespace

Environment parkSky(LightMode light) {
    Environment sky = light == LightMode::Day    ? Environment::day()
                      : light == LightMode::Dusk ? Environment::dusk()
                                                 : Environment::nightTime();
    sky.fogStart = 130;
    sky.fogEnd = 1300;
    if (light == LightMode::Day) {
        sky.horizon = Color::hex(0xCFE3EE);
        // A dusty haze, warm enough that the plain far off stays gold rather than fading to white.
        sky.fogColor = Color::hex(0xE0D6BE);
        sky.sunColor = Color::hex(0xFFF0D0);
        // The fill that the shade takes: the town's, greener than it is red, turned the gold grass in the truck's
        // shadow olive. As red as it is green, and as blue as before, shade on the plain is a deeper, cooler earth;
        // in the sun, where the fill and the sun together are softened, the plain is within 3 % of what it was.
        sky.skyFill = Color{0.66f, 0.63f, 0.86f, 1};
        sky.cloudCover = 0.3f;
    }
    return sky;
}

void defineParkScene(const std::string& kind, ParkSceneBuilder builder) { builders()[kind] = builder; }

void readSafariDocument(Pack* pack, const std::string& name, const Json& document) {
    if (name == SafariBusParkingEventlDataCollection::kDocumentName) return readBusParking(document);
    if (readZooMissionDocument(pack, name, document)) return;
    if (name == SafariMapLoader::mainMap) {
        auto park = std::make_shared<const SafariPark>(SafariPark::read(document));
        RoadMap::provide(kRoadMapName, park->roads);
        setSafariPark(park);
        SceneManager::define(name, [](Scene& scene) { buildPark(scene, safariPark()); });
        if (pack) pack->holdsScene(name);
    } else {
        document.has("scene") ? defineDocumentScene(pack, name, document)
                              : document.fail("expected the part of the park that it is, in \"scene\"");
    }
    // Built once as a load would build it, so that a scene that could not be played refuses its pack.
    SceneManager::buildAside(name);
}

namespace {

bool isPark(std::string_view scene) {
    return scene == SafariMapLoader::mainMap || scene == SafariMapLoader::safariNightMap;
}

void letGoOfThePark() {
    ParkPlan::letGo();
    art::letGoOfAnimalMeshes();
}

/// The park's plan and its animals' meshes are kept from one load of the park to the next, as a mission restarts or
/// the night comes; once a load leaves no part of the park in, they go, as the city has no use for them. A load that
/// takes the park down for another scene lets go of them before that scene is built, so that the two are not held
/// together: the home's build on top of the plan was the peak of a visit to the park.
///
/// The park itself comes in under its map's loading panel, which lets go of nothing: what the scenes before it freed
/// lies free in the heap, and the code that they ran stays resident. Where frames are drawn both go before the park is
/// built, so that the park and the compiles of its first frames take their room rather than come on top of them; and
/// once it is drawn, so do the programs that those scenes linked and the park has no use for, which would otherwise be
/// held through the visit beside its own, and under the compile as its drive sets off.
void letGoOfTheParkOnceLeft() {
    SceneManager::scenesLeftFor.subscribeUnowned([](std::string_view next) {
        if (!isPark(next)) return letGoOfThePark();
        if (!display::framesAreDrawn()) return;
        giveBackFreedMemoryNow();
        letGoOfCodeRunNow();
        letGoOfProgramsOfTheScenesBefore();
    });
    SceneManager::sceneLoaded.subscribeUnowned([](Scene&, LoadMode) {
        for (const char* park : {SafariMapLoader::mainMap, SafariMapLoader::safariNightMap})
            if (SceneManager::isLoaded(park)) return;
        letGoOfThePark();
    });
}

} // namespace

namespace {

using namespace ui;

/// A toast of free drive about the park's events, at its number among the toasts.
struct ParkToast {
    int place;
    const char* name;
    /// The kind's name in the toast's reports.
    const char* eventType;
    Icon icon;
    Color color;
    const char* title;
    const char* text;
    const char* playNowButton;
    void (*playNow)();
};

constexpr ParkToast kParkToasts[] = {
    {5, "SafariBusParkingToast", "safari_bus_parking", Icon::Bus, ui::theme::kYellow, "SafariBusParking.Intro.Title",
     "Toast.SafariBusParking.Text", "SafariParkingToastPlayNow",
     [] { TapPlayNowNotificationZooMission(SPECIAL_EVENT_SUB_TYPE::SAFARI_BUS_PARKING); }},
    {6, "SafariJobToast", "safari_job", Icon::Paw, ui::theme::kGreen, "Toast.SafariJobs.Title", "Toast.SafariJobs.Text",
     "JobToastPlayNow", [] { TapPlayNowNotificationZooMission(SPECIAL_EVENT_SUB_TYPE::SAFARI_JOB); }},
    {7, "SafariTourToast", "safari_tours", Icon::Camera, ui::theme::kSky, "Toast.SafariTours.Title",
     "Toast.SafariTours.Text", "TourToastPlayNow",
     [] { TapPlayNowNotificationZooMission(SPECIAL_EVENT_SUB_TYPE::SAFARI_TOURS); }},
};

/// The way to the safari park, which asks over the list; the park's animals show once it is on the device.
Node safariTile(UIManager& hud) {
    hud.zooGraphicWithAnimals = keptPicture("DrillDownImage/safari");
    hud.zooGraphicWithoutAnimal = keptPicture("DrillDownImage/safari_unvisited");
    const auto go = [&hud] { hud.DisplayZooSafariConfirmationPopup(hud.zoosafariConfirmationPopupSource); };
    const Node picture = stack(
        {ui::picture(hud.zooGraphicWithAnimals, 12).size(280, 140).bind(hud.specialEventDirectAcessPopupZooGraphics),
         pill({icon(Icon::Download, 22).color(theme::kYellow),
               note("EventList.Safari.Download").textColor(kWhite).maxWidth(220).balanced()})
             .spacing(6)
             .padding(12, 6)
             .at(Anchor::Top, {0, 8})
             .hidden()
             .bind(hud.specialEventDirectAcessPopupSpeakerBox)});
    return tile("SafariEvent", {picture, heading("Safari.Confirm.Title"), note("DrillDown.Safari.Text").maxWidth(280),
                                primaryButton("GoToSafariPark", "Safari.Confirm.Yes", Icon::Paw).onTap(go)})
        .spacing(8)
        .padding(14)
        .onTap(go);
}

} // namespace

namespace {

/// A safari job's or tour's: the trip's lines without the rules, and the way back to the park.
void buildSafariInterimScreen(Object& root) {
    auto& screen = root.add<SpecialEventInterimScreen>();
    const Node titles = tripGreetings(screen, {"Safari.Win.Greeting3", "Safari.Win.Greeting2", "Safari.Win.Greeting1"});
    const Node lines = tripFare(screen.trip);
    buildEventInterimScreen(root, {.titles = titles,
                                   .heading = "BusParking.Win.Heading",
                                   .lines = lines,
                                   .total = screen.trip.finalFare,
                                   .backToMap = "Safari.Win.BackToPark"});
}

} // namespace

namespace {

/// A park level's picture, for a list of levels of several kinds: the bus on the savannah among its kind's animals.
bool defineParkPicture(std::string_view name, std::string_view kind, int level, IVec2 size) {
    // Each mission of the park looks like its thumbnail of the menus, which bears its kind's name.
    constexpr std::string_view kMissions[] = {SafariJobKind::name, SafariTourKind::name, SafariBusParkingKind::name};
    if (std::ranges::find(kMissions, kind) == std::end(kMissions)) return false;
    const std::string like = fmt::format("DrillDownImage/{}", kind);
    // The park's events are downloaded with it, after the pictures are defined: each is seen from its own side.
    const float side = level % 2 == 0 ? 1 : -1;
    defineSafariPicture(name, like, side * (25 + 10 * static_cast<float>(level)), size);
    return true;
}

} // namespace

void registerSafariScenes() {
    levelPictures().add(1, "safari", defineParkPicture);
    eventMapRoads().add(1, "safari",
                        []() -> const RoadMap* { return hasSafariPark() ? &safariPark().roads : nullptr; });
    Template::define(kSafariInterimScreen, buildSafariInterimScreen);
    defineSafariPictures();
    eventMarkers().add(8, "zoo", [](Scene& scene, const RoadMap& map, const Json& names) {
        for (const Json& name : names.items()) addZooSafariMarker(scene, map, markerPlace(map, name));
    });
    eventListTiles().add(3, "safari", safariTile);
    eventHudParts().add(3, "safari", [](UIManager& hud, EventHudParts& parts) {
        parts.afterEventList.push_back(safariEventList(hud));
        parts.afterEventList.push_back(safariQuestions(hud));
    });
    offerOnSpecialEventIntro(2, SafariBusParkingKind::name, {"safariBusParkingIcon", Icon::Paw, theme::kGreen});
    addSafariCheats();
    for (const ParkToast& toast : kParkToasts)
        eventToastParts().add(toast.place, toast.name, [&toast] {
            return eventToast(toast.name, toast.eventType, ui::emblem(toast.icon, toast.color, 64), toast.title,
                              toast.text, toast.playNowButton, toast.playNow);
        });
    letGoOfTheParkOnceLeft();
    defineParkScene("night", [](Scene& scene, const SafariPark& park, const Json& document) {
        document.allowOnly({"scene", "park"});
        buildPark(scene, park);
    });
    defineParkScene("traffic", buildTraffic);
    registerSafariAnimals();
    defineParkScene("open_world", [](Scene& scene, const SafariPark& park, const Json& document) {
        document.allowOnly({"scene", "park", "markers"});
        scene.add("Safari Open World");
        addZooMissionMarkers(scene, park, document["markers"]);
    });
    registerZooMissionScenes();
    registerSafariMinimap();
    linkZooSafariMarker();
    Pack::defineReader("maps", [](Pack& pack, const std::string& name, const Json& document) {
        readSafariDocument(&pack, name, document);
    });
}

} // namespace kb::scenes
