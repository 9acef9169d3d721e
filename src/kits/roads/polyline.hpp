#pragma once

#include <vector>

#include "engine/core/math.hpp"

namespace kb {

/// A spot on the ground and the way it faces.
struct RoadPose {
    Vec3 position{};
    float heading = 0; // degrees clockwise from +z, seen from above

    static RoadPose facing(Vec3 position, Vec3 direction);

    Vec3 forward() const;
    Vec3 right() const;
    Quat rotation() const;
    Pose pose() const { return {position, rotation()}; }
    /// The world point that lies so many metres to the right, up and ahead.
    Vec3 toWorld(Vec3 local) const;
    RoadPose moved(float toRight, float ahead) const;
    RoadPose turned(float degrees) const;
};

/// A line through points, addressed by the distance along it. Distances past an end clamp to it.
class Polyline {
public:
    /// The point of a line nearest to some position, heights ignored.
    struct Projection {
        float along = 0;    // m from the start
        float lateral = 0;  // m to the right of the line; negative on its left
        float distance = 0; // m from the line
    };

    Polyline() = default;
    explicit Polyline(const std::vector<Vec3>& points);

    /// Extends the line; a point that repeats the last one is dropped.
    void add(Vec3 point);
    void append(const Polyline& other);

    const std::vector<Vec3>& points() const { return points_; }
    /// How far along the line each of its points lies.
    const std::vector<float>& distances() const { return distances_; }
    bool empty() const { return points_.size() < 2; }
    float length() const { return distances_.empty() ? 0 : distances_.back(); }

    Vec3 pointAt(float along) const;
    /// Level and of unit length.
    Vec3 directionAt(float along) const;
    RoadPose poseAt(float along) const;

    Projection project(Vec3 position) const;
    /// Looks only between two distances, for following a line that crosses itself.
    Projection project(Vec3 position, float from, float to) const;

    Polyline slice(float from, float to) const;
    Polyline reversed() const;
    /// The parallel line, point for point.
    Polyline offset(float toRight) const;
    /// The same line with points added so that no piece is longer than `step`.
    Polyline subdivided(float step) const;

private:
    size_t segmentAt(float along) const;
    Vec3 segmentDirection(size_t index) const;

    std::vector<Vec3> points_;
    std::vector<float> distances_;
};

/// The line through `corners` with each inner corner cut by an arc of at most `radius`.
Polyline roundCorners(const std::vector<Vec3>& corners, float radius);

/// The gentlest way from one pose to another: an arc where they are at an angle, else an S.
Polyline joinPoses(const RoadPose& from, const RoadPose& to);

/// A level arc; bearings are in degrees like headings, and `sweep` is clockwise when positive.
Polyline arcAbout(Vec3 centre, float radius, float fromBearing, float sweep);

} // namespace kb
