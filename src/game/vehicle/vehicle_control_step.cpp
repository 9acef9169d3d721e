// The physics step of VehicleControl. Speeds are in speed units, and the shares by which values
// approach their targets are for one step.
#include "engine/audio/audio_source.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/render/particle_system.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/constants.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/vehicle/ground_kinds.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {
namespace {

constexpr float kStep = Time::kFixedDeltaTime;

/// The share of its torque that the engine gives, for each 250 rpm from 0.
constexpr std::array efficiencyTable{0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f,  1.0f, 1.0f, 0.95f, 0.8f,
                                     0.7f, 0.6f,  0.5f, 0.45f, 0.4f, 0.36f, 0.33f, 0.3f, 0.2f, 0.1f,  0.05f};
constexpr float efficiencyTableStep = 250;
constexpr float kMaxRpm = 5500;
constexpr float kRpmAfterLimiter = 5200;

/// The tag of what a wheel rolls on: a marker laid over its ground where the surface is of another kind, as the tar of
/// the safari park's roads over its sand; else the level's grid of ground kinds, as the town's grass over its one box
/// of street; else its ground. Markers are triggers and the grid no physics at all, so neither changes how a car rolls.
const std::string& surfaceUnder(const WheelHit& hit) {
    constexpr float kReach = 0.05f; // m above and below the contact
    const QueryFilter terrain{.layers = layerBit(ZivGameConstants::TERRAIN_AND_ROAD_LAYER), .triggers = true};
    const std::optional<RaycastHit> marker = Physics::raycast({hit.point + kReach * kUp, -kUp}, 2 * kReach, terrain);
    if (marker && marker->collider && marker->collider->isTrigger()) return marker->collider->object().tag();
    if (const std::string* kind = GroundKinds::tagAt(hit.point)) return *kind;
    return hit.collider->object().tag();
}

constexpr float kIdleBrakeTorque = 1000;
constexpr float kLimiterBrakeTorque = 2000;
constexpr float kAirborneDownforce = 5000;
/// Below this the car may change between forward and reverse.
constexpr float kDirectionChangeSpeed = 5;
constexpr float kBrakeSquealSpeed = 10;
/// Less steering than this counts as straight ahead.
constexpr float kStraightSteer = 0.2f;
constexpr float kMaxCornerDrag = 5;
constexpr float kDefaultDragFactor = 0.45f;

float keyAxis(Key positive, Key otherPositive, Key negative, Key otherNegative) {
    const auto held = [](Key a, Key b) { return Input::keyHeld(a) || Input::keyHeld(b) ? 1.0f : 0.0f; };
    return held(positive, otherPositive) - held(negative, otherNegative);
}
float verticalAxis() { return keyAxis(Key::Up, Key::W, Key::Down, Key::S); }
float horizontalAxis() { return keyAxis(Key::Right, Key::D, Key::Left, Key::A); }

float efficiencyAt(float rpm) {
    return efficiencyTable[std::min(static_cast<std::size_t>(rpm / efficiencyTableStep), efficiencyTable.size() - 1)];
}

void setLocalHeight(Object& object, float height) {
    object.setLocalPosition({object.localPosition().x, height, object.localPosition().z});
}

void keepPlaying(AudioSource& source, float volume) {
    source.volume = volume;
    if (source.clip && !source.isPlaying()) source.play();
}

} // namespace

