/*
 * Works in the plane with 3x3 matrices whose columns are the x axis, the y axis and the origin.
 */
#pragma once

#include "engine/core/object.hpp"

namespace kb::ui {

/// An object's local transform as seen from straight in front.
inline Mat3 flatTransform(const Object& object) {
    // Dropping z foreshortens a tilted object: turned 60 degrees about y, it is half as wide.
    const Mat3 turn = glm::mat3_cast(object.localRotation());
    const Vec3 scale = object.localScale();
    return {Vec3(Vec2(turn[0]) * scale.x, 0), Vec3(Vec2(turn[1]) * scale.y, 0), Vec3(Vec2(object.localPosition()), 1)};
}

inline Mat3 flatTransform(Vec2 origin, float degreesAnticlockwise, float scale) {
    const Vec2 right =
        Vec2(std::cos(degreesAnticlockwise * kDegToRad), std::sin(degreesAnticlockwise * kDegToRad)) * scale;
    return {Vec3(right, 0), Vec3(-right.y, right.x, 0), Vec3(origin, 1)};
}

inline Vec2 transformPoint(const Mat3& transform, Vec2 point) { return Vec2(transform * Vec3(point, 1)); }

/// The upright rectangle round a transformed one.
inline Rect transformBounds(const Mat3& transform, const Rect& rect) {
    const Vec2 centre = transformPoint(transform, rect.centre());
    // Half the extent is the sum of both axes' absolute reaches, so a 4 by 2 rectangle turned by
    // 90 degrees gives (1, 2).
    const Vec2 reach =
        (glm::abs(Vec2(transform[0])) * rect.size().x + glm::abs(Vec2(transform[1])) * rect.size().y) / 2.0f;
    return {centre - reach, centre + reach};
}

} // namespace kb::ui
