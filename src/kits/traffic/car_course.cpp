/*
 * Lays a junction, a lane, the next junction and the lane after it end to end as one line, then
 * samples that line for where a car is and how the road bends. Poses and footprints both come from
 * axisAt, so they agree.
 */
#include "kits/traffic/car_course.hpp"

namespace kb {
namespace {

constexpr float kHalfWheelbase = 1.5f;
constexpr float kCurveWindow = 10; // m; longer than the straight pieces that a bend is made of

} // namespace

float CarCourse::Detour::offsetAt(float along) const {
    // The smaller of the ramps out and back holds. With leaves 10 and isOut 20, being at 15 on the
    // way out gives half of toRight.
    return toRight *
           smoothStep(0, 1, std::min(inverseLerp(leaves, isOut, along), inverseLerp(isBack, turnsBack, along)));
}

CarCourse::CarCourse(const RoadMap& map, int from, int ahead)
    : behind(from), lane(map.connectors[ahead].from), connector(ahead) {
    if (behind != kNoIndex) line_ = map.connectors[behind].path;
    laneStart = line_.length();
    line_.append(map.lanes[lane].path);
    stopLine = line_.length();
    line_.append(map.connectors[ahead].path);
    junctionExit = line_.length();
    line_.append(map.lanes[map.connectors[ahead].to].path);
}

Ray CarCourse::axisAt(float along) const {
    Vec3 front = line_.pointAt(along + kHalfWheelbase), back = line_.pointAt(along - kHalfWheelbase);
    if (detour) {
        const Vec3 right = glm::cross(kUp, normalized(front - back));
        // Each end shifts by its own offset, so the car turns into the swerve.
        front += right * detour->offsetAt(along + kHalfWheelbase);
        back += right * detour->offsetAt(along - kHalfWheelbase);
    }
    return {(front + back) / 2.f, front - back};
}

Pose CarCourse::poseAt(float along) const {
    const Ray axis = axisAt(along);
    return {axis.origin, lookRotation(axis.direction)};
}

Footprint CarCourse::footprintAt(float along, Vec3 size) const {
    const Ray axis = axisAt(along);
    return {axis.origin, normalized(flattened(axis.direction)), size.x / 2, size.z / 2};
}

float CarCourse::curvatureAt(float along) const {
    // Ignores any detour. Directions 5 m either side that differ by 0.5 radians give 0.05.
    const Vec3 before = line_.directionAt(along - kCurveWindow / 2),
               after = line_.directionAt(along + kCurveWindow / 2);
    return std::atan2(glm::cross(before, after).y, glm::dot(before, after)) / kCurveWindow;
}

} // namespace kb
