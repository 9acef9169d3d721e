/*
 * Builds the graph of states and transitions that animators read. Both are kept in deques, where
 * adding at the end leaves earlier elements in place, so the references returned for chaining stay
 * valid as more are added.
 */
#include "engine/animation/animator_controller.hpp"

namespace kb {

using Test = Transition::Condition::Test;

Transition& Transition::when(std::string flag, bool value) {
    // Conditions add up: each further call narrows when the transition opens.
    conditions.push_back({std::move(flag), value ? Test::IsSet : Test::IsClear});
    return *this;
}

Transition& Transition::onTrigger(std::string trigger) {
    conditions.push_back({std::move(trigger), Test::Trigger});
    return *this;
}

Transition& Transition::after(float normalisedTime) {
    exitTime = normalisedTime;
    return *this;
}

Transition& AnimatorState::to(std::string target, float blendSeconds) {
    return transitions.emplace_back(Transition{std::move(target), blendSeconds});
}

AnimatorState& AnimatorController::addState(std::string name) {
    return states_.emplace_back(AnimatorState{std::move(name)});
}

AnimatorState& AnimatorController::addState(std::string name, AnimationClip clip) {
    AnimatorState& state = addState(std::move(name));
    state.clips.push_back(std::move(clip));
    return state;
}

Transition& AnimatorController::fromAnyStateTo(std::string target, float blendSeconds) {
    // `anyState_` only holds these transitions; it is not among `states_`, so it can be neither
    // found nor entered.
    return anyState_.to(std::move(target), blendSeconds);
}

const AnimatorState* AnimatorController::findState(std::string_view name) const {
    // If two states share a name, the one added first is found and the other cannot be reached by
    // name.
    const auto found = std::ranges::find(states_, name, &AnimatorState::name);
    return found == states_.end() ? nullptr : &*found;
}

AnimatorControllerPtr singleClipController(AnimationClip clip) {
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("Play", std::move(clip));
    return controller;
}

} // namespace kb
