/*
 * Turns bare junctions and centre lines into the geometry and links that the rest of the map
 * needs. The stages hand their results on through the RoadMap, so layOutRoads runs them in a fixed
 * order: arms are gathered and sorted, roads are cut back to make room for the corners, kerbs and
 * rights of way are settled, lanes are added, and connectors, zebras and pavements are made from
 * those. The stages append to the map's lists, so a map must come in without arms or lanes.
 * Headings grow clockwise, and a positive sideways offset lies to the right of the way faced.
 */
#include "kits/roads/road_layout.hpp"

#include <algorithm>
#include <cmath>
#include <set>

namespace kb {
namespace {

constexpr float kCornerRadius = 9;     // of kerbs: a long bus turns right without touching
constexpr float kOpenCorner = 150;     // degrees; arms further apart share a straight kerb
constexpr float kRingInset = 4.6f;     // from a roundabout's outer kerb to the line driven round it
constexpr float kRingEntryRadius = 11; // of the curves on to and off that line
constexpr float kBridgeApproach = 14;  // level road before a bridge begins to rise
constexpr float kBridgeStep = 8;
constexpr float kWalkFromKerb = 2.1f;
constexpr float kStopLineGap = 0.6f;
constexpr float kZebraGap = 1.6f; // between a zebra and the stop line behind it
constexpr float kTurning = 35;    // degrees; less is straight on

// The road must meet this junction: for any other the result is the number of arms, and callers
// index with it directly.
size_t armIndex(const Junction& junction, int road) {
    return static_cast<size_t>(std::ranges::find(junction.arms, road, &JunctionArm::road) - junction.arms.begin());
}

/// A road's centre line as it leaves one of its two junctions.
Polyline leaving(const Road& road, int junction) {
    // The two ends are told apart by junction index alone, so a road has to join two different
    // junctions.
    return road.from == junction ? road.centre : road.centre.reversed();
}

// How far to turn right to get from one heading to the other: from 350 to 20 is 30, but from 20 to
// 350 is 330.
float clockwiseGap(float fromHeading, float toHeading) { return repeat(toHeading - fromHeading, 360); }

void collectArms(RoadMap& map) {
    for (int r = 0; r < std::ssize(map.roads); ++r) {
        for (const int end : {map.roads[r].from, map.roads[r].to}) {
            JunctionArm& arm = map.junctions[end].arms.emplace_back();
            arm.road = r;
            arm.mouth = leaving(map.roads[r], end).poseAt(0);
        }
    }
    for (Junction& junction : map.junctions) {
        // With the arms in clockwise order, the one before an arm, wrapping round, is the first on
        // the right of a driver who arrives by it. shapeKerbs and tracePavement both depend on
        // that.
        std::ranges::sort(junction.arms, {}, [](const JunctionArm& arm) { return arm.mouth.heading; });
    }
}

/// How far out a curve of `entryRadius` leaves a line, `lateral` beside an arm, to meet a ring.
float ringTangent(float ringRadius, float entryRadius, float lateral) {
    // Circles that touch have their centres ringRadius + entryRadius apart, and the curve's centre
    // stands lateral + entryRadius to the side, so Pythagoras gives the distance out. A ring of
    // 20, a curve of 9 and a lateral of 5 give the root of 29² - 14², about 25.4. The root is real
    // while lateral is no more than ringRadius.
    return std::sqrt(std::pow(ringRadius + entryRadius, 2.0f) - std::pow(lateral + entryRadius, 2.0f));
}

/// How far from the junction's middle an arm's kerbs must begin to curve.
float setbackOf(const RoadMap& map, const Junction& junction, size_t index) {
    const size_t count = junction.arms.size();
    const JunctionArm& arm = junction.arms[index];
    const float width = map.roads[arm.road].halfWidth();
    if (junction.radius > 0) {
        // Two curves must fit between the mouth and the ring, the kerb's and that of the line
        // driven, so the longer one decides.
        return std::max(ringTangent(junction.radius, kCornerRadius, width),
                        ringTangent(junction.radius - kRingInset, kRingEntryRadius, kLaneWidth / 2));
    }
    float setback = 0;
    for (const size_t other : {(index + 1) % count, (index + count - 1) % count}) {
        const JunctionArm& neighbour = junction.arms[other];
        const float degrees = std::abs(deltaAngle(arm.mouth.heading, neighbour.mouth.heading));
        // Towards 180 degrees the sine below nears 0 and the kerbs would meet ever further away,
        // so arms that face each other ask for no setback. A lone arm is its own neighbour and is
        // skipped as well, which leaves 0.
        if (other == index || degrees > kOpenCorner) continue;
        const float angle = glm::radians(degrees);
        // This is where the two kerb lines cross, measured along this arm; the next line adds the
        // length that rounding the corner takes. For two roads of half width 5 at 90 degrees that
        // is 5 + 9 = 14.
        const float kerbsMeet = (map.roads[neighbour.road].halfWidth() + width * std::cos(angle)) / std::sin(angle);
        setback = std::max(setback, kerbsMeet + kCornerRadius / std::tan(angle / 2));
    }
    return setback;
}

// Raises a road into a bridge along a squared sine, which is level at both ends and at the top, so
// the slope has no sudden break. The line is subdivided first because a straight has too few
// points to bend.
Polyline humped(const Polyline& line, float rise) {
    const Polyline fine = line.subdivided(kBridgeStep);
    Polyline bridge;
    for (size_t i = 0; i < fine.points().size(); ++i) {
        // The share of the way over the hump, held at 0 and 1 on the level approaches. On a road
        // of 100 m the hump takes the middle 72: at 32 m t is 0.25 and the road has half its rise,
        // at 50 m all of it.
        const float t =
            std::clamp((fine.distances()[i] - kBridgeApproach) / (fine.length() - 2 * kBridgeApproach), 0.0f, 1.0f);
        bridge.add(fine.points()[i] + Vec3{0, rise * std::pow(std::sin(glm::radians(180 * t)), 2.0f), 0});
    }
    return bridge;
}

// Setbacks come from the headings that roads have at the junctions' middles. The mouths move in a
// second loop, once all roads are cut; moved sooner, they would make a setback depend on the order
// of the roads.
void trimRoads(RoadMap& map) {
    for (int r = 0; r < std::ssize(map.roads); ++r) {
        Road& road = map.roads[r];
        const auto setback = [&](int end) {
            return setbackOf(map, map.junctions[end], armIndex(map.junctions[end], r));
        };
        road.centre = road.centre.slice(setback(road.from), road.centre.length() - setback(road.to));
        // The hump comes after the cut, so that its level approaches are measured from the mouths.
        if (road.rise > 0) road.centre = humped(road.centre, road.rise);
    }
    for (int j = 0; j < std::ssize(map.junctions); ++j) {
        for (JunctionArm& arm : map.junctions[j].arms) arm.mouth = leaving(map.roads[arm.road], j).poseAt(0);
    }
}

/// In at `from`, anticlockwise round a ring about `centre`, and out at `to`.
Polyline roundRing(Vec3 centre, float ringRadius, float entryRadius, const RoadPose& from, const RoadPose& to) {
    // Finds the centre of the curve on to or off the ring. It lies to the right of the pose's
    // line, short of the ring's centre for the way in (side -1) and beyond it for the way out
    // (side 1).
    const auto pivot = [&](const RoadPose& pose, float side) {
        const float lateral = glm::dot(pose.position - centre, pose.right());
        const float ahead = side * ringTangent(ringRadius, entryRadius, lateral);
        return RoadPose{centre, pose.heading}.moved(lateral + entryRadius, ahead).position;
    };
    const Vec3 entry = pivot(from, -1);
    const Vec3 exit = pivot(to, 1);
    // Circles touch on the line through their centres, so the headings from the ring's centre to
    // the two pivots are also where the path joins and leaves the ring.
    const float joins = headingOf(entry - centre);
    const float leaves = headingOf(exit - centre);

    Polyline path;
    path.add(from.position);
    // Seen from its pivot on the right, the path starts at from.heading - 90 and turns clockwise
    // until it faces the ring's centre, at joins + 180. The way out below mirrors this.
    path.append(arcAbout(entry, entryRadius, from.heading - 90, clockwiseGap(from.heading - 90, joins + 180)));
    // The sweep is negative because traffic that keeps right goes round anticlockwise. Going
    // straight on at heading 0 round a ring of 20, with curves of 11 and a lateral of 2.2, joins
    // is about 155 and leaves about 25, so the arc sweeps about -130.
    path.append(arcAbout(centre, ringRadius, joins, -clockwiseGap(leaves, joins)));
    path.append(arcAbout(exit, entryRadius, leaves + 180, clockwiseGap(leaves + 180, to.heading - 90)));
    path.add(to.position);
    return path;
}

void shapeKerbs(const RoadMap& map, Junction& junction) {
    const size_t count = junction.arms.size();
    // A lone arm, as at a lot's gate, has no neighbour to curve round to and keeps an empty kerb.
    if (count < 2) return;
    for (size_t i = 0; i < count; ++i) {
        JunctionArm& arm = junction.arms[i];
        const JunctionArm& next = junction.arms[(i + count - 1) % count];
        // Turned to face the junction, so that its right is the kerb of the incoming side. The
        // next arm's mouth already faces outwards, and its right is the kerb of the outgoing side.
        const RoadPose from = arm.mouth.turned(180).moved(map.roads[arm.road].halfWidth(), 0);
        const RoadPose to = next.mouth.moved(map.roads[next.road].halfWidth(), 0);
        arm.kerb = junction.radius > 0 ? roundRing(junction.position, junction.radius, kCornerRadius, from, to)
                                       : joinPoses(from, to);
    }
}

/// The named street has priority; failing that, the two arms that run straight through.
bool hasPriority(const RoadMap& map, const Junction& junction, const JunctionArm& arm) {
    const Road& road = map.roads[arm.road];
    if (!junction.majorStreet.empty()) return road.street == junction.majorStreet;
    const auto isPublic = [&](const JunctionArm& other) { return map.roads[other.road].kind != RoadKind::Access; };
    const auto isThrough = [&](const JunctionArm& other) {
        return isPublic(other) && std::abs(deltaAngle(arm.mouth.heading, other.mouth.heading)) > kOpenCorner;
    };
    // With two public arms the others are drives into lots, so the road merely bends here and both
    // arms keep priority whatever their angle. Otherwise an arm needs another facing it: of arms
    // at 0, 90 and 180 degrees, the one at 90 gives way.
    const bool isBend = std::ranges::count_if(junction.arms, isPublic) == 2;
    return isPublic(arm) && (isBend || std::ranges::any_of(junction.arms, isThrough));
}

RightOfWay rightOfWayOf(const RoadMap& map, const Junction& junction, const JunctionArm& arm) {
    switch (junction.control) {
    case JunctionControl::Lights: return RightOfWay::Lights;
    case JunctionControl::AllStop: return RightOfWay::Stop;
    case JunctionControl::Roundabout: return RightOfWay::GiveWay;
    case JunctionControl::LotGate: return RightOfWay::Priority;
    case JunctionControl::Stop: return hasPriority(map, junction, arm) ? RightOfWay::Priority : RightOfWay::Stop;
    case JunctionControl::GiveWay: break;
    }
    return hasPriority(map, junction, arm) ? RightOfWay::Priority : RightOfWay::GiveWay;
}

bool hasZebra(const Junction& junction, const Road& road) {
    return junction.hasZebras && road.kind != RoadKind::Access;
}

float stopLineGap(const Junction& junction, const Road& road) {
    // Lanes into a lot run right up to the gate.
    if (junction.control == JunctionControl::LotGate) return 0;
    // A zebra takes up the first 3.6 m from the mouth, so the stop line stands 5.2 m back.
    return hasZebra(junction, road) ? kZebraWidth + kZebraGap : kStopLineGap;
}

/// The middles of the lanes of one direction, right of the centre line; the kerb lane first.
std::vector<float> laneOffsets(const Road& road) {
    const float inner = road.medianHalfWidth() + kLaneWidth / 2;
    // Both lanes run the same way, one on either side of the centre line, hence the negative
    // offset.
    if (road.kind == RoadKind::OneWay) return {inner, -inner};
    if (road.kind == RoadKind::Dual) return {inner + kLaneWidth, inner};
    return {inner};
}

// Adds the lanes of one direction. Rights of way must be settled by now, since each lane copies
// that of the arm where it arrives. The list index doubles as fromKerb, which is why laneOffsets
// puts the kerb lane first.
void addLanes(RoadMap& map, int r, int from, int to) {
    Road& road = map.roads[r];
    Junction& end = map.junctions[to];
    JunctionArm& departure = map.junctions[from].arms[armIndex(map.junctions[from], r)];
    JunctionArm& arrival = end.arms[armIndex(end, r)];
    const Polyline centre = leaving(road, from).slice(0, road.centre.length() - stopLineGap(end, road));
    const std::vector<float> offsets = laneOffsets(road);
    for (int i = 0; i < std::ssize(offsets); ++i) {
        const int index = static_cast<int>(map.lanes.size());
        map.lanes.push_back({.road = r,
                             .from = from,
                             .to = to,
                             .fromKerb = i,
                             .toKerb = road.halfWidth() - offsets[i],
                             .rightOfWay = arrival.rightOfWay,
                             .path = centre.offset(offsets[i]),
                             .exits = {}});
        road.lanes.push_back(index);
        departure.outgoing.push_back(index);
        arrival.incoming.push_back(index);
    }
    // The mean of the outermost offsets centres the line on its lanes: 0 on a one-way road, 5.7 on
    // a dual one.
    arrival.stopLine = centre.poseAt(centre.length()).moved((offsets.front() + offsets.back()) / 2, 0);
    const int kerbLane = arrival.incoming.front();
    arrival.signPost = map.roadside(kerbLane, map.lanes[kerbLane].path.length(), 0.9f).turned(180);
}

Turn turnOnTo(const JunctionArm& from, const JunctionArm& to) {
    // A mouth faces away from the junction, so adding 180 gives the way the driver is heading.
    // Arriving by the arm at 180 and leaving by the one at 90 makes a difference of 90, a right
    // turn.
    const float degrees = deltaAngle(from.mouth.heading + 180, to.mouth.heading);
    if (std::abs(degrees) < kTurning) return Turn::Straight;
    return degrees > 0 ? Turn::Right : Turn::Left;
}

Polyline connectorPath(const Junction& junction, const JunctionArm& arm, const Lane& from, const Lane& to) {
    const RoadPose stop = from.stopLine();
    // The same lane carried on from the stop line until it is level with the mouth, where the
    // corner may begin. The path is straight up to there, over any zebra.
    const RoadPose entry = stop.moved(0, glm::dot(arm.mouth.position - stop.position, stop.forward()));
    const RoadPose exit = to.path.poseAt(0);
    Polyline path;
    path.add(stop.position);
    path.append(junction.radius > 0
                    ? roundRing(junction.position, junction.radius - kRingInset, kRingEntryRadius, entry, exit)
                    : joinPoses(entry, exit));
    return path;
}

/// Right turns start from the kerb lane and left turns from the innermost; any lane goes straight on.
void connectArms(RoadMap& map, int j, const JunctionArm& from, const JunctionArm& to, bool isOnlyWay) {
    const Turn turn = turnOnTo(from, to);
    const int lastIn = static_cast<int>(from.incoming.size()) - 1;
    const int lastOut = static_cast<int>(to.outgoing.size()) - 1;
    for (int in = 0; in <= lastIn; ++in) {
        // When there is one way out, each incoming lane may take it, or the lanes on the wrong
        // side would have no exit.
        if (!isOnlyWay && ((turn == Turn::Right && in != 0) || (turn == Turn::Left && in != lastIn))) continue;
        // The natural lane is counted from the median on a left turn and from the kerb otherwise.
        // From a single lane on to a dual road, that is lane 1 turning left and lane 0 turning
        // right.
        const int natural = turn == Turn::Left ? std::max(0, lastOut - (lastIn - in)) : std::min(in, lastOut);
        for (int out = 0; out <= lastOut; ++out) {
            Lane& lane = map.lanes[from.incoming[in]];
            const int index = static_cast<int>(map.connectors.size());
            map.connectors.push_back({j, from.incoming[in], to.outgoing[out], turn, out != natural,
                                      connectorPath(map.junctions[j], from, lane, map.lanes[to.outgoing[out]])});
            lane.exits.push_back(index);
            map.junctions[j].connectors.push_back(index);
        }
    }
}

void connectLanes(RoadMap& map, int j) {
    const std::vector<JunctionArm>& arms = map.junctions[j].arms;
    for (const JunctionArm& from : arms) {
        // The arm itself is left out, so there are no U-turns. A one-way road that leads here has
        // no outgoing lanes and is no way out either.
        const auto isWayOut = [&](const JunctionArm& to) { return &to != &from && !to.outgoing.empty(); };
        const bool isOnlyWay = std::ranges::count_if(arms, isWayOut) == 1;
        for (const JunctionArm& to : arms) {
            if (isWayOut(to)) connectArms(map, j, from, to, isOnlyWay);
        }
    }
}

void addZebras(RoadMap& map, int j) {
    for (const JunctionArm& arm : map.junctions[j].arms) {
        const Road& road = map.roads[arm.road];
        if (!hasZebra(map.junctions[j], road)) continue;
        // Measured along the road's own direction, so at its far end the distance counts back from
        // the full length.
        const float along = road.from == j ? kZebraWidth / 2 : road.centre.length() - kZebraWidth / 2;
        map.crossings.push_back(crossingOver(map, arm.road, along));
        map.crossings.back().junction = j;
    }
}

/// Follows the right-hand kerb from a junction until it comes back round.
Polyline tracePavement(const RoadMap& map, int road, int junction, std::set<std::pair<int, int>>& walked) {
    Polyline walk;
    while (walked.emplace(road, junction).second) {
        const Road& current = map.roads[road];
        walk.append(leaving(current, junction).offset(current.halfWidth() + kWalkFromKerb));
        junction = current.from == junction ? current.to : current.from;
        const std::vector<JunctionArm>& arms = map.junctions[junction].arms;
        const size_t arrival = armIndex(map.junctions[junction], road);
        // The ends of an offset arc lean off the straights that they join, so those stand in for them.
        const Polyline corner = arms[arrival].kerb.offset(kWalkFromKerb);
        // Writing i + 1 < size keeps the unsigned count from wrapping where the kerb is empty. At
        // a lot's gate the walk then goes back along the other side of the drive.
        for (size_t i = 1; i + 1 < corner.points().size(); ++i) walk.add(corner.points()[i]);
        road = arms[(arrival + arms.size() - 1) % arms.size()].road;
    }
    Polyline raised;
    for (const Vec3& point : walk.points()) raised.add(point + Vec3{0, kKerbHeight, 0});
    // Repeating the first point closes the loop.
    if (!raised.empty()) raised.add(raised.points().front());
    return raised;
}

void tracePavements(RoadMap& map) {
    std::set<std::pair<int, int>> walked;
    for (int r = 0; r < std::ssize(map.roads); ++r) {
        for (const int end : {map.roads[r].from, map.roads[r].to}) {
            if (Polyline walk = tracePavement(map, r, end, walked); !walk.empty())
                map.pavements.push_back(std::move(walk));
        }
    }
}

} // namespace

Crossing crossingOver(const RoadMap& map, int road, float along) {
    Crossing crossing;
    crossing.road = road;
    crossing.pose = map.roads[road].centre.poseAt(along);
    // The same distance from the kerb as the pavements are traced at, so the ends of a crossing
    // lie on the walking lines.
    const float reach = map.roads[road].halfWidth() + kWalkFromKerb;
    crossing.leftEnd = crossing.pose.toWorld({-reach, kKerbHeight, 0});
    crossing.rightEnd = crossing.pose.toWorld({reach, kKerbHeight, 0});
    return crossing;
}

void layOutRoads(RoadMap& map) {
    collectArms(map);
    trimRoads(map);
    for (Junction& junction : map.junctions) {
        shapeKerbs(map, junction);
        for (JunctionArm& arm : junction.arms) arm.rightOfWay = rightOfWayOf(map, junction, arm);
    }
    for (int r = 0; r < std::ssize(map.roads); ++r) {
        const Road& road = map.roads[r];
        addLanes(map, r, road.from, road.to);
        // One-way roads get no lanes back, which leaves their far arm without outgoing lanes.
        if (road.kind != RoadKind::OneWay) addLanes(map, r, road.to, road.from);
    }
    // Connectors join lanes of different roads, so all the lanes must exist before the first
    // junction is connected.
    for (int j = 0; j < std::ssize(map.junctions); ++j) {
        connectLanes(map, j);
        addZebras(map, j);
    }
    tracePavements(map);
}

} // namespace kb
