/*
 * Runs an animal's state machine. Each fixed step lengthens the time in the current state, then
 * tries that state's transitions in order and takes the first that holds. Transitions and outside
 * replacements both go through `enter`, which restarts the clock, redraws both rolls and forgets
 * an arrival.
 */
#include "kits/animals/animal_brain.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "kits/animals/wild_random.hpp"

namespace kb {

void AnimalBrain::setCurrentState(AiStatePtr state) { enter(std::move(state)); }

float AnimalBrain::threatDistance() const {
    if (!threat || !threat->activeInHierarchy()) return kInfinity;
    return glm::length(flattened(threat->position() - object().position()));
}

void AnimalBrain::think() {
    if (!state_) return;
    for (const AiTransition& transition : state_->transitions) {
        if (!transition.condition || !transition.condition->holds(*this)) continue;
        AiStatePtr next = behaviour ? behaviour->find(transition.toState) : nullptr;
        if (!next) {
            Log::error("{}: the state {} leads to {}, which its behaviour lacks", object().path(), state_->name,
                       transition.toState);
            continue;
        }
        // Entering may release the old state along with the list being walked, so `transition`
        // can't be used after this and the loop must end.
        enter(std::move(next));
        // The handlers may replace the state that was entered; that is not a change of its own.
        onStateChanged.raise(state_->id);
        return;
    }
}

void AnimalBrain::onFixedUpdate() {
    seconds_ += Time::kFixedDeltaTime;
    think();
}

void AnimalBrain::enter(AiStatePtr state) {
    state_ = std::move(state);
    seconds_ = 0;
    waitRoll_ = wildRandom().value();
    chanceRoll_ = wildRandom().value();
    arrived_ = false;
}

} // namespace kb
