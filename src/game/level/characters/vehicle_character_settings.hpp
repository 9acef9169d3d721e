#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"

namespace kb {

class InGameCharacterSettings;

/// On every player car's root: where its door is, and the start of each of the passengers' flows.
class VehicleCharacterSettings : public Component {
public:
    /// The first to wake while there is no other.
    static inline Ref<VehicleCharacterSettings> instance;
    /// Each time a car has measured its body, for the cameras that frame it.
    static inline Event<const VehicleCharacterSettings&> bodyMeasured;

    /// Where the characters gather, in the car's space, for the right-hand side; above the ground.
    Vec3 initialPos;
    float characterYOffset = 0;
    /// From there straight across to the door.
    float distanceToDoor = 0;
    /// What a school trip's students face as they leave.
    Ref<Object> characterExitTarget;
    /// Of the body, in its own space.
    Bounds vehicleBound;

    /// The passenger group's root and its component; empty in a level with no passengers.
    Ref<Object> Character_InGame;
    Ref<InGameCharacterSettings> _characterManager;

    /// In the car's space, on the level's start side and on the ground.
    Vec3 InitialPos() const;
    Vec3 DoorPos() const;
    Vec3 DoorWorldPos() const { return object().transformPoint(DoorPos()); }
    /// The body's length over its height.
    float VehicleAspect() const;

    /// Gives the player's car the level's characters, in the modes that have any. For after the spawn.
    static void InstantiateCharacter();
    void InstantiateCharacterInGame();
    void SetCurrentIngameCaractersObject(Object& root, InGameCharacterSettings& group);

    void StartPassengerLevelFlow();
    void StartCharacterEntryAnim(bool iscamera, float delayAnim);
    /// At a pick-up spot.
    void StartCharacterParkingEntryAnim();
    /// At a drop-off spot; nothing if they are already getting out.
    void StartCharacterExitAnim();
    /// Ends the level 0.1 s from now, once, if it was won at a drop-off spot.
    void CheckAfterAnim();
    void CheckforInterstitialAds();

    /// Stops the pedals and hides the HUD while the camera watches the door.
    void watchTheDoor();
    /// Hands the car and its camera back to the driver.
    void ShowArrow();
    void ShowHUD();

private:
    void onAwake() override;
    void onStart() override { measureBody(); }

    void measureBody();
    Routine CheckAfterAnimationEnd();

    bool isLevelEndedOnce = false;
};

} // namespace kb
