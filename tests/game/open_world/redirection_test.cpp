/*
 * Tests the helpers that steer a player back: the arrows that point to the next parking spot, the
 * watcher that notices a vehicle leaving its way, a debug view and the scene where a tap on the
 * road sets the destination. The first two are driven by an event and by moving the vehicle, with
 * frames run in between. The last goes the whole way from a touch on the screen to a found route.
 */
#include "game/open_world/navigation/redirection.hpp"

#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/text.hpp"
#include "game/level/parking/main_parker.hpp"
#include "game/open_world/navigation/navigation_manager.hpp"
#include "scenes/open_world/open_world.hpp"
#include "support/engine_test.hpp"
#include "support/fingers.hpp"
#include "support/picture.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

class RedirectionTest : public EngineTest {
protected:
    RedirectionTest() { scenes::registerOpenWorld(); }
};

TEST_F(RedirectionTest, PointerArrowsTurnToTheNextSpotForFiveSecondsFromTheFirstCall) {
    Object& car = Object::create("Car");
    auto& pointer = car.addChild("Pointer").add<DisplayPointer>();
    pointer.pointingArrows = pointer.object().addChild("PointingArrows");
    runFrames();
    EXPECT_FALSE(pointer.pointingArrows->activeSelf());

    Object& spot = SceneManager::active().add("Spot", {-20, 0, 0});
    // This first call shows the arrows and starts their five seconds. A later call changes the
    // target but not the time.
    MainParker::EnablePointer.raise(spot);
    runFrames();
    EXPECT_TRUE(pointer.pointingArrows->activeSelf());
    EXPECT_LT(glm::distance(pointer.object().forward(), -kRight), 1e-5f);
    runSeconds(3);
    // Comes at 3 s. Had it started the time anew, the arrows would stay until 8 s; they are still
    // there at 4 s and gone at 5.1 s.
    MainParker::EnablePointer.raise(nullptr);
    runSeconds(1);
    EXPECT_TRUE(pointer.pointingArrows->activeSelf());
    EXPECT_LT(glm::distance(pointer.object().forward(), -kRight), 1e-5f) << "with no target it does not turn";
    runSeconds(1.1);
    EXPECT_FALSE(pointer.pointingArrows->activeSelf()) << "the first call's five seconds are up";
    EXPECT_FALSE(pointer.lookat);
}

TEST_F(RedirectionTest, TheRedirectionWatcherStartsAgainWheneverItGivesUp) {
    VehicleRedirectionManager& manager = VehicleRedirectionManager::Instance();
    // Before Init there is nothing to track, and the call has to pass without effect. A repeated
    // Init has to as well.
    manager.StartTracking();
    manager.Init();
    manager.Init();
    Object& vehicle = Object::create("Vehicle");
    Object& target = SceneManager::active().add("Target", {0, 0, 100});
    manager.SetVehicle(vehicle);
    manager.SetTarget(target);
    auto model = Resources::load<VehicleRedirectionModel>(VehicleRedirectionModel::ResourcePath);
    const ui::Text& status = *findOfType<VehicleRedirectionView>()->RedirectionStatus;
    runFrames();
    EXPECT_EQ(status.text(), "") << "untouched before tracking";

    manager.StartTracking();
    // A change of position is what brings on a check, so the vehicle has to move before the status
    // can change.
    vehicle.setPosition({0, 0, 1});
    runFrames(2);
    EXPECT_EQ(status.text(), "OFF TRACK") << "100 m from its target";
    // Zero stands for not yet raised; the event puts the time in its place, and that ends the loop
    // below.
    double redirected = 0;
    model->OnWentOffTrack.subscribeUnowned([&] { redirected = Time::time(); });
    for (int frame = 0; frame < 150 && redirected == 0; ++frame) {
        // A small step in each frame keeps the checks coming until the grace is used up. It brings
        // the vehicle no more than 15 m nearer in 150 frames, which leaves it far from the target.
        vehicle.setPosition(vehicle.position() + Vec3{0, 0, 0.1f});
        runFrames();
    }
    EXPECT_GT(redirected, 0);
    // The watcher begins again inside the event, so the state is ON_TRACK although the vehicle is
    // still more than 80 m from the target.
    EXPECT_EQ(model->State, TrackerStatus::ON_TRACK) << "tracking again at once";

    // Each check sees the place before the one just taken.
    for (const float z : {95.0f, 96.0f}) {
        vehicle.setPosition({0, 0, z});
        runFrames();
    }
    EXPECT_EQ(status.text(), "ON TRACK");
    manager.StopTracking();
}

TEST_F(RedirectionTest, TheDebugViewDrawsNoRoute) {
    auto& view = Object::create("Debug").add<DebugArrowView>();
    // Both calls throw, so this view cannot be handed to code that shows or updates a route.
    EXPECT_THROW(view.ShowPath(true), std::logic_error);
    EXPECT_THROW(view.UpdatePositions(), std::logic_error);
}

TEST_F(RedirectionTest, TheTestSceneNavigatesToWhereTheRoadIsTapped) {
    Scene& map = SceneManager::create("City_1");
    RoadGraph road;
    for (int i = 0; i < 10; ++i) road.nodes.push_back({.id = i, .position = {0, 0, 10.0f * i}});
    for (int i = 0; i < 9; ++i) road.nodes[i].connections = {{.node = i + 1, .length = 10}};
    map.add("Map").add<RoadPathFinder>().load(road);
    // Centred half a metre down and 1 m high, the box has its top at y = 0, level with the road,
    // and at 200 m across it lies under the whole of it.
    map.add("Ground", {0, -0.5f, 0}).add<BoxCollider>(Vec3{200, 1, 200});
    Camera& camera = addCamera({0, 60, 40}, {0, 0, 40});
    auto& test = map.add("Test").add<DynamicArrowTest>();
    test.StartPoint = map.add("Start");
    test.endPoint = map.add("End");
    runFrames();
    ASSERT_TRUE(DynamicNavigationManager::Instance().IsInitialised);

    // The tap is worked out through the camera, so the test does not depend on the size of the
    // screen.
    const Vec3 road70 = camera.worldToScreen({0, 0, 70});
    tapAt({road70.x, road70.y});
    EXPECT_LT(glm::distance(test.endPoint->position(), Vec3(0, 0, 70)), 0.5f);
    ASSERT_TRUE(runUntil([] { return !Resources::load<DynamicArrowModel>("ArrowModel")->navigationPath.empty(); }, 2));
    // Compared with the end point as it was placed and not with z = 70, since the tap may land up
    // to half a metre off.
    EXPECT_EQ(Resources::load<DynamicArrowModel>("ArrowModel")->navigationPath.back(), test.endPoint->position());

    // Reaching it says so for three seconds.
    test.ReachedPopup = map.add("Reached");
    test.ReachedPopup->setActive(false);
    test.ShowReachedPopup();
    EXPECT_TRUE(test.ReachedPopup->activeSelf());
    runSeconds(3.2);
    EXPECT_FALSE(test.ReachedPopup->activeSelf());
}

} // namespace
} // namespace kb
