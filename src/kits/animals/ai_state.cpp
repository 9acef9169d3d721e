/*
 * Answers the questions that an animal's transitions ask, reading times, rolls and distances from
 * the brain so that shared conditions stay stateless.
 */
#include "kits/animals/ai_state.hpp"

#include "engine/core/math.hpp"
#include "kits/animals/animal_brain.hpp"

#include <algorithm>

namespace kb {

bool WaitCondition::holds(const AnimalBrain& brain) const {
    // Steps add up in floats: a hair's tolerance keeps a wait of whole steps on time.
    const float wait = minWaitTime + (maxWaitTime - minWaitTime) * brain.waitRoll();
    return brain.secondsInState() + 1e-4f >= wait;
}

bool AllOfCondition::holds(const AnimalBrain& brain) const {
    // An empty slot counts as holding, so it never blocks the rest.
    return std::ranges::all_of(conditions,
                               [&](const auto& condition) { return !condition || condition->holds(brain); });
}

bool ThreatCondition::holds(const AnimalBrain& brain) const {
    const float distance = brain.threatDistance();
    if (distance == kInfinity) return !isNear;
    // Wariness 20 and share 0.5 put the border at 10; exactly 10 counts as far.
    return isNear == (distance < brain.wariness * share);
}

bool ChanceCondition::holds(const AnimalBrain& brain) const { return brain.chanceRoll() < share; }

bool ArrivedCondition::holds(const AnimalBrain& brain) const { return brain.hasArrived(); }

AiStatePtr AnimalBehaviour::find(int id) const {
    // Null entries are skipped, and the first of two equal ids wins.
    const auto found = std::ranges::find_if(states, [id](const AiStatePtr& state) { return state && state->id == id; });
    return found == states.end() ? nullptr : *found;
}

} // namespace kb
