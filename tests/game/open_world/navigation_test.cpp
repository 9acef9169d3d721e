/*
 * Runs the navigation as a whole, from the start request to the drawn line, on a small one-way
 * loop of road. The fixture loads the graph into the path finder, starts the shared manager and
 * moves the car by setting its pose before it runs frames. A search answers some frames after the
 * request, so the tests wait on a counter that the start callback raises once for the world's line
 * and once for the minimap's. The results are then read from the arrow models in Resources and
 * from the line renderers of the cloned views.
 */
#include "game/open_world/navigation/navigation_manager.hpp"

#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/data/constants.hpp"
#include "game/open_world/navigation/path_views.hpp"
#include "kits/minimap/mini_map.hpp"
#include "scenes/open_world/open_world.hpp"
#include "support/engine_test.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using ViewType = DynamicNavigationManager::DynamicPathViewType;

/// A road that runs one way east along z = 0 from x = 0 to 400, turns north at the end, comes back west
/// along z = 40 and turns south into the start: nodes every 25 m, points every 8 m or so between them.
RoadGraph loopGraph() {
    const std::vector<Vec3> corners{{0, 0, 0}, {400, 0, 0}, {400, 0, 40}, {0, 0, 40}};
    RoadGraph graph;
    // Each side leaves its end corner to the side after it, so no corner is doubled. A side of 400
    // m gives 400 / 25 = 16 pieces; one of 40 m gives 1.6, rounded to 2, so its nodes stand 20 m
    // apart. That makes 36 nodes, and up to node 16 node n lies at x = 25n, which the tests below
    // count on.
    for (size_t side = 0; side < corners.size(); ++side) {
        const Vec3 from = corners[side], to = corners[(side + 1) % corners.size()];
        const int pieces = static_cast<int>(std::round(glm::distance(from, to) / RoadGraph::kNodeSpacing));
        for (int i = 0; i < pieces; ++i)
            graph.nodes.push_back({.id = static_cast<int>(graph.nodes.size()),
                                   .position = glm::mix(from, to, static_cast<float>(i) / pieces)});
    }
    // A second pass, since a connection needs the position of the following node. Ids equal
    // indices, so the id plus one, modulo the count, closes the ring from node 35 to node 0. With
    // a single connection per node there is no way back against the traffic.
    for (RoadGraph::Node& node : graph.nodes) {
        const RoadGraph::Node& next = graph.nodes[(node.id + 1) % graph.nodes.size()];
        RoadGraph::Connection connection{.node = next.id, .length = glm::distance(node.position, next.position)};
        // The points stand at one and two thirds, without the nodes themselves: between x = 25 and
        // x = 50 they are at about 33.3 and 41.7.
        for (int k = 1; k < 3; ++k) connection.points.push_back(glm::mix(node.position, next.position, k / 3.0f));
        node.connections.push_back(connection);
    }
    return graph;
}

// The members are built in the order of their declaration and before the constructor's body: the
// scene comes first because the others are added to it, and the finder exists by the time the body
// loads the graph into it.
class NavigationTest : public EngineTest {
protected:
    NavigationTest() {
        scenes::registerOpenWorld();
        finder.load(loopGraph());
    }

    // May be called more than once in a test: an Init after the first leaves the navigators as
    // they are, so the type counts on the first call alone.
    DynamicNavigationManager& navigation(ViewType type = ViewType::ARROW) {
        DynamicNavigationManager& manager = DynamicNavigationManager::Instance();
        manager.Init(true, false, type);
        return manager;
    }
    DynamicArrowModel& arrows() { return *Resources::load<DynamicArrowModel>("ArrowModel"); }
    // The clone exists once the manager has been initialised, so navigation() or startTo() has to
    // come first.
    LineRenderer& line() { return *findObject("Arrows(Clone)")->get<LineRenderer>(); }