void VehicleControl::onFixedUpdate() {
    if (!hasWheels_) return;
    poseExtraAxles();
    measureMotion();
    myRigidbody->centreOfMass = carSetting.shiftCentre;
    shapeInputs();
    if (!hasDrivenAxle()) accel = 0;
    if (carSetting.carSteer) carSetting.carSteer->setLocalEulerAngles(steerCurAngle - Vec3{0, 0, 120 * steer});
    chooseGear();
    driveBackwards();
    updateLamps();
    wantedRPM = lerp(wantedRPM, accel * kMaxRpm, 0.1f);

    float rpmSum = 0;
    float drivenWheels = 0;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        WheelComponent& wheel = wheels[i];
        if (wheel.drive) {
            const bool declutched = NeutralGear || (brake && currentGear < 2);
            rpmSum += declutched ? accel * carSetting.idleRPM : wheel.collider->rpm();
            ++drivenWheels;
        }
        applyBrakes(wheel, i >= 2);
        applyGrip(*wheel.collider);
        applyPowerShift();
        poseWheel(wheel);
        showSurface(i);
    }
    motorRPM = lerp(motorRPM, std::abs(rpmSum / std::max(drivenWheels, 1.0f) * gearRatio()), 0.05f);
    if (motorRPM > kMaxRpm) motorRPM = kRpmAfterLimiter;

    const float driveTorque = gearRatio() * curTorque * efficiencyAt(motorRPM);
    for (WheelComponent& wheel : wheels) {
        if (wheel.drive) driveWheel(*wheel.collider, driveTorque);
        steerWheel(wheel);
        if (activeControl) continue;
        wheel.collider->brakeTorque = std::numeric_limits<float>::max();
        wheel.collider->motorTorque = 0;
    }
    mixEngineSound();
}

void VehicleControl::poseExtraAxles() {
    const Object& back = *carWheels.wheels.backRight;
    const Object& leader = secondarywheelFollowFront ? *carWheels.wheels.frontRight : back;
    for (const Ref<Object>& wheel : secondaryWheels) {
        if (!wheel) continue;
        setLocalHeight(*wheel, back.localPosition().y);
        wheel->setLocalRotation(leader.localRotation());
    }
}

void VehicleControl::measureMotion() {
    speed = myRigidbody->speed() * kSpeedUnitsPerMps;
    if (speed < lastSpeed - 10 && slip < 10) slip = lastSpeed / 15; // a sudden stop loosens the tyres
    acceleration = (speed - lastSpeed) / kStep;
    lastSpeed = speed;
    // A fixed step that falls a hair after the level's load would divide by almost nothing: no step is shorter than
    // one.
    if (const float levelTime = Time::sinceLevelLoad(); levelTime > 0)
        distanceTravelled += speed * 0.0005f / std::max(levelTime, kStep);
    slip2 = moveTowards(slip2, 0, 0.1f);
}

void VehicleControl::shapeInputs() {
    if (!activeControl) {
        shift = brake = false;
        steer = accel = 0;
        return;
    }
    isGasOn = verticalAxis() > 0;
    const bool abs = ZivGameConstants::ABSOn;
    if (controlMode == ControlMode::simple) return shapeKeyboardInputs(abs);
    steer = moveTowards(steer, steerAmount, abs ? 0.07f : 0.45f);
    if (!abs || !slowForCorner()) shapeThrottle();
}

void VehicleControl::shapeKeyboardInputs(bool abs) {
    accel = 0;
    brake = shift = false;
    if (!hasDrivenAxle()) return;
    steer = moveTowards(steer, abs ? horizontalAxis() : steerAmount, 0.2f);
    if (!abs)
        accel = verticalAxis();
    else if (!slowForCorner())
        accel = std::clamp(1 - 500 * std::abs(steer), 0.1f, 1.0f) * verticalAxis();
    brake = Input::keyHeld(Key::Space);
    shift = Input::keyHeld(Key::LeftShift) || Input::keyHeld(Key::RightShift);
}

bool VehicleControl::slowForCorner() {
    const auto& catalogue = CarDynamicData::carDynamicData;
    const float cornerSpeed =
        (catalogue ? catalogue->dragfactor : kDefaultDragFactor) * carSetting.LimitForwardSpeed / 2;
    const bool wasSlowing = std::exchange(slowingForCorner_, std::abs(steer) > kStraightSteer && speed > cornerSpeed);
    // The level also stops the car by drag, which must not be taken away here.
    float& drag = myRigidbody->drag;
    if (drag > kMaxCornerDrag) return slowingForCorner_;
    if (slowingForCorner_)
        drag = std::min(drag + 0.5f, kMaxCornerDrag);
    else if (wasSlowing)
        drag = 0;
    return slowingForCorner_;
}

