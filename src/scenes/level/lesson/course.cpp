/*
 * Turns a drive's "start", "route" and "stops" into one path over the road map, then translates
 * the names in a lesson into metres along it. The constructor collects the names, looks up the
 * lots at both ends and has the map find the way. After that locate() splits a text into name,
 * pass and offset, takes the passes from passesOf(), and the leg and pose lookups work from the
 * metres it returns. Input that doesn't fit ends in fail() on the field concerned.
 */
#include "scenes/level/lesson/course.hpp"

#include "engine/core/strings.hpp"

#include <fmt/format.h>

#include <span>

namespace kb::scenes {
namespace {

// About four times what the longest lessons have: 8 names, and 1.4 km. A lesson that is far longer is a mistake, and
// laying its path would take seconds.
constexpr int kMostRouteNames = 32;
constexpr int kMostStops = 32;
constexpr float kLongestRoute = 6000;

/// The name in a location, without its pass and offset.
std::string nameIn(const std::string& location) { return location.substr(0, location.find_first_of("#+-")); }

/// The names to drive through: the start, then the route or else the stops, and the last stop in any case.
std::vector<std::string> waypointsOf(const Json& drive, const RoadMap& map) {
    std::vector<std::string> names;
    const auto add = [&](const Json& field, const std::string& name) {
        if (!map.findPlace(name) && !map.findJunction(name)) field.fail("the map has no place or junction " + name);
        // Only neighbours are merged, so a route that repeats the start as its first name gains no
        // empty leg, while a place named again later stays in as a second pass.
        if (names.empty() || names.back() != name) names.push_back(name);
    };
    add(drive["start"], drive["start"].asText());
    if (drive["route"].size() > kMostRouteNames)
        drive["route"].fail(fmt::format("a route names at most {} places", kMostRouteNames));
    for (const Json& name : drive["route"].items()) add(name, name.asText());

    const std::vector<Json> stops = drive["stops"].items(kMostStops);
    if (stops.empty()) drive["stops"].fail("expected at least one stop");
    // A route already settles the way, so only the last stop is added to it. Without one, all the
    // stops are waypoints in their order.
    for (const Json& stop : std::span(stops).last(drive.has("route") ? 1 : stops.size())) {
        const Json where = headOf(stop).second;
        // "start" and "end" are positions on the finished route and not names on the map, so add()
        // would reject them.
        if (const std::string name = nameIn(where.asText()); name != "start" && name != "end") add(where, name);
    }
    return names;
}

} // namespace

std::pair<std::string, Json> headOf(const Json& entry) {
    if (!entry.isObject() || entry.size() == 0) entry.fail("expected an object with at least one field");
    return entry.fields().front();
}

RoadPose poseInLot(const Lot& lot, const Json& numbers) {
    const float x = numbers[0].asFloat(), z = numbers[1].asFloat();
    // x counts from the middle of the gate: a lot 30 m wide takes -15 to 15.
    if (std::abs(x) > lot.width / 2 || z < 0 || z > lot.depth) numbers.fail("this is outside " + lot.name);
    // Moved before it is turned, so that x and z are measured in the gate's frame and not in the
    // vehicle's.
    return lot.gate.moved(x, z).turned(numbers[2].asFloat(0));
}

Course::Course(const Json& drive) : map(RoadMap::named()) {
    const std::vector<std::string> names = waypointsOf(drive, map);
    startLot = map.findLot(names.front());
    endLot = map.findLot(names.back());
    if (!startLot && !map.findPlace(names.front())) drive["start"].fail("expected a place or a lot");
    // Start and stops are all in one lot, so the route keeps no legs. legAt() and what builds on
    // it must not be called then.
    if (names.size() == 1 && startLot) return;
    const std::optional<Route> found = map.route(names);
    if (!found) drive["route"].fail("there is no lawful way through " + join(names, ", "));
    if (found->path.length() > kLongestRoute)
        drive["route"].fail(fmt::format("a route is at most {} km long", kLongestRoute / 1000));
    route = *found;
}

// The passes come in driving order, leg by leg, which is what makes "#2" the second one.
std::vector<float> Course::passesOf(std::string_view name) const {
    if (name == "start") return {0};
    if (name == "end") return {route.path.length()};
    const Place* place = map.findPlace(name);
    const Crossing* crossing = map.findCrossing(name);
    std::vector<float> passes;
    for (const Route::Leg& leg : route.legs) {
        const Lane& lane = map.lanes[leg.lane];
        const auto addIfPassed = [&](const RoadPose& pose) {
            constexpr float kTolerance = 0.5f;
            const Polyline::Projection at = route.path.project(pose.position, leg.start, leg.end);
            // A point beside the leg has all its distance sideways, so the difference is near 0.
            // One that is 3 m to the side but 4 m beyond the leg's end is 5 m away, and 5 - 3 = 2
            // rules it out.
            if (at.distance - std::abs(at.lateral) < kTolerance) passes.push_back(at.along);
        };
        if (place && place->lane == leg.lane) addIfPassed(place->kerbside);
        // A crossing counts in either direction of its road, a place only from its own lane.
        if (crossing && crossing->road == lane.road) addIfPassed(crossing->pose);
        if (junctionAfter(leg).name == name) addIfPassed(lane.stopLine());
    }
    return passes;
}

float Course::locate(const Json& location, float overrun) const {
    const std::string text = location.asText();
    const std::size_t offsetAt = std::min(text.find_first_of("+-"), text.size());
    const std::size_t passAt = text.find('#');
    const auto offset = offsetAt < text.size() ? parseNumber(text.substr(offsetAt)) : 0.0;
    // In "elm_2#2-15" the '#' is at 5 and the '-' at 7, so the pass is the one character from 6,
    // "2", and the offset is -15. Without a '#' it is the first pass.
    const auto pass = passAt < offsetAt ? parseInteger(text.substr(passAt + 1, offsetAt - passAt - 1)) : 1;
    if (!offset || !pass || *pass < 1) location.fail("expected a name, as in elm_2, market+20 or elm_2#2-15");

    const std::vector<float> passes = passesOf(nameIn(text));
    if (route.legs.empty() || *pass > std::ssize(passes))
        location.fail("the route doesn't pass " + text.substr(0, offsetAt));
    const float along = passes[*pass - 1] + static_cast<float>(*offset);
    if (along < 0 || along > route.path.length() + overrun) location.fail("this is beyond the route's ends");
    return along;
}

const Route::Leg& Course::legInto(const Json& junction) const {
    const Route::Leg& leg = legAt(locate(junction));
    if (leg.connector == kNoIndex || junctionAfter(leg).name != nameIn(junction.asText()))
        junction.fail("expected a junction that the route goes through");
    return leg;
}

// With legs that start at 0, 120 and 300, 119 gives the first and 120 the second. Anything before
// the first start gives the first leg too.
const Route::Leg& Course::legAt(float along) const {
    const auto next = std::ranges::upper_bound(route.legs, along, {}, &Route::Leg::start);
    return next == route.legs.begin() ? route.legs.front() : *std::prev(next);
}

const Lot& Course::lotOf(const Json& entry) const {
    const Lot* lot = entry.has("lot") ? map.findLot(entry["lot"].asText()) : endLot ? endLot : startLot;
    if (!lot) entry["lot"].fail("expected the name of a lot");
    return *lot;
}

RoadPose Course::poseAt(float along) const {
    // On a path of 500 m, 512 is its end moved 12 m ahead.
    return route.path.poseAt(along).moved(0, std::max(along - route.path.length(), 0.0f));
}

RoadPose Course::signPostAt(float along) const {
    constexpr float kFromKerb = 0.9f;
    const RoadPose lane = poseAt(along);
    return RoadPose{lane.toWorld({laneAt(along).toKerb + kFromKerb, kKerbHeight, 0}), lane.heading}.turned(180);
}

float Course::toKerbside(float along) const {
    const int lane = legAt(along).lane;
    // Measured at the lane's beginning and used for the whole of it.
    return glm::distance(map.kerbside(lane, 0).position, map.lanes[lane].path.pointAt(0));
}

} // namespace kb::scenes
