#include "kits/navigation/path_finder.hpp"

#include "engine/core/object.hpp"
#include "kits/roads/road_map.hpp"
#include "support/engine_test.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

const RoadMap& city() { return RoadMap::named(); }

/// A square block, 100 m a side, that is one way round (a, b, c, d) but for a two-way side a-d,
/// with a spur from c out to e and back.
///
///     d ---- c -- e
///     |      ^
///     a ---> b
RoadGraph block() {
    RoadGraph graph;
    for (const Vec3& position : {Vec3{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}, {160, 0, 100}})
        graph.nodes.push_back({.id = static_cast<int>(graph.nodes.size()), .position = position});
    const auto connect = [&](int from, int to, std::vector<Vec3> points = {}) {
        float length = 0;
        Vec3 last = graph.nodes[from].position;
        for (const Vec3& point : points) length += glm::distance(std::exchange(last, point), point);
        length += glm::distance(last, graph.nodes[to].position);
        graph.nodes[from].connections.push_back({.node = to, .points = std::move(points), .length = length});
    };
    connect(0, 1, {{50, 0, 0}});
    connect(1, 2, {{100, 0, 50}});
    connect(2, 3);
    connect(3, 0);
    connect(0, 3);
    connect(2, 4);
    connect(4, 2);
    return graph;
}

std::vector<int> walkBetween(const RoadGraph& graph, int from, int to) {
    GraphSearch search(graph, from, to);
    int budget = 1000;
    EXPECT_TRUE(search.advance(budget));
    return search.walk();
}

TEST(GraphSearch, FindsTheShortestLawfulWayOrNone) {
    const RoadGraph graph = block();
    EXPECT_THAT(walkBetween(graph, 0, 2), testing::ElementsAre(0, 1, 2));
    EXPECT_THAT(walkBetween(graph, 1, 0), testing::ElementsAre(1, 2, 3, 0)) << "b to a is one way";
    EXPECT_THAT(walkBetween(graph, 4, 4), testing::ElementsAre(4));
    EXPECT_THAT(graph.pointsThrough({3, 0, 1, 2}),
                testing::ElementsAre(Vec3{0, 0, 100}, Vec3{0, 0, 0}, Vec3{50, 0, 0}, Vec3{100, 0, 0}, Vec3{100, 0, 50},
                                     Vec3{100, 0, 100}));

    RoadGraph cut = graph;
    cut.nodes[1].connections.clear();
    EXPECT_THAT(walkBetween(cut, 0, 4), testing::IsEmpty());
    EXPECT_FALSE(cut.isStronglyConnected());
    EXPECT_TRUE(graph.isStronglyConnected());
}

TEST(GraphSearch, SpendsNoMoreThanItsBudget) {
    const RoadGraph graph = block();
    GraphSearch search(graph, 3, 4);
    for (int frame = 0;; ++frame) {
        ASSERT_LT(frame, 10);
        int budget = 1;
        const bool done = search.advance(budget);
        EXPECT_GE(budget, 0);
        if (done) break;
    }
    EXPECT_THAT(search.walk(), testing::ElementsAre(3, 0, 1, 2, 4));
    EXPECT_EQ(search.examined(), 5);
}

class RoadPathFinderTest : public EngineTest {
protected:
    RoadPathFinder& finder = Object::create("Map").add<RoadPathFinder>();
    std::vector<FoundPath> answers;

    void ask(Vec3 origin, Vec3 target, bool clamp = true) {
        finder.findPath({.origin = origin,
                         .target = target,
                         .onFound = [this](const FoundPath& path) { answers.push_back(path); },
                         .clampToEndNode = clamp});
    }
};

TEST_F(RoadPathFinderTest, AnswersInLaterFramesOneRequestAtATime) {
    finder.load(block());
    finder.setNodesPerFrame(2);
    ask({1, 0, -3}, {101, 0, 99});        // from near a to near c: a, b, c
    ask({0, 0, 90}, {150, 0, 95}, false); // from d to near e, ending at the target itself
    ASSERT_TRUE(answers.empty()) << "nothing is answered in the frame that asked";
    runFrames(2);
    ASSERT_THAT(answers, testing::SizeIs(1)) << "three nodes at two a frame";
    EXPECT_EQ(answers[0], (std::vector<Vec3>{{0, 0, 0}, {50, 0, 0}, {100, 0, 0}, {100, 0, 50}, {100, 0, 100}}));
    runFrames(3);
    ASSERT_THAT(answers, testing::SizeIs(2));
    ASSERT_TRUE(answers[1]);
    EXPECT_EQ(answers[1]->front(), Vec3(0, 0, 100));
    EXPECT_EQ(answers[1]->back(), Vec3(150, 0, 95));

    RoadGraph cut = block();
    cut.nodes[2].connections.clear();
    finder.load(cut);
    ask({0, 0, 0}, {160, 0, 100});
    runFrames(5);
    ASSERT_THAT(answers, testing::SizeIs(3));
    EXPECT_FALSE(answers[2]) << "no way is answered with nothing";
}

TEST_F(RoadPathFinderTest, DropsTheAnswerOfAnAskerThatIsGone) {
    finder.load(block());
    Object& asker = Object::create("Asker");
    finder.findPath({.origin = {},
                     .target = {100, 0, 0},
                     .onFound = [this](const FoundPath& path) { answers.push_back(path); },
                     .owner = Ref<const Referable>(&asker)});
    asker.destroyNow();
    runFrames(3);
    EXPECT_TRUE(answers.empty());
}

