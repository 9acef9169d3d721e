#pragma once

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "kits/animals/ai_state.hpp"

namespace kb {

class Object;

/// Decides what an animal does: it stays in its current state until one of that state's transitions holds, and
/// then enters the state that the transition names. It sits on a child of the animal; switched off, it keeps the
/// state it has and decides nothing more.
class AnimalBrain : public Component {
public:
    std::shared_ptr<const AnimalBehaviour> behaviour;
    /// Raised with the new state's id each time a transition is taken, and not when the state is replaced.
    Event<int> onStateChanged;
    /// What the animal takes fright at; it keeps an eye on it only while it is set.
    Ref<Object> threat;
    /// Metres from the threat at which the animal takes fright.
    float wariness = 14;

    const AiStatePtr& currentState() const { return state_; }
    /// Puts `state` in the current one's place as if it had just been entered, without raising `onStateChanged`.
    void setCurrentState(AiStatePtr state);

    float secondsInState() const { return seconds_; }
    /// Drawn as the state was entered, in [0, 1): one for its waits and one for its chances.
    float waitRoll() const { return waitRoll_; }
    float chanceRoll() const { return chanceRoll_; }
    /// Metres to the threat across the ground; infinite without one.
    float threatDistance() const;
    /// The animal's movement says so when it has reached where it was making for, and the next state forgets it.
    bool hasArrived() const { return arrived_; }
    void reportArrived() { arrived_ = true; }

    /// Takes the first transition of the current state that holds, if any; the brain does this every step.
    void think();

private:
    void onFixedUpdate() override;
    void enter(AiStatePtr state);

    AiStatePtr state_;
    float seconds_ = 0;
    float waitRoll_ = 0;
    float chanceRoll_ = 0;
    bool arrived_ = false;
};

} // namespace kb
