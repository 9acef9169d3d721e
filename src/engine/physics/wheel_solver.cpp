/*
 * Holds a body up on its wheels and drives, brakes and steers it through impulses at the tyres'
 * contacts. `probe` finds the ground and the suspension's extension, which `solve` relies on.
 * `solve` starts from the last step's impulses and relaxes them wheel by wheel over several
 * passes; every correction changes the shared `BodyMotion`, so the wheels feel one another.
 * Finally the agreed impulses set each wheel's spin, load and slip.
 */
#include "engine/physics/wheel_solver.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace kb::detail {
namespace {

constexpr float kStep = Time::kFixedDeltaTime;
constexpr int kIterations = 8;
/// Where the tread feels for the ground, in radii ahead of the hub: it rolls up a kerb, not jumps.
constexpr float kFeelers[] = {0, -0.4f, 0.4f, -0.7f, 0.7f};
/// The cosine of the steepest slope that counts as ground.
constexpr float kSteepestGround = 0.5f;
/// Side force for each radian of drift, as a multiple of what the tyre can give.
constexpr float kCorneringStiffness = 12;
/// The bump stop gives back this share of its depth a step, at no more than this speed.
constexpr float kBumpStopRecovery = 0.2f;
constexpr float kBumpStopMaxSpeed = 0.6f;
/// A hard landing doesn't buy more grip than this many times the wheel's resting load.
constexpr float kMaxLoad = 2.5f;
constexpr float kMaxBrakeTorque = 1e9f;
// A floor for divisors, as for a frozen body that doesn't respond to impulses at all.
constexpr float kTiny = 1e-9f;

/// The wheels' places along the body's axes, from its centre of mass.
class Wheelbase {
public:
    Wheelbase(std::span<WheelCollider* const> wheels, const Pose& frame)
        : frame_(frame), count_(static_cast<float>(wheels.size())) {
        for (const WheelCollider* wheel : wheels) {
            middle_ += placeOf(*wheel) / count_;
            rearmost_ = std::min(rearmost_, placeOf(*wheel).y);
        }
        for (const WheelCollider* wheel : wheels) spread_ += (placeOf(*wheel) - middle_) * (placeOf(*wheel) - middle_);
    }

    /// The share of the body's weight that leaves it level.
    float weightShare(const WheelCollider& wheel) const {
        constexpr float kLeastShare = 0.02f;
        // Tilts an even split so that the shares balance about the centre of mass. Wheels 1 m
        // ahead and 3 m behind have their middle at -1 and a spread of 8, giving 1/2 + 1/4 and 1/2
        // - 1/4: moments of 0.75 each way. The floor keeps some load on a wheel that would get
        // none.
        const Vec2 lean = -middle_ * (placeOf(wheel) - middle_) / glm::max(spread_, 0.01f);
        return std::max(1 / count_ + lean.x + lean.y, kLeastShare);
    }

    /// Aims each steered wheel round the same point, level with the rear axle, so that none scrubs.
    float steerAngle(const WheelCollider& wheel) const {
        const Vec2 place = placeOf(wheel);
        const float length = place.y - rearmost_;
        // A wheel about level with the rear axle has no lever to turn by, so its angle stands.
        if (length < wheel.radius) return wheel.steerAngle;
        // For 45 degrees and a length of 2, a wheel half a metre right of the middle turns
        // atan2(2, 1.5), about 53 degrees, and its partner on the left about 39.
        const float slope = std::tan(wheel.steerAngle * kDegToRad);
        return std::atan2(length * slope, length - (place.x - middle_.x) * slope) * kRadToDeg;
    }

private:
    Vec2 placeOf(const WheelCollider& wheel) const {
        // For a unit quaternion the conjugate is the inverse, so this goes from world to body
        // axes.
        const Vec3 local = glm::conjugate(frame_.rotation) * (wheel.object().position() - frame_.position);
        return {local.x, local.z};
    }

    Pose frame_;
    float count_;
    Vec2 middle_;
    Vec2 spread_;
    float rearmost_ = kInfinity;
};

float gripOf(const FrictionCurve& curve, float slip, float maxGrip) {
    const float grip = curve.gripAt(slip);
    return grip < maxGrip ? std::max(grip, 0.0f) : maxGrip; // also for a grip that isn't a number
}

} // namespace

