/*
 * Carries a dynamic body's state into Bullet before a step and back out after it. The colliders
 * become one compound centred on the centre of mass, while `RigidBody` keeps the pose of the
 * object's origin, so both directions convert between the two points. `beginStep` works on a
 * `BodyMotion` copy, adding forces and then wheels, before Bullet sees the result; `endStep` must
 * follow the simulation to store what contacts made of it.
 */
#include "engine/physics/simulated_body.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/collider_tree.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_solver.hpp"

namespace kb::detail {
namespace {

constexpr float kStep = Time::kFixedDeltaTime;
constexpr float kSleepSpeed = 0.08f;
constexpr float kReachMargin = 0.3f;
/// The moment of inertia, for each kilogram, of a body with no solid collider.
constexpr float kBareInertia = 0.4f;

bool has(Freeze constraints, Freeze wanted) { return (static_cast<int>(constraints) & static_cast<int>(wanted)) != 0; }

// Tilt covers the world's x and z axes and yaw covers y; a frozen axis gets 0 and a free one 1.
Vec3 freeAxes(Freeze constraints) {
    const float tilt = has(constraints, Freeze::Tilt) ? 0 : 1;
    return {tilt, has(constraints, Freeze::Yaw) ? 0 : 1, tilt};
}

} // namespace

SimulatedBody::SimulatedBody(RigidBody& body, btDiscreteDynamicsWorld& world)
    : body_(body), world_(world), mass_(body.mass), requestedCentre_(body.centreOfMass) {
    // Has to come first: the inertia below is computed from the finished compound.
    assemble();
    btVector3 inertia = toBullet(Vec3{kBareInertia * mass_});
    if (compound_.getNumChildShapes() > 0) compound_.calculateLocalInertia(mass_, inertia);
    rigid_.setCollisionShape(&compound_);
    rigid_.setMassProps(mass_, inertia);
    rigid_.setFlags(0); // no gyroscopic force
    rigid_.setSleepingThresholds(kSleepSpeed, kSleepSpeed);
    world_.addRigidBody(&rigid_);
}

SimulatedBody::~SimulatedBody() { world_.removeRigidBody(&rigid_); }

void SimulatedBody::assemble() {
    std::vector<PlacedShape*> parts;
    Bounds extent;
    for (const Collider* collider : body_.object().getAllInChildren<Collider>()) {
        PlacedShape* shape = ColliderTree::shapeOf(*collider);
        // A collider further down may belong to another body, and triggers add neither shape nor
        // inertia.
        if (!shape || shape->body.get() != &body_ || collider->isTrigger()) continue;
        btVector3 min, max;
        shape->geometry->getAabb(toBullet(shape->poseInBody), min, max);
        extent.include(Bounds{fromBullet(min), fromBullet(max)});
        parts.push_back(shape);
    }
    // Needs the extent of every part, hence the two passes. A single box centred at x = 1 puts the
    // centre there, and its child then sits at 0 in the compound.
    centre_ = requestedCentre_.value_or(parts.empty() ? Vec3{} : extent.centre());
    for (const PlacedShape* part : parts) {
        const Pose fromCentre{part->poseInBody.position - centre_, part->poseInBody.rotation};
        compound_.addChildShape(toBullet(fromCentre), part->geometry.get());
    }
}

bool SimulatedBody::isCurrent() const { return mass_ == body_.mass && requestedCentre_ == body_.centreOfMass; }

BodyMotion SimulatedBody::motion() const {
    const auto diagonal = [](Vec3 v) { return Mat3{v.x, 0, 0, 0, v.y, 0, 0, 0, v.z}; };
    const Mat3 rotation = glm::mat3_cast(body_.pose_.rotation);
    const Vec3 axes = freeAxes(body_.constraints);
    // Turns the local diagonal into world axes. Masking on both sides below clears the rows and
    // columns of frozen axes, so a moment about one can't leak into a free axis.
    const Mat3 inverseInertia =
        rotation * diagonal(fromBullet(rigid_.getInvInertiaDiagLocal())) * glm::transpose(rotation);
    const float mobility = has(body_.constraints, Freeze::Position) ? 0 : 1;
    return {.mass = mass_,
            .centre = body_.pose_.position + rotation * centre_,
            .inverseMass = mobility / mass_,
            .inverseInertia = diagonal(axes) * inverseInertia * diagonal(axes),
            .velocity = body_.velocity_ * mobility,
            .angularVelocity = body_.angularVelocity_ * axes};
}

void SimulatedBody::applyForces(BodyMotion& motion) {
    const Vec3 weight = body_.useGravity ? Physics::kGravity * (mass_ * kStep) : Vec3{};
    // The stored moment is about the object's origin. Adding the off-centre impulse crossed with
    // origin minus centre makes it a moment about the centre of mass. Each exchange empties its
    // store, so a force acts in one step only.
    const Vec3 moment = std::exchange(body_.angularImpulse_, {}) +
                        glm::cross(body_.pose_.position - motion.centre, std::exchange(body_.offCentreImpulse_, {}));
    motion.velocity += (std::exchange(body_.impulse_, {}) + weight) * motion.inverseMass;
    motion.angularVelocity += motion.inverseInertia * moment;

    // Dividing can't reverse the velocity however large the drag: where drag times the step is 1,
    // the speed halves. Negative drag counts as none.
    motion.velocity /= 1 + std::max(body_.drag, 0.0f) * kStep;
    motion.angularVelocity /= 1 + std::max(body_.angularDrag, 0.0f) * kStep;
    if (const float spin = glm::length(motion.angularVelocity); spin > body_.maxAngularVelocity)
        motion.angularVelocity *= body_.maxAngularVelocity / spin;
}

void SimulatedBody::beginStep() {
    // Wheels keep the body awake, since their forces are applied here and a sleeping body returns
    // on the next line.
    if (std::exchange(body_.disturbed_, false) || !body_.wheels_.empty()) rigid_.activate();
    if (!rigid_.isActive()) return;

    BodyMotion now = motion();
    applyForces(now);
    // Wheels come after gravity and the other forces so that they can answer them within the same
    // step.
    if (!body_.wheels_.empty()) WheelSolver::solve(body_.wheels_, body_.pose_, now);

    // The factors make Bullet's own contact impulses respect the frozen axes too.
    rigid_.setLinearFactor(toBullet(Vec3{now.inverseMass > 0 ? 1.0f : 0.0f}));
    rigid_.setAngularFactor(toBullet(freeAxes(body_.constraints)));
    rigid_.setFriction(body_.friction);
    rigid_.setLinearVelocity(toBullet(now.velocity));
    rigid_.setAngularVelocity(toBullet(now.angularVelocity));
    rigid_.setCenterOfMassTransform(toBullet(Pose{now.centre, body_.pose_.rotation}));
}

void SimulatedBody::endStep() {
    body_.velocity_ = fromBullet(rigid_.getLinearVelocity());
    body_.angularVelocity_ = fromBullet(rigid_.getAngularVelocity());
    if (!rigid_.isActive() || body_.constraints == Freeze::All) return;
    const Quat rotation = glm::normalize(fromBullet(rigid_.getOrientation()));
    // Undoes the offset that `motion` added to get from the origin to the centre.
    body_.pose_ = {fromBullet(rigid_.getCenterOfMassPosition()) - rotation * centre_, rotation};
    body_.show(body_.pose_);
}

btDbvtVolume SimulatedBody::reach() const {
    btVector3 min, max;
    rigid_.getAabb(min, max);
    btDbvtVolume volume = btDbvtVolume::FromMM(min, max);
    volume.Expand(toBullet(Vec3{kReachMargin}));
    // Stretches the box only towards the travel: moving along +x raises the maximum x and leaves
    // the minimum alone.
    volume.SignedExpand(rigid_.getLinearVelocity() * kStep);
    return volume;
}

} // namespace kb::detail
