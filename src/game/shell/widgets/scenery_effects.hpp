#pragma once

#include "engine/core/color.hpp"
#include "engine/core/template.hpp"
#include "game/data/game_enums.hpp"

// Small behaviours for things that stand in the world.
namespace kb {

/// Switches objects when the player's car or an AI car enters its trigger.
class TriggerSwitch : public Component {
public:
    std::vector<Ref<Object>> objectArray;

protected:
    explicit TriggerSwitch(bool activates) : activates_(activates) {}

private:
    void onTriggerEnter(Collider& other) override;

    bool activates_;
};

struct ObjectEnableScript : TriggerSwitch {
    ObjectEnableScript() : TriggerSwitch(true) {}
};

struct ObjectDisableScript : TriggerSwitch {
    ObjectDisableScript() : TriggerSwitch(false) {}
};

/// Deactivates its object in one game mode.
class DeactivateOnSpecificScene : public Component {
public:
    GameMode selectMode = GameMode::Field;

private:
    void onStart() override;
};

/// Hides another object while it is enabled; then shows it and plays its particles.
class EnableObject : public Component {
public:
    Ref<Object> Obj;

private:
    void onEnable() override { setActiveIfAny(Obj, false); }
    void onDisable() override;
};

/// Keeps a marker upright and facing the main camera, and hides its first child while the car is in its trigger.
class TowardsCam : public Component {
    void onUpdate() override;
    void onTriggerEnter(Collider& other) override { showMarker(other, false); }
    void onTriggerExit(Collider& other) override { showMarker(other, true); }
    void showMarker(const Collider& other, bool show);
};

/// Turns about the vertical to look at the player's camera, every third frame.
class LookAtCar : public Component {
public:
    Ref<Object> mainMarkerPoint;

    /// From the player's car; infinite without one.
    float distanceFromMainMarkerPoint() const;

private:
    void onUpdate() override;

    int c_ = 0;
};

/// Spins about its own z axis.
class RotateObject : public Component {
public:
    int spinSpeed = 30; ///< degrees a second

private:
    void onUpdate() override;
};

/// Rises along its own up axis while its animator is in any state but one.
class MoveUpwards : public Component {
public:
    float speed = 0;
    std::string restingState;

private:
    void onUpdate() override;

    bool skippedFrame_ = false;
};

/// Shows the next of its effects each time, across runs too.
class ParticleSpawner : public Component {
public:
    std::vector<Template> _particleSystems;
    Ref<Object> spawnedParticle;

private:
    void onStart() override;
};

/// Sets where its object's renderer comes among the see-through things, whose own queue is 3000.
class RenderQueAdjuster : public Component {
public:
    int value = 2850;

private:
    void onEnable() override;
};

/// Publishes a map's shadow colour and light-map strength as global shader values.
class UNOShaderData : public Component {
public:
    Color UNOShaderShadowColor;
    float UNOShaderLightmapOpacity = 0;

private:
    void onStart() override;
};

} // namespace kb
