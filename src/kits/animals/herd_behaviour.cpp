#include "kits/animals/herd_behaviour.hpp"

namespace kb {
namespace {

using namespace herd_states;

constexpr float kFrightShare = 1;     // of its wariness, at which it flees
constexpr float kRestingShare = 0.6f; // a resting animal lets the threat come nearer
constexpr float kClearShare = 1.8f;   // at which it stops running
constexpr float kGrazeShare = 0.3f;   // of its arrivals
constexpr float kRestShare = 0.45f;   // of its arrivals, grazing included
constexpr float kLostSeconds = 45;    // it gives up on a place it can't reach

std::shared_ptr<AiCondition> near(float share = kFrightShare) { return std::make_shared<ThreatCondition>(share, true); }
std::shared_ptr<AiCondition> clear(float share) { return std::make_shared<ThreatCondition>(share, false); }
std::shared_ptr<AiCondition> wait(float min, float max) { return std::make_shared<WaitCondition>(min, max); }
std::shared_ptr<AiCondition> chance(float share) { return std::make_shared<ChanceCondition>(share); }
std::shared_ptr<AiCondition> arrived() { return std::make_shared<ArrivedCondition>(); }
std::shared_ptr<AiCondition> allOf(std::vector<std::shared_ptr<AiCondition>> all) {
    return std::make_shared<AllOfCondition>(std::move(all));
}

AiStatePtr state(int id, std::string name, AiActivity activity, std::vector<AiTransition> transitions) {
    auto made = std::make_shared<AiState>();
    made->id = id;
    made->name = std::move(name);
    made->activity = activity;
    made->transitions = std::move(transitions);
    return made;
}

} // namespace

std::shared_ptr<const AnimalBehaviour> herdBehaviour(bool swims, const HerdPauses& pauses) {
    // A swimmer's food is in the water, and it bobs there instead of grazing.
    const int feed = swims ? kFloat : kGraze;
    auto behaviour = std::make_shared<AnimalBehaviour>();
    behaviour->states = {
        state(kIdle, "Idle", AiActivity::Stand,
              {{near(), kFlee}, {allOf({clear(kFrightShare), wait(pauses.idleMin, pauses.idleMax)}), kRoam}}),
        state(kRest, "Rest", AiActivity::Rest, {{wait(pauses.rest, pauses.rest), kIdle}, {near(kRestingShare), kFlee}}),
        state(feed, swims ? "Float" : "Graze", swims ? AiActivity::Float : AiActivity::Graze,
              {{near(), kFlee}, {wait(pauses.grazeMin, pauses.grazeMax), kIdle}}),
        state(kRoam, swims ? "Swim" : "Roam", swims ? AiActivity::Swim : AiActivity::Wander,
              {{near(), kFlee},
               {allOf({arrived(), chance(kGrazeShare)}), feed},
               {allOf({arrived(), chance(kRestShare)}), kRest},
               {arrived(), kIdle},
               {wait(kLostSeconds, kLostSeconds), kIdle}}),
        state(kFlee, "Flee", AiActivity::Flee, {{allOf({clear(kClearShare), wait(2, 4)}), kIdle}}),
    };
    if (swims) {
        // Its roaming is swimming; what starts out swimming takes the same state.
        auto swim = behaviour->find(kRoam)->copy();
        swim->id = kSwim;
        behaviour->states.push_back(std::move(swim));
    }
    return behaviour;
}

} // namespace kb
