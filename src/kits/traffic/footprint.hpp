#pragma once

#include "engine/core/math.hpp"

namespace kb {

/// The rectangle of ground that something takes up. Heights are ignored.
struct Footprint {
    Vec3 centre;
    Vec3 forward = kForward; ///< level and of unit length
    float halfWidth = 0;
    float halfLength = 0;

    Vec3 right() const { return {forward.z, 0, -forward.x}; }
    Vec3 nose() const { return centre + forward * halfLength; }
    Vec3 tail() const { return centre - forward * halfLength; }
    /// How far it reaches from its centre along a level direction of unit length.
    float reachAlong(Vec3 direction) const {
        return halfWidth * std::abs(glm::dot(right(), direction)) + halfLength * std::abs(glm::dot(forward, direction));
    }

    Footprint frontHalf() const { return {(centre + nose()) / 2.f, forward, halfWidth, halfLength / 2}; }
    Footprint backHalf() const { return {(centre + tail()) / 2.f, forward, halfWidth, halfLength / 2}; }
    Footprint grown(float margin) const { return {centre, forward, halfWidth + margin, halfLength + margin}; }
    /// Longer at the front, or for a negative distance at the back.
    Footprint stretched(float ahead) const {
        return {centre + forward * (ahead / 2), forward, halfWidth, halfLength + std::abs(ahead) / 2};
    }

    bool contains(Vec3 point) const { return overlaps({point}); }
    bool overlaps(const Footprint& other) const {
        const Vec3 apart = flattened(other.centre - centre);
        const float furthest = halfWidth + halfLength + other.halfWidth + other.halfLength;
        if (glm::dot(apart, apart) > furthest * furthest) return false;
        const auto isApartAlong = [&](Vec3 axis) {
            return std::abs(glm::dot(apart, axis)) > reachAlong(axis) + other.reachAlong(axis);
        };
        return !(isApartAlong(forward) || isApartAlong(right()) || isApartAlong(other.forward) ||
                 isApartAlong(other.right()));
    }
};

inline float groundDistance(Vec3 a, Vec3 b) { return glm::length(flattened(a - b)); }

} // namespace kb
