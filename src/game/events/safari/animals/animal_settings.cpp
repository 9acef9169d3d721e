/*
 * Gives each animal its starting state and replaces its idle and rest pauses with ones of a chosen
 * length. An animal finds its brain on waking and listens to it while enabled; when the brain
 * reports idle or rest, the factory supplies a state with the wanted wait, which is set on the
 * brain in place of the common one. The factory copies the configured state the first time a
 * length is asked for and hands out that same copy afterwards. The copies are static, so they last
 * until the manager is destroyed.
 */
#include "game/events/safari/animals/animal_settings.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "kits/animals/animal_brain.hpp"
#include "kits/animals/animal_controller.hpp"
#include "kits/animals/animal_movement.hpp"

#include <algorithm>

namespace kb {
namespace {

constexpr int kIdleId = 0;
constexpr int kRestId = 1;
// Where the pause is waited in each kind of state: the rest's first transition; the second condition of the all-of
// on the idle's second transition.
constexpr size_t kRestWaitTransition = 0;
constexpr size_t kIdleWaitTransition = 1;
constexpr size_t kIdleWaitCondition = 1;

std::vector<AnimalAIFactory::StateMap>* mapsOf(AnimalState kind) {
    if (kind == AnimalState::Idle) return &AnimalAIFactory::idleStateMaps;
    if (kind == AnimalState::Rest) return &AnimalAIFactory::restStateMaps;
    return nullptr;
}

/// A copy of `condition` that waits exactly `seconds`, or null if it is no wait.
std::shared_ptr<AiCondition> waitingFor(const std::shared_ptr<AiCondition>& condition, float seconds) {
    // The copy is what gets changed, so the condition passed in keeps its own range. Minimum and
    // maximum are made equal to leave no spread: 8 gives a wait from 8 to 8.
    if (!condition) return nullptr;
    auto copy = condition->copy();
    auto* wait = dynamic_cast<WaitCondition*>(copy.get());
    if (!wait) return nullptr;
    wait->minWaitTime = wait->maxWaitTime = seconds;
    return copy;
}

} // namespace

const AnimalStateConfig* AnimalManager::StateConfig() {
    if (!stateConfig) stateConfig = Resources::find<const AnimalStateConfig>(AnimalStateConfig::kResource);
    return stateConfig.get();
}

// Pauses are looked up by length alone, so copies left behind would still be served after another
// configuration was loaded.
void AnimalManager::onDestroy() {
    AnimalAIFactory::Reset();
    stateConfig.reset();
}

bool AnimalAIFactory::TryGetState(AnimalState animalState, float value, AiStatePtr& state) {
    const auto* maps = mapsOf(animalState);
    if (!maps) return false;
    // The comparison is exact, so 4 and 4.1 get separate states; the value stored is the very one
    // asked for, so a repeated request matches.
    const auto found = std::ranges::find_if(*maps, [value](const StateMap& map) { return map.value == value; });
    if (found == maps->end()) return false;
    state = found->state;
    return true;
}

AiStatePtr AnimalAIFactory::GetStateOverride(AnimalState animalState, const AiStatePtr& baseState, float value) {
    AiStatePtr shared;
    // A hit ignores baseState: the first base used with a length decides the state for later
    // callers.
    if (TryGetState(animalState, value, shared)) return shared;
    if (!baseState) return nullptr;
    auto copy = baseState->copy();
    auto& transitions = copy->transitions;
    if (animalState == AnimalState::Rest) {
        auto wait = transitions.size() > kRestWaitTransition
                        ? waitingFor(transitions[kRestWaitTransition].condition, value)
                        : nullptr;
        // Nothing is stored on this path, so the caller gets the unchanged base state and the
        // error is logged again at the next request.
        if (!wait) {
            Log::error("the rest state {} has no wait on its first transition", baseState->name);
            return baseState;
        }
        transitions[kRestWaitTransition].condition = std::move(wait);
        restStateMaps.push_back({value, copy});
    } else if (animalState == AnimalState::Idle) {
        // The wait sits one level deeper than in a rest state: transition 1 holds an all-of, whose
        // condition 1 is the wait. The all-of is copied first, so that swapping its wait leaves
        // the base state's own in place.
        std::shared_ptr<AiCondition> allOf;
        if (transitions.size() > kIdleWaitTransition && transitions[kIdleWaitTransition].condition)
            allOf = transitions[kIdleWaitTransition].condition->copy();
        auto* all = dynamic_cast<AllOfCondition*>(allOf.get());
        auto wait = all && all->conditions.size() > kIdleWaitCondition
                        ? waitingFor(all->conditions[kIdleWaitCondition], value)
                        : nullptr;
        if (!wait) {
            Log::error("the idle state {} has no wait second in the all-of of its second transition", baseState->name);
            return baseState;
        }
        all->conditions[kIdleWaitCondition] = std::move(wait);
        transitions[kIdleWaitTransition].condition = std::move(allOf);
        idleStateMaps.push_back({value, copy});
    }
    return copy;
}

void AnimalAIFactory::Reset() {
    idleStateMaps.clear();
    restStateMaps.clear();
}

void AnimalSettings::onAwake() {
    if (auto* found = object().getInChildren<AnimalBrain>(Search::IncludeInactive)) brain = *found;
    if (!brain) return Log::error("{} has no brain among its children", object().path());
    const AnimalStateConfig* config = AnimalManager::StateConfig();
    if (!config)
        return Log::error("{} can't be given its start state: there is no {}", object().path(),
                          AnimalStateConfig::kResource);
    switch (startState) {
    case AnimalState::Locomotion: brain->setCurrentState(config->locomotionState); break;
    case AnimalState::Rest: brain->setCurrentState(config->restState); break;
    case AnimalState::Idle: brain->setCurrentState(config->idleState); break;
    default: break; // the state it was given where it was placed
    }
}

void AnimalSettings::onStart() { run(forceAfterDelay()); }

Routine AnimalSettings::forceAfterDelay() {
    co_await seconds(startDelay);
    // The flag is read after the delay, so a change made during those 0.15 seconds still counts.
    if (!forceState || !brain) co_return;
    brain->setEnabled(false);
    if (auto* movement = object().getInChildren<AnimalMovementControl>(Search::IncludeInactive))
        movement->setEnabled(startState == AnimalState::Locomotion);
}

void AnimalSettings::onEnable() {
    if (brain) brain->onStateChanged.subscribe(this, &AnimalSettings::OnAnimalStateChanged);
}

void AnimalSettings::onDisable() {
    if (brain) brain->onStateChanged.unsubscribe(this);
}

void AnimalSettings::OnAnimalStateChanged(int stateID) {
    if (auto* controller = object().get<AnimalController>()) controller->setSpeedIndex(speedIndex);
    const AnimalStateConfig* config = AnimalManager::StateConfig();
    if (!config || !brain) return;
    // With restTime at 8, a change to state 1 puts in the rest state that waits 8 seconds. Without
    // the flag, the state the brain chose stays.
    if (stateID == kRestId && setRestTime)
        brain->setCurrentState(AnimalAIFactory::GetStateOverride(AnimalState::Rest, config->restState, restTime));
    else if (stateID == kIdleId && setIdleTime)
        brain->setCurrentState(AnimalAIFactory::GetStateOverride(AnimalState::Idle, config->idleState, idleTime));
}

// Anything without AnimalSettings on the collider's own object passes through with no effect.
void SpeedPoint::onTriggerEnter(Collider& other) {
    if (auto* animal = other.object().get<AnimalSettings>()) animal->speedIndex = speed;
}

} // namespace kb
