/*
 * Ties a wheel to the body above it while enabled, and reads the solver's results for drawing.
 */
#include "engine/physics/wheel_collider.hpp"

#include "engine/physics/rigid_body.hpp"

namespace kb {

float FrictionCurve::gripAt(float slip) const {
    // With the default curve, a slip of 0.35 lies midway and gives 0.875.
    return stiffness * lerp(extremumValue, asymptoteValue, inverseLerp(extremumSlip, asymptoteSlip, std::abs(slip)));
}

Pose WheelCollider::worldPose() const {
    return {object().position() - object().up() * extension_, object().rotation() * euler(spinAngle_, steerAngle, 0)};
}

void WheelCollider::onEnable() {
    body_ = object().getInParent<RigidBody>();
    if (!body_) return;
    body_->wheels_.push_back(this);
    body_->track();
}

void WheelCollider::onDisable() {
    if (body_) std::erase(body_->wheels_, this);
    hit_.reset();
}

} // namespace kb
