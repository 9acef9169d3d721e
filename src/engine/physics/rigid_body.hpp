#pragma once

#include "engine/core/object.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace kb {

class WheelCollider;

namespace detail {
class PhysicsWorld;
class SimulatedBody;
} // namespace detail

/// What a body may not do; rotation is about the world's axes.
enum class Freeze { None = 0, Position = 1, Tilt = 2, Yaw = 4, Rotation = Tilt | Yaw, All = Position | Rotation };

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// Moves its object by the laws of motion, with the colliders at and below it as one shape.
/// Moving the object by hand teleports the body and keeps its velocity.
class RigidBody : public Component {
public:
    float mass = 1;
    /// The share of velocity lost a second. Any value is stable.
    float drag = 0;
    float angularDrag = 0.05f;
    /// Radians a second.
    float maxAngularVelocity = 7;
    float friction = 0.6f;
    bool useGravity = true;
    /// Draws the object between its last two steps. `onFixedUpdate` always sees the true pose.
    bool interpolate = true;
    Freeze constraints = Freeze::None;
    /// Metres along the object's axes; the middle of its colliders unless set.
    std::optional<Vec3> centreOfMass;

    RigidBody();
    ~RigidBody() override;

    /// A kinematic body goes only where it is put, and costs nothing while it stands.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);

    /// A kinematic body has the velocity of its last `movePosition`, and ignores the setters.
    Vec3 velocity() const { return velocity_; }
    void setVelocity(Vec3 velocity);
    /// Radians a second, about the world's axes.
    Vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(Vec3 velocity);
    /// Metres a second.
    float speed() const { return glm::length(velocity_); }

    /// A kinematic body travels there in the next step, pushing what it meets; any other jumps.
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);

    // These act in the next step.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);

private:
    friend class WheelCollider;
    friend class detail::PhysicsWorld;
    friend class detail::SimulatedBody;

    void onEnable() override;
    void onDisable() override;
    void rebuildColliders();
    void track();
    void acceptTeleport();
    void show(const Pose& pose);
    void travelToTarget();
    Vec3 impulseOf(Vec3 force, ForceMode mode) const;

    bool kinematic_ = false;
    bool tracked_ = false;
    bool disturbed_ = false;
    bool teleported_ = false;
    Pose pose_;
    Pose previousPose_;
    Pose shownPose_;
    std::optional<Pose> target_;
    Vec3 velocity_;
    Vec3 angularVelocity_;
    Vec3 impulse_;
    Vec3 angularImpulse_;   // about the object's origin
    Vec3 offCentreImpulse_; // the part of `impulse_` that was given a position
    std::vector<WheelCollider*> wheels_;
    std::unique_ptr<detail::SimulatedBody> simulated_;
};

} // namespace kb
