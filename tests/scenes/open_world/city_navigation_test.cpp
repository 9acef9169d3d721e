/*
 * Drives a car along the roads of the loaded open world and checks the route that the navigation
 * lays for it. A test places the car on a drive, starts navigation to a named place, then moves
 * the car frame by frame until the drive ends or the navigation starts to redirect. The three
 * tests cover a car that keeps to the route, one that strays from it, and how the arrows look from
 * behind the car.
 */
#include "art/sound/sounds.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/template.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "game/data/constants.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/open_world/navigation/navigation_manager.hpp"
#include "game/open_world/navigation/path_views.hpp"
#include "kits/localisation/localisation.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/level/city/city.hpp"
#include "scenes/open_world/open_world.hpp"
#include "scenes/vehicle/fleet.hpp"
#include "support/game_data_test.hpp"
#include "support/picture.hpp"

namespace kb::scenes {
namespace {

using ViewType = DynamicNavigationManager::DynamicPathViewType;

class CityNavigation : public GameDataTest {
protected:
    // The body runs after the members below are initialised, so the map is already loaded when the
    // manager is set up.
    CityNavigation() { DynamicNavigationManager::Instance().Init(true, false, ViewType::ARROW); }

    /// The whole map, open as free drive has it, for what the test makes next.
    bool loadMap() {
        art::registerSounds();
        Localisation::start();
        registerCity();
        registerOpenWorld();
        MapLoader::LoadMap(MapConfig::OpenWorld, LightMode::Day);
        runFrames(3);
        return true;
    }

    // Looked up by name at each call; the tests count on getting the same model that the
    // navigation works with.
    DynamicArrowModel& arrows() { return *Resources::load<DynamicArrowModel>("ArrowModel"); }
    DynamicNavigationManager& navigation() { return DynamicNavigationManager::Instance(); }

    /// Sets the car's ground reference on a drive, facing along it.
    void placeOn(const Polyline& drive, float along) {
        const RoadPose pose = drive.poseAt(along);
        car.setPose({pose.position + 0.15f * kUp, pose.rotation()});
    }
    // Navigation starts from where the car stands, so placeOn comes first. A failed wait returns
    // from this helper only, not from the test that called it.
    void startTo(const char* place) {
        const Place& found = *map.findPlace(place);
        destination.setPosition(map.lanes[found.lane].path.pointAt(found.along));
        navigation().StartNavigation(car, destination, {});
        ASSERT_TRUE(runUntil([&] { return !arrows().navigationPath.empty(); }, 5));
    }
    /// Drives on at 10 m/s; false as soon as the navigation gives up on the car.
    bool drive(const Polyline& drive, float from, float to) {
        // Each frame moves the car by the distance that 10 m/s covers in it, so a drive of 100 m
        // takes ten seconds of game time.
        for (float along = from; along < to; along += 10 * kFrameSeconds) {
            placeOn(drive, along);
            runFrames();
            if (arrows().State == TrackerStatus::REDIRECTING) return false;
        }
        return true;
    }

