/*
 * Checks the named city map, the geometry of its paths and the reading of road documents. Most
 * tests walk the lanes, connectors, pavements or lots of one shared map and follow its indices: a
 * connector leads to its lanes and junction, a lane to its road. Turns are judged by joining path
 * pieces into one line and measuring its bends, or by towing a back axle along it. The last test
 * reads small documents of its own, so it does not depend on the city.
 */
#include "kits/roads/road_map.hpp"

#include "engine/core/json.hpp"
#include "engine/core/strings.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

const RoadMap& city() { return RoadMap::named(); }

// Compares the heading of each segment with that of the one before it and keeps the largest
// change, whichever way it turns. A bend needs three points, so a shorter line gives 0.
float sharpestKink(const Polyline& line) {
    float sharpest = 0;
    const std::vector<Vec3>& points = line.points();
    for (size_t i = 2; i < points.size(); ++i) {
        sharpest = std::max(sharpest, std::abs(deltaAngle(headingOf(points[i - 1] - points[i - 2]),
                                                          headingOf(points[i] - points[i - 1]))));
    }
    return sharpest;
}

TEST(Polyline, ProjectsOnToTheStretchAskedFor) {
    // The legs cover 0 to 10, 10 to 14 and 14 to 24 along the line, with the third running back
    // beside the first.
    const Polyline hairpin({{0, 0, 0}, {0, 0, 10}, {4, 0, 10}, {4, 0, 0}});
    // The point lies 1 from the first leg and 3 from the third, so the first wins. Its height of 5
    // must not count towards the lateral distance.
    const Polyline::Projection nearest = hairpin.project({1, 5, 3});
    EXPECT_FLOAT_EQ(nearest.along, 3);
    EXPECT_FLOAT_EQ(nearest.lateral, 1);
    // Limited to 15 to 24, the search may only find the third leg: 14 to its start plus 7 back
    // from z = 10 to z = 3 makes 21.
    EXPECT_FLOAT_EQ(hairpin.project({1, 0, 3}, 15, 24).along, 21);
    // A distance past the end is held at the last point.
    EXPECT_EQ(hairpin.pointAt(99), Vec3(4, 0, 0));
}

TEST(RoadMap, LanesKeepRightAndConnectorsJoinThemSmoothly) {
    for (const Lane& lane : city().lanes) {
        const Road& road = city().roads[lane.road];
        if (road.kind == RoadKind::OneWay) continue;
        // The lateral offset is signed by the direction of the road's centre line. Lanes that
        // start where the road starts must lie on its positive side, and those coming back must
        // not.
        const float side = road.centre.project(lane.path.pointAt(lane.path.length() / 2)).lateral;
        EXPECT_EQ(side > 0, lane.from == road.from) << road.street;
    }
    for (const Connector& connector : city().connectors) {
        const Polyline& in = city().lanes[connector.from].path;
        const Polyline& out = city().lanes[connector.to].path;
        SCOPED_TRACE(city().junctions[connector.junction].name);
        EXPECT_LT(glm::distance(connector.path.points().front(), in.points().back()), 0.05f);
        EXPECT_LT(glm::distance(connector.path.points().back(), out.points().front()), 0.05f);
        // The last 3 units of one lane and the first 3 of the next are included so that a kink at
        // either joint counts, not just one inside the connector.
        Polyline whole = in.slice(in.length() - 3, in.length());
        whole.append(connector.path);
        whole.append(out.slice(0, 3));
        EXPECT_LT(sharpestKink(whole), 15);
    }
}

// The front axle follows the connector and the back axle trails it.
TEST(RoadMap, ALongBusTakesEveryTurnWithoutTouchingAKerb) {
    constexpr float kWheelbase = 6, kHalfWidth = 1.25f, kStep = 0.25f;
    for (const Connector& connector : city().connectors) {
        const Junction& junction = city().junctions[connector.junction];
        Polyline path = connector.path;
        // The back axle is still 6 behind when the front leaves the connector, so the path runs on
        // for 10 to bring it through the turn as well.
        path.append(city().lanes[connector.to].path.slice(0, 10));
        Vec3 back = path.poseAt(0).moved(0, -kWheelbase).position;
        float clearance = kInfinity;
        for (float along = 0; along < path.length(); along += kStep) {
            const Vec3 front = path.pointAt(along);
            // The back axle is pulled straight towards the front one until it is a wheelbase away
            // again. It therefore cuts the corner, and each step depends on the previous one.
            back = front + glm::normalize(back - front) * kWheelbase;
            for (const JunctionArm& arm : junction.arms)
                clearance = std::min(clearance, arm.kerb.project(back).distance);
            // Only a junction with a radius has an island, and there the distance to its edge
            // counts like that to a kerb.
            if (junction.radius > 0)
                clearance = std::min(clearance, glm::distance(back, junction.position) - junction.islandRadius());
        }
        // Clearance is measured from the middle of the axle, so half the width of the bus has to
        // fit into it.
        EXPECT_GT(clearance, kHalfWidth) << junction.name;
    }
}