    void place(Vec3 position, Vec3 heading = kRight) { car.setPose({position, lookRotation(heading)}); }
    /// Moves the car's ground reference a little each frame, facing the way it goes.
    void driveTo(Vec3 to, float metresPerFrame = 0.5f) {
        // Stops within one step of the goal, not on it, so checks made after a drive must allow
        // for up to half a metre. The heading is taken anew from what is left of the way.
        while (glm::distance(car.position(), to) > metresPerFrame) {
            place(car.position() + normalized(to - car.position()) * metresPerFrame, to - car.position());
            runFrames();
        }
    }
    void startTo(Vec3 end) {
        destination.setPosition(end);
        navigation().StartNavigation(car, destination, [this] { ++routesShown; });
    }

    Scene& map = SceneManager::create("City_1");
    RoadPathFinder& finder = map.add("Map").add<RoadPathFinder>();
    Object& car = map.add("Car");
    Object& destination = map.add("Destination");
    int routesShown = 0;
};

TEST_F(NavigationTest, ARouteStartsAheadOfTheCarAndEndsAtTheDestination) {
    place({3, 0.15f, 0});
    // The destination lies 3 m beside the road and 5 m past the node at x = 300, so the route
    // needs both a foot on the road and a last leg off it.
    startTo({305, 0, 3});
    EXPECT_THAT(line().points, IsEmpty()) << "hidden until the route comes";
    ASSERT_TRUE(runUntil([&] { return routesShown == 2; }, 2)) << "once for the world, once for the minimap";
    const std::vector<Vec3>& route = arrows().navigationPath;
    EXPECT_EQ(route.front(), Vec3(25, 0, 0)) << "the node at 0 is too near the car";
    EXPECT_EQ(route.back(), Vec3(305, 0, 3));
    EXPECT_EQ(route[route.size() - 2], Vec3(305, 0, 0)) << "the foot of the destination on the road";
    // With x = 305 at the end, rising x also means that no road point past the destination, such
    // as the one at 308.3, was left in the route.
    EXPECT_TRUE(std::ranges::is_sorted(route, {}, [](Vec3 point) { return point.x; }));

    // The car, 10 m ahead of it, and three route points after the first, a metre up.
    ASSERT_THAT(line().points, SizeIs(5));
    // 3 + 10 = 13, at the car's own height of 0.15: the lift of a metre is for route points, not
    // for the two points taken from the car.
    EXPECT_LT(glm::distance(line().points[1], Vec3(13, 0.15f, 0)), 1e-4f);
    EXPECT_EQ(line().points[2], route[1] + kUp);
    EXPECT_EQ(line().points[4], route[3] + kUp);
    EXPECT_EQ(arrows().State, TrackerStatus::ON_TRACK);
}

TEST_F(NavigationTest, TheLineLosesThePointsThatTheCarPasses) {
    place({3, 0.15f, 0});
    startTo({300, 0, 0});
    ASSERT_TRUE(runUntil([&] { return routesShown == 2; }, 2));
    driveTo({120, 0.15f, 0});
    const std::vector<Vec3>& left = findObject("Arrows(Clone)")->get<DynamicArrowView>()->renderPath;
    // Out of reach ahead of the car, but for the metre that the car moves before its start is taken.
    EXPECT_GE(left.front().x, 125);
    // The route has two points in this range, the node at 125 and the point at 133.3.
    EXPECT_LT(left.front().x, 135);
    EXPECT_EQ(line().points[2], left[1] + kUp);
    EXPECT_EQ(line().points[0], car.position()) << "the line's start follows the car";
    EXPECT_EQ(arrows().State, TrackerStatus::ON_TRACK);
    EXPECT_EQ(arrows().navigationPath.front(), Vec3(25, 0, 0)) << "the model keeps the whole route";
}

