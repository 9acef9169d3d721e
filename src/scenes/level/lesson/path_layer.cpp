/*
 * Draws a vehicle's drive as a chain of moves, each starting at the distance where the last one
 * ended. On the road, the path is sampled at whole metres and shifted sideways by the swerves
 * added so far; in a lot, it is built from arcs and straights that must keep within bounds.
 * Forward points collect in one open move until endInBay() closes it, while backing in adds a move
 * of its own. The pose, the distance along the road and the open-move flag carry over between
 * calls, so calls must come in driving order.
 */
#include "scenes/level/lesson/path_layer.hpp"

namespace kb::scenes {
namespace {

// Metres.
constexpr float kTurnRadius = 9;
/// A vehicle needs this much straight road to line up after a bend.
constexpr float kLineUp = 7;
/// From a path to a lot's edge, or to what is parked along it.
constexpr float kClearance = 2.5f;
constexpr float kGateHalfWidth = 4;
/// From a parked vehicle's middle to that of one passing it.
constexpr float kPassingOffset = 3.3f;
/// From a parallel bay's middle to well clear of the cars on either side.
constexpr float kRowHalfLength = 19;

/// A path being drawn in arcs and straights.
struct Pen {
    RoadPose pose;
    Polyline line;

    explicit Pen(const RoadPose& start) : pose(start) { line.add(start.position); }