TEST(RoadMap, PavementsAreClosedAndStayOffTheRoad) {
    for (const Polyline& walk : city().pavements) {
        EXPECT_LT(glm::distance(walk.points().front(), walk.points().back()), 0.05f);
        for (const Vec3& point : walk.points()) EXPECT_GT(city().nearestLane(point).at.distance, kLaneWidth / 2 + 1);
    }
}

TEST(RoadMap, EveryPlaceCanBeReachedFromEveryLotOfItsTown) {
    for (const Lot& lot : city().lots) {
        for (const Place& place : city().places) {
            // The lot gets its region through its junction and the place through the road of its
            // lane. Pairs from different regions are not required to connect.
            if (city().junctions[lot.junction].region != city().roads[city().lanes[place.lane].road].region) continue;
            // The lot is named again at the end, so the way back from the place is tested too.
            EXPECT_TRUE(city().route({lot.name, place.name, lot.name})) << lot.name << " to " << place.name;
        }
    }
}

TEST(RoadMap, ARoutePassesItsWaypointsInOrderAndObeysOneWayStreets) {
    const std::optional<Route> route = city().route({"depot", "mill_2", "market", "high_3", "mill_3"});
    ASSERT_TRUE(route);
    ASSERT_EQ(route->waypoints.size(), 5u);
    // Waypoints are distances along the route's path, one for each name asked for, so visiting the
    // places in order means that they never decrease.
    EXPECT_TRUE(std::ranges::is_sorted(route->waypoints));
    EXPECT_NEAR(route->waypoints.back(), route->path.length(), 0.05f);
    const Place& market = *city().findPlace("market");
    EXPECT_LT(
        glm::distance(route->path.pointAt(route->waypoints[2]), city().lanes[market.lane].path.pointAt(market.along)),
        0.05f);
    EXPECT_GT(route->waypoints[4] - route->waypoints[3], 300) << "Baker Street runs the other way";
    EXPECT_LT(sharpestKink(route->path), 15);

    EXPECT_FALSE(city().route({"depot", "nowhere"}));
    EXPECT_TRUE(city().route({"depot", "museum"}));
}

TEST(RoadMap, SideRoadsYieldToTheStreetThatRunsThrough) {
    const auto rule = [](const char* from, const char* to) {
        return city().lanes[city().laneBetween(from, to)].rightOfWay;
    };
    // Both lanes of a pair end at the same junction. At elm_3 the lane from elm_2 has priority
    // over the one from high_3, while at elm_4 it is the lane from elm_3 that must stop.
    EXPECT_EQ(rule("elm_2", "elm_3"), RightOfWay::Priority);
    EXPECT_EQ(rule("high_3", "elm_3"), RightOfWay::GiveWay);
    EXPECT_EQ(rule("elm_3", "elm_4"), RightOfWay::Stop);
    EXPECT_EQ(rule("high_4", "elm_4"), RightOfWay::Priority);
    EXPECT_EQ(rule("high_2", "high_3"), RightOfWay::Lights);
}

TEST(RoadMap, AWrongDocumentNamesItsField) {
    const std::string good = R"({"regions": [{"name": "Town",
        "junctions": [{"name": "a", "at": [0, 0]}, {"name": "b", "at": [200, 0]}],
        "roads": [{"street": "Main", "through": ["a", "b"]},
                  {"street": "Loop", "through": ["a", [0, 100], [200, 100], "b", [200, -100], [0, -100], "a"]}],
        "places": [{"name": "shop", "road": ["a", "b"], "at": 0.5}]}]})";
    // The unchanged document has to be readable, or the failures below could come from something
    // other than the mistake put in.
    EXPECT_NO_THROW(RoadMap::read(Json::parse(good, "town.json")));
    // Each entry swaps one piece of text and gives the path of the field to be blamed. The unknown
    // junction "c" is the second item of the first road, hence roads[0].through[1]. The last entry
    // removes a road together with its comma, so the text stays valid JSON and the map itself is
    // what gets refused.
    const struct {
        const char *from, *to, *field;
    } kMistakes[] = {
        {R"("through": ["a", "b"])", R"("through": ["a", "c"])", "roads[0].through[1]"},
        {R"("name": "shop")", R"("name": "a")", "places[0].name"},
        {R"("at": 0.5)", R"("at": 5)", "places[0].at"},
        {R"({"street": "Main", "through": ["a", "b"]},)", "", "junctions[0]"},
    };
    for (const auto& mistake : kMistakes) {
        EXPECT_THAT([&] { RoadMap::read(Json::parse(replaceAll(good, mistake.from, mistake.to), "town.json")); },
                    testing::ThrowsMessage<DocumentError>(testing::HasSubstr(mistake.field)));
    }
}

} // namespace
} // namespace kb
