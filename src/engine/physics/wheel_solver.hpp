#pragma once

#include "engine/physics/body_motion.hpp"
#include "engine/physics/wheel_collider.hpp"

#include <span>

namespace kb::detail {

/// One wheel's springs, tyre and brake for one step.
///
/// Nothing here is a force that could overshoot. Each is an impulse that is just enough to reach its
/// goal by the end of the step, clamped to what the spring, tyre or brake can give, and a body's
/// wheels are relaxed in turn until they agree. So a braked car stands dead still on a slope, and no
/// torque, friction or mass, however large, makes it unstable.
class WheelSolver {
public:
    /// Finds the ground under the wheel.
    static void probe(WheelCollider& wheel);
    /// Stops a wheel whose body is not simulated.
    static void hold(WheelCollider& wheel);
    static void solve(std::span<WheelCollider* const> wheels, const Pose& pose, BodyMotion& body);

private:
    /// A direction in which the ground pushes the wheel.
    struct Axis {
        Vec3 direction;
        float response = 0;
    };

    WheelSolver(WheelCollider& wheel, BodyMotion& body, float weight, float steerAngle);

    void relaxSuspension();
    void relaxForward();
    void relaxSideways();
    void finish();

    Axis axis(Vec3 direction) const;
    float speedAlong(const Axis& axis) const { return body_.speedAt(arm_, axis.direction); }
    void setImpulse(float& impulse, const Axis& axis, float value);
    float loadImpulse() const;

    WheelCollider& wheel_;
    BodyMotion& body_;
    float weight_; // newtons that it carries at rest
    float scale_;
    float radius_;
    float inertia_;
    float brakeImpulse_;
    Vec3 arm_;
    Axis up_, forward_, sideways_;
    float springForce_ = 0;
    float forwardGrip_ = 0;
    float sidewaysGrip_ = 0;
    float sidewaysGive_ = 0; // m/s of drift for each unit of impulse
};

} // namespace kb::detail