// The regions of the map's three configurations: each town alone, and both with the country roads.
const std::vector<std::vector<int>> kRegionSets = {{0}, {1}, {0, 1, 2}};

TEST(RoadGraph, EveryNodeOfTheCityReachesEveryOther) {
    for (const std::vector<int>& regions : kRegionSets) {
        const RoadGraph graph = RoadGraph::fromLanes(city(), regions);
        SCOPED_TRACE(testing::PrintToString(regions));
        ASSERT_GT(graph.nodes.size(), 100u);
        EXPECT_TRUE(graph.isStronglyConnected());
        for (const RoadGraph::Node& node : graph.nodes) {
            for (const RoadGraph::Connection& connection : node.connections) {
                Vec3 last = node.position;
                for (const Vec3& point : connection.points)
                    EXPECT_LT(glm::distance(std::exchange(last, point), point), 1.5f * RoadGraph::kPointSpacing);
            }
        }
    }
    const RoadGraph town = RoadGraph::fromLanes(city(), {0});
    const Vec3 farm = city().kerbside(city().findPlace("farm")->lane, city().findPlace("farm")->along).position;
    EXPECT_GT(glm::distance(town.nodes[town.nearestNode(farm)].position, farm), 50)
        << "the country roads are closed to a town alone";
}

const RoadGraph& wholeMap() {
    static const RoadGraph graph = RoadGraph::fromLanes(city(), {0, 1, 2});
    return graph;
}

/// The node of the place's own lane nearest to it: the opposite lane's may be nearer still.
int nodeAt(const char* place) {
    const Place& found = *city().findPlace(place);
    const Polyline& lane = city().lanes[found.lane].path;
    int nearest = -1;
    for (const RoadGraph::Node& node : wholeMap().nodes) {
        if (lane.project(node.position).distance > 0.05f) continue;
        if (nearest < 0 || std::abs(lane.project(node.position).along - found.along) <
                               std::abs(lane.project(wholeMap().nodes[nearest].position).along - found.along))
            nearest = node.id;
    }
    return nearest;
}

Vec3 placeNode(const char* place) { return wholeMap().nodes[nodeAt(place)].position; }

std::vector<Vec3> cityRoute(Vec3 from, Vec3 to) {
    return wholeMap().pointsThrough(walkBetween(wholeMap(), wholeMap().nearestNode(from), wholeMap().nearestNode(to)));
}

/// Every step of the way is short, and none runs against the lane that it is on.
void expectDrivenInTravelOrder(const std::vector<Vec3>& route) {
    ASSERT_GE(route.size(), 2u);
    for (size_t i = 1; i < route.size(); ++i) {
        const Vec3 step = route[i] - route[i - 1];
        EXPECT_LT(glm::length(step), 1.5f * RoadGraph::kPointSpacing) << i;
        const LanePosition on = city().nearestLane(route[i - 1] + step / 2.0f);
        if (on.at.distance > 1) continue; // in a junction
        EXPECT_GT(glm::dot(normalized(step), city().lanes[on.lane].path.directionAt(on.at.along)), 0.5f)
            << "against the traffic at " << route[i].x << ", " << route[i].z;
    }
}

float lengthOf(const std::vector<Vec3>& route) {
    float length = 0;
    for (size_t i = 1; i < route.size(); ++i) length += glm::distance(route[i - 1], route[i]);
    return length;
}

// The lanes' own search gives the shortest lawful way; the graph's may differ only by where its nodes lie.
TEST(RoadGraph, CityRoutesAreTheLawfulOnesThroughTurnsAndOneWayStreets) {
    const struct {
        const char *from, *to;
    } kRoutes[] = {
        {"school_gate", "market"},     // turns at several junctions
        {"queen_east", "college"},     // Queen Street runs one way
        {"baker_street", "bakery"},    // up the one-way Baker Street, then round to come back
        {"practice_ground", "museum"}, // across the whole map, out of a lot
    };
    for (const auto& route : kRoutes) {
        SCOPED_TRACE(fmt::format("{} to {}", route.from, route.to));
        const auto start = [](const char* name) {
            const Lot* lot = city().findLot(name);
            return lot ? city().lanes[city().laneBetween(name, "works_4")].path.pointAt(0) : placeNode(name);
        };
        const std::vector<Vec3> path = cityRoute(start(route.from), placeNode(route.to));
        expectDrivenInTravelOrder(path);
        const float lawful = city().route({route.from, route.to})->path.length();
        EXPECT_NEAR(lengthOf(path), lawful, 0.05f * lawful + 2 * RoadGraph::kNodeSpacing);
    }
}

TEST(RoadGraph, ARouteGoesRoundARoundaboutAnticlockwise) {
    const Junction& circle = *city().findJunction("green_circle");
    const std::vector<Vec3> path = cityRoute(placeNode("post_office"), placeNode("green_lane"));
    expectDrivenInTravelOrder(path);
    float turned = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        if (glm::distance(path[i], circle.position) > circle.radius) continue;
        turned += deltaAngle(headingOf(path[i - 1] - circle.position), headingOf(path[i] - circle.position));
    }
    // From the west arm, the north one is a left turn: three quarters round.
    EXPECT_LT(turned, -150);
}

} // namespace
} // namespace kb