    // Members are initialised in this order, and it matters: the map is loaded before the car and
    // the destination are created, so they are made in the world that the load leaves.
    const RoadMap& map = RoadMap::named();
    bool isLoaded = loadMap();
    Object& car = Object::create("Car");
    Object& destination = Object::create("Destination");
};

// The lawful drive from the school road through the lights and round the roundabout to Green Lane.
TEST_F(CityNavigation, TheRouteIsTheLawfulDriveThroughTurnsAndARoundabout) {
    const Polyline lawful = map.route({"library", "green_lane"})->path;
    placeOn(lawful, 0);
    startTo("green_lane");
    for (const Vec3& point : arrows().navigationPath)
        EXPECT_LT(lawful.project(point).distance, 2) << point.x << ", " << point.z << " is off the lawful drive";
    EXPECT_TRUE(drive(lawful, 0, lawful.length())) << "the navigation gave up on a car that kept to the route";
    EXPECT_TRUE(arrows().isStartEndCloseEnough());
    EXPECT_EQ(arrows().State, TrackerStatus::ON_TRACK);
}

TEST_F(CityNavigation, AWrongTurnBringsANewRouteFromWhereTheCarIs) {
    // Bound for Green Lane, the car heads for the park's gate instead.
    const Polyline astray = map.route({"school_opposite", "park_gate"})->path;
    placeOn(astray, 0);
    startTo("green_lane");
    // False means that the drive was cut short by a redirect, so the car stays where it was
    // noticed to be off the route.
    EXPECT_FALSE(drive(astray, 0, astray.length()));
    ASSERT_TRUE(runUntil([&] { return arrows().State == TrackerStatus::ON_TRACK; }, 5));
    const std::vector<Vec3>& route = arrows().navigationPath;
    EXPECT_TRUE(arrows().IsPointInFrontOfStartPosition(route.front()));
    EXPECT_LT(glm::distance(route.front(), car.position()), 40);
    EXPECT_EQ(route.back(), destination.position());
    // The last leg is left out, as it ends at the destination itself: of five points, the legs up
    // to the fourth are checked.
    for (size_t i = 1; i + 1 < route.size(); ++i) {
        const Vec3 step = route[i] - route[i - 1];
        const LanePosition on = map.nearestLane(route[i - 1] + step / 2.0f);
        // Only a leg whose middle lies within 1 of a lane is judged; one that crosses between
        // lanes has no lane direction to follow.
        if (on.at.distance < 1) {
            // Above 0.5 means less than 60 degrees from the lane's direction, which allows for
            // bends but fails a leg against the traffic.
            EXPECT_GT(glm::dot(normalized(step), map.lanes[on.lane].path.directionAt(on.at.along)), 0.5f);
        }
    }
}

/// How much of the picture is the ribbon's bright cyan.
float shareOfRouteColour(const Image& picture) {
    int count = 0;
    // Each comparison adds 1 or 0. A pixel of (120, 220, 240) counts, while white does not,
    // because its red is too high.
    for (const Pixel& pixel : picture.pixels()) count += pixel.b > 200 && pixel.g > 170 && pixel.r < 150;
    return static_cast<float>(count) / static_cast<float>(picture.pixels().size());
}

TEST_F(CityNavigation, TheArrowsShowAheadOfTheCarFromTheChaseCamera) {
    registerFleet();
    const Polyline lawful = map.route({"bakery", "green_lane"})->path;
    placeOn(lawful, 0);
    startTo("green_lane");
    // Stops 90 short of the end, so that there is still route ahead of the car to be seen.
    ASSERT_TRUE(drive(lawful, 0, lawful.length() - 90));
    Object& model = Template::load("CarsShowpiece/hm_hbk_003").instantiate();
    // Takes off the 0.15 that placeOn added, which puts the model on the road itself.
    model.setPose({car.position() - 0.15f * kUp, car.rotation()});
    Camera& camera = addCamera(car.transformPoint({0, 4.2f, -9.5f}), car.transformPoint({0, 1, 9}));
    camera.fieldOfView = 55;
    // Without this the camera would also draw the minimap's own layer.
    camera.cullingMask = ~layerBit(ZivGameConstants::MINIMAP_LAYER); // as the level's camera
    for (const LightMode light : {LightMode::Day, LightMode::Night}) {
        environment() = citySky(light);
        const Image picture = takePicture();
        if (const char* folder = std::getenv("KERBSIDE_PICTURES")) {
            EXPECT_TRUE(picture.savePng(fmt::format("{}/route_arrows_{}.png", folder, nameOf(light))));
        }
        // At least 0.4% of the picture: in one of 500,000 pixels, more than 2,000 have to be cyan.
        EXPECT_GT(shareOfRouteColour(picture), 0.004f) << nameOf(light);
    }
}

} // namespace
} // namespace kb::scenes