void WheelSolver::probe(WheelCollider& wheel) {
    const Object& hub = wheel.object();
    const float scale = hub.worldScale().y;
    const float radius = wheel.radius * scale;
    const float travel = wheel.suspensionDistance * scale;
    const Vec3 up = hub.up();
    const Vec3 ahead = hub.forward();

    std::optional<RaycastHit> ground;
    // Starts fully extended, so only ground within the suspension's travel can replace it.
    wheel.extension_ = travel;
    const btDbvtVolume reach = btDbvtVolume::FromCR(toBullet(hub.position()), radius + travel);
    for (PlacedShape* shape : physicsWorld().colliders().near(reach)) {
        if (shape->collider.isTrigger() || shape->isDynamic() || shape->body == wheel.body_) continue;
        if (!Physics::layersCollide(hub.layer(), shape->layer())) continue;
        for (const float feeler : kFeelers) {
            // The tyre's height below the hub at this feeler: at 0.4 radii it is about 0.92 of the
            // radius. Subtracting it from the hit distance gives how far the wheel can drop before
            // it touches there, and the smallest drop wins. A negative one means the suspension is
            // past full compression.
            const float tread = radius * std::sqrt(1 - feeler * feeler);
            const Ray ray{hub.position() + ahead * (feeler * radius), -up};
            const auto hit = raycastShape(*shape, ray, tread + travel);
            if (!hit || hit->distance - tread >= wheel.extension_ || glm::dot(hit->normal, up) < kSteepestGround)
                continue;
            wheel.extension_ = hit->distance - tread;
            ground = hit;
        }
    }

    if (!ground) {
        wheel.hit_.reset();
        // Impulses from before a jump would be a wrong first guess on landing.
        wheel.impulses_ = {};
        return;
    }
    // An existing hit is reused because its slips from the last step choose this step's grip.
    WheelHit& hit = wheel.hit_ ? *wheel.hit_ : wheel.hit_.emplace();
    hit.collider = ground->collider;
    hit.point = hub.position() - up * (wheel.extension_ + radius);
    hit.normal = ground->normal;
}

void WheelSolver::hold(WheelCollider& wheel) {
    wheel.spin_ = 0;
    if (wheel.hit_) wheel.hit_->forwardSlip = wheel.hit_->sidewaysSlip = 0;
}

void WheelSolver::solve(std::span<WheelCollider* const> wheels, const Pose& pose, BodyMotion& body) {
    // All calls share this vector, so `solve` must not run on two threads at once.
    static std::vector<WheelSolver> solvers; // kept so that a step allocates nothing
    solvers.clear();
    const Wheelbase base(wheels, {body.centre, pose.rotation});
    const float weight = body.mass * -Physics::kGravity.y;
    // Each constructor pushes its wheel's previous impulses into the body, so all are built before
    // the first pass.
    for (WheelCollider* wheel : wheels)
        solvers.push_back(WheelSolver(*wheel, body, weight * base.weightShare(*wheel), base.steerAngle(*wheel)));

    for (int i = 0; i < kIterations; ++i) {
        for (WheelSolver& solver : solvers) {
            if (!solver.wheel_.hit_) continue;
            // The suspension goes first because its impulse sets the load that limits the two tyre
            // impulses.
            solver.relaxSuspension();
            solver.relaxForward();
            solver.relaxSideways();
        }
    }
    for (WheelSolver& solver : solvers) solver.finish();
}

WheelSolver::WheelSolver(WheelCollider& wheel, BodyMotion& body, float weight, float steerAngle)
    : wheel_(wheel), body_(body), weight_(weight), scale_(wheel.object().worldScale().y),
      radius_(wheel.radius * scale_), inertia_(std::max(0.5f * wheel.mass * radius_ * radius_, 0.01f)),
      brakeImpulse_(std::clamp(wheel.brakeTorque, 0.0f, kMaxBrakeTorque) * kStep) {
    // The motor only speeds up the wheel here; `relaxForward` turns the extra spin into thrust.
    wheel.spin_ += wheel.motorTorque * kStep / inertia_;
    // A wheel in the air has no axes set, so only `finish` may be used on it.
    if (!wheel.hit_) return;

    const WheelHit& hit = *wheel.hit_;
    const Vec3 heading = wheel.object().rotation() * angleAxis(steerAngle, kUp) * kForward;
    arm_ = hit.point - body.centre;
    up_ = axis(hit.normal);
    forward_ = axis(normalized(projectOnPlane(heading, hit.normal)));
    sideways_ = axis(glm::cross(up_.direction, forward_.direction));

    const SuspensionSpring& spring = wheel.suspensionSpring;
    const float restingExtension = wheel.suspensionDistance * scale_ * (1 - spring.targetPosition);
    // At the resting extension the force is exactly the wheel's share of the weight. With the
    // default spring at scale 1 that is 0.15 m, and at 0.10 m it pushes 35000 * 0.05 = 1750 N
    // harder.
    springForce_ = weight + spring.spring * (restingExtension - std::max(wheel.extension_, 0.0f));
    forwardGrip_ = gripOf(wheel.forwardFriction, hit.forwardSlip, wheel.maxGrip);
    sidewaysGrip_ = gripOf(wheel.sidewaysFriction, hit.sidewaysSlip, wheel.maxGrip);

    WheelCollider::Impulses& last = wheel.impulses_;
    const float rollingSpeed = std::abs(glm::dot(wheel.body_->velocity(), forward_.direction));
    // The sideways speed that each unit of impulse allows, so a rolling tyre drifts in proportion
    // to its force. At 20 m/s, a force equal to grip times resting load allows 20 / 12, about 1.7
    // m/s. At a standstill it is 0 and the tyre holds firmly.
    sidewaysGive_ = rollingSpeed / std::max(kCorneringStiffness * sidewaysGrip_ * weight * kStep, kTiny);
    // Left out of the push below, so it must be zero: `setImpulse` applies differences and relies
    // on the stored impulses being those already in the body.
    last.bumpStop = 0;
    body.push(arm_,
              up_.direction * last.spring + forward_.direction * last.forward + sideways_.direction * last.sideways);
}

