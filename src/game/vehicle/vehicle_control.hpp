#pragma once

#include "game/vehicle/vehicle_settings.hpp"
#include "kits/tween/tween.hpp"

#include <array>
#include <optional>

namespace kb {

class CarDoorController;
class RigidBody;
class WheelCollider;

using ObjectList = std::vector<Ref<Object>>;

enum class ControlMode { simple = 1, touch = 2 };

/// One wheel model and the collider that it follows.
struct WheelComponent {
    Ref<Object> wheel;
    Ref<WheelCollider> collider;
    /// The collider's place on the car; its height is the highest that the model may go.
    Vec3 startPos;
    /// Spin and smoothed steering, in degrees.
    float rotation = 0;
    float rotation2 = 0;
    float maxSteer = 0;
    bool drive = false;
};

/// Front right, front left, back right, back left.
using WheelSet = std::array<WheelComponent, 4>;

/// Gives the car a collider for each wheel model. Nothing, with a fault, if a model is missing.
std::optional<WheelSet> buildWheels(Object& car, const CarWheels& carWheels, const CarTuning& tuning);
void tuneWheels(const WheelSet& wheels, const WheelSetting& setting, const CarTuning& tuning);

/// Makes a car drivable: turns pedals and steering into wheel torques, and works its lamps and
/// sounds. It sits on the car's root beside the `RigidBody`.
class VehicleControl : public Component {
public:
    enum class HeadlightState { Off, Upper, Dipper };

    // What the car's template provides.
    CarWheels carWheels;
    CarSetting carSetting;
    CarSounds carSounds;
    CarParticles carParticles;
    Ref<CarDoorController> doorController;
    AudioClipPtr GearUpAudioClip;
    AudioClipPtr GearDownAudioClip;
    /// Wheel models of further axles, which copy the front or the back right wheel.
    ObjectList secondaryWheels;
    bool secondarywheelFollowFront = false;
    float initialPitch = 1.2f;
    float ShiftTimeValue = 2;

    // Lamps: objects that are shown to light them.
    ObjectList headLights;
    ObjectList headLightsProjector;
    Ref<Object> dipperLights;
    ObjectList brakeLightsObj;
    /// Shown with the brake pedal at night.
    Ref<Object> brakeLightsFlare;
    /// Holds the tail lamps' `LensFlare`s.
    Ref<Object> brakeLightFlare;
    /// The glow round each tail lamp, shown while they are lit by night in a level.
    Ref<Object> tailLightsGlow;
    ObjectList reverseLights;
    ObjectList rightBlinker;
    ObjectList leftBlinker;

    // Inputs.
    ControlMode controlMode = ControlMode::simple;
    bool activeControl = false;
    /// -1 (left) to 1.
    float steerAmount = 0;
    float accelFwd = 0;
    float accelBack = 0;
    bool isGasOn = false;
    bool brake = false;
    bool shift = false;
    bool manualGearDrive = false;
    bool reverseGearActive = false;
    /// For the HUD and the rules; the physics reads neither.
    float maxSpeed = 100;
    float speedMultiplier = 1;

    // What the physics step works out.
    float steer = 0;
    /// The throttle applied; negative while braking.
    float accel = 0;
    /// In speed units, and never negative.
    float speed = 0;
    float acceleration = 0;
    float distanceTravelled = 0;
    /// An index into the gears; 0 is reverse unless `NeutralGear`.
    int currentGear = 0;
    bool NeutralGear = true;
    bool Backward = false;
    float motorRPM = 0;
    float Pitch = 0;
    /// What is left of the boost, in per cent.
    float powerShift = 100;
    /// Loosens the tyres after touching another car.
    float slip2 = 0;
    HeadlightState headlightState = HeadlightState::Off;
    bool isLeftBlinkerOn = false;
    bool isRightBlinkerOn = false;
    bool isDisplayVehicle = false;
    WheelSet wheels;
    Ref<RigidBody> myRigidbody;

    float acc() const { return accel; }
    Ref<RigidBody> MyRigidbody() const { return myRigidbody; }

