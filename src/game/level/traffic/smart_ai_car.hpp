#pragma once

#include "engine/animation/curve.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/fwd.hpp"

#include <array>

namespace kb {

class AudioSource;
class ParticleSystem;
class RigidBody;
class SAICBrakeZone;
class SAICWaypointsContainer;
class WheelCollider;

/// Drives a four-wheeled rigid body round a loop of waypoints, steering round what its six rays see.
/// Its speeds are metres a second times three.
class SAICSmartAICar : public Component {
public:
    enum class WheelType { FWD, RWD, AWD };

    /// The name of the object with the car's body collider, by which signals know it.
    static constexpr auto kColliderName = "Collider";
    static constexpr float kSpeedUnits = 3;

    // The body.
    Ref<Object> FrontLeftWheelTransform, FrontRightWheelTransform, RearLeftWheelTransform, RearRightWheelTransform;
    Ref<WheelCollider> FrontLeftWheelCollider, FrontRightWheelCollider, RearLeftWheelCollider, RearRightWheelCollider;
    /// Marks the centre of mass; optional, as are `chassis`, which leans, and `Headlights`.
    Ref<Object> COM;
    Ref<Object> chassis;
    Ref<Object> Headlights;
    float antiRoll = 10000;

    // The route; the scene's first if none is set.
    Ref<SAICWaypointsContainer> waypointsContainer;
    int nextWaypointPassRadius = 20;
    int currentWaypoint = 0;
    int totalWaypointPassed = 0;
    int lap = 0;

    LayerMask obstacleLayers = kAllLayers;
    int wideRayLength = 20;
    int tightRayLength = 20;
    int sideRayLength = 3;
    /// The steering that the rays ask for, and whether it overrules the route.
    float newInputSteer = 0;
    bool raycasting = false;
    bool ignoreWaypointNow = false;

    float steerInput = 0;
    float motorInput = 0;
    float brakeInput = 0;
    bool inBrakeZone = false;
    float maximumSpeedInBrakeZone = 0;

    // The drive train. For each gear: its torque against speed, and the speed at which it is full.
    WheelType _wheelTypeChoise = WheelType::RWD;
    std::vector<Curve<float>> engineTorqueCurve;
    std::vector<float> gearSpeed;
    int totalGears = 6;
    float engineTorque = 750;
    float brakeTorque = 1000;
    float minimumEngineRPM = 1000;
    float maximumEngineRPM = 6000;
    float steerAngle = 20;
    float highSpeedSteerAngle = 10;
    float highSpeedSteerAngleAtSpeed = 80;
    float speed = 0;
    float engineRPM = 0;
    int currentGear = 0;
    bool changingGear = false;

    AudioClipPtr skidClip;
    std::vector<AudioClipPtr> crashClips;
    /// Played at the end of each lap.
    Ref<AudioSource> StopAudioClip;
    /// Has a `ParticleSystem` on its root.
    Template wheelSmoke;
    /// Shows the drive train's figures in `infoText`.
    bool info = false;
    Ref<ui::Text> infoText;

    bool followSignal = true;
    /// It has been sent on its way.
    bool isActive = false;
    bool isStoppedBySignal = false;

    RigidBody* _rigidBody() const;
    void SwitchHeadlight();
    void TriggerCarStopAuido();
    Routine ChangingGear(int gear);
    AudioSource& CreateAudioSource(const std::string& name, float minDistance, float volume, AudioClipPtr clip,
                                   bool loop, bool playNow, bool destroyAfterFinished);
    float ApplySteering() const;
    float ApplyWheelMotorTorque() const;
    float ApplyWheelBrakeTorque() const { return brakeTorque * brakeInput; }

private:
    // smart_ai_car.cpp
    void onStart() override;
    void onFixedUpdate() override;
    void onTriggerStay(Collider& other) override;
    /// Front left, front right, rear left, rear right.
    std::array<WheelCollider*, 4> wheels() const;
    bool isDriven(size_t wheel) const;
    std::optional<Vec3> target() const;
    void runEngine();
    void navigate();
    void choosePedals(Vec3 wanted);
    void castRays();
    void standUpright();
    void resistRoll(const WheelCollider& left, const WheelCollider& right);
    void shiftGears();
    void assistHeading();

    // smart_ai_car_effects.cpp
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onCollisionEnter(const Collision& collision) override;
    void addEffects();
    void placeWheels();
    void leanBody();
    void showSmoke();
    void showInfo();

    Ref<RigidBody> rigid;
    Ref<const SAICBrakeZone> brakeZone_;
    std::vector<Ref<ParticleSystem>> wheelParticles;
    float defsteerAngle = 0;
    float lastVelocity = 0;
    float horizontalLean = 0;
    float verticalLean = 0;
};

} // namespace kb
