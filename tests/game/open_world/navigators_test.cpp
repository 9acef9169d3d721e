/*
 * Tests the parts of the navigation one by one, mostly with models built on the spot, so that
 * limits can be met exactly. Setting a position on a model raises an event; the tracker answers it
 * by judging distance and heading and writes the model's State, which the overlay turns into
 * words. The event comes before the new position is stored, so a check made from it lags one move
 * behind, and the expected states have to be read that way. The checkpoint tests use the shared
 * manager on a straight road instead.
 */
#include "game/open_world/navigation/navigation_manager.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/text.hpp"
#include "game/data/constants.hpp"
#include "game/open_world/navigation/path_views.hpp"
#include "scenes/open_world/open_world.hpp"
#include "support/engine_test.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// The foot is the destination's place on the line of the road. It is added when it lies more than
// footAhead past the last point that was kept, and the destination itself always closes the path.
// In the first case 20 is dropped, the foot at 15 is 5 m past 10 and so is added, and (15, 0, 3)
// follows.
TEST(GetPathWithEndPoint, DropsWhatLiesBeyondTheDestinationAndRunsOnToItsFoot) {
    const struct {
        std::vector<Vec3> path;
        Vec3 end;
        float footAhead;
        std::vector<Vec3> joined;
    } kCases[] = {
        // The last point lies beyond the destination: dropped, and the road runs on to the destination's foot.
        {{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, {15, 0, 3}, 1, {{0, 0, 0}, {10, 0, 0}, {15, 0, 0}, {15, 0, 3}}},
        // A foot exactly 1 m on is not drawn by the world's arrows; a little more is.
        {{{0, 0, 0}, {10, 0, 0}}, {11, 0, 4}, 1, {{0, 0, 0}, {10, 0, 0}, {11, 0, 4}}},
        {{{0, 0, 0}, {10, 0, 0}}, {11.25f, 0, 4}, 1, {{0, 0, 0}, {10, 0, 0}, {11.25f, 0, 0}, {11.25f, 0, 4}}},
        // The minimap's draws one from 0.6 m.
        {{{0, 0, 0}, {10, 0, 0}}, {10.5f, 0, 4}, 0.6f, {{0, 0, 0}, {10, 0, 0}, {10.5f, 0, 4}}},
        {{{0, 0, 0}, {10, 0, 0}}, {10.75f, 0, 4}, 0.6f, {{0, 0, 0}, {10, 0, 0}, {10.75f, 0, 0}, {10.75f, 0, 4}}},
        // A single waypoint is simply joined.
        {{{5, 0, 0}}, {9, 0, 9}, 1, {{5, 0, 0}, {9, 0, 9}}},
    };
    // Bound by value, so path is a copy of its own that the call may change without touching the
    // table.
    for (auto [path, end, footAhead, joined] : kCases) {
        EXPECT_THAT(RoadGraphExtensions::GetPathWithEndPoint(path, end, footAhead), ElementsAreArray(joined))
            << end.x << ", " << end.z;
    }
}

// The model tests need no more than tuned(); the scene and the finder are there for the controller
// and for the checkpoint tests built on this fixture.
class NavigatorsTest : public EngineTest {
protected:
    NavigatorsTest() { scenes::registerOpenWorld(); }

    /// A model of the shipped tuning: reached within 6 m, off track at 15 m or 100 degrees, 3 s of grace.
    template <class Model> std::shared_ptr<Model> tuned() {
        auto model = std::make_shared<Model>();
        model->distanceMargin = 6;
        model->wanderDistance = 15;
        model->wanderTime = 3;
        model->directionFromTargetLimit = 100;
        return model;
    }

    Scene& map = SceneManager::create("City_1");
    RoadPathFinder& finder = map.add("Map").add<RoadPathFinder>();
};

TEST_F(NavigatorsTest, AModelReachesWithinItsMarginAndTakesAStartOnlyAfterAMove) {
    auto model = tuned<DynamicArrowModel>();
    // The start was at the origin, so this is a move of 2 m, above the margin of 1 m. The next
    // one, from z = 2 to z = 3, is exactly 1 m and is dropped: a move has to be greater than the
    // margin.
    model->setStartPosition({0, 0, 2});
    EXPECT_EQ(model->StartPosition(), Vec3(0, 0, 2));
    model->setStartPosition({0, 0, 3});
    EXPECT_EQ(model->StartPosition(), Vec3(0, 0, 2)) << "a move of exactly the update margin";
    // Measured from the start position (0, 0, 2), not from the current position. 6 m is still
    // reached, 6.01 m is not.
    EXPECT_TRUE(model->isReachedToPoint({6, 0, 2}));
    EXPECT_FALSE(model->isReachedToPoint({6.01f, 0, 2}));

    model->ForwardDirection = kRight;
    // Seen from (0, 0, 2) the first point is 10 m ahead and 4 m aside, about 22 degrees off the
    // heading. The second is 1 m ahead and 10 m aside, about 84 degrees off. The start itself and
    // a zero heading have no angle to judge and count as not in front.
    EXPECT_TRUE(model->IsPointInFrontOfStartPosition({10, 0, 6}));
    EXPECT_FALSE(model->IsPointInFrontOfStartPosition({1, 0, 12})) << "too far to the side";
    EXPECT_FALSE(model->IsPointInFrontOfStartPosition({0, 0, 2})) << "the start itself";
    model->ForwardDirection = {};
    EXPECT_FALSE(model->IsPointInFrontOfStartPosition({10, 0, 2})) << "no heading";

    // An empty route gives the zero vector and an infinite distance, so a caller has to tell this
    // apart from a real node at the origin.
    EXPECT_EQ(model->ClosestNodeOnPath(), Vec3());
    EXPECT_EQ(model->DistancefromTarget(), kInfinity);
    // From (0, 0, 1) the points are 10, 4 and 4 m away, which makes a tie between the second and
    // the third.
    model->navigationPath = {{10, 0, 1}, {0, 0, 5}, {0, 0, -3}};
    std::vector<Vec3> seenAtChange;
    model->OnCurrentPositionChanged.subscribeUnowned([&] { seenAtChange.push_back(model->CurrentPosition()); });
    model->setCurrentPosition({0, 0, 1});
    // The same position again is no change and raises nothing. Without that the list below would
    // hold a second entry, (0, 0, 1).
    model->setCurrentPosition({0, 0, 1});
    EXPECT_THAT(seenAtChange, ElementsAre(Vec3())) << "raised once, before the new position is stored";
    EXPECT_EQ(model->ClosestNodeOnPath(), Vec3(0, 0, 5)) << "the earliest of equals";
    EXPECT_EQ(model->DistancefromTarget(), 4);
}

TEST_F(NavigatorsTest, AnArrowModelPassesOnReachedPointsButNotTheDestination) {
    auto model = tuned<DynamicArrowModel>();
    std::vector<Vec3> reached;
    model->OnTargetReached.subscribeUnowned([&](Vec3 point) { reached.push_back(point); });
    model->navigationPath = {{20, 0, 0}, {30, 0, 0}, {40, 0, 0}};
    model->setEndPosition({40, 0, 0});
    model->targetPosition = {20, 0, 0};
    // The nearest route point is judged from the current position, here 30, while reaching is
    // judged from the start position. The current position is set first, because moving the start
    // is what runs the check.
    model->setCurrentPosition({28, 0, 0});
    // The target at 20 is 4 m from 16, within the margin of 6. The nearest point, 30, is 14 m away
    // and is not reported.
    model->setStartPosition({16, 0, 0});
    EXPECT_THAT(reached, ElementsAre(Vec3(20, 0, 0))) << "the target, reached";

    model->targetPosition = {40, 0, 0};
    // 30 is 4 m from 26 and is reported although the target is now 40.
    model->setStartPosition({26, 0, 0});
    EXPECT_THAT(reached, ElementsAre(Vec3(20, 0, 0), Vec3(30, 0, 0))) << "the destination is not; the nearest point is";
    model->setCurrentPosition({39, 0, 0});
    // 40 is 4 m from 36, so distance alone would report it; being the end position is what holds
    // it back.
    model->setStartPosition({36, 0, 0});
    EXPECT_THAT(reached, testing::SizeIs(2)) << "nor is the nearest point when it is the destination";
}

// Here the position set by one call to moveTo is what the next call's check judges. Going off
// starts the time of grace, coming back on ends it, and a car still off after 3 s raises
// OnWentOffTrack once and stops the tracking.
TEST_F(NavigatorsTest, TheTrackerGivesTheCarItsGraceTimeAndThenRedirects) {
    auto model = tuned<DynamicArrowModel>();
    model->navigationPath = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
    model->targetPosition = {10, 0, 0};
    TrackerController tracker(model);
    EXPECT_EQ(model->State, TrackerStatus::NONE);
    int wentOff = 0;
    model->OnWentOffTrack.subscribeUnowned([&] { ++wentOff; });
    // The check sees the position before the one being set, heading as last told.
    const auto moveTo = [&](Vec3 position, Vec3 heading = kRight) {
        // The heading goes in first, since setting the position runs the check at once.
        model->CurrentDirection = heading;
        model->setCurrentPosition(position);
    };
    moveTo({0, 0, 3});
    EXPECT_EQ(model->State, TrackerStatus::NONE) << "not yet tracking";

    tracker.StartTracking();
    moveTo({0, 0, 15});
    EXPECT_EQ(model->State, TrackerStatus::ON_TRACK) << "3 m from the route";
    moveTo({0, 0, 16});
    EXPECT_EQ(model->State, TrackerStatus::OFF_TRACK) << "exactly 15 m from the route";
    // These 2 s must not count later: the car comes back on track below, and the grace starts from
    // nothing when it leaves again. Were they kept, 2 + 2.9 s would already redirect.
    runSeconds(2);
    moveTo({0, 0, 2});
    EXPECT_EQ(model->State, TrackerStatus::OFF_TRACK) << "the check saw 16 m";
    moveTo({0, 0, 1});
    EXPECT_EQ(model->State, TrackerStatus::ON_TRACK) << "closing in, within both limits";
    moveTo({0, 0, 1.5f}, kForward);
    EXPECT_EQ(model->State, TrackerStatus::ON_TRACK) << "facing 96 degrees off the target";
    // The next check sees (0, 0, 1.5), from where the target lies at (10, 0, -1.5), about 98.5
    // degrees from straight forward. Taking the limit from the same sum makes the two equal, and
    // equal counts as off track.
    model->directionFromTargetLimit = degreesBetween(kForward, unitOrZero(Vec3{10, 0, -1.5f}));
    moveTo({0, 0, 2}, kForward);
    EXPECT_EQ(model->State, TrackerStatus::OFF_TRACK) << "an angle of exactly the limit";

    runSeconds(2.9);
    // The car faces the road again and is 2 m from the route, but it went from 1.5 to 2 m and so
    // is drifting away. Being within the limits brings it back when it is closing in, so the grace
    // runs on.
    moveTo({0, 0, 2.5f});
    EXPECT_EQ(wentOff, 0) << "2.9 s off track";
    // 2.9 + 0.2 = 3.1 s, just past the 3 s of grace.
    runSeconds(0.2);
    moveTo({0, 0, 3});
    EXPECT_EQ(model->State, TrackerStatus::REDIRECTING);
    EXPECT_EQ(wentOff, 1);
    EXPECT_FALSE(tracker.IsTracking());
    // The position that the last check saw, not (0, 0, 3), which was stored after it.
    EXPECT_EQ(tracker.OffTrackPoint, Vec3(0, 0, 2.5f));
    runSeconds(5);
    moveTo({0, 0, 40});
    EXPECT_EQ(wentOff, 1) << "nothing is checked until tracking starts again";
}

TEST_F(NavigatorsTest, WithNoGraceTheFirstCheckOffTrackRedirects) {
    auto model = std::make_shared<TrackerModel>();
    // wanderTime is left at its default, so there is no grace. The model stands at the origin, 20
    // m from its target and past the 15 m allowed.
    model->wanderDistance = 15;
    model->directionFromTargetLimit = 100;
    model->targetPosition = {0, 0, 20};
    TrackerController tracker(model);
    tracker.StartTracking();
    tracker.CheckIfOnTrack();
    EXPECT_EQ(model->State, TrackerStatus::OFF_TRACK) << "the plain model measures straight to its target";
    // Going off and redirecting take two checks even with no time between them.
    tracker.CheckIfOnTrack();
    EXPECT_EQ(model->State, TrackerStatus::REDIRECTING);
}

TEST_F(NavigatorsTest, TheRouteStartsAtTheNearestNodeAheadWithARoadTheCarsWay) {
    // Nodes east of the car at 5 m and 5.5 m, a nearer one whose road runs back west, one behind and one far.
    RoadGraph graph;
    for (const Vec3& position : {Vec3{5, 0, 0}, Vec3{5.5f, 0, 0}, Vec3{5.2f, 0, 1}, Vec3{-8, 0, 0}, Vec3{60, 0, 0}})
        graph.nodes.push_back({.id = static_cast<int>(graph.nodes.size()), .position = position});
    // Nodes 0 and 1 have the same road onward, so distance alone decides between them: 5 m is too
    // near, 5.5 m is not.
    graph.nodes[0].connections = {{.node = 4, .points = {{13, 0, 0}}}};
    graph.nodes[1].connections = {{.node = 4, .points = {{13, 0, 0}}}};
    // About 5.3 m away, this node would win on distance, but its road leads to node 3, behind the
    // car.
    graph.nodes[2].connections = {{.node = 3}};
    graph.nodes[3].connections = {{.node = 4}};
    finder.load(graph);
    auto model = tuned<DynamicArrowModel>();
    DynamicArrowView& view = map.add("View").add<DynamicArrowView>();
    const DynamicArrowController controller(model, view, finder);
    model->ForwardDirection = kRight;
    EXPECT_EQ(controller.GetClosestNodePositionInFrontAndInProperLane(), Vec3(5.5f, 0, 0));
    model->ForwardDirection = kForward;
    EXPECT_EQ(controller.GetClosestNodePositionInFrontAndInProperLane(), Vec3(0, 0, 0)) << "none ahead: the car";
}

// The constructor works in a fixed order: the road is loaded, the car turned along it and the
// destination placed before the manager is initialised, so a test can start to navigate at once.
class CheckpointsTest : public NavigatorsTest {
protected:
    CheckpointsTest() {
        // A straight road east, one point every 4 m.
        RoadGraph graph;
        for (int i = 0; i <= 25; ++i) graph.nodes.push_back({.id = i, .position = {4.0f * i, 0, 0}});
        for (int i = 0; i < 25; ++i) graph.nodes[i].connections = {{.node = i + 1, .length = 4}};
        finder.load(graph);
        car.setRotation(lookRotation(kRight));
        destination.setPosition({100, 0, 0});
        navigation.Init(true, false, DynamicNavigationManager::DynamicPathViewType::CHECKPOINTS);
    }

    DynamicCheckpointsView& view() {
        return *findObject("DynamicCheckpointsView(Clone)")->get<DynamicCheckpointsView>();
    }
    Object& checkpoint() { return *view().checkPointVisual; }

    Object& car = map.add("Car");
    Object& destination = map.add("Destination");
    DynamicNavigationManager& navigation = DynamicNavigationManager::Instance();
};

TEST_F(CheckpointsTest, OneCheckpointStepsOnAlongTheRouteAndGoesNearTheEnd) {
    navigation.StartNavigation(car, destination, {});
    ASSERT_TRUE(runUntil([&] { return checkpoint().activeSelf(); }, 2));
    EXPECT_EQ(view().renderPath.front(), Vec3(8, 0, 0)) << "the first node ahead of the car";
    EXPECT_EQ(view().renderPath.back(), Vec3(100, 0, 0)) << "the destination is not joined on";
    EXPECT_EQ(checkpoint().position(), Vec3(8, 0, 0));
    EXPECT_LT(glm::distance(checkpoint().forward(), kRight), 1e-5f);

    // Trimmed five points at a time, once the checkpoint is reached.
    std::vector<float> checkpoints;
    for (float x = 0; x <= 100; x += 0.5f) {
        car.setPosition({x, 0, 0});
        runFrames();
        // Takes down a checkpoint when it differs from the last one, so the list has one entry for
        // a step and not one for a frame.
        if (checkpoints.empty() || view().renderPath.front().x != checkpoints.back())
            checkpoints.push_back(view().renderPath.front().x);
    }
    // From 8 to 100 there are 24 points. Five points are 20 m, so the count goes 24, 19, 14, 9, 4
    // while the front goes 8, 28, 48, 68, 88. Another step would need more than the four points
    // left.
    EXPECT_THAT(checkpoints, ElementsAre(8, 28, 48, 68, 88)) << "no step that would pass the end";
    EXPECT_FALSE(checkpoint().activeSelf()) << "with no more than five points left";
}

TEST_F(CheckpointsTest, ACheckpointStandsOnTheGroundAndFacesTheNextPoint) {
    // The ground, and a roof above it that the checkpoint must not land on.
    Object& ground = map.add("Ground", {20, 1, 0});
    // Centred at y = 1 and 2 m high, the ground has its top at y = 2. The roof begins at 2.75 and
    // is not on the terrain and road layer, which is what keeps the checkpoint from landing on it.
    ground.add<BoxCollider>(Vec3{2, 2, 2});
    ground.setLayer(ZivGameConstants::TERRAIN_AND_ROAD_LAYER);
    map.add("Roof", {20, 3, 0}).add<BoxCollider>(Vec3{2, 0.5f, 2});
    // Six points, one more than the five at which a checkpoint goes away. The first leg runs from
    // (20, 0, 0) to (24, 0, 4), and the expected direction is level although the checkpoint has
    // been raised by 2 m.
    view().setRenderPath({{20, 0, 0}, {24, 0, 4}, {28, 0, 0}, {32, 0, 0}, {36, 0, 0}, {40, 0, 0}});
    EXPECT_EQ(checkpoint().position(), Vec3(20, 2, 0)) << "on the ground below the roof";
    EXPECT_LT(glm::distance(checkpoint().forward(), normalized(Vec3{1, 0, 1})), 1e-5f);
    // Written straight to the field, so the view does not place the checkpoint again and the
    // rotation can be asked for alone. With no next point to face it is the identity.
    view().renderPath = {{20, 0, 0}};
    EXPECT_EQ(view().GetCheckpointRotation(), Quat()) << "one point left";
}

TEST_F(NavigatorsTest, TheTrackerOverlaySaysWhenTheCarIsTurnedRoundAndWhenARouteIsComing) {
    auto model = std::make_shared<TrackerModel>();
    auto& overlay = Template::load("TrackerView").instantiate().require<TrackerView>();
    runFrames();
    EXPECT_FALSE(overlay.StatusPanel->activeSelf()) << "no model";
    overlay.Init(model);
    model->targetPosition = {0, 0, 10};
    // Turns the heading away from a target straight ahead and runs a frame, as the overlay takes
    // up the state when it updates. An empty result stands for a hidden panel, whatever text it
    // may still hold.
    const auto shown = [&](TrackerStatus state, float degreesOff) {
        model->State = state;
        model->CurrentDirection = angleAxis(degreesOff, kUp) * kForward;
        runFrames();
        return overlay.StatusPanel->activeSelf() ? overlay.StatusText->text() : "";
    };
    EXPECT_EQ(shown(TrackerStatus::OFF_TRACK, 160.1f), "U-Turn");
    EXPECT_EQ(shown(TrackerStatus::OFF_TRACK, 159.9f), "");
    EXPECT_EQ(shown(TrackerStatus::REDIRECTING, 0), "ReDirecting");
    // 180 degrees would call for a U-turn if the angle alone decided; these states keep the panel
    // hidden even so.
    for (const TrackerStatus state : {TrackerStatus::NONE, TrackerStatus::ON_TRACK, TrackerStatus::REACHED})
        EXPECT_EQ(shown(state, 180), "");
}

} // namespace
} // namespace kb
