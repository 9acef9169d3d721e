#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "game/data/named_enum.hpp"
#include "kits/animals/ai_state.hpp"

#include <vector>

namespace kb {

class AnimalBrain;
class AnimalController;
class AnimalMovementControl;

/// What an animal does, by the ids that its behaviour gives its states: idle and rest are 0 and 1.
KB_NAMED_ENUM(AnimalState, Idle, Rest, Eat, Locomotion, Float, Swim)

/// The states that every animal starts from, and from which the lengthened pauses are copied.
struct AnimalStateConfig {
    static constexpr auto kResource = "AnimalStateConfig";

    AiStatePtr idleState;
    AiStatePtr restState;
    AiStatePtr locomotionState;
};

/// One in the safari's scenes. While it lives, the animals share one configuration and one set of lengthened
/// pauses; as the map goes, both go with it.
class AnimalManager : public Component {
public:
    static inline std::shared_ptr<const AnimalStateConfig> stateConfig;

    /// Loads the configuration the first time, and again whenever the loaded one is gone. Null without one.
    static const AnimalStateConfig* StateConfig();

private:
    void onDestroy() override;
};

/// Makes the states that lengthen or shorten an idle or rest pause, one for each length, shared by every animal
/// that pauses that long.
class AnimalAIFactory {
public:
    struct StateMap {
        float value = 0;
        AiStatePtr state;
    };

    static inline std::vector<StateMap> idleStateMaps;
    static inline std::vector<StateMap> restStateMaps;

    /// `baseState` with a pause of `value` seconds: made once for each pause of an idle or rest state, and a fresh
    /// copy each time for any other kind.
    static AiStatePtr GetStateOverride(AnimalState animalState, const AiStatePtr& baseState, float value);
    static bool TryGetState(AnimalState animalState, float value, AiStatePtr& state);
    static void Reset();
};

/// On each animal: where its brain starts, how fast it goes, and how long it pauses.
class AnimalSettings : public Component {
public:
    /// Shared by every animal: the wait after its first frame before `forceState` takes hold.
    static constexpr float startDelay = 0.15f;

    AnimalState startState = AnimalState::Idle;
    /// Shortly after it starts, the brain is switched off for good, and the animal only walks if it started walking.
    bool forceState = false;
    bool setIdleTime = false;
    float idleTime = 4;
    bool setRestTime = false;
    float restTime = 8;
    /// Found among its children as it wakes.
    Ref<AnimalBrain> brain;
    /// Taken up at each change of state.
    int speedIndex = 1;

    void SetSpeedIndex(int index) { speedIndex = index; }
    void OnAnimalStateChanged(int stateID);

private:
    void onAwake() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    Routine forceAfterDelay();
};

/// A trigger over a patch of a herd's ground: an animal that walks into it goes at `speed` from its next change of
/// state.
class SpeedPoint : public Component {
public:
    int speed = 1;

private:
    void onTriggerEnter(Collider& other) override;
};

} // namespace kb
