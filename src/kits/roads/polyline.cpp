/*
 * Holds lines as points with their level distance from the start, and builds arcs and rounded
 * corners out of them. The two lists run in step, and lookups turn a distance into a segment and a
 * share of it. Adding a point drops it when it is too close to the last, so segments have a length
 * that the lookups can divide by. Heights are carried along but do not count as distance.
 */
#include "kits/roads/polyline.hpp"

#include <algorithm>
#include <cmath>

namespace kb {
namespace {

constexpr float kSamePoint = 0.02f; // m
constexpr float kArcStep = 10;      // degrees, at most, for each piece of an arc
constexpr float kArcPiece = 7;      // m, at most
constexpr float kStraightOn = 20;   // degrees; two poses closer in heading are joined by an S

// Facing +z gives +x, and facing +x gives -z.
Vec3 rightOf(Vec3 direction) { return {direction.z, 0, -direction.x}; }

Polyline sCurve(const RoadPose& from, const RoadPose& to) {
    constexpr int kPieces = 8;
    const Vec3 gap = to.position - from.position;
    // A target straight ahead, within 2 cm sideways, needs no bend.
    if (std::abs(glm::dot(gap, from.right())) < kSamePoint) return Polyline({from.position, to.position});
    const float handle = glm::length(gap) / 3;
    const Vec3 b = from.position + from.forward() * handle;
    const Vec3 c = to.position - to.forward() * handle;
    Polyline curve;
    for (int i = 0; i <= kPieces; ++i) {
        const float t = static_cast<float>(i) / kPieces;
        const float s = 1 - t;
        curve.add(s * s * s * from.position + 3 * s * s * t * b + 3 * s * t * t * c + t * t * t * to.position);
    }
    return curve;
}

} // namespace

RoadPose RoadPose::facing(Vec3 position, Vec3 direction) { return {position, headingOf(direction)}; }

Vec3 RoadPose::forward() const { return {std::sin(glm::radians(heading)), 0, std::cos(glm::radians(heading))}; }

Vec3 RoadPose::right() const { return rightOf(forward()); }

Quat RoadPose::rotation() const { return glm::angleAxis(glm::radians(heading), Vec3{0, 1, 0}); }

Vec3 RoadPose::toWorld(Vec3 local) const {
    const Vec3 ahead = forward();
    return position + rightOf(ahead) * local.x + Vec3{0, local.y, 0} + ahead * local.z;
}

RoadPose RoadPose::moved(float toRight, float ahead) const { return {toWorld({toRight, 0, ahead}), heading}; }

RoadPose RoadPose::turned(float degrees) const { return {position, repeat(heading + degrees, 360)}; }

Polyline::Polyline(const std::vector<Vec3>& points) {
    for (const Vec3& point : points) add(point);
}

void Polyline::add(Vec3 point) {
    const float step = points_.empty() ? 0 : glm::length(flattened(point - points_.back()));
    // The step is measured from the last point kept, so points 1.5 cm apart are thinned out rather
    // than all lost. A point straight above the last one is dropped too.
    if (!points_.empty() && step < kSamePoint) return;
    distances_.push_back(length() + step);
    points_.push_back(point);
}

void Polyline::append(const Polyline& other) {
    for (const Vec3& point : other.points_) add(point);
}

size_t Polyline::segmentAt(float along) const {
    // Leaving the first and last distances out of the search keeps the result a valid segment for
    // any input. With distances 0, 10 and 30, -5 gives segment 0, while 10 and 50 give segment 1.
    // The line needs two points, which callers check first.
    const auto next = std::upper_bound(distances_.begin() + 1, distances_.end() - 1, along);
    return static_cast<size_t>(next - distances_.begin()) - 1;
}

Vec3 Polyline::segmentDirection(size_t index) const {
    return glm::normalize(flattened(points_[index + 1] - points_[index]));
}

Vec3 Polyline::pointAt(float along) const {
    if (empty()) return points_.empty() ? Vec3{} : points_.front();
    const size_t i = segmentAt(along);
    const float t = (along - distances_[i]) / (distances_[i + 1] - distances_[i]);
    return glm::mix(points_[i], points_[i + 1], std::clamp(t, 0.0f, 1.0f));
}

Vec3 Polyline::directionAt(float along) const { return empty() ? Vec3{0, 0, 1} : segmentDirection(segmentAt(along)); }

RoadPose Polyline::poseAt(float along) const { return RoadPose::facing(pointAt(along), directionAt(along)); }

Polyline::Projection Polyline::project(Vec3 position) const { return project(position, 0, length()); }

Polyline::Projection Polyline::project(Vec3 position, float from, float to) const {
    // A line without segments returns this infinite distance, so any real projection beats it.
    Projection best{.distance = kInfinity};
    if (empty()) return best;
    for (size_t i = segmentAt(from), last = segmentAt(to); i <= last; ++i) {
        const float span = distances_[i + 1] - distances_[i];
        const Vec3 direction = flattened(points_[i + 1] - points_[i]) / span;
        const Vec3 toPosition = flattened(position - points_[i]);
        // The window is shifted into the segment's own metres: 15 to 20 on a segment that starts
        // at 10 becomes 5 to 10. It must not be reversed, as clamp needs its lower bound first.
        const float inWindow = std::clamp(glm::dot(toPosition, direction), from - distances_[i], to - distances_[i]);
        const float ahead = std::clamp(inWindow, 0.0f, span);
        const float distance = glm::length(toPosition - direction * ahead);
        // The sideways offset is taken from the segment's endless line, so past an end it can be
        // smaller than the distance. On a tie the earlier segment stays.
        if (distance < best.distance)
            best = {distances_[i] + ahead, glm::dot(toPosition, rightOf(direction)), distance};
    }
    return best;
}

Polyline Polyline::slice(float from, float to) const {
    Polyline part;
    part.add(pointAt(from));
    for (size_t i = 0; i < points_.size(); ++i) {
        // Points strictly inside are kept so that bends survive: 5 to 20 of a line with distances
        // 0, 10 and 30 gives points at 5, 10 and 20.
        if (distances_[i] > from && distances_[i] < to) part.add(points_[i]);
    }
    part.add(pointAt(to));
    return part;
}

Polyline Polyline::reversed() const { return Polyline({points_.rbegin(), points_.rend()}); }

Polyline Polyline::offset(float toRight) const {
    if (empty()) return *this;
    Polyline parallel;
    for (size_t i = 0; i < points_.size(); ++i) {
        const Vec3 before = rightOf(segmentDirection(i == 0 ? 0 : i - 1));
        const Vec3 after = rightOf(segmentDirection(std::min(i, points_.size() - 2)));
        // Moves the point to where the two shifted segments meet: at a right angle the mitre is
        // 1.41 long. The floor of 0.5 takes over for turns beyond 120 degrees and keeps the mitre
        // to at most 2, where it would otherwise shoot far out.
        const Vec3 mitre = (before + after) / std::max(1 + glm::dot(before, after), 0.5f);
        const Vec3 point = points_[i] + mitre * toRight;
        const float step = i == 0 ? 0 : std::max(glm::length(flattened(point - parallel.points_.back())), 1e-4f);
        // Stored directly, since add would drop points that crowd together inside a bend and the
        // indices would no longer match this line's.
        parallel.distances_.push_back(parallel.length() + step);
        parallel.points_.push_back(point);
    }
    return parallel;
}

Polyline Polyline::subdivided(float step) const {
    Polyline fine;
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        // Rounds up to respect the limit: 25 m at a step of 10 gives 3 pieces of 8.3 m.
        const int pieces = static_cast<int>(std::ceil((distances_[i + 1] - distances_[i]) / step));
        for (int k = 0; k <= pieces; ++k)
            fine.add(glm::mix(points_[i], points_[i + 1], static_cast<float>(k) / pieces));
    }
    return fine;
}