void VehicleControl::shapeThrottle() {
    if (accelFwd != 0) {
        CanPlayBrake = speed > kBrakeSquealSpeed;
        accel = moveTowards(accel, accelFwd, 0.45f);
    } else {
        // Negating after the move makes a held brake pulse from step to step.
        accel = -moveTowards(accel, -accelBack, 0.75f);
    }
    if (CanPlayBrake && accelBack != 0 && isAccelearatingBackPressed && speed < kBrakeSquealSpeed) {
        TriggerBrake();
        CanPlayBrake = false;
    }
}

void VehicleControl::chooseGear() {
    if (manualGearDrive && reverseGearActive) {
        currentGear = 0;
        accel = -std::abs(accel);
        SetReverseLights(true);
        return;
    }
    if (!carSetting.automaticGear) return;

    const bool nearlyStill = speed < kDirectionChangeSpeed;
    if (currentGear == 0 && accel > 0 && (nearlyStill || !manualGearDrive)) {
        if (nearlyStill) ShiftUp();
    } else if (currentGear == 1 && accel < 0) {
        if (nearlyStill && !manualGearDrive) ShiftDown();
    } else if (motorRPM > carSetting.shiftUpRPM && accel > 0 && speed > 10 && !brake) {
        ShiftUp();
    } else if (motorRPM < carSetting.shiftDownRPM && currentGear >= 2) {
        ShiftDown();
    }
}

void VehicleControl::driveBackwards() {
    if (speed < 1) Backward = true;
    if (currentGear != 0) Backward = false;
    // The back pedal's negative throttle becomes a positive one on the negative ratio.
    if (!Backward || speed >= -10 * carSetting.gears.front()) return;
    accel = -accel;
    if (accel > 0) SetReverseLights(true); // a car that backs off from its start has made no shift to light them
}

void VehicleControl::applyBrakes(WheelComponent& wheel, bool isBack) {
    if (accel < 0 || (brake && isBack)) {
        slip = accel > 0 ? lerp(slip, 5, accel * 0.01f) : lerp(slip, 1, speed > 1 ? 0.002f : 0.02f);
        wantedRPM = 0;
        wheel.collider->brakeTorque = carSetting.brakePower;
        wheel.rotation = w_rotate;
    } else if (!brake) {
        wheel.collider->brakeTorque = accel == 0 || NeutralGear ? kIdleBrakeTorque : 0;
        slip = lerp(slip, speed <= 0 ? 0.01f : speed > 100 ? std::abs(steer) + 1 : 1.5f, 0.02f);
        w_rotate = wheel.rotation;
    }
}

void VehicleControl::applyGrip(WheelCollider& collider) const {
    const float stiffness = carSetting.stiffness / std::max(slip + slip2, 0.01f);
    collider.forwardFriction.stiffness = stiffness;
    collider.sidewaysFriction.stiffness = stiffness;
    collider.sidewaysFriction.extremumSlip = std::abs(steer) + 0.2f;
}

void VehicleControl::applyPowerShift() {
    const bool boosting = shift && currentGear >= 2 && speed > 50 && shifmotor && std::abs(steer) < kStraightSteer;
    if (boosting) {
        if (powerShift == 0) shifmotor = false;
        powerShift = moveTowards(powerShift, 0, 10 * kStep);
    } else {
        if (powerShift > 20) shifmotor = true;
        powerShift = moveTowards(powerShift, 100, 5 * kStep);
    }
    const bool boosted = boosting && powerShift > 0;
    curTorque = boosted ? carSetting.shiftPower : carSetting.carPower;
    if (!carParticles.shiftParticle1 || !carParticles.shiftParticle2) return;
    for (ParticleSystem* flame : {carParticles.shiftParticle1.get(), carParticles.shiftParticle2.get()})
        flame->emissionRate = lerp(flame->emissionRate, boosted ? 50 : 0, 10 * kStep);
}

