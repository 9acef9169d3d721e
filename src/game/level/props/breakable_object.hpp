#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace kb {

class RigidBody;

/// Tuning that many props share.
struct BreakableObjectConfig {
    static constexpr auto kDefaultName = "DefaultBreakableObjectConfig";

    /// The car must be this far from a prop's place before it is put back.
    float respawnDistanceThreshold = 15;
    float baseForceMultiplier = 10;
    /// Impulse for each metre a second of the car's speed.
    float velocityImpactMultiplier = 2;
    float upwardForceMultiplier = 5;
    AudioClipPtr breakSound;
};

/// A prop that flies when the player drives into it, and stands again once nobody is looking.
class BreakableObject : public Component {
public:
    static constexpr int BREAKABLE_LAYER = 3;
    static constexpr auto BREAKABLE_TAG = "BreakableObject";

    /// Its lamp, if it has one.
    Ref<Object> breakableLight;
    /// The default resource if null.
    std::shared_ptr<const BreakableObjectConfig> config;

    bool isBroken() const { return isBroken_; }
    void BreakObject(Object& car, Vec3 carVelocity);
    void ResetObject();
    void SwitchHeadlight();

private:
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onTriggerEnter(Collider& other) override;

    void ApplyBreakForce(const Object& car, Vec3 carVelocity);
    void EnableColloder();
    Routine RespawnWhenSafe(Ref<Object> car);
    bool isInView() const;

    Pose initialPose_;
    Ref<Collider> objCollider_;
    Ref<RigidBody> rb_;
    bool isBroken_ = false;
    RoutineHandle respawn_;
};

} // namespace kb
