/*
 * Runs the fixed step and keeps in Bullet's world only what that step needs. A dynamic body is
 * there as its `SimulatedBody`; other solid shapes are admitted as obstacles while they lie within
 * a dynamic body's reach. `fixedStep` moves kinematic bodies, prepares the dynamic ones, solves,
 * then probes wheels and delivers contacts. For drawing, `beforeUpdate` shows interpolated bodies
 * between their last two poses, and `beforeFixedUpdate` puts `pose_` back.
 */
#include "engine/physics/physics_world.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/simulated_body.hpp"
#include "engine/physics/wheel_solver.hpp"

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

namespace kb::detail {
namespace {

bool layersMeet(const btCollisionShape* a, const btCollisionShape* b) {
    if (!a->getUserPointer() || !b->getUserPointer()) return true; // a compound: its children are asked next
    return Physics::layersCollide(PlacedShape::of(*a).layer(), PlacedShape::of(*b).layer());
}

struct NearestPointFinder : btCollisionWorld::ContactResultCallback {
    // Keeps the closest point, measured on the target's surface. The target may come as either
    // side of the pair, so the side to read is chosen by comparing objects.
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (nearest && nearest->distance <= point.getDistance()) return 0;
        const bool swapped = first->getCollisionObject() == target;
        nearest = {fromBullet(swapped ? point.getPositionWorldOnA() : point.getPositionWorldOnB()),
                   point.getDistance()};
        return 0;
    }
    const btCollisionObject* target = nullptr;
    std::optional<PhysicsWorld::NearestPoint> nearest;
};

} // namespace

PhysicsWorld::PhysicsWorld() {
    dynamics_.setGravity({0, 0, 0}); // added before the wheels are solved, so that they can cancel it
    gCompoundChildShapePairCallback = layersMeet;
    gCompoundCompoundChildShapePairCallback = layersMeet;
}

// A solid shape takes its body's simulation with it, and `beginStep` makes a new one. A trigger
// isn't solid, so the simulation can stay.
void PhysicsWorld::release(PlacedShape& shape) {
    if (std::erase(obstacles_, &shape) > 0) dynamics_.removeCollisionObject(&shape.proxy);
    if (shape.body && !shape.collider.isTrigger()) shape.body->simulated_.reset();
}

std::optional<PhysicsWorld::NearestPoint> PhysicsWorld::nearestPoint(btCollisionObject& probe,
                                                                     btCollisionObject& target, float reach) {
    NearestPointFinder finder;
    finder.target = &target;
    finder.m_closestDistanceThreshold = reach;
    dynamics_.contactPairTest(&probe, &target, finder);
    return finder.nearest;
}

bool PhysicsWorld::overlap(btCollisionObject& a, btCollisionObject& b) {
    const auto nearest = nearestPoint(a, b, 0);
    return nearest && nearest->distance <= 0;
}

void PhysicsWorld::beforeFixedUpdate() {
    for (RigidBody* body : bodies_) {
        body->acceptTeleport();
        body->show(body->pose_);
    }
}

void PhysicsWorld::fixedStep() {
    ++step_;
    moveKinematicBodies();
    colliders_.update();
    for (RigidBody* body : bodies_)
        if (!body->kinematic_) beginStep(*body);
    dismissObstacles();

    // With no substeps allowed, Bullet advances once by exactly this time, so one round of
    // preparation serves one solve.
    dynamics_.stepSimulation(Time::kFixedDeltaTime, 0);
    contacts_.findContacts(dispatcher_);

    for (RigidBody* body : bodies_)
        if (body->simulated_) body->simulated_->endStep();
    // Wheels and triggers are tested where things are after the step, so the tree must first take
    // in what has moved.
    colliders_.update();
    for (RigidBody* body : bodies_) probeWheels(*body);
    contacts_.findOverlaps(colliders_);
    contacts_.deliver();
}

void PhysicsWorld::beforeUpdate() {
    const float t = Time::interpolation();
    for (RigidBody* body : bodies_) {
        if (!body->interpolate) continue;
        body->acceptTeleport();
        const Pose& from = body->previousPose_;
        const Pose& to = body->pose_;
        // With t at 0.25, a body going from x 0 to x 4 is shown at 1. One whose two poses are
        // equal isn't shown again.
        if (from.position != to.position || from.rotation != to.rotation)
            body->show({lerp(from.position, to.position, t), slerp(from.rotation, to.rotation, t)});
    }
}

void PhysicsWorld::moveKinematicBodies() {
    for (RigidBody* body : bodies_) {
        body->acceptTeleport();
        body->previousPose_ = body->pose_;
        if (!body->kinematic_) continue;
        body->tracked_ = body->target_ || !body->wheels_.empty();
        body->travelToTarget();
        for (WheelCollider* wheel : body->wheels_) WheelSolver::hold(*wheel);
    }
    // Kinematic bodies with neither target nor wheels leave the list here, after the loop, as
    // erasing inside it would invalidate the iteration.
    std::erase_if(bodies_, [](const RigidBody* body) { return !body->tracked_; });
}

void PhysicsWorld::beginStep(RigidBody& body) {
    // Reset first, so that the old simulation is gone before its successor is built in the same
    // Bullet world.
    if (body.simulated_ && !body.simulated_->isCurrent()) body.simulated_.reset();
    if (!body.simulated_) body.simulated_ = std::make_unique<SimulatedBody>(body, dynamics_);
    // After a teleport the wheels' last probe belongs to the old place, so they probe again before
    // the solve.
    if (body.teleported_) probeWheels(body);
    body.simulated_->beginStep();
    for (PlacedShape* shape : colliders_.near(body.simulated_->reach()))
        if (!shape->collider.isTrigger() && !shape->isDynamic()) admitObstacle(*shape);
}

void PhysicsWorld::admitObstacle(PlacedShape& shape) {
    // `dismissObstacles` removes whatever lacks this step's stamp. Several bodies may admit the
    // same shape; the broadphase handle shows that it has already been added.
    shape.neededInStep = step_;
    btRigidBody& proxy = shape.proxy;
    if (!proxy.getBroadphaseHandle()) {
        dynamics_.addCollisionObject(&proxy, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::DefaultFilter);
        obstacles_.push_back(&shape);
    }
    // Bullet skips a pair when both sides are inactive, so a sleeping body beside a still obstacle
    // costs no contact test. A body's shape that has moved counts as active.
    proxy.forceActivationState(shape.body && shape.moved ? ACTIVE_TAG : ISLAND_SLEEPING);
    if (!shape.body) return;
    const Vec3 spin = shape.body->angularVelocity();
    // The shape's own velocity includes the body's turning: 2 rad/s with a 3 m arm square to the
    // axis adds 6 m/s.
    const Vec3 arm = shape.pose.position - shape.body->object().position();
    proxy.setLinearVelocity(toBullet(shape.body->velocity() + glm::cross(spin, arm)));
    proxy.setAngularVelocity(toBullet(spin));
}

void PhysicsWorld::dismissObstacles() {
    // Must run after all the dynamic bodies have admitted their obstacles, or those that a later
    // body needs would be removed and added again.
    std::erase_if(obstacles_, [this](PlacedShape* shape) {
        if (shape->neededInStep == step_) return false;
        dynamics_.removeCollisionObject(&shape->proxy);
        return true;
    });
}

void PhysicsWorld::probeWheels(RigidBody& body) {
    body.teleported_ = false;
    for (WheelCollider* wheel : body.wheels_) WheelSolver::probe(*wheel);
}

} // namespace kb::detail
