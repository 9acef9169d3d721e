#pragma once

#include "kits/traffic/traffic_network.hpp"

namespace kb {

/// The way that a car is going: the junction behind it, its lane, the next junction and the lane after that.
/// Distances are along the whole of it.
class CarCourse {
public:
    /// A swerve into the next lane and back.
    struct Detour {
        float leaves = 0;
        float isOut = 0;
        float turnsBack = 0;
        float isBack = 0;
        float toRight = 0;

        float offsetAt(float along) const;
    };

    CarCourse() = default;
    /// `behind` is a connector, or `kNoIndex`.
    CarCourse(const RoadMap& map, int behind, int ahead);

    int behind = kNoIndex;
    int lane = kNoIndex;
    int connector = kNoIndex;
    float laneStart = 0;
    float stopLine = 0;
    float junctionExit = 0;
    std::optional<Detour> detour;

    /// Of a car whose middle is that far along; it pitches with the road.
    Pose poseAt(float along) const;
    /// `size` is width, height and length.
    Footprint footprintAt(float along, Vec3 size) const;
    /// Radians a metre; positive to the right.
    float curvatureAt(float along) const;

private:
    Ray axisAt(float along) const;

    Polyline line_;
};

} // namespace kb
