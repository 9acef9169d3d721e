/*
 * Drives a waypoint car with real wheel physics. Each physics step turns the current pedals and
 * steering into wheel torques, then works out new ones from the next waypoint, the brake zone and
 * what the obstacle rays found, and finally keeps the car from rolling over. The stages talk
 * through member fields, so their order decides how old the values are that each one reads. Gear
 * changes run as a routine beside this and cut the drive while they last.
 */
#include "game/level/traffic/smart_ai_car.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "game/level/traffic/ai_routes.hpp"

namespace kb {
namespace {

constexpr float kCreepSpeed = 5;    // below it the car never brakes, and may be set back on its wheels
constexpr float kBrakingSpeed = 25; // above it the car brakes as it steers
constexpr float kLeastThrottle = 0.5f;

/// As `std::clamp`, but the lower bound wins where the two cross.
float limited(float value, float least, float most) { return value < least ? least : std::min(value, most); }

} // namespace

RigidBody* SAICSmartAICar::_rigidBody() const { return object().get<RigidBody>(); }

std::array<WheelCollider*, 4> SAICSmartAICar::wheels() const {
    // The front pair must come first: steering and `isDriven` tell the axles apart by an index
    // below 2. All four colliders must be set, since each is dereferenced.
    return {&*FrontLeftWheelCollider, &*FrontRightWheelCollider, &*RearLeftWheelCollider, &*RearRightWheelCollider};
}

bool SAICSmartAICar::isDriven(size_t wheel) const {
    // The comparison of two truths covers both axles: with FWD it holds for wheels 0 and 1, with
    // any other type but AWD for 2 and 3.
    return _wheelTypeChoise == WheelType::AWD || (_wheelTypeChoise == WheelType::FWD) == (wheel < 2);
}

std::optional<Vec3> SAICSmartAICar::target() const {
    if (!waypointsContainer || currentWaypoint >= std::ssize(waypointsContainer->waypoints)) return std::nullopt;
    return waypointsContainer->waypoints[currentWaypoint];
}

void SAICSmartAICar::onStart() {
    rigid = object().require<RigidBody>();
    if (!waypointsContainer) waypointsContainer = findOfType<SAICWaypointsContainer>();
    addEffects();
    if (COM) rigid->centreOfMass = COM->localPosition() * object().localScale();
    rigid->maxAngularVelocity = 3;
    // `steerAngle` is overwritten in every step, so the configured value is kept as the starting
    // point for narrowing it with speed.
    defsteerAngle = steerAngle;
}

void SAICSmartAICar::onFixedUpdate() {
    // The engine uses the inputs from the step before, and `navigate` the rays from the step
    // before, so an obstacle reaches the wheels two steps after it is seen.
    runEngine();
    navigate();
    castRays();
    standUpright();
    resistRoll(*FrontLeftWheelCollider, *FrontRightWheelCollider);
    resistRoll(*RearLeftWheelCollider, *RearRightWheelCollider);
}

float SAICSmartAICar::ApplySteering() const { return steerAngle * std::clamp(steerInput, -1.f, 1.f); }

float SAICSmartAICar::ApplyWheelMotorTorque() const {
    if (changingGear) return 0;
    // Braking eats into the throttle: full throttle with a brake of 0.3 leaves 0.8 of the torque,
    // before the gear's curve is applied.
    return engineTorque * clamp01(motorInput - brakeInput / 1.5f) * engineTorqueCurve.at(currentGear).at(speed);
}

void SAICSmartAICar::runEngine() {
    constexpr float kAccelerationForFullDrag = 50, kRimToSpeed = 0.5f / 3.25f, kOverRev = 1.25f;
    speed = rigid->speed() * kSpeedUnits;
    const float forwards = glm::dot(rigid->velocity(), object().forward());
    const float acceleration = (forwards - std::exchange(lastVelocity, forwards)) / Time::kFixedDeltaTime;
    // Only speeding up causes drag: a gain of 10 m/s in a second gives 0.2, while slowing down
    // gives 0.
    rigid->drag = clamp01(acceleration / kAccelerationForFullDrag);
    steerAngle = lerp(defsteerAngle, highSpeedSteerAngle, speed / highSpeedSteerAngleAtSpeed);

    const auto all = wheels();
    const float wheelSpeed = std::abs(all[0]->rpm() * all[0]->radius + all[1]->rpm() * all[1]->radius) * kRimToSpeed;
    // With limits of 1000 and 7000 in the first gear, a wheel at rest gives -1000 and so the
    // minimum of 1000; at exactly the gear's speed the share is 0.8, and the result is 6400.
    const float revs = lerp(-minimumEngineRPM * static_cast<float>(currentGear + 1), maximumEngineRPM,
                            wheelSpeed / (gearSpeed.at(currentGear) * kOverRev));
    engineRPM = limited(minimumEngineRPM + revs, minimumEngineRPM, maximumEngineRPM);
    for (size_t i = 0; i < all.size(); ++i) {
        if (i < 2) all[i]->steerAngle = ApplySteering();
        if (isDriven(i)) all[i]->motorTorque = ApplyWheelMotorTorque();
        all[i]->brakeTorque = ApplyWheelBrakeTorque();
    }
}

void SAICSmartAICar::navigate() {
    const std::optional<Vec3> waypoint = target();
    if (!waypoint) return;
    // Waypoints are laid along the road, so the way to the next one is the straight line.
    const Vec3 wanted = object().inverseTransformDirection(normalized(flattened(*waypoint - object().position())));
    // `wanted` is a unit vector in the car's own frame, x to the side and z ahead. The rays' push
    // is added to it, or replaces it when they demand a strong swerve.
    steerInput = std::clamp((ignoreWaypointNow ? 0 : wanted.x) + newInputSteer, -1.f, 1.f);
    choosePedals(wanted);

    // The distance is measured in the car's local space, so its scale affects the radius.
    if (glm::length(object().inverseTransformPoint(*waypoint)) >= static_cast<float>(nextWaypointPassRadius)) return;
    // This total is not reset with the lap; `AIBehaviour` compares it with the route's length to
    // end the drive.
    ++totalWaypointPassed;
    if (++currentWaypoint < std::ssize(waypointsContainer->waypoints)) return;
    TriggerCarStopAuido();
    currentWaypoint = 0;
    ++lap;
}

void SAICSmartAICar::choosePedals(Vec3 wanted) {
    if (inBrakeZone) {
        // In a zone for 50, a speed of 60 is an excess of 0.2: the brake goes to 0.2 and the
        // throttle is held to 0.8. The small divisor guards against a target speed of zero.
        const float excess = clamp01((speed - maximumSpeedInBrakeZone) / std::max(maximumSpeedInBrakeZone, 1e-3f));
        brakeInput = speed < kCreepSpeed ? 0 : excess;
        motorInput = limited(std::abs(wanted.z), speed < kCreepSpeed ? kLeastThrottle : 0, 1 - excess);
    } else {
        brakeInput = speed < kBrakingSpeed ? 0 : std::abs(steerInput);
        // A waypoint 30 degrees to the side gives 0.87 - 0.5 = 0.37, raised to 0.5 so that the car
        // keeps pulling; a push of 0.6 from the rays then takes off 0.3.
        motorInput = limited(std::abs(wanted.z) - std::abs(wanted.x), kLeastThrottle, 1) - std::abs(newInputSteer) / 2;
    }
}

void SAICSmartAICar::castRays() {
    struct Feeler {
        float degrees;
        int length;
        float weight;
    };
    const Feeler feelers[] = {{25, wideRayLength, 0.5f}, {7, tightRayLength, 1}, {90, sideRayLength, 1}};
    // The rays start above or below the car's centre, at the height of the front left wheel.
    const Vec3 origin = flattened(object().position()) + kUp * FrontLeftWheelCollider->object().position().y;
    raycasting = false;
    newInputSteer = 0;
    for (const Feeler& feeler : feelers) {
        for (const float side : {1.f, -1.f}) {
            const auto length = static_cast<float>(feeler.length);
            const Ray ray{origin, angleAxis(side * feeler.degrees, object().up()) * object().forward()};
            const auto hit = Physics::raycast(ray, length, {.layers = obstacleLayers, .ignore = rigid.get()});
            if (!hit) continue;
            raycasting = true;
            // The push has the opposite sign to the ray's side and grows as the obstacle nears: a
            // 7 degree ray that hits at 40 % of its length gives 0.6. Equal hits on both sides
            // cancel out.
            newInputSteer -= side * feeler.weight * (1 - clamp01(hit->distance / length));
        }
    }
    // The wide rays weigh 0.5 at most, so they cannot override the waypoint by themselves.
    ignoreWaypointNow = std::abs(newInputSteer) > 0.5f;
}

void SAICSmartAICar::standUpright() {
    constexpr float kTipped = 60;
    const Vec3 angles = object().localEulerAngles();
    // `deltaAngle` turns 350 degrees into -10, so a slight lean to that side does not count as
    // tipped.
    if (std::abs(deltaAngle(0, angles.z)) > kTipped && speed <= kCreepSpeed)
        object().setLocalEulerAngles({angles.x, angles.y, 0});
}

void SAICSmartAICar::resistRoll(const WheelCollider& left, const WheelCollider& right) {
    const auto travel = [](const WheelCollider& wheel) {
        // A hanging wheel counts as fully extended, 1; a fully compressed one comes to 0.
        if (!wheel.isGrounded()) return 1.f;
        return (-wheel.object().inverseTransformPoint(wheel.groundHit()->point).y - wheel.radius) /
               wheel.suspensionDistance;
    };
    const auto push = [&](const WheelCollider& wheel, float force) {
        if (wheel.isGrounded()) rigid->addForceAtPosition(wheel.object().up() * force, wheel.object().position());
    };
    // If the left is at 0.2 and the right at 0.8, the left is lifted and the right pressed down,
    // each by 0.6 of `antiRoll`. A wheel in the air gets no push.
    const float force = (travel(left) - travel(right)) * antiRoll;
    push(left, -force);
    push(right, force);
}

void SAICSmartAICar::shiftGears() {
    constexpr float kUpAt = 1.1f, kDownAt = 0.9f; // of a gear's speed
    if (changingGear) return;
    // The thresholds lie apart so that the car does not flip between gears: with a first gear
    // speed of 40 it shifts up at 44, and back only below 36.
    if (currentGear < totalGears - 1 && speed >= gearSpeed.at(currentGear) * kUpAt &&
        FrontLeftWheelCollider->rpm() >= 0)
        run(ChangingGear(currentGear + 1));
    else if (currentGear > 0 && speed < gearSpeed.at(currentGear - 1) * kDownAt)
        run(ChangingGear(currentGear - 1));
}

Routine SAICSmartAICar::ChangingGear(int gear) {
    // Until the quarter second is over the motor torque is zero and no other shift can begin; the
    // old gear stays current.
    changingGear = true;
    co_await seconds(0.25);
    changingGear = false;
    currentGear = gear;
}

void SAICSmartAICar::assistHeading() {
    const std::optional<Vec3> waypoint = target();
    if (!waypoint || rigid->speed() < 1) return;
    const Quat facing = lookRotation(flattened(*waypoint - object().position()));
    // Turns the body itself, beyond what the wheels do, by a small share of the remaining angle in
    // each call. The speed check above keeps a standing car from swivelling.
    object().setRotation(slerp(object().rotation(), facing, Time::deltaTime()));
}

/// The car's own sensors report the zones that they touch too, so it goes by where its middle is.
void SAICSmartAICar::onTriggerStay(Collider& other) {
    const auto* zone = other.object().get<SAICBrakeZone>();
    if (!zone) return;
    const Vec3 middle = object().position();
    // The closest point of a zone that holds the middle is the middle itself, so a distance near
    // zero means inside. Height is ignored.
    if (glm::length(flattened(other.closestPoint(middle) - middle)) < 1e-2f)
        brakeZone_ = zone;
    else if (brakeZone_.get() == zone)
        brakeZone_ = nullptr;
    inBrakeZone = static_cast<bool>(brakeZone_);
    maximumSpeedInBrakeZone = inBrakeZone ? brakeZone_->targetSpeed : 0;
}

} // namespace kb
