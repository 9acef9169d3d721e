/*
 * Gives the traffic car its looks and sounds. Each frame it poses the visible wheels from their
 * colliders, has the gears shifted, leans the body, sets the tyre smoke and has the heading
 * assisted. The wheel lists built here follow the order of wheels(), so one index means the same
 * wheel in each of them. Smoke shows only once addEffects has filled wheelParticles; until then,
 * or without a smoke template, that list is empty and its loops do nothing.
 */
#include "game/level/traffic/smart_ai_car.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/text.hpp"
#include "game/level/loading/level_lighting.hpp"

#include <fmt/format.h>

namespace kb {
namespace {

constexpr float kSoundDistance = 5;

} // namespace

// A disabled car hears no lighting changes, so the lamps are also set here at once. A car held at
// a signal while night falls gets its headlights when it is let go.
void SAICSmartAICar::onEnable() {
    LevelLighting::onLightingChanged.subscribe(this, &SAICSmartAICar::SwitchHeadlight);
    SwitchHeadlight();
}

void SAICSmartAICar::onDisable() {
    LevelLighting::onLightingChanged.unsubscribe(this);
    // A car held where it stands, or stopped at the end of a race, would otherwise smoke on from wheels that no
    // longer turn.
    for (const Ref<ParticleSystem>& smoke : wheelParticles)
        if (smoke) smoke->emissionEnabled = false;
}

void SAICSmartAICar::SwitchHeadlight() { setActiveIfAny(Headlights, LevelLighting::Mode == LightMode::Night); }

void SAICSmartAICar::TriggerCarStopAuido() {
    if (StopAudioClip) StopAudioClip->play();
}

AudioSource& SAICSmartAICar::CreateAudioSource(const std::string& name, float minDistance, float volume,
                                               AudioClipPtr clip, bool loop, bool playNow, bool destroyAfterFinished) {
    auto& source = object().addChild(name).add<AudioSource>();
    source.spatialBlend = 1;
    source.minDistance = minDistance;
    source.volume = volume;
    source.clip = std::move(clip);
    source.loop = loop;
    if (playNow) source.play();
    // The clip parameter has been moved from by now, so the length is read from the source. A null
    // clip gives a delay of 0.
    if (destroyAfterFinished) source.object().destroy(source.clip ? source.clip->length() : 0);
    return source;
}

void SAICSmartAICar::addEffects() {
    CreateAudioSource("skidSound", kSoundDistance, 0, skidClip, true, true, false);
    if (!wheelSmoke) return;
    for (const WheelCollider* wheel : wheels()) {
        // Parented to the wheel collider's object and added in wheels() order, which showSmoke
        // relies on when it pairs the two by index.
        auto& smoke = wheelSmoke.instantiate(wheel->object().pose(), &wheel->object()).require<ParticleSystem>();
        smoke.emissionEnabled = false;
        wheelParticles.emplace_back(smoke);
    }
}

void SAICSmartAICar::onUpdate() {
    placeWheels();
    shiftGears();
    if (chassis) leanBody();
    showSmoke();
    assistHeading();
    if (info && infoText) showInfo();
}

void SAICSmartAICar::placeWheels() {
    const std::array shown{FrontLeftWheelTransform, FrontRightWheelTransform, RearLeftWheelTransform,
                           RearRightWheelTransform};
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i]) shown[i]->setPose(wheels()[i]->worldPose());
}

void SAICSmartAICar::leanBody() {
    constexpr float kMostLean = 3, kLeanPerSpin = 4, kRate = 3;
    // Moves part of the way to the wanted lean, more in a longer frame. A spin of 0.5 wants 2
    // degrees; in a frame of 0.02 s the share is 0.06, so a lean of 0 becomes 0.12. The clamp
    // holds the result to 3 either way, even when a spin of 1 wants 4.
    const auto ease = [&](float lean, float wanted) {
        return std::clamp(lerp(lean, wanted, kRate * Time::deltaTime()), -kMostLean, kMostLean);
    };
    const Vec3 spin = rigid->angularVelocity();
    const std::optional<WheelHit>& grip = FrontRightWheelCollider->groundHit();
    // With the wheel off the ground, or with no sideways slip, the side falls to -1.
    const float side = grip && grip->sidewaysSlip > 0 ? 1 : -1;
    verticalLean = ease(verticalLean, spin.x * kLeanPerSpin);
    horizontalLean = ease(horizontalLean, std::abs(glm::dot(spin, object().up())) * side * -kLeanPerSpin);
    chassis->setLocalEulerAngles({verticalLean, chassis->localRotation().y + spin.z, horizontalLean});
    if (COM) rigid->centreOfMass = COM->localPosition() * object().localScale();
}

void SAICSmartAICar::showSmoke() {
    constexpr float kSideways = 0.25f, kForwards = 0.5f;
    for (size_t i = 0; i < wheelParticles.size(); ++i) {
        const std::optional<WheelHit>& grip = wheels()[i]->groundHit();
        // Slip counts in either direction, and a wheel in the air never smokes. Speed is in the
        // car's own units, so 1 is a third of a metre a second.
        wheelParticles[i]->emissionEnabled =
            grip && speed > 1 && (std::abs(grip->sidewaysSlip) > kSideways || std::abs(grip->forwardSlip) > kForwards);
    }
}

void SAICSmartAICar::showInfo() {
    // Shows the front axle if its left wheel is driven, else the rear one. The right wheel follows
    // the left in wheels(), hence axle + 1.
    const size_t axle = isDriven(0) ? 0 : 2;
    const WheelCollider &left = *wheels()[axle], &right = *wheels()[axle + 1];
    infoText->setText(fmt::format("Engine RPM : {:.0f}\nspeed : {:.0f}\nLeft Wheel RPM : {:.0f}\n"
                                  "Right Wheel RPM : {:.0f}\nLeft Wheel Torque : {:.0f}\nRight Wheel Torque : {:.0f}\n"
                                  "Left Wheel brake : {:.0f}\nRight Wheel brake : {:.0f}\nSteer Angle : {:.0f}",
                                  engineRPM, speed, left.rpm(), right.rpm(), left.motorTorque, right.motorTorque,
                                  left.brakeTorque, right.brakeTorque, ApplySteering()));
}

void SAICSmartAICar::onCollisionEnter(const Collision& collision) {
    constexpr float kCrashSpeed = 5; // m/s
    // The test for an empty list comes first, so that pick has something to choose from. Each
    // crash gets its own source, which goes when its clip has run out.
    if (glm::length(collision.relativeVelocity) > kCrashSpeed && !crashClips.empty())
        CreateAudioSource("crashSound", kSoundDistance, 1, rng().pick(crashClips), false, true, true);
}

} // namespace kb
