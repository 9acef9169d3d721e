/*
 * Keeps a body's state between steps. Velocities are replaced at once, impulses add up until the
 * step consumes them, and a kinematic target waits for `travelToTarget`. Moves made by hand are
 * noticed by comparing the object with the pose that `show` last gave it, so poses from a step
 * must be written through `show`.
 */
#include "engine/physics/rigid_body.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/simulated_body.hpp"

namespace kb {
namespace {

/// Reparenting an object moves it by less than this.
constexpr float kTeleportTolerance = 0.0005f;

// A quaternion's vector part is the axis times the sine of half the angle, so twice that is nearly
// the angle for the small turns of one step. The sign of w picks the shorter way round.
Vec3 angularVelocityBetween(Quat from, Quat to) {
    const Quat turn = to * glm::conjugate(from);
    return Vec3{turn.x, turn.y, turn.z} * (2 * sign(turn.w) / Time::kFixedDeltaTime);
}

} // namespace

RigidBody::RigidBody() = default;
RigidBody::~RigidBody() = default;

void RigidBody::setKinematic(bool kinematic) {
    if (std::exchange(kinematic_, kinematic) == kinematic) return;
    velocity_ = angularVelocity_ = impulse_ = angularImpulse_ = offCentreImpulse_ = {};
    target_.reset();
    simulated_.reset();
    pose_ = previousPose_ = shownPose_ = object().pose();
    track();
}

void RigidBody::setVelocity(Vec3 velocity) {
    if (kinematic_) return;
    velocity_ = velocity;
    disturbed_ = true;
}

void RigidBody::setAngularVelocity(Vec3 velocity) {
    if (kinematic_) return;
    angularVelocity_ = velocity;
    disturbed_ = true;
}

void RigidBody::movePosition(Vec3 position) {
    if (!kinematic_ || !activeAndEnabled()) return object().setPosition(position);
    // Tracking starts before the target is set, and a teleport is accepted first, so that the
    // travel is measured from where the object is now.
    track();
    acceptTeleport();
    // Keeps a rotation already requested for this step, so `movePosition` and `moveRotation`
    // combine in either order.
    target_ = Pose{position, target_.value_or(pose_).rotation};
}

void RigidBody::moveRotation(Quat rotation) {
    if (!kinematic_ || !activeAndEnabled()) return object().setRotation(rotation);
    track();
    acceptTeleport();
    target_ = Pose{target_.value_or(pose_).position, rotation};
}

Vec3 RigidBody::impulseOf(Vec3 force, ForceMode mode) const {
    const bool lasts = mode == ForceMode::Force || mode == ForceMode::Acceleration;
    const bool ignoresMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // A velocity change of 3 on a mass of 2 becomes an impulse of 6, which the step divides by the
    // mass to get 3 again.
    return force * (lasts ? Time::kFixedDeltaTime : 1) * (ignoresMass ? mass : 1);
}

void RigidBody::addForce(Vec3 force, ForceMode mode) {
    if (kinematic_) return;
    impulse_ += impulseOf(force, mode);
    disturbed_ = true;
}

void RigidBody::addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    if (kinematic_) return;
    addForce(force, mode);
    // The centre of mass may not be known until the step, which moves this moment there.
    const Vec3 impulse = impulseOf(force, mode);
    offCentreImpulse_ += impulse;
    angularImpulse_ += glm::cross(position - object().position(), impulse);
}

void RigidBody::onEnable() {
    rebuildColliders();
    track();
}

void RigidBody::onDisable() {
    simulated_.reset();
    target_.reset();
    if (std::exchange(tracked_, false)) detail::physicsWorld().untrack(*this);
    rebuildColliders();
}

void RigidBody::rebuildColliders() {
    // A placed shape's body is fixed when it is made, so a change of body needs new shapes.
    for (Collider* collider : object().getAllInChildren<Collider>()) collider->rebuild();
}

void RigidBody::track() {
    // The active test comes first so that a disabled body isn't marked as tracked.
    if (!activeAndEnabled() || std::exchange(tracked_, true)) return;
    pose_ = previousPose_ = shownPose_ = object().pose();
    teleported_ = true;
    detail::physicsWorld().track(*this);
}

void RigidBody::acceptTeleport() {
    const Pose now = object().pose();
    // Compared with the shown pose because drawing may leave the object between two steps.
    // Position and rotation are judged apart, so turning an interpolated object by hand doesn't
    // also shift its true position.
    const bool moved = glm::distance(now.position, shownPose_.position) > kTeleportTolerance;
    const bool turned = glm::length(now.rotation - shownPose_.rotation) > kTeleportTolerance;
    if (moved) pose_.position = previousPose_.position = shownPose_.position = now.position;
    if (turned) pose_.rotation = previousPose_.rotation = shownPose_.rotation = now.rotation;
    if (moved || turned) teleported_ = disturbed_ = true;
}

void RigidBody::show(const Pose& pose) {
    object().setPose(pose);
    // Read back because going through a parent can round the pose, which would otherwise look like
    // a teleport.
    shownPose_ = object().pose();
}

void RigidBody::travelToTarget() {
    // Without a target the body stays at `pose_`, which also brings both velocities to zero.
    const Pose target = std::exchange(target_, {}).value_or(pose_);
    velocity_ = (target.position - pose_.position) / Time::kFixedDeltaTime;
    angularVelocity_ = angularVelocityBetween(pose_.rotation, target.rotation);
    pose_ = target;
    show(pose_);
}

} // namespace kb
