#pragma once

#include "game/level/lesson/lesson_route.hpp"
#include "scenes/level/lesson/course.hpp"

namespace kb::scenes {

/// A stretch where the path leaves the middle of its lane. Overlapping ones add up.
struct Swerve {
    /// Along the road, at the full offset.
    float from;
    float to;
    float toRight;
    /// Metres that it takes to move over, and back.
    float leadIn;
    float leadOut;
};

/// Lays the moves of one vehicle's drive, from its start onwards.
class PathLayer {
public:
    PathLayer(const Course& course, std::vector<Move>& moves, const RoadPose& start);

    const RoadPose& pose() const { return pose_; }
    float alongRoad() const { return along_; }
    /// Metres from the lesson's start to where the path first comes so far along the road.
    float distanceAt(float along) const;

    void add(const Swerve& swerve) { swerves_.push_back(swerve); }
    void followRoadTo(float along);
    /// The shortest way that a coach can drive; false if none keeps inside the lot.
    [[nodiscard]] bool crossLotTo(const Lot& lot, const RoadPose& goal);
    /// Drives past the bay and backs in, turning through `swing` degrees, or whichever way fits best.
    [[nodiscard]] bool reverseAcrossLot(const Lot& lot, const RoadPose& bay, std::optional<float> swing);
    /// Drives past the gap, with it on the right, and backs in.
    [[nodiscard]] bool parallelInLot(const Lot& lot, const RoadPose& bay);
    void parallelByKerb(float along);
    /// The move so far ends in that spot.
    void endInBay(int spot);

private:
    /// Of the bay or the gate that the vehicle is in, if any.
    void pullClear(const Lot& lot);
    void extend(Vec3 point);
    void extend(const Polyline& line, const RoadPose& end);
    void backIn(const Polyline& wayOut, const RoadPose& bay);

    const Course& course_;
    std::vector<Move>& moves_;
    std::vector<Swerve> swerves_;
    /// The lesson's distance at each whole metre of the road.
    std::vector<float> distances_;
    RoadPose pose_;
    bool isInGap_ = false;
    float along_ = 0;
    bool isMoveOpen_ = false;
};

} // namespace kb::scenes
