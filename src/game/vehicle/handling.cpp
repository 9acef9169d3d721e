#include "game/vehicle/handling.hpp"

#include "engine/physics/rigid_body.hpp"
#include "game/vehicle/car_sound_settings.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {
namespace {

/// How a vehicle should feel. The numbers that the physics needs are worked back from these.
struct Feel {
    /// Metres a second squared: at best in first gear, with no pedal, and at the brakes' full strength.
    float pull;
    float coast;
    float braking;
    /// Of the suspension: hertz, and metres.
    float bounce;
    float travel;
    float steeringLock;
    /// In speed units.
    float reverseLimit;
};

constexpr Feel kCar{
    .pull = 4.2f, .coast = 2, .braking = 10, .bounce = 1.7f, .travel = 0.2f, .steeringLock = 35, .reverseLimit = 15};
constexpr Feel kBus{.pull = 3.1f,
                    .coast = 1.3f,
                    .braking = 7.5f,
                    .bounce = 1.25f,
                    .travel = 0.28f,
                    .steeringLock = 44,
                    .reverseLimit = 10};
constexpr float kCarLength = 4.5f;
constexpr float kBusLength = 9;
/// A car with the second top speed pulls this much harder than one with the first.
constexpr float kFamilySpeed = 70, kSportsSpeed = 130, kSportsPull = 1.55f;

/// Where each gear runs out, as a share of the top speed; close enough that no shift is undone at once.
constexpr std::array kGearEnds{0.3f, 0.44f, 0.6f, 0.79f, 1.02f};
constexpr float kReversePull = 0.75f;
constexpr float kDampingRatio = 0.45f;
/// The centre of mass is this share of half the track above the road: it leans, but can't tip.
constexpr float kLean = 0.6f;
constexpr float kKilogramsPerSquareMetre = 200;
constexpr float kLightest = 1800, kHeaviest = 5600;

// What the physics step does whatever the car: it brakes each wheel when no pedal is pressed, and
// builds each wheel's torque up to ten times the engine's.
constexpr float kWheels = 4;
constexpr float kIdleBrakeTorque = 1000;
constexpr float kTorqueBuildUp = 10;

Feel feelOf(const HandlingSpec& vehicle) {
    const float bus = inverseLerp(kCarLength, kBusLength, vehicle.size.z);
    const auto between = [bus](float Feel::*value) { return lerp(kCar.*value, kBus.*value, bus); };
    const float sport = inverseLerp(kFamilySpeed, kSportsSpeed, vehicle.topSpeed) * (1 - bus);
    return {between(&Feel::pull) * lerp(1, kSportsPull, sport),
            between(&Feel::coast),
            between(&Feel::braking),
            between(&Feel::bounce),
            between(&Feel::travel),
            between(&Feel::steeringLock),
            between(&Feel::reverseLimit)};
}

std::vector<float> gearRatios(const HandlingSpec& vehicle, float shiftUpRpm) {
    const float topWheelRpm = vehicle.topSpeed / kSpeedUnitsPerMps / (2 * kPi * vehicle.wheelRadius) * 60;
    std::vector<float> ratios{-kReversePull * shiftUpRpm / (topWheelRpm * kGearEnds.front())};
    for (const float end : kGearEnds) ratios.push_back(shiftUpRpm / (topWheelRpm * end));
    return ratios;
}

Vec3 centreOfMass(const VehicleControl& car) {
    const ConnectWheel& wheels = car.carWheels.wheels;
    if (!wheels.frontRight || !wheels.backLeft) return {};
    const Vec3 front = car.object().inverseTransformPoint(wheels.frontRight->position());
    const Vec3 back = car.object().inverseTransformPoint(wheels.backLeft->position());
    return {0, kLean * (front.x - back.x) / 2, (front.z + back.z) / 2};
}

} // namespace

void applyHandling(VehicleControl& car, const HandlingSpec& vehicle) {
    const Feel feel = feelOf(vehicle);
    const float radius = vehicle.wheelRadius;
    const float mass = std::clamp(kKilogramsPerSquareMetre * vehicle.size.x * vehicle.size.z, kLightest, kHeaviest);
    car.object().getOrAdd<RigidBody>().mass = mass;

    // The idle brake is the same for every car, so how one coasts is set by the flywheel in its
    // wheels. A wheel resists being sped up as half of its mass would.
    constexpr float kLeastFlywheel = 400;
    const float flywheel = std::max(kWheels * kIdleBrakeTorque / radius / feel.coast - mass, kLeastFlywheel);
    const float torquePerAcceleration = (mass + flywheel) * radius / kWheels;
    car.carWheels.setting = {.Radius = radius, .Weight = 2 * flywheel / kWheels, .Distance = feel.travel};
    car.carWheels.bumpTravel = feel.travel / 2;
    car.carWheels.wheels.frontWheelDrive = car.carWheels.wheels.backWheelDrive = true;

    CarSetting& setting = car.carSetting;
    const float frequency = 2 * kPi * feel.bounce;
    setting.springs = mass / kWheels * frequency * frequency;
    setting.dampers = mass / kWheels * frequency * 2 * kDampingRatio;
    setting.shiftCentre = centreOfMass(car);
    setting.gears = gearRatios(vehicle, setting.shiftUpRPM);
    setting.carPower = feel.pull * torquePerAcceleration / (kTorqueBuildUp * setting.gears[1]);
    setting.shiftPower = setting.carPower * 1.25f;
    setting.brakePower = feel.braking * torquePerAcceleration;
    setting.maxSteerAngle = feel.steeringLock;
    setting.stiffness = 3; // full grip at the slip factor of ordinary driving
    setting.LimitBackwardSpeed = feel.reverseLimit;
    setting.LimitForwardSpeed = car.maxSpeed = vehicle.topSpeed;

    // The sound settings hand their own gears to the car when it starts.
    if (auto* sounds = car.object().getInChildren<CarSoundSettings>(Search::IncludeInactive))
        sounds->Gears = setting.gears;
}

} // namespace kb
