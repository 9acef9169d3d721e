#pragma once

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"

#include <vector>

// What route navigation knows: the tuning of a navigator and where the car and its route are.
namespace kb {

/// The tracker's verdict on the car.
enum class TrackerStatus { NONE, ON_TRACK, OFF_TRACK, REDIRECTING, REACHED };

/// Two positions closer than this, squared, are the same.
inline constexpr float kSamePositionSquared = 1e-10f;
inline bool isSamePosition(Vec3 a, Vec3 b) { return glm::dot(a - b, a - b) < kSamePositionSquared; }
/// Of unit length, or zero when it is too short to point anywhere.
Vec3 unitOrZero(Vec3 vector);
/// Degrees, 0 to 180, between two directions; 0 when either has no length.
float degreesBetween(Vec3 a, Vec3 b);

/// What the off-track tracker watches: where the car is and heads, against a target.
class ITrackerModel {
public:
    virtual ~ITrackerModel() = default;

    float directionFromTargetLimit = 0; // degrees
    float wanderDistance = 0;           // m from the route at which the car is off track
    float wanderTime = 0;               // s off track before the route is searched again
    float trackingInterval = 0;         // s

    TrackerStatus State = TrackerStatus::NONE;
    Vec3 targetPosition{};      // the point the tracker aims at
    Vec3 CurrentDirection{};    // the car's heading
    double WanderStartTime = 0; // s of the game clock

    Event<> OnCurrentPositionChanged;
    Event<> OnWentOffTrack;
    Event<Vec3> OnTargetReached;

    Vec3 CurrentPosition() const { return currentPosition; }
    virtual void setCurrentPosition(Vec3 position) = 0;
    virtual float DistancefromTarget() const = 0;
    virtual float TargetDistanceMargin() const = 0;

    /// Between the heading and the way to the target.
    float DirectionFromTarget() const;
    float GetTimeRemainingForOffTrackAction() const;
    bool IsOnTrack() const { return State == TrackerStatus::ON_TRACK; }
    bool IsOffTrack() const { return State == TrackerStatus::OFF_TRACK; }

protected:
    Vec3 currentPosition{};
};

/// A tracker's model kept in memory, measured straight to its target.
class TrackerModel final : public ITrackerModel {
public:
    float targetDistanceMargin = 0;
    Event<> OnCurrentStepChanged;

    void setCurrentPosition(Vec3 position) override { currentPosition = position; }
    float DistancefromTarget() const override { return glm::distance(currentPosition, targetPosition); }
    float TargetDistanceMargin() const override { return targetDistanceMargin; }
};

/// A navigator's shared model: its tuning, the route, and the car's start and the destination. It is the
/// tracker's model too, measured against the whole route.
class NavigatorModel : public ITrackerModel {
public:
    float distanceMargin = 0;            // m: a point within this of the start is reached
    float minimumNodeDetectDistance = 5; // m: a start node lies farther than this from the start
    float updateDistanceMargin = 1;      // m that the start must move before it is taken
    bool DebugMode = false;

    /// The whole route, in travel order.
    std::vector<Vec3> navigationPath;
    Vec3 ForwardDirection{};

    Event<> OnStartPositionChanged;
    Event<> OnEndPositionChanged;
    Event<> OnEndPositionReached;

    Vec3 StartPosition() const { return startPosition; }
    /// Taken only after a move of more than `updateDistanceMargin`; it may reach a route point.
    virtual void setStartPosition(Vec3 position) { takeStartPosition(position); }
    Vec3 EndPosition() const { return endPosition; }
    void setEndPosition(Vec3 position);

    void setCurrentPosition(Vec3 position) override;
    float DistancefromTarget() const override;
    float TargetDistanceMargin() const override { return distanceMargin; }

    bool isReachedToPoint(Vec3 point) const;
    bool isStartEndCloseEnough() const { return isReachedToPoint(endPosition); }
    bool IsPointInFrontOfStartPosition(Vec3 point) const;
    /// The route point nearest the car, the earliest of equals; zero for no route.
    Vec3 ClosestNodeOnPath() const;
    float GetPathDistance() const;

    /// Drops every handler and the route; the rest stays as it was.
    void Init();

protected:
    /// True if it was taken.
    bool takeStartPosition(Vec3 position);
    /// Passes on a reached target that is not the destination; true if it did.
    bool reachTarget();
    /// The same for the route point nearest the car.
    void reachClosestNode();

    Vec3 startPosition{};
    Vec3 endPosition{};
};

/// The route drawn as a short line of arrows ahead of the car.
class DynamicArrowModel : public NavigatorModel {
public:
    static constexpr auto ResourcePath = "ArrowModel";

    int PathFindFrameLimit = 50;  // nodes the path finder examines in a frame
    int arrowDrawPoints = 3;      // route points drawn after the first
    float heightOffset = 1;       // m above the road
    float forwardHeadOffset = 10; // m ahead of the car, along its heading
    bool includeStartPosition = true;

    void setStartPosition(Vec3 position) override;
    void Init(bool startsAtCar);
};

/// The same line on the minimap.
class DynamicArrowModel_Minimap final : public DynamicArrowModel {
public:
    static constexpr auto ResourcePath = "ArrowModel_minimap";
};

/// The route shown as one checkpoint on the ground, a few route points ahead.
class DynamicCheckpointsModel final : public NavigatorModel {
public:
    static constexpr auto ResourcePath = "CheckPointModel";

    int checkPointSpacing = 5; // route points from one checkpoint to the next

    void setStartPosition(Vec3 position) override;
};

/// Measures along a route.
namespace RoadGraphExtensions {
/// The sum of the distances between consecutive points.
float GetVectorArrayDistance(const std::vector<Vec3>& points);
} // namespace RoadGraphExtensions

} // namespace kb
