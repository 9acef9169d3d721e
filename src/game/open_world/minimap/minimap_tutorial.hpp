#pragma once

#include "engine/core/object.hpp"

namespace kb {

/// Ends the map's first lesson 3 s after its animation says so, unless the player has taken it up by then.
class DistableMinimapFTUE : public Component {
public:
    static constexpr float kDelay = 3;

    void DisableFTUE();
    /// The player has moved on: the lesson is not to be ended behind their back.
    void Cancel() { stopAllRoutines(); }

private:
    Routine DisableWithDelay();
};

/// Walks a new player through the map in their first free drive: tap the small map, mark a destination, start
/// driving. Each step does nothing once the lesson is over.
class MinimapTutorialManager : public Component {
public:
    static inline Ref<MinimapTutorialManager> instance;

    std::vector<Ref<Object>> tutorialObjects;
    /// The dimming of each step.
    Ref<Object> overlay1;
    Ref<Object> overlay2;
    Ref<Object> overlay3;
    /// Asks for a tap on the small map.
    Ref<Object> tapObject;
    /// The start-drive and clear buttons.
    Ref<Object> buttonsObject;
    Ref<Object> startdriveButton;
    Ref<Object> clearButton;
    /// Points at the map, for marking.
    Ref<Object> markerTutorialHand;
    Ref<Object> youAreHereText;
    Ref<Object> markDestinationHand;
    Ref<Object> startDrivingHand;
    /// The lesson's animation, which plays while enabled: any component.
    Ref<Component> minimapAnimator;
    Ref<DistableMinimapFTUE> minimapAnimEventScript;
    /// On the park, after the look-around hint: the map leads to another animal. It pulses while shown.
    Ref<Object> secondAnimalFTUEPanel;
    bool isSecondAnimalFTUEActive = false;

    /// The small map has come up.
    void EnableMinimapOnboarding();
    /// The small map was tapped.
    void EnableMinimapOnboarding_secondStep();
    /// Mark a destination.
    void EnableMinimapOnboarding_thirdStep();
    /// A destination was marked.
    void EnableMinimapOnboarding_fourthStep();
    /// The start-drive button.
    void EnableMinimapOnboarding_fifthStep();
    void DisableTutorial();
    /// Shows or hides the second-animal hint; nothing when it already is so.
    void EnableSecondAnimalFTUE(bool enable);

private:
    void onAwake() override { instance = this; }
    void onStart() override { DisableTutorial(); }
    /// In free drive, until the lesson is over.
    static bool isDue();
};

/// Where a new player's car starts their first free drive, by a road that the map's lesson suits.
class MinimapSpawnPoint : public Component {};

/// Makes the map from the template "Minimap/<minimapAsset>" in its own scene.
class MinimapSpawner : public Component {
public:
    std::string minimapAsset;

private:
    void onAwake() override;
};

} // namespace kb
