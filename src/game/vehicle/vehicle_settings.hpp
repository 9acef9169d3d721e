#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/core/color.hpp"
#include "engine/core/template.hpp"

#include <string>
#include <vector>

namespace kb {

class AudioSource;
class ParticleSystem;

/// `VehicleControl::speed`, and every limit that it is compared with, is metres a second times this.
inline constexpr float kSpeedUnitsPerMps = 2.7f;

/// The wheel models, with their pivots at the hubs, and which axles drive.
struct ConnectWheel {
    bool frontWheelDrive = true;
    Ref<Object> frontRight;
    Ref<Object> frontLeft;
    bool backWheelDrive = true;
    Ref<Object> backRight;
    Ref<Object> backLeft;
};

struct WheelSetting {
    float Radius = 0.4f;
    /// The wheel collider's mass.
    float Weight = 1000;
    /// Suspension travel.
    float Distance = 0.2f;
};

struct CarWheels {
    ConnectWheel wheels;
    WheelSetting setting;
    /// How far a wheel may rise above where it was modelled. At half of `Distance`, the car rests as modelled.
    float bumpTravel = 0;
};

/// What the wheels do on ground with this tag.
struct HitGround {
    std::string tag = "street";
    /// Loose: throws dust whenever the car rolls on it.
    bool grounded = false;
    AudioClipPtr brakeSound;
    AudioClipPtr groundSound;
    Color brakeColor;
};

/// The numbers of the suspension, engine, gearbox and tyres.
struct CarTuning {
    float springs = 25000;
    float dampers = 1500;
    float carPower = 120;
    float shiftPower = 150;
    float brakePower = 8000;
    /// The centre of mass.
    Vec3 shiftCentre{0, -0.8f, 0};
    float maxSteerAngle = 25;
    float shiftDownRPM = 1500;
    float shiftUpRPM = 2500;
    float idleRPM = 500;
    float stiffness = 2;
    bool automaticGear = true;
    /// The first is reverse.
    std::vector<float> gears{-10, 9, 6, 4.5f, 3, 2.5f};
    float LimitBackwardSpeed = 25;
    float LimitForwardSpeed = 220;
};

struct CarSetting : CarTuning {
    /// The steering wheel in the cabin, which turns about its own z axis.
    Ref<Object> carSteer;
    std::vector<HitGround> hitGround;
};

/// Filled in by the car's `CarSoundSettings`.
struct CarSounds {
    Ref<AudioSource> IdleEngine;
    Ref<AudioSource> LowEngine;
    Ref<AudioSource> HighEngine;
    Ref<AudioSource> switchGear;
    Ref<AudioSource> CrashSound;
    Ref<AudioSource> DoorOpenSound;
    Ref<AudioSource> DoorCloseSound;
    /// The siren.
    Ref<AudioSource> StaticVehicleSound;
    Ref<AudioSource> Brake;
};

struct CarParticles {
    /// One wheel's dust: an object with a `ParticleSystem`. Without it there are no surface effects.
    Template brakeParticlePerfab;
    Ref<ParticleSystem> shiftParticle1;
    Ref<ParticleSystem> shiftParticle2;
};

} // namespace kb