TEST_F(NavigationTest, LeavingTheRouteFindsAnotherFromWhereTheCarIs) {
    place({3, 0.15f, 0});
    startTo({300, 0, 0});
    ASSERT_TRUE(runUntil([&] { return routesShown == 2; }, 2));
    driveTo({100, 0.15f, 0});
    // Taken before the car turns off, so the 3 s below are counted from the road and not from the
    // place 15 m away from it.
    const double leftTheRoad = Time::time();
    driveTo({100, 0.15f, -30});
    EXPECT_EQ(arrows().State, TrackerStatus::OFF_TRACK) << "15 m from the route";
    // Then west, away from the destination, until the 3 s of grace from leaving the road are up.
    int frames = 0;
    // The limit on frames ends the loop when the state never comes; the time check after it then
    // fails instead of the test hanging.
    for (; arrows().State != TrackerStatus::REDIRECTING && frames < 200; ++frames) {
        place(car.position() - 0.2f * kRight, -kRight);
        runFrames();
    }
    EXPECT_NEAR(Time::time() - leftTheRoad, 3, 0.1);
    EXPECT_THAT(line().points, IsEmpty()) << "no arrows while the new route is on its way";
    ASSERT_TRUE(runUntil([&] { return !line().points.empty(); }, 2));
    EXPECT_EQ(arrows().State, TrackerStatus::ON_TRACK);
    // The car faces west, and z = 0 runs east, so the road at z = 40 is the one that goes its way.
    // From there the route follows the loop round: west to x = 0, south to z = 0 and east again to
    // 300.
    EXPECT_EQ(arrows().navigationPath.front().z, 40) << "the new route starts on the road that runs west";
    EXPECT_LT(arrows().navigationPath.front().x, car.position().x);
    EXPECT_EQ(arrows().navigationPath.back(), Vec3(300, 0, 0));
    EXPECT_EQ(routesShown, 2) << "the callback is for the first route alone";
}

// The search answers after the navigation has been stopped: its route must not come back.
TEST_F(NavigationTest, ARouteThatArrivesAfterTheStopStaysHidden) {
    place({3, 0.15f, 0});
    startTo({300, 0, 0});
    // Comes before any frame has run since the request, so the search is still open when the stop
    // is made.
    DynamicNavigationManager::Instance().StopNavigation();
    runSeconds(1);
    EXPECT_THAT(line().points, IsEmpty());
    EXPECT_EQ(arrows().State, TrackerStatus::REACHED);
    EXPECT_EQ(routesShown, 0);
    // 20 m from the road is past the distance at which a tracked car would be off track, so an
    // unchanged state shows that tracking has ended.
    driveTo({3, 0.15f, 20});
    EXPECT_EQ(arrows().State, TrackerStatus::REACHED) << "nothing tracks the car";

    navigation().StartNavigation(car, destination, [this] { ++routesShown; });
    ASSERT_TRUE(runUntil([&] { return routesShown == 2; }, 2)) << "a new navigation is not held back";
    EXPECT_THAT(line().points, SizeIs(5));
}

TEST_F(NavigationTest, WithNoWayTheArrowsStayOffAndTheNextRequestIsHeard) {
    RoadGraph cut = loopGraph();
    cut.nodes[10].connections.clear(); // at x = 250 the road ends
    finder.load(cut);
    place({3, 0.15f, 0});
    // The destination at 300 lies beyond the cut, and as the road is one-way there is no other way
    // round to it.
    startTo({300, 0, 0});
    runSeconds(1);
    EXPECT_THAT(line().points, IsEmpty());
    EXPECT_EQ(routesShown, 0);
    // A failed search has to clear this flag as well, or the request that follows would be turned
    // away as one too many.
    EXPECT_FALSE(DynamicNavigationManager::Instance().arrowController->isFindingPath);

    // Before the cut at 250, so the same finder and the same graph can now answer.
    destination.setPosition({200, 0, 0});
    navigation().StartNavigation(car, destination, [this] { ++routesShown; });
    ASSERT_TRUE(runUntil([&] { return routesShown == 2; }, 2));
    EXPECT_EQ(arrows().navigationPath.back(), Vec3(200, 0, 0));
}

