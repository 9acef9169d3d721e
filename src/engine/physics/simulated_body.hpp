#pragma once

#include "engine/physics/body_motion.hpp"
#include "engine/physics/placed_shape.hpp"

namespace kb::detail {

/// A dynamic body inside Bullet. It is thrown away and made again when its colliders change.
class SimulatedBody {
public:
    SimulatedBody(RigidBody& body, btDiscreteDynamicsWorld& world);
    ~SimulatedBody();
    SimulatedBody(const SimulatedBody&) = delete;
    SimulatedBody& operator=(const SimulatedBody&) = delete;

    /// Whether the body still has the mass and centre that this was made with.
    bool isCurrent() const;
    /// Applies gravity, forces, drag and wheels, and hands the result to Bullet.
    void beginStep();
    void endStep();
    /// Everywhere that the body may reach in this step.
    btDbvtVolume reach() const;

private:
    void assemble();
    BodyMotion motion() const;
    void applyForces(BodyMotion& motion);

    RigidBody& body_;
    btDiscreteDynamicsWorld& world_;
    const float mass_;
    const std::optional<Vec3> requestedCentre_;
    Vec3 centre_;
    btCompoundShape compound_{false};
    btRigidBody rigid_{1, nullptr, nullptr};
};

} // namespace kb::detail
