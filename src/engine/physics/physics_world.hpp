#pragma once

#include "engine/core/engine.hpp"
#include "engine/physics/contact_tracker.hpp"

#include <array>

namespace kb::detail {

/// Steps the simulation. Bullet holds only the dynamic bodies and the few colliders near them, so a
/// step costs the same in a city as in a field.
class PhysicsWorld : public System {
public:
    struct NearestPoint {
        Vec3 point;
        /// Negative where the shapes overlap.
        float distance;
    };

    PhysicsWorld();

    ColliderTree& colliders() { return colliders_; }
    /// The layers that `layer` doesn't meet.
    LayerMask& ignoredBy(int layer) { return ignoredLayers_.at(static_cast<std::size_t>(layer)); }

    /// Bodies that need attention every step: dynamic, moving or on wheels.
    void track(RigidBody& body) { bodies_.push_back(&body); }
    void untrack(RigidBody& body) { std::erase(bodies_, &body); }
    /// Takes a shape out of Bullet, with the body that it is part of, before it changes or dies.
    void release(PlacedShape& shape);

    /// The point of `target` nearest to `probe`, if they are within `reach`.
    std::optional<NearestPoint> nearestPoint(btCollisionObject& probe, btCollisionObject& target, float reach);
    bool overlap(btCollisionObject& a, btCollisionObject& b);

    void beforeFixedUpdate() override;
    void fixedStep() override;
    void beforeUpdate() override;

private:
    /// Leaves the velocities of kinematic colliders as we set them.
    struct Dynamics : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        void saveKinematicState(btScalar) override {}
    };

    void moveKinematicBodies();
    void beginStep(RigidBody& body);
    void admitObstacle(PlacedShape& shape);
    void dismissObstacles();
    void probeWheels(RigidBody& body);

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    Dynamics dynamics_{&dispatcher_, &broadphase_, &solver_, &configuration_};

    ColliderTree colliders_;
    ContactTracker contacts_;
    std::vector<RigidBody*> bodies_;
    std::vector<PlacedShape*> obstacles_;
    std::array<LayerMask, kLayerCount> ignoredLayers_{};
    std::int64_t step_ = 0;
};

inline PhysicsWorld& physicsWorld() { return engineSystem<PhysicsWorld>(); }

} // namespace kb::detail
