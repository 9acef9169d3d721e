#pragma once

#include "engine/core/template.hpp"

namespace kb {

class Animator;

/// The parameters of every passenger's animator.
namespace CharacterParameter {
inline constexpr const char* kEnter = "Enter";
inline constexpr const char* kGetOut = "GetOut";
inline constexpr const char* kEnterCar = "EnterCar";
inline constexpr const char* kSpeed = "Speed";
inline constexpr const char* kAnimId = "animID";
} // namespace CharacterParameter

/// Shows or hides a character without stopping its animator.
class CharacterToggleMesh : public Component {
public:
    /// Where the character first stood in its group.
    Vec3 initPos;

    void Toggle(bool on);
    bool isShown() const { return isShown_; }

private:
    void onStart() override { initPos = object().localPosition(); }

    bool isShown_ = true;
};

/// A level's passengers, who get in and out when told to. Its object's parent is the group's root,
/// which is a child of the car except while they wait at a stop.
class InGameCharacterSettings : public Component {
public:
    /// The candidates, and a place for each one chosen.
    std::vector<Template> RandomCharacters;
    std::vector<Ref<Object>> SpawnPoints;
    /// Adds up to `randomCount` passengers to the vehicle's usual number.
    bool isRandomNoCharacters = false;
    /// Exactly this many ride, whatever the vehicle seats, when set: a single rider's group.
    int fixedCount = 0;
    int randomCount = 1;
    bool IsSetInitialPostionFromStart = true;

    std::vector<Ref<Animator>> Characters;
    bool isGettingIn = false;
    bool isGettingOut = false;
    /// The exit is waiting for the door to open.
    bool isDoarCLosedSoundplaying = false;
    /// Two seconds have passed since they began to get out.
    bool exitCompleted = false;
    /// They stand outside and keep facing the door.
    bool isWaitingAtPark = false;
    /// Every other character keeps turning towards the door.
    bool isDropped = false;

    bool IsGettingOut() const { return isGettingOut || isDoarCLosedSoundplaying; }
    /// The character's place in `Characters`; 0 for a stranger.
    int indexOf(const Animator& character) const;
    Vec3 GetCharacterPosition() const;

    void EnableAnimators(bool flag);
    void ToggleMesh(bool show);
    void ResetAnimators();
    /// Sets that bool on every active character.
    void SetAnimationState(std::string_view state);

    /// Beside the car's door.
    void SetStartEntryPositons();
    /// Leaves the group waiting at a point in the world.
    void setEntryPositionFromParking(Vec3 point);
    Vec3 EntryPositionFromParking() const { return _entryPositionFromParking; }
    /// Puts each character back where it first stood in the group.
    void returnToInitialPositions();
    /// Lines them up inside the door.
    void SetParkingEndPositions();

    Routine VehicleEnter(float delay);
    Routine VehicleExit(bool doarOpenAdioPlay);
    /// For the animation states: the last character to report calls `GettingIn` or `GettingOut`.
    void noteGotIn();
    void noteGettingOut();
    void GettingIn();
    void GettingOut();
    void StartCharacterCamera();
    void StartCarCamera();

    void LevelEnd(float delay);
    /// Loads the results.
    void CallGameOver();

    void ResetCharacter();
    void ResetCharacterDelayed(float duration);
    /// Deactivates the characters, one a second.
    Routine DisableObjects();
    /// Leaves only the first "Directional Light" of the loaded scenes on.
    static void CheckDirectionlLights();

private:
    void onAwake() override { run(placeCharacters()); }
    void onStart() override { run(startAnimating()); }
    void onUpdate() override;

    Object& groupRoot() const { return object().parent() ? *object().parent() : object(); }
    Routine placeCharacters();
    Routine startAnimating();
    Routine turnToLeave(Ref<Object> character);
    void setOnActiveCharacters(std::string_view flag);
    void revealAtDoor(Vec3 door);
    void levelWithWalkingEndpoint();

    Vec3 _entryPositionFromParking;
    std::size_t gotIn_ = 0;
    std::size_t gettingOut_ = 0;
};

/// `count` different random numbers in [min, max); none if there aren't that many.
std::vector<int> Randomize(int count, int min, int max);

} // namespace kb