WheelSolver::Axis WheelSolver::axis(Vec3 direction) const {
    return {direction, std::max(body_.responseAt(arm_, direction), kTiny)};
}

void WheelSolver::setImpulse(float& impulse, const Axis& axis, float value) {
    body_.push(arm_, axis.direction * (value - impulse));
    impulse = value;
}

float WheelSolver::loadImpulse() const {
    return std::min(wheel_.impulses_.spring + wheel_.impulses_.bumpStop, kMaxLoad * weight_ * kStep);
}

void WheelSolver::relaxSuspension() {
    // The spring is taken at the end of the step, which adds to the damping and keeps any stiffness stable.
    float& spring = wheel_.impulses_.spring;
    const float damping = (wheel_.suspensionSpring.damper + wheel_.suspensionSpring.spring * kStep) * kStep;
    // The upward speed eases the spring as well as working the damper. Dividing by one plus
    // `damping` times the response allows for the speed that the correction itself adds. The total
    // stops at zero, as the ground can't pull the wheel down.
    const float shortfall = springForce_ * kStep - damping * speedAlong(up_) - spring;
    setImpulse(spring, up_, std::max(spring + shortfall / (1 + damping * up_.response), 0.0f));

    float& bumpStop = wheel_.impulses_.bumpStop;
    const float closing = -wheel_.extension_ / kStep;
    // With travel left, the body may still sink fast enough to use it up in this step, and only
    // speed beyond that is stopped. Inside the stop the body is pushed out instead: from 0.01 m
    // deep, 0.002 m a step unless the speed cap is lower.
    const float leastSpeed = closing < 0 ? closing : std::min(closing * kBumpStopRecovery, kBumpStopMaxSpeed);
    setImpulse(bumpStop, up_, std::max(bumpStop + (leastSpeed - speedAlong(up_)) / up_.response, 0.0f));
}

void WheelSolver::relaxForward() {
    // Tyre and brake are solved together: first as if the brake held, else as rolling against it.
    float& impulse = wheel_.impulses_.forward;
    // The speed that the contact would have without this impulse, so `wanted` is a whole impulse
    // and not a correction.
    const float freeSpeed = speedAlong(forward_) - impulse * forward_.response;
    float wanted = -freeSpeed / forward_.response;
    // The angular impulse that would leave the wheel at a standstill, counting the tyre's
    // reaction.
    const float brakeNeeded = wheel_.spin_ * inertia_ - wanted * radius_;
    if (std::abs(brakeNeeded) > brakeImpulse_) {
        const float spin = wheel_.spin_ - sign(brakeNeeded) * brakeImpulse_ / inertia_;
        // The brake gives all it has, and the impulse is the one after which tread and road move
        // at the same speed; the wheel's inertia adds to the response.
        wanted = (spin * radius_ - freeSpeed) / (forward_.response + radius_ * radius_ / inertia_);
    }
    const float limit = forwardGrip_ * loadImpulse();
    setImpulse(impulse, forward_, std::clamp(wanted, -limit, limit));
}

void WheelSolver::relaxSideways() {
    float& impulse = wheel_.impulses_.sideways;
    // At balance the sliding speed equals the give times the opposing impulse. The total is
    // clamped, not the correction, so later passes can take back what earlier ones gave.
    const float sliding = speedAlong(sideways_) + sidewaysGive_ * impulse;
    const float limit = sidewaysGrip_ * loadImpulse();
    setImpulse(impulse, sideways_, std::clamp(impulse - sliding / (sideways_.response + sidewaysGive_), -limit, limit));
}

void WheelSolver::finish() {
    float& spin = wheel_.spin_;
    // The tyre's reaction comes off the spin first, then the brake slows what remains without
    // turning it backwards.
    spin = moveTowards(spin - wheel_.impulses_.forward * radius_ / inertia_, 0, brakeImpulse_ / inertia_);
    if (wheel_.hit_) {
        const float roadSpeed = speedAlong(forward_);
        // The range includes zero so that a wheel can lock: at 10 m/s with a slip of 0.4, the
        // tread may run from 0 to 10.4 m/s.
        const float wheelspin = wheel_.forwardFriction.extremumSlip;
        spin =
            std::clamp(spin * radius_, std::min(roadSpeed - wheelspin, 0.0f), std::max(roadSpeed + wheelspin, 0.0f)) /
            radius_;
        wheel_.hit_->force = loadImpulse() / kStep;
        wheel_.hit_->forwardSlip = spin * radius_ - roadSpeed;
        // Takes away the drift that produces the cornering force, leaving real sliding, near 0
        // while the tyre holds.
        wheel_.hit_->sidewaysSlip = speedAlong(sideways_) + sidewaysGive_ * wheel_.impulses_.sideways;
    }
    wheel_.spinAngle_ = repeat(wheel_.spinAngle_ + spin * kStep * kRadToDeg, 360);
}

} // namespace kb::detail