    /// 1 or 0.5 while pressed, 0 when released.
    void CarAccelForward(float amount);
    /// -1 or -0.5 while pressed. It brakes, and once the car has stopped drives it backwards.
    void CarAccelBack(float amount);
    void CarSteer(float amount) { steerAmount = amount; }
    void CarHandBrake(bool on) { brake = on; }
    void CarShift(bool on) { shift = on; }
    /// Lets go of the pedals.
    void ResetCar();
    /// Takes control away and pins the car where it is.
    void StopVehicle();
    /// The same, but the car can still be pushed.
    void StopVehicleforCopBustEnd();
    void StartVehicle();
    void MoveVehicleToPosition(float x, float y, float z);
    void UpdateManualDrive();
    void ReverGearOn(bool on) { reverseGearActive = on; }
    /// Adds this drive to the player's saved total.
    void UpdateDistance();
    void ShiftUp();
    void ShiftDown();

    /// Sets the headlights by the level's light.
    void SwitchHeadlight();
    /// Off, main beam, dipped beam, off.
    virtual HeadlightState ToggleUpperDipper();
    void SetAsDisplayVehicle();
    void SetTailLights(bool on);
    void SetReverseLights(bool on);
    void SetTailLightRender(bool on);
    void StartRightBlinker(bool start);
    void StartLeftBlinker(bool start);

    void InitialiseAudio();
    /// A car is silent until this turns it on. It fades out unless `forceFull`.
    void ToggleVehicleAudio(bool isOn, bool forceFull = false);
    /// Disables every source but the crash.
    void silence();
    void PlayGearSound(bool up);
    void TriggerBrake();
    void CarCrashed();
    void TirggerDoorOpen();
    void TirggerDoorClose();
    void PlayOpenDoorAnim();

protected:
    void onAwake() override;
    void onStart() override;

private:
    /// An engine loop or the siren, as `ToggleVehicleAudio` keeps it.
    struct SoundLoop {
        std::optional<float> designedVolume;
        Tween fade;
    };
    struct WheelEffect {
        Ref<ParticleSystem> dust;
        Ref<AudioSource> sound;
        /// The share of the wheel's motion that its puffs are born with as it slides, as its template made them.
        float slideCarried = 0;
    };

    void onEnable() override;
    void onDisable() override;
    void onFixedUpdate() override;
    void onCollisionEnter(const Collision& collision) override;
    void onCollisionStay(const Collision& collision) override;

    bool hasDrivenAxle() const { return carWheels.wheels.frontWheelDrive || carWheels.wheels.backWheelDrive; }
    float gearRatio() const;
    void holdGearbox(float seconds);

    // The physics step, in its order.
    void poseExtraAxles();
    void measureMotion();
    void shapeInputs();
    void shapeKeyboardInputs(bool abs);
    bool slowForCorner();
    void shapeThrottle();
    void chooseGear();
    void driveBackwards();
    void updateLamps();
    void applyBrakes(WheelComponent& wheel, bool isBack);
    void applyGrip(WheelCollider& collider) const;
    void applyPowerShift();
    void poseWheel(WheelComponent& wheel);
    void showSurface(std::size_t wheelIndex);
    void driveWheel(WheelCollider& collider, float torque) const;
    void steerWheel(WheelComponent& wheel) const;
    void mixEngineSound();

    void restoreLoop(AudioSource& source, SoundLoop& loop);
    void fadeOutLoop(AudioSource& source, SoundLoop& loop);

    bool hasWheels_ = false;
    bool isAccelearatingBackPressed = true;
    bool CanPlayBrake = false;
    bool shifmotor = false;
    bool slowingForCorner_ = false;
    float lastSpeed = -10;
    float wantedRPM = 0;
    float curTorque = 100;
    float shiftTime = 0;
    /// The level time before which no shift is accepted.
    float shiftDelay = 0;
    float PitchDelay = 0;
    float slip = 0;
    /// The spin angle at which braked wheels are drawn.
    float w_rotate = 0;
    Vec3 steerCurAngle;
    std::array<WheelEffect, 4> effects_;
    /// Idle, low, high and the siren.
    std::array<SoundLoop, 4> loops_;
};

} // namespace kb
