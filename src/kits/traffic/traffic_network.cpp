/*
 * Turns a road map into the tables that traffic steers by, all filled by the constructor: usable
 * lanes and their exits, pairs of connectors that conflict, zebras, and places where walkers turn
 * round. The lanes come first, because the conflicts are sought only among the exits that survive
 * there. Afterwards the queries change nothing; zebrasOn also adds the stripes that are enabled at
 * the time of the call.
 */
#include "kits/traffic/traffic_network.hpp"

#include "kits/traffic/road_user.hpp"

namespace kb {
namespace {

constexpr float kMeetingDistance = 3.4f; // m between two paths at which their cars could touch
constexpr float kLeadOnSharedPath = 9;   // m after two paths join, from where one car can follow the other
constexpr float kDeadEndRadius = 10;

bool isIn(int region, const Road& road) { return region == kNoIndex || road.region == region; }

// Walks the path in steps of a metre and returns how far along it a car is clear of the other
// path, judged by the last stretch where they are close. If they are close from 10 m to 14 m, that
// is 15; if they join at 10 m and stay together, it is capped at 19, as one car can then follow
// the other.
std::optional<float> lastMeeting(const Polyline& path, const Polyline& other) {
    std::optional<float> clear;
    float metAt = 0;
    bool wasClose = false;
    for (float along = 0; along < path.length() + 1; ++along) {
        const bool isClose = other.project(path.pointAt(along)).distance < kMeetingDistance;
        if (isClose && !wasClose) metAt = along;
        if (isClose) clear = std::min(along + 1, metAt + kLeadOnSharedPath);
        wasClose = isClose;
    }
    return clear;
}

/// How far along the path it meets the middle of the stripes, if it runs across them there.
std::optional<float> crossedAt(const Polyline& path, const Footprint& stripes) {
    const Polyline::Projection at = path.project(stripes.centre);
    // Either direction of travel will do, up to about 45 degrees off the stripes' axis.
    const bool runsAcross = std::abs(glm::dot(path.directionAt(at.along), stripes.forward)) > 0.7f;
    return runsAcross && stripes.contains(path.pointAt(at.along)) ? std::optional(at.along) : std::nullopt;
}

} // namespace

// The exits are indexed by the map's own lane numbers, so lanes that are left out keep an empty
// list.
TrafficNetwork::TrafficNetwork(const RoadMap& roadMap, int region) : map(roadMap), exits_(map.lanes.size()) {
    findLanes(region);
    for (const Junction& junction : map.junctions) findConflicts(junction);
    findWalks(region);
}

void TrafficNetwork::findLanes(int region) {
    for (int lane = 0; lane < std::ssize(map.lanes); ++lane) {
        const Road& road = map.roads[map.lanes[lane].road];
        if (road.kind == RoadKind::Access || !isIn(region, road)) continue;
        lanes_.push_back(lane);
        std::ranges::copy_if(map.lanes[lane].exits, std::back_inserter(exits_[lane]),
                             [&](int exit) { return !map.connectors[exit].changesLane; });
    }
    // Dropping a dead end can make another of the lane that led to it, so this repeats until a
    // pass removes nothing. If A leads only to B, and B only to C, which has no exits, the first
    // pass drops B and C and the second drops A.
    do {
        for (const int lane : lanes_)
            std::erase_if(exits_[lane], [&](int exit) { return exits_[map.connectors[exit].to].empty(); });
    } while (std::erase_if(lanes_, [&](int lane) { return exits_[lane].empty(); }) > 0);
}

void TrafficNetwork::findConflicts(const Junction& junction) {
    std::vector<int> used;
    for (const JunctionArm& arm : junction.arms)
        for (const int lane : arm.incoming) used.insert(used.end(), exits_[lane].begin(), exits_[lane].end());
    // Both orders of a pair are needed, since the distance is measured along the first connector
    // and may differ for the second.
    for (const int first : used) {
        for (const int second : used) {
            const Connector &a = map.connectors[first], &b = map.connectors[second];
            // Cars from the same lane follow one another. This also skips a connector paired with
            // itself.
            if (a.from == b.from) continue;
            if (const auto clear = lastMeeting(a.path, b.path)) conflicts_[{first, second}] = *clear;
        }
    }
}

void TrafficNetwork::findWalks(int region) {
    for (int index = 0; index < std::ssize(map.crossings); ++index) {
        const Crossing& crossing = map.crossings[index];
        if (crossing.isRailway || !isIn(region, map.roads[crossing.road])) continue;
        // Both ends go in together, which keeps them at 2n and 2n + 1 even when crossings are
        // skipped. The crossing is the map's index, not n.
        for (const Vec3& end : {crossing.leftEnd, crossing.rightEnd})
            zebraEnds_.emplace_back(pavementAt(end)).crossing = index;
    }
    zebrasOnLanes_.resize(map.lanes.size());
    for (const Crossing& crossing : map.crossings) {
        if (crossing.isRailway) continue;
        const Footprint stripes{crossing.pose.position, crossing.pose.forward(), map.roads[crossing.road].halfWidth(),
                                kZebraWidth / 2};
        // The stripes face along the road, so their half length here is the half width of a
        // LaneCrossing.
        for (const int lane : map.roads[crossing.road].lanes) {
            if (const std::optional<float> middle = crossedAt(map.lanes[lane].path, stripes))
                zebrasOnLanes_[lane].push_back({*middle, stripes.halfLength});
        }
    }
    for (const Lot& lot : map.lots) deadEnds_.push_back(lot.gate.position);
    for (const Road& road : map.roads) {
        // With kNoIndex every road is in the region, and only the gates above count.
        if (isIn(region, road) || road.region == map.junctions[road.from].region) continue;
        // Placed 20 m in from each end: with the radius of 10 m, walkers are turned back between
        // about 10 m and 30 m along the road.
        deadEnds_.push_back(road.centre.pointAt(2 * kDeadEndRadius));
        deadEnds_.push_back(road.centre.pointAt(road.centre.length() - 2 * kDeadEndRadius));
    }
}

std::vector<TrafficNetwork::LaneCrossing> TrafficNetwork::zebrasOn(int lane) const {
    std::vector<LaneCrossing> all = zebrasOnLanes_[lane];
    for (const KeepClear* painted : KeepClear::allEnabled()) {
        if (const std::optional<float> middle = crossedAt(map.lanes[lane].path, painted->ground))
            all.push_back({*middle, painted->ground.halfLength});
    }
    return all;
}

// The order matters: the distance is along the first connector, from its start.
std::optional<float> TrafficNetwork::clearOf(int connector, int other) const {
    const auto found = conflicts_.find({connector, other});
    return found == conflicts_.end() ? std::nullopt : std::optional(found->second);
}

float TrafficNetwork::radiusOf(int junction) const {
    float radius = 0;
    for (const JunctionArm& arm : map.junctions[junction].arms) {
        // An arm that only leads away has no stop line, so its mouth stands in.
        const RoadPose& edge = arm.incoming.empty() ? arm.mouth : arm.stopLine;
        radius = std::max(radius, groundDistance(edge.position, map.junctions[junction].position));
    }
    return radius;
}

// Tries every pavement; the first wins a tie. The crossing is left unset for the caller, and so is
// the pavement if the map has none.
TrafficNetwork::ZebraEnd TrafficNetwork::pavementAt(Vec3 position) const {
    ZebraEnd nearest;
    float distance = kInfinity;
    for (int index = 0; index < std::ssize(map.pavements); ++index) {
        const Polyline::Projection at = map.pavements[index].project(position);
        if (at.distance >= distance) continue;
        distance = at.distance;
        nearest = {.pavement = index, .along = at.along};
    }
    return nearest;
}

bool TrafficNetwork::leadsAstray(Vec3 position, Vec3 direction) const {
    return std::ranges::any_of(deadEnds_, [&](Vec3 end) {
        // Only the sign of the product counts, so the direction need not be normalized, and a
        // walker already inside the radius can still walk away.
        return groundDistance(position, end) < kDeadEndRadius && glm::dot(end - position, direction) > 0;
    });
}

} // namespace kb
