/*
 * Answers questions about a finished road map: widths, lookups by name, and positions measured
 * along or beside a lane. The lookups scan the map's lists from the front, and the poses come from
 * a lane's path moved sideways by its distance to the kerb. Nothing here changes the map.
 */
#include "kits/roads/road_map.hpp"

#include <algorithm>

namespace kb {
namespace {

constexpr float kGutterWidth = 0.6f;
constexpr float kParkingStripWidth = 3;
constexpr float kMedianWidth = 2.6f;
constexpr float kRingWidth = 10;        // of the road round a roundabout
constexpr float kParkedFromKerb = 1.9f; // to the middle of the vehicle

template <class Record> const Record* findNamed(const std::vector<Record>& records, std::string_view name) {
    const auto found = std::ranges::find(records, name, &Record::name);
    // An empty name finds nothing, although the zebras of junctions are stored with one. The
    // pointer leads into the list, so it holds until that list grows.
    return found == records.end() || name.empty() ? nullptr : &*found;
}

} // namespace

float Road::medianHalfWidth() const { return kind == RoadKind::Dual ? kMedianWidth / 2 : 0; }

float Road::halfWidth() const {
    // Two lanes beyond half the median: 1.3 + 8.8 + 0.6 = 10.7 m. The other kinds have one lane's
    // width on either side of the centre line, including one-way roads.
    if (kind == RoadKind::Dual) return medianHalfWidth() + 2 * kLaneWidth + kGutterWidth;
    return kLaneWidth + (kind == RoadKind::Parking ? kParkingStripWidth : kGutterWidth);
}

// An outer kerb of 10 m or less leaves no island.
float Junction::islandRadius() const { return std::max(0.0f, radius - kRingWidth); }

const Junction* RoadMap::findJunction(std::string_view name) const { return findNamed(junctions, name); }
const Place* RoadMap::findPlace(std::string_view name) const { return findNamed(places, name); }
const Lot* RoadMap::findLot(std::string_view name) const { return findNamed(lots, name); }
const Crossing* RoadMap::findCrossing(std::string_view name) const { return findNamed(crossings, name); }

int RoadMap::laneBetween(std::string_view from, std::string_view to) const {
    const auto found = std::ranges::find_if(lanes, [&](const Lane& lane) {
        // The names are in driving order, so swapping them gives the lane on the other side, or
        // none on a one-way road.
        return lane.fromKerb == 0 && junctions[lane.from].name == from && junctions[lane.to].name == to;
    });
    return found == lanes.end() ? kNoIndex : static_cast<int>(found - lanes.begin());
}

const JunctionArm& RoadMap::arrivalArm(int lane) const {
    return *std::ranges::find(junctions[lanes[lane].to].arms, lanes[lane].road, &JunctionArm::road);
}

// The dot product with a zero vector is 0, which passes the direction test for lanes of any
// heading.
LanePosition RoadMap::nearestLane(Vec3 position) const { return nearestLane(position, Vec3{0}); }

LanePosition RoadMap::nearestLane(Vec3 position, Vec3 direction) const {
    LanePosition nearest{.at = {.distance = kInfinity}};
    for (int i = 0; i < std::ssize(lanes); ++i) {
        const Polyline& path = lanes[i].path;
        // No point of a lane is further from its start than its length, so this difference is the
        // nearest the lane could come. A lane of 60 m that starts 100 m away can't beat one found
        // at 30 m.
        if (glm::distance(position, path.points().front()) - path.length() > nearest.at.distance) continue;
        const Polyline::Projection at = path.project(position);
        if (at.distance < nearest.at.distance && glm::dot(path.directionAt(at.along), direction) >= 0)
            nearest = {i, at};
    }
    return nearest;
}

RoadPose RoadMap::kerbside(int lane, float along) const {
    return lanes[lane].path.poseAt(along).moved(lanes[lane].toKerb - kParkedFromKerb, 0);
}

float RoadMap::bendAt(int lane, float along, float ahead) const {
    const Polyline& path = lanes[lane].path;
    const RoadPose here = path.poseAt(along);
    const Vec3 there = path.pointAt(std::clamp(along + ahead, 0.f, path.length())) - here.position;
    const float forward = glm::dot(there, here.forward());
    // On a shallow bow the sideways shift is half the curvature times the square of the distance
    // ahead. A shift of 2 m over 20 m gives 4 / 400 = 0.01, a radius of 100 m. Under 1 m the
    // division would magnify tiny shifts, so the lane counts as straight.
    return std::abs(forward) < 1 ? 0 : 2 * glm::dot(there, here.right()) / (forward * forward);
}

RoadPose RoadMap::roadside(int lane, float along, float fromKerb) const {
    const RoadPose pose = lanes[lane].path.poseAt(along);
    return {pose.toWorld({lanes[lane].toKerb + fromKerb, kKerbHeight, 0}), pose.heading};
}

} // namespace kb