void VehicleControl::poseWheel(WheelComponent& wheel) {
    constexpr float kDegreesASecondPerRpm = 6;
    const WheelCollider& collider = *wheel.collider;
    Object& model = *wheel.wheel;
    wheel.rotation = repeat(wheel.rotation + kStep * collider.rpm() * kDegreesASecondPerRpm, 360);
    wheel.rotation2 = lerp(wheel.rotation2, collider.steerAngle, 0.1f);
    model.setLocalEulerAngles({wheel.rotation, wheel.rotation2, 0});

    if (const auto& hit = collider.groundHit()) {
        const float clearance = glm::dot(model.position() - hit->point, object().up()) / object().worldScale().x;
        setLocalHeight(model, std::min(model.localPosition().y - (clearance - collider.radius), wheel.startPos.y));
    } else {
        myRigidbody->addForce(-kUp * kAirborneDownforce);
        setLocalHeight(model, wheel.startPos.y - carWheels.setting.Distance);
    }
}

void VehicleControl::showSurface(std::size_t wheelIndex) {
    const WheelComponent& wheel = wheels[wheelIndex];
    const auto& hit = wheel.collider->groundHit();
    auto& [dust, sound, slideCarried] = effects_[wheelIndex];
    // A wheel off the ground throws nothing up; what it threw lives out its time.
    if (!hit || !hit->collider) {
        if (dust) dust->emissionEnabled = false;
        return;
    }
    if (!carParticles.brakeParticlePerfab) return;
    if (!sound) {
        Object& made = carParticles.brakeParticlePerfab.instantiate({wheel.wheel->position()}, &object());
        made.setName("WheelParticle");
        dust = made.getInChildren<ParticleSystem>();
        if (dust) slideCarried = dust->inheritVelocity;
        sound = made.add<AudioSource>();
        sound->maxDistance = 50;
        sound->spatialBlend = 1;
        if (carSounds.IdleEngine) sound->group = carSounds.IdleEngine->group;
    }

    const float sliding = std::abs(hit->sidewaysSlip);
    const std::string& surface = surfaceUnder(*hit);
    bool looseGround = false;
    for (const HitGround& ground : carSetting.hitGround) {
        if (surface != ground.tag) continue;
        if ((brake || sliding > 0.5f) && speed > 1)
            sound->clip = ground.brakeSound;
        else if (!sound->isPlaying())
            sound->clip = ground.groundSound;
        if (dust) dust->colors.assign(1, ground.brakeColor);
        looseGround = ground.grounded;
    }

    const bool crunching = looseGround && speed > 5 && !brake;
    const bool skidding = (brake || sliding > 0.6f) && speed > 1;
    // A front wheel that slides with the throttle open keeps what it threw and how it sounded: the back pedal's
    // shaping opens the throttle for a step now and then in a slide, and the front wheels' smoke went out with it.
    if (!crunching && skidding && accel >= 0 && wheelIndex < 2) return;
    const bool raisesDust = crunching || skidding;
    if (raisesDust)
        keepPlaying(*sound, crunching ? 0.5f : 1);
    else
        sound->volume = lerp(sound->volume, 0, 10 * kStep);
    if (!dust) return;
    dust->emissionEnabled = raisesDust;
    // A sliding tyre's smoke is carried along with it; a rolling one's dust is thrown off a tread that stands still on
    // the ground.
    dust->inheritVelocity = crunching ? 0 : slideCarried;
}

void VehicleControl::driveWheel(WheelCollider& collider, float torque) const {
    const float limit = currentGear > 0 ? carSetting.LimitForwardSpeed : carSetting.LimitBackwardSpeed;
    if (std::abs(collider.rpm()) > std::abs(wantedRPM) || brake || accel == 0 || NeutralGear) {
        collider.motorTorque = 0;
    } else if (speed < limit) {
        collider.motorTorque = torque + 0.9f * collider.motorTorque; // builds up to ten times the engine's
    } else {
        collider.motorTorque = 0;
        collider.brakeTorque = kLimiterBrakeTorque;
    }
}

void VehicleControl::steerWheel(WheelComponent& wheel) const {
    float& angle = wheel.collider->steerAngle;
    const float wanted = steer * wheel.maxSteer;
    if (brake || slip2 > 2) {
        angle = lerp(angle, wanted, 0.02f);
        return;
    }
    const float lock = std::max(carSetting.maxSteerAngle, 1.0f);
    angle = wanted / std::clamp(speed / lock, 1.0f, lock); // narrows as the speed grows
}

} // namespace kb
