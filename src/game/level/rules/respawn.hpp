#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"

#include <string>

namespace kb {

/// "tap_respawn_button" of a fun level: a bonus level or a stunt, with its level, its number and name among the
/// fun levels, and the car it is driven in; a Christmas hunt adds whether its kind was played to the lorry before.
void reportFunLevelRespawn(int level, int bonusLevel, const std::string& bonusName, const std::string& car,
                           const std::string& levelStatus = {});
/// "tap_respawn_button" of a level played on a map.
void reportMapRespawn();

/// Has the car respawned, for one point of health, when it lies on its roof or enters this object's triggers.
class AutomaticRespawn : public Component {
public:
    static inline Ref<AutomaticRespawn> instance;
    static inline Event<> CarIsNotStable;

    /// A respawn has been set off and not carried out: with no health left, it waits for the revive.
    bool isRespawned = false;
    /// For the analytics of damage and of respawns; each clears its own.
    bool isAutomaticRespawn = false;
    bool isAutomaticRespawnForFirebaseTypeRespawnBool = false;

private:
    void onAwake() override;
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(Collider& other) override;
    Routine startWatching();
    void setOff();

    bool watchesRollOver_ = false;
};

/// Puts the car back at the last save point that it passed.
class SavePointRespawn : public Component {
public:
    static inline Ref<SavePointRespawn> instance;

    bool isInitialised = false;
    /// The car's place and Euler angles as it passed the save point, and the point's own.
    Vec3 CarLastPosition;
    Vec3 CarRotation;
    Vec3 SavePointPosition;
    Vec3 SavePointRotation;

    /// Does nothing while no health is left.
    void RespawnCar();
    /// For a revive, once it has refilled the health: carries out a respawn that had to wait for it.
    static void finishPendingRespawn();
    /// Makes `point` the save point, with the car as it is now.
    void save(Object& point, const Pose& pose, const Object& car);

private:
    void onAwake() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    Routine saveStart();
    Routine blink();
    void showMeshes(bool show);

    /// Those that the blink has hidden.
    std::vector<Ref<Component>> carMesh;
    RoutineHandle blinking_;
};

/// A trigger on the road that the car comes back to.
class SavePoint : public Component {
public:
    /// Euler angles, on top of its own rotation.
    Vec3 rotationOffset;

private:
    void onTriggerEnter(Collider& other) override;
};

/// On the HUD's respawn button, beside its `ui::Button` and its graphic.
class RespawnButton : public Component {
public:
    /// The hint; optional.
    Ref<Object> respawnInstructions;

    /// The button's handler.
    void Respawn();
    void TurnOffRespawnButtonInstruction() { setActiveIfAny(respawnInstructions, false); }
    /// Makes the button visible and pressable.
    void TurnOnRespawnButtonInstructionAnim();

private:
    void onEnable() override;
    void onStart() override { TurnOnRespawnButtonInstructionAnim(); }
    Routine hideHintSoon();
};

/// Moves the car to one of a list of poses, picked at random.
class OpenWorldRespawn : public Component {
public:
    static inline Ref<OpenWorldRespawn> instance;

    std::vector<Vec3> SpawnPointPosition;
    std::vector<Quat> SpawnPointRotation;

    void Respawn();

private:
    void onStart() override { instance = this; }
};

/// Marks a place where free drive can begin.
class OpenWorldSpawnPoint : public Component {};

/// Offers the level manager its places to begin.
class SpawnPointsHolder : public Component {
public:
    static inline Event<> onPlayerCarSpawned;

    std::vector<Ref<Object>> spawnPoints;

private:
    void onStart() override;
};

} // namespace kb
