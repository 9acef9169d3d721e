#pragma once

#include "engine/core/math.hpp"

namespace kb::detail {

/// A dynamic body within one step, for pushing it with impulses. Arms are from the centre of mass.
struct BodyMotion {
    float mass;
    Vec3 centre;
    /// 0 if its position is frozen.
    float inverseMass;
    Mat3 inverseInertia;
    Vec3 velocity;
    Vec3 angularVelocity;

    float speedAt(Vec3 arm, Vec3 direction) const {
        return glm::dot(velocity + glm::cross(angularVelocity, arm), direction);
    }
    /// The speed that a unit impulse there would add.
    float responseAt(Vec3 arm, Vec3 direction) const {
        const Vec3 moment = glm::cross(arm, direction);
        return inverseMass + glm::dot(moment, inverseInertia * moment);
    }
    void push(Vec3 arm, Vec3 impulse) {
        velocity += impulse * inverseMass;
        angularVelocity += inverseInertia * glm::cross(arm, impulse);
    }
};

} // namespace kb::detail