TEST_F(NavigationTest, ManagerBuildsItsNavigatorsOnceAndDoesNothingBefore) {
    DynamicNavigationManager& manager = DynamicNavigationManager::Instance();
    // Before Init there is no navigator to start: the request passes without effect, and the empty
    // callback is not needed.
    manager.StartNavigation(car, destination, {});
    EXPECT_EQ(manager.GetPathDistance(), 0);
    manager.Init(true, true, ViewType::NONE);
    // Asks for another view type than the first call did. That no checkpoints controller appears
    // shows that the first call's choice stands.
    manager.Init(true, false, ViewType::CHECKPOINTS);
    EXPECT_TRUE(manager.arrowController && manager.arrowController_Minimap);
    EXPECT_FALSE(manager.checkpointsController);
    EXPECT_THAT(findAllOfType<TrackerView>(), SizeIs(2));
    EXPECT_EQ(&DynamicNavigationManager::Instance().object().scene(), &map);
    EXPECT_EQ(finder.nodesPerFrame(), 50);
    auto& minimapLine = *findObject("Arrows_minimap(Clone)")->get<LineRenderer>();
    EXPECT_EQ(minimapLine.sortingOrder, 20);
    EXPECT_EQ(minimapLine.object().layer(), ZivGameConstants::MINIMAP_LAYER);
}

TEST_F(NavigationTest, TheMinimapLineDrawsTheWholeRouteTwoMetresUp) {
    place({3, 0.15f, 0});
    startTo({300, 0, 0});
    ASSERT_TRUE(runUntil([&] { return routesShown == 2; }, 2));
    const auto& model = *Resources::load<DynamicArrowModel_Minimap>("ArrowModel_minimap");
    const auto& minimapLine = *findObject("Arrows_minimap(Clone)")->get<LineRenderer>();
    // Two points at the car and, as on the world's line, the route from its second point on: 2 +
    // (n - 1) = n + 1 for a route of n points.
    ASSERT_THAT(minimapLine.points, SizeIs(model.navigationPath.size() + 1));
    EXPECT_EQ(minimapLine.points[0], minimapLine.points[1]) << "no point ahead of the car";
    EXPECT_EQ(minimapLine.points.back(), model.navigationPath.back() + 2.0f * kUp);
}

// The map's picture is kept while its camera stays put, and a line that moved on with the car in between would have
// it drawn again in every frame.
TEST_F(NavigationTest, TheMinimapLineStartsWhereTheMapShowsTheCarAndMovesOnWhenTheMapFollows) {
    // 100 m across in 200 texels: the map follows the car once it is a quarter of a metre away.
    Object& held = map.add("Minimap");
    auto& minimap = held.add<bl_MiniMap>();
    minimap.cameraRig = held.addChild("Rig");
    auto& camera = minimap.cameraRig->addChild("Camera").add<Camera>();
    camera.orthographic = true;
    // Half the height of the view, so 50 gives 100 m. Over 200 texels that is 0.5 m each, and half
    // a texel is the quarter of a metre that the map waits for.
    camera.orthographicSize = 50;
    camera.targetTexture = std::make_shared<RenderTexture>(200, 200);
    minimap.miniMapCamera = camera;
    minimap.setTarget(&car);
    place({3, 0.15f, 0});
    startTo({300, 0, 0});
    ASSERT_TRUE(runUntil([&] { return routesShown == 2; }, 2));
    const auto& minimapLine = *findObject("Arrows_minimap(Clone)")->get<LineRenderer>();
    ASSERT_THAT(minimapLine.points, SizeIs(testing::Gt(2u)));
    int followed = 0;
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(frame);
        // Both are copied before the car moves, as the line and the rig are references that change
        // during the frame.
        const Vec3 rigBefore = minimap.cameraRig->position(), startBefore = minimapLine.points[0];
        place(car.position() + Vec3(0.1f, 0, 0));
        runFrames();
        if (minimap.cameraRig->position() == rigBefore) {
            EXPECT_EQ(minimapLine.points[0], startBefore);
            continue;
        }
        ++followed;
        EXPECT_NEAR(glm::distance(minimapLine.points[0], car.position()), 0, 1e-4f);
        EXPECT_EQ(minimapLine.points[1], minimapLine.points[0]);
    }
    // From a settled map the car gets 0.1, 0.2 and then 0.3 m away. The third is past 0.25 and
    // brings the map along, so 12 steps give 12 / 3 = 4 moves.
    EXPECT_EQ(followed, 4) << "the map follows every third step of 0.1 m";
    EXPECT_NEAR(glm::distance(line().points[0], car.position()), 0, 1e-4f) << "the world's line follows the car";
}

} // namespace
} // namespace kb