    // The pose moves along with the line, so calls can be chained, each going on from where the
    // last one ended.
    Pen& straight(float metres) {
        pose = pose.moved(0, metres);
        line.add(pose.position);
        return *this;
    }
    /// To the right when positive.
    Pen& turn(float degrees) {
        // The centre lies one radius to the side of the turn, and the pose swings about it. A turn
        // of 90 ends 9 m ahead and 9 m to the right, heading right.
        const float side = sign(degrees);
        const Vec3 centre = pose.moved(side * kTurnRadius, 0).position;
        line.append(arcAbout(centre, kTurnRadius, pose.heading - side * 90, degrees));
        pose = RoadPose{centre, pose.heading}.turned(degrees).moved(-side * kTurnRadius, 0);
        return *this;
    }
};

/// The degrees to turn that way from one heading to another.
float sweep(float from, float to, float side) {
    // From 10 to 350 is 340 degrees to the right but -20 to the left. When the headings agree,
    // rounding can give 359.9, which would draw a full circle, so the last half degree counts as
    // none.
    constexpr float kNextToNothing = 0.5f;
    const float degrees = repeat(side * (to - from), 360);
    return degrees > 360 - kNextToNothing ? 0 : side * degrees;
}

/// A turn to one side, a straight, and a turn to a side that may differ.
std::optional<Polyline> turnStraightTurn(const RoadPose& from, float firstSide, const RoadPose& to, float lastSide) {
    // The straight touches both turning circles. Turns to the same side make it as long as the gap
    // between the centres. Opposite turns cross over by 18 m: with centres 30 m apart the straight
    // is 24 m, at about 37 degrees to the gap. Centres closer than 18 m leave no such line, hence
    // the null.
    const Vec3 gap = to.moved(lastSide * kTurnRadius, 0).position - from.moved(firstSide * kTurnRadius, 0).position;
    const float across = (lastSide - firstSide) * kTurnRadius;
    const float straightSquared = glm::dot(gap, gap) - across * across;
    if (straightSquared < 0) return std::nullopt;
    const float straight = std::sqrt(straightSquared);
    const float heading = headingOf(gap) - std::atan2(across, straight) * kRadToDeg;
    return Pen(from)
        .turn(sweep(from.heading, heading, firstSide))
        .straight(straight)
        .turn(sweep(heading, to.heading, lastSide))
        .line;
}

// Measured from the gate, with z going into the lot. In the first 5 m the path must keep within 4
// m of the gate's middle; beyond that it has the lot's width less the margins.
bool staysIn(const Lot& lot, const Polyline& line) {
    return std::ranges::all_of(line.points(), [&](Vec3 point) {
        const float x = std::abs(glm::dot(point - lot.gate.position, lot.gate.right()));
        const float z = glm::dot(point - lot.gate.position, lot.gate.forward());
        return x <= lot.width / 2 - Lot::kParkedMargin - kClearance && z <= lot.depth - 2 * kClearance &&
               (z >= 2 * kClearance || x <= kGateHalfWidth);
    });
}

/// It ends in a straight.
std::optional<Polyline> shortestWay(const Lot& lot, const RoadPose& from, const RoadPose& to) {
    // Tries the four pairs of turns, aiming 7 m short of the goal. That last straight is added
    // after the bounds are checked, so the goal itself may lie outside them, as a bay among parked
    // cars can.
    std::optional<Polyline> best;
    for (const float first : {1.0f, -1.0f}) {
        for (const float last : {1.0f, -1.0f}) {
            const std::optional<Polyline> way = turnStraightTurn(from, first, to.moved(0, -kLineUp), last);
            if (way && staysIn(lot, *way) && (!best || way->length() < best->length())) best = way;
        }
    }
    if (best) best->add(to.position);
    return best;
}

// A reverse is drawn as the way to drive out of its bay.

Pen outOfBay(const RoadPose& bay, float swing) {
    // With no swing the way out is 23 m straight ahead. A swing of 90 ends 16 m ahead and 16 m to
    // the right.
    constexpr float kStraightBack = 16;
    return Pen(bay).straight(swing == 0 ? kStraightBack : kLineUp).turn(swing).straight(kLineUp);
}

// Equal arcs left and right shift the vehicle by 2r(1 - cos angle). For 3.3 m that is about 35
// degrees each, and with the straight it ends some 17.4 m ahead of the bay.
Pen outOfGap(const RoadPose& bay) {
    const float angle = std::acos(1 - kPassingOffset / (2 * kTurnRadius)) * kRadToDeg;
    return Pen(bay).turn(-angle).turn(angle).straight(kLineUp);
}

float offsetAt(const Swerve& swerve, float along) {
    // This also keeps a lead of 0 from being divided by, since anything before or past the full
    // stretch returns here.
    if (along < swerve.from - swerve.leadIn || along > swerve.to + swerve.leadOut) return 0;
    const float share = along < swerve.from ? 1 - (swerve.from - along) / swerve.leadIn
                        : along > swerve.to ? 1 - (along - swerve.to) / swerve.leadOut
                                            : 1;
    return smoothStep(0, swerve.toRight, share);
}

} // namespace

PathLayer::PathLayer(const Course& course, std::vector<Move>& moves, const RoadPose& start)
    : course_(course), moves_(moves), pose_(start) {}

// Needs followRoadTo() to have recorded at least one metre. At 12.6 it takes the entry for 13 less
// 0.4; past the last entry it goes on from that one.
float PathLayer::distanceAt(float along) const {
    const int metre = std::clamp(roundToInt(along), 0, static_cast<int>(distances_.size()) - 1);
    return distances_[metre] + along - static_cast<float>(metre);
}

// A new move starts at pose_, so callers update the pose only after adding their points.
void PathLayer::extend(Vec3 point) {
    if (!std::exchange(isMoveOpen_, true))
        moves_.push_back({.path = Polyline({pose_.position}), .start = moves_.empty() ? 0 : moves_.back().end()});
    moves_.back().path.add(point);
}

void PathLayer::extend(const Polyline& line, const RoadPose& end) {
    for (const Vec3& point : line.points()) extend(point);
    pose_ = end;
}

void PathLayer::followRoadTo(float along) {
    const auto poseAt = [this](float at) {
        float toRight = 0;
        for (const Swerve& swerve : swerves_) toRight += offsetAt(swerve, at);
        return course_.poseAt(at).moved(toRight, 0);
    };
    for (int metre = floorToInt(along_) + 1; metre < along; ++metre) {
        extend(poseAt(static_cast<float>(metre)).position);
        // parallelByKerb() sets along_ back, so some metres are driven twice; only the first pass
        // is recorded.
        if (metre >= std::ssize(distances_)) distances_.resize(metre + 1, moves_.back().end());
    }
    extend(poseAt(along).position);
    pose_ = poseAt(along);
    along_ = along;
}

void PathLayer::pullClear(const Lot& lot) {
    // A vehicle under way inside the lot needs no pulling clear. One in a bay or at the gate first
    // drives out, by the two arcs if it stands in a gap.
    if (isMoveOpen_ && glm::distance(pose_.position, lot.gate.position) > kLineUp / 2) return;
    const Pen out = std::exchange(isInGap_, false) ? outOfGap(pose_) : Pen(pose_).straight(kLineUp);
    extend(out.line, out.pose);
}

// On failure the pull clear has already been added and isn't undone.
bool PathLayer::crossLotTo(const Lot& lot, const RoadPose& goal) {
    pullClear(lot);
    const std::optional<Polyline> way = shortestWay(lot, pose_, goal);
    if (way) extend(*way, goal);
    return way.has_value();
}

bool PathLayer::reverseAcrossLot(const Lot& lot, const RoadPose& bay, std::optional<float> swing) {
    // Done first so that both ways are measured from where the vehicle will really set off;
    // crossLotTo() then finds nothing left to clear.
    pullClear(lot);
    std::optional<Pen> best;
    float shortest = kInfinity;
    for (const float degrees : swing ? std::vector{*swing} : std::vector{90.0f, -90.0f}) {
        const Pen out = outOfBay(bay, degrees);
        const std::optional<Polyline> way = shortestWay(lot, pose_, out.pose);
        // shortestWay() doesn't check its goal, so the point where the backing starts is checked
        // here.
        if (!way || !staysIn(lot, Polyline({out.pose.position})) || way->length() >= shortest) continue;
        shortest = way->length();
        best = out;
    }
    if (!best || !crossLotTo(lot, best->pose)) return false;
    backIn(best->line, bay);
    return true;
}

bool PathLayer::parallelInLot(const Lot& lot, const RoadPose& bay) {
    const Pen out = outOfGap(bay);
    if (!crossLotTo(lot, bay.moved(-kPassingOffset, -kRowHalfLength))) return false;
    // Straight on past the whole row, from 19 m behind the bay to about 17.4 m ahead of it.
    extend(out.pose.position);
    backIn(out.line, bay);
    isInGap_ = true;
    return true;
}

void PathLayer::parallelByKerb(float along) {
    constexpr float kLead = 20, kPullOut = 12;
    const float toKerbside = course_.toKerbside(along);
    const RoadPose bay = course_.poseAt(along).moved(toKerbside, 0);
    const Pen out = outOfGap(bay);
    add({along - kRowHalfLength, along + kRowHalfLength, toKerbside - kPassingOffset, kLead, kLead});
    followRoadTo(along + glm::dot(out.pose.position - bay.position, bay.forward()));
    backIn(out.line, bay);
    // For a bay at 100 the path passes it to about 117.4 and backs up, so the road is taken up
    // again from 100.
    along_ = along;
    // Cancels the passing offset at the bay, then fades over 12 m to bring the path out round the
    // car ahead. Added any earlier, it would bend the drive past the gap.
    add({along, along, kPassingOffset, 0, kPullOut});
}

void PathLayer::backIn(const Polyline& wayOut, const RoadPose& bay) {
    moves_.push_back({.path = wayOut.reversed(), .isReverse = true, .start = moves_.back().end()});
    pose_ = bay;
}

void PathLayer::endInBay(int spot) {
    // The last move is the one that reached the bay, forwards or in reverse. Closing it makes the
    // next drive open a new move and pull clear first.
    moves_.back().bay = spot;
    isMoveOpen_ = false;
}

} // namespace kb::scenes
