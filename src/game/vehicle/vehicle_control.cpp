/*
 * Builds and tunes a car's wheel colliders, and handles its pedals, gear shifts, stops, saved
 * distance and collisions. onAwake readies the body and wheels; onStart then grants control and
 * sets up sounds and lamps. The pedal methods mostly record inputs in fields, while the shift
 * methods move currentGear and NeutralGear together and use shiftDelay to hold off the next shift.
 * buildWheels and tuneWheels need no VehicleControl, so other components can use them.
 */
#include "game/vehicle/vehicle_control.hpp"

#include "engine/core/faults.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "game/data/profile.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/vehicle/level_link.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kb {
namespace {

/// The steered wheels let go first, so a car that corners too fast runs wide rather than spins.
constexpr float kSteeredWheelGrip = 1.0f;
constexpr float kFixedWheelGrip = 1.6f;
/// Low, so that the body slides along a wall rather than sticks to it.
constexpr float kBodyworkFriction = 0.1f;

constexpr float kSecondsAfterUpshift = 1;
constexpr float kSecondsAfterDownshift = 0.1f;
constexpr float kMaxImpactSlip = 10;
constexpr float kTouchingSlip = 5;

WheelComponent makeWheel(Object& car, Object& model, float maxSteer, bool drive, float bumpTravel) {
    // In the car's own space, the collider sits bumpTravel above the model: a model at height 0.3
    // with a travel of 0.2 puts the hub at 0.5.
    const Vec3 hub = car.inverseTransformPoint(model.position()) + kUp * bumpTravel;
    auto& collider = car.addChild(model.name() + "WheelCollider", hub).add<WheelCollider>();
    return {.wheel = model, .collider = collider, .startPos = hub, .maxSteer = maxSteer, .drive = drive};
}

VehicleControl* otherCarIn(const Collision& collision) { return collision.other.object().root().get<VehicleControl>(); }

} // namespace

std::optional<WheelSet> buildWheels(Object& car, const CarWheels& carWheels, const CarTuning& tuning) {
    const ConnectWheel& models = carWheels.wheels;
    // An empty gear list is refused as well, because gearRatio takes size() - 1 as its last index.
    if (!models.frontRight || !models.frontLeft || !models.backRight || !models.backLeft || tuning.gears.empty()) {
        Faults::report(Fault::Kind::Unwired, car.path() + " needs four wheels and a gear to be driven");
        return {};
    }
    const float lift = carWheels.bumpTravel;
    // The order is that of WheelSet. The back pair gets a steering angle of 0, which tuneWheels
    // takes as the mark of a fixed wheel.
    const WheelSet wheels{makeWheel(car, *models.frontRight, tuning.maxSteerAngle, models.frontWheelDrive, lift),
                          makeWheel(car, *models.frontLeft, tuning.maxSteerAngle, models.frontWheelDrive, lift),
                          makeWheel(car, *models.backRight, 0, models.backWheelDrive, lift),
                          makeWheel(car, *models.backLeft, 0, models.backWheelDrive, lift)};
    tuneWheels(wheels, carWheels.setting, tuning);
    return wheels;
}

void tuneWheels(const WheelSet& wheels, const WheelSetting& setting, const CarTuning& tuning) {
    for (const WheelComponent& wheel : wheels) {
        if (!wheel.collider) continue;
        WheelCollider& collider = *wheel.collider;
        collider.suspensionDistance = setting.Distance;
        collider.suspensionSpring.spring = tuning.springs;
        collider.suspensionSpring.damper = tuning.dampers;
        collider.radius = setting.Radius;
        collider.mass = setting.Weight;
        collider.forwardFriction = {
            .extremumSlip = 2, .asymptoteSlip = 20, .asymptoteValue = 5000, .stiffness = tuning.stiffness};
        collider.sidewaysFriction = {.asymptoteSlip = 2, .asymptoteValue = 7500, .stiffness = tuning.stiffness};
        collider.maxGrip = wheel.maxSteer > 0 ? kSteeredWheelGrip : kFixedWheelGrip;
    }
}

void VehicleControl::onAwake() {
    controlMode = ControlMode::touch;
    // In an automatic, gear 0 then means reverse, and its shifts don't pass through neutral.
    if (carSetting.automaticGear) NeutralGear = false;
    myRigidbody = object().getOrAdd<RigidBody>();
    myRigidbody->friction = kBodyworkFriction;
    if (const auto built = buildWheels(object(), carWheels, carSetting)) {
        wheels = *built;
        hasWheels_ = true;
    }
    if (carSetting.carSteer) steerCurAngle = carSetting.carSteer->localEulerAngles();
}

void VehicleControl::onStart() {
    activeControl = true;
    InitialiseAudio();
    UpdateManualDrive();
    setActiveIfAny(dipperLights, false);
    SetTailLights(false);
    SetReverseLights(false);
}

void VehicleControl::CarAccelForward(float amount) {
    brake = false;
    isAccelearatingBackPressed = false;
    accelFwd = amount;
    isGasOn = amount > 0;
}

