/*
 * Holds the positions and path of a route and raises events as they change. A new start position
 * first has to pass a distance margin; the arrow and checkpoint models then decide whether a
 * target or path node has been reached. Change events are raised before the new value is stored,
 * so listeners still see the old one, while the check for the end uses the new one.
 */
#include "game/open_world/navigation/navigation_models.hpp"

#include "engine/core/time.hpp"

#include <algorithm>

namespace kb {
namespace {

constexpr float kShortestDirection = 1e-5f;
constexpr float kDegreesPerRadian = 57.29578f;
/// The cosine above which a point lies ahead of the car.
constexpr float kAheadCosine = 0.2f;

} // namespace

// Vectors of almost no length become zero, because dividing by such a length would give huge or
// undefined values.
Vec3 unitOrZero(Vec3 vector) {
    const float length = glm::length(vector);
    return length > kShortestDirection ? vector / length : Vec3{};
}

float degreesBetween(Vec3 a, Vec3 b) {
    const float lengths = glm::length(a) * glm::length(b);
    if (lengths < 1e-15f) return 0;
    // Rounding can push the quotient just past 1, where acos has no value, hence the clamp. For
    // (1,0,0) and (0,0,2) the quotient is 0 and the angle 90.
    return std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * kDegreesPerRadian;
}

// At the target itself the direction is zero, and the result is 0 degrees.
float ITrackerModel::DirectionFromTarget() const {
    return degreesBetween(CurrentDirection, unitOrZero(targetPosition - currentPosition));
}

// With a wanderTime of 5 that began at 10, the result at 12 is 3; it turns negative once the time
// is over.
float ITrackerModel::GetTimeRemainingForOffTrackAction() const {
    return wanderTime - static_cast<float>(Time::time() - WanderStartTime);
}

bool NavigatorModel::takeStartPosition(Vec3 position) {
    // Measured from the last accepted position, so small steps add up: with a margin of 2, a move
    // of 1.5 is ignored, but at 3 the position is taken.
    if (glm::distance(position, startPosition) <= updateDistanceMargin) return false;
    OnStartPositionChanged.raise();
    startPosition = position;
    if (isStartEndCloseEnough()) OnEndPositionReached.raise();
    return true;
}

void NavigatorModel::setEndPosition(Vec3 position) {
    if (isSamePosition(position, endPosition)) return;
    OnEndPositionChanged.raise();
    endPosition = position;
    if (isStartEndCloseEnough()) OnEndPositionReached.raise();
}

void NavigatorModel::setCurrentPosition(Vec3 position) {
    if (isSamePosition(position, currentPosition)) return;
    // The tracker's check sees the position before this one.
    OnCurrentPositionChanged.raise();
    currentPosition = position;
}

// Measures to the path's points, not to the lines between them: halfway between points 10 m apart
// it gives 5. An empty path gives infinity.
float NavigatorModel::DistancefromTarget() const {
    float nearest = kInfinity;
    for (const Vec3& point : navigationPath) nearest = std::min(nearest, glm::distance(currentPosition, point));
    return nearest;
}

// Uses the start position, which follows the car by margins, and not currentPosition.
bool NavigatorModel::isReachedToPoint(Vec3 point) const {
    return glm::distance(startPosition, point) <= distanceMargin;
}

// A cosine of 0.2 is about 78 degrees to either side: a point at 45 degrees (0.71) counts, one at
// 90 (0) does not.
bool NavigatorModel::IsPointInFrontOfStartPosition(Vec3 point) const {
    return glm::dot(unitOrZero(point - startPosition), unitOrZero(ForwardDirection)) > kAheadCosine;
}

// The first of equally near points wins, and an empty path gives the zero vector, which
// reachClosestNode takes as no node.
Vec3 NavigatorModel::ClosestNodeOnPath() const {
    Vec3 closest{};
    float best = kInfinity;
    for (const Vec3& point : navigationPath) {
        const float distance = glm::distance(currentPosition, point);
        if (distance < best) {
            best = distance;
            closest = point;
        }
    }
    return closest;
}

float NavigatorModel::GetPathDistance() const { return RoadGraphExtensions::GetVectorArrayDistance(navigationPath); }

void NavigatorModel::Init() {
    for (Event<>* event : {&OnCurrentPositionChanged, &OnWentOffTrack, &OnStartPositionChanged, &OnEndPositionChanged,
                           &OnEndPositionReached})
        event->clear();
    OnTargetReached.clear();
    navigationPath = {};
}

bool NavigatorModel::reachTarget() {
    // The end is left out here because OnEndPositionReached reports it.
    if (!isReachedToPoint(targetPosition) || isSamePosition(targetPosition, endPosition)) return false;
    OnTargetReached.raise(targetPosition);
    return true;
}

void NavigatorModel::reachClosestNode() {
    const Vec3 closest = ClosestNodeOnPath();
    if (closest == Vec3{} || !isReachedToPoint(closest) || isSamePosition(closest, endPosition)) return;
    OnTargetReached.raise(closest);
}

void DynamicArrowModel::setStartPosition(Vec3 position) {
    // The closest node is tried only when the target was not reached, so one move raises at most
    // one of the two.
    if (takeStartPosition(position) && !reachTarget()) reachClosestNode();
}

void DynamicArrowModel::Init(bool startsAtCar) {
    includeStartPosition = startsAtCar;
    NavigatorModel::Init();
}

// Checkpoints have no fallback to the closest node: passing other path points raises nothing.
void DynamicCheckpointsModel::setStartPosition(Vec3 position) {
    if (takeStartPosition(position)) reachTarget();
}

float RoadGraphExtensions::GetVectorArrayDistance(const std::vector<Vec3>& points) {
    float distance = 0;
    // Starting at 1 lets empty and single-point paths give 0. Points (0,0,0), (3,0,0), (3,0,4)
    // give 3 + 4 = 7.
    for (size_t i = 1; i < points.size(); ++i) distance += glm::distance(points[i - 1], points[i]);
    return distance;
}

} // namespace kb