Polyline arcAbout(Vec3 centre, float radius, float fromBearing, float sweep) {
    const float byAngle = std::abs(sweep) / kArcStep;
    const float byLength = glm::radians(std::abs(sweep)) * radius / kArcPiece;
    // The stricter limit decides: 90 degrees at 6 m radius takes 9 pieces by angle, at 60 m it
    // takes 14 by length. The 0.01 keeps a rounding error just above 9 from making 10.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::max(byAngle, byLength) - 0.01f)));
    Polyline arc;
    for (int i = 0; i <= pieces; ++i) {
        arc.add(centre + RoadPose{{}, fromBearing + sweep * i / pieces}.forward() * radius);
    }
    return arc;
}

Polyline roundCorners(const std::vector<Vec3>& corners, float radius) {
    Polyline line;
    line.add(corners.front());
    for (size_t i = 1; i + 1 < corners.size(); ++i) {
        const Vec3 in = corners[i] - corners[i - 1];
        const Vec3 out = corners[i + 1] - corners[i];
        const RoadPose arriving = RoadPose::facing(corners[i], in);
        const float turn = deltaAngle(arriving.heading, headingOf(out));
        // So slight a corner gets no arc and no point of its own; the line runs on to the next
        // one.
        if (std::abs(turn) < 0.1f) continue;
        // A leg between two corners is shared by their arcs.
        const float room =
            std::min(glm::length(in) / (i == 1 ? 1 : 2), glm::length(out) / (i + 2 == corners.size() ? 1 : 2));
        const float tangent = std::tan(glm::radians(std::abs(turn)) / 2);
        // An arc touches its legs at radius times tangent from the corner, which must fit the
        // room. At a right angle the tangent is 1, so 2 m of room allows a 2 m radius.
        const float fitted = std::min(radius, room / tangent);
        const float side = turn > 0 ? 1.0f : -1.0f;
        const Vec3 centre = arriving.moved(side * fitted, -fitted * tangent).position;
        // The arc starts on the side of the centre opposite the turn: heading 0 and turning right,
        // it starts at bearing -90.
        line.append(arcAbout(centre, fitted, arriving.heading - side * 90, turn));
    }
    line.add(corners.back());
    return line;
}

Polyline joinPoses(const RoadPose& from, const RoadPose& to) {
    if (std::abs(deltaAngle(from.heading, to.heading)) < kStraightOn) return sCurve(from, to);
    // The distance ahead at which the first pose's line crosses the second's. From the origin at
    // heading 0 to (10, 0, 20) at heading 90 it is 20, so the corner is (0, 0, 20).
    const float ahead = glm::dot(to.position - from.position, to.right()) / glm::dot(from.forward(), to.right());
    // With no limit on the radius, the shorter leg sets it: 10 m in that case.
    return roundCorners({from.position, from.moved(0, ahead).position, to.position}, kInfinity);
}

} // namespace kb