void VehicleControl::CarAccelBack(float amount) {
    // In a manual with reverse engaged the back pedal is a plain brake, and accelBack keeps its
    // value.
    if (manualGearDrive && reverseGearActive) {
        brake = true;
        SetTailLights(true);
    } else {
        accelBack = amount;
        isAccelearatingBackPressed = true;
    }
    CanPlayBrake = speed > 10;
}

void VehicleControl::ResetCar() {
    CarAccelForward(0);
    CarAccelBack(0);
}

void VehicleControl::StopVehicle() {
    StopVehicleforCopBustEnd();
    myRigidbody->setKinematic(true);
}

void VehicleControl::StopVehicleforCopBustEnd() {
    activeControl = false;
    myRigidbody->setVelocity({});
    myRigidbody->setAngularVelocity({});
    accel = 0;
}

void VehicleControl::StartVehicle() {
    ZivGameConstants::isWatchingInterstialAdOpenWorld = false;
    activeControl = true;
    myRigidbody->setKinematic(false);
}

void VehicleControl::MoveVehicleToPosition(float x, float y, float z) { myRigidbody->movePosition({x, y, z}); }
void VehicleControl::UpdateManualDrive() { manualGearDrive = ZivGameConstants::IsManualTransmission; }
// Only whole units are added, so 12.9 adds 12, and a distance that isn't finite adds 0.
// distanceTravelled itself isn't reset here.
void VehicleControl::UpdateDistance() {
    // The total stops at the largest whole number it can hold rather than wrapping round to a negative one.
    const double total =
        Profile::DistanceTravelled.get() + std::trunc(std::isfinite(distanceTravelled) ? distanceTravelled : 0);
    // Converting an out-of-range double to int is undefined in C++, so the clamp comes first.
    Profile::DistanceTravelled =
        static_cast<int>(std::clamp<double>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The index is capped for this read alone: gear 5 with four entries gives entry 3, and currentGear
// stays 5.
float VehicleControl::gearRatio() const {
    // A profile may have put in a shorter gearbox.
    return carSetting.gears[std::min(static_cast<std::size_t>(currentGear), carSetting.gears.size() - 1)];
}

// Sets two separate clocks: shiftDelay bars further shifts until that level time, while shiftTime
// is run down by mixEngineSound and keeps the engine from sounding under load meanwhile.
void VehicleControl::holdGearbox(float seconds) {
    shiftTime = ShiftTimeValue;
    shiftDelay = Time::sinceLevelLoad() + seconds;
}

void VehicleControl::ShiftUp() {
    if (Time::sinceLevelLoad() < shiftDelay) return;
    if (currentGear + 1 < std::ssize(carSetting.gears)) {
        PlayGearSound(true);
        if (carSetting.automaticGear || currentGear > 0) {
            ++currentGear;
        } else { // reverse, neutral, first
            // From reverse in a manual (gear 0, NeutralGear false) one call only sets NeutralGear,
            // and the next sets gear 1 and clears it. The gear must be set before the flag flips,
            // as the test needs the old flag.
            if (NeutralGear) currentGear = 1;
            NeutralGear = !NeutralGear;
        }
        holdGearbox(kSecondsAfterUpshift);
    }
    if (currentGear != 0) SetReverseLights(false);
}

void VehicleControl::ShiftDown() {
    if (Time::sinceLevelLoad() < shiftDelay || (currentGear == 0 && !NeutralGear)) return;
    // In a manual, first drops to gear 0 with NeutralGear set; a second call comes here and clears
    // the flag for reverse, without a sound.
    if (currentGear == 0) {
        NeutralGear = false;
    } else {
        PlayGearSound(false);
        --currentGear;
        if (currentGear == 0 && !carSetting.automaticGear) NeutralGear = true;
    }
    holdGearbox(kSecondsAfterDownshift);
    if (currentGear == 0) SetReverseLights(true);
}

void VehicleControl::onCollisionEnter(const Collision& collision) {
    if (VehicleControl* other = otherCarIn(collision)) {
        // It is the other car that is loosened, by the impact speed up to 10: a hit at 6 gives 6,
        // one at 25 gives 10.
        other->slip2 = std::min(glm::length(collision.relativeVelocity), kMaxImpactSlip);
        // Halves the spin and turns pitch and roll back on themselves, so (2, 4, 0) becomes (-1,
        // 2, 0). Below, only the vertical speed is halved.
        myRigidbody->setAngularVelocity(myRigidbody->angularVelocity() * Vec3{-0.5f, 0.5f, -0.5f});
        myRigidbody->setVelocity(myRigidbody->velocity() * Vec3{1, 0.5f, 1});
    }
    // Reached on every contact, not only those with cars.
    LevelLink::noteCarContact();
}

void VehicleControl::onCollisionStay(const Collision& collision) {
    // Replaces the impact's value, so slip2 is put at 5 while the cars touch.
    if (VehicleControl* other = otherCarIn(collision)) other->slip2 = kTouchingSlip;
}

} // namespace kb
