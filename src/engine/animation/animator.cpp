/*
 * Plays a controller's states on an object, one step a frame. `AnimationSystem` calls `advance`,
 * which enters the first state if there is none, looks for a transition, moves the time on, then
 * moves the root, poses the object, raises events and runs the update hooks. Hooks and events may
 * call `play` or `rebind` in the middle of this, so `entries_` is compared with an earlier copy to
 * drop whatever belonged to the state that was left.
 */
#include "engine/animation/animator.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/faults.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"

namespace kb {

/// Advances the enabled animators once a frame.
class AnimationSystem final : public System {
public:
    void add(Animator& animator) {
        if (!std::exchange(animator.registered_, true)) animators_.emplace_back(animator);
    }

private:
    void afterUpdate() override {
        // By index: hooks and events may enable more animators.
        for (std::size_t i = 0; i < animators_.size(); ++i) {
            // Copied out of the vector, which may reallocate if `advance` leads to an `add`.
            Animator* animator = animators_[i].get();
            if (animator && animator->activeAndEnabled()) guarded(animator, [animator] { animator->advance(); });
        }
        std::erase_if(animators_, [](const Ref<Animator>& animator) { return !animator; });
    }

    std::vector<Ref<Animator>> animators_;
};

using Test = Transition::Condition::Test;

void Animator::setFloat(std::string_view name, float value) { parameters_.insert_or_assign(std::string(name), value); }

float Animator::getFloat(std::string_view name) const {
    const auto found = parameters_.find(name);
    return found == parameters_.end() ? 0 : found->second;
}

void Animator::play(std::string_view state, float blendSeconds, float normalisedTime) {
    const AnimatorState* target = controller_->findState(state);
    if (!target) {
        Faults::report(Fault::Kind::Unwired, fmt::format("{} has no animation state \"{}\"", object().path(), state));
        return;
    }
    enter(*target, blendSeconds);
    // Has to follow `enter`, which zeroes the time and picks the clip whose length counts here. If
    // a hook has moved on to another state, that state's time is left alone.
    if (state_ == target) time_ = normalisedTime * clipLength();
}

void Animator::rebind() {
    parameters_.clear();
    state_ = nullptr;
    clip_ = nullptr;
    time_ = 0;
    ++entries_;
}

std::string_view Animator::stateName() const {
    if (state_) return state_->name;
    return controller_->states().empty() ? std::string_view{} : controller_->states().front().name;
}

void Animator::onEnable() { engineSystem<AnimationSystem>().add(*this); }

void Animator::onDisable() {
    // Disabling just the component leaves the object active and so keeps the state and its time.
    if (!object().activeInHierarchy()) rebind();
}

void Animator::advance() {
    if (controller_->states().empty()) return;
    if (!state_) enter(controller_->states().front(), 0);
    if (state_) takeTransition();
    if (!state_) return;

    const unsigned entry = entries_;
    const float elapsed = speed * (usesRealTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    const float from = time_;
    // A negative speed holds the time still rather than running it backwards. A speed parameter
    // that is named but never set reads as 0 and freezes the state.
    time_ += std::max(0.0f, elapsed * (state_->speedParameter.empty() ? 1 : getFloat(state_->speedParameter)));
    if (clip_) moveRoot(from, time_);
    poser_.pose(time_, elapsed);
    if (clip_ && entries_ == entry) raiseEvents(from, time_);
    // `entries_` is tested first because `rebind` leaves `state_` null.
    for (std::size_t i = 0; entries_ == entry && i < state_->behaviours.size(); ++i)
        state_->behaviours[i]->onStateUpdate(*this);
}

void Animator::enter(const AnimatorState& state, float blendSeconds) {
    if (const AnimatorState* left = std::exchange(state_, &state))
        for (const auto& behaviour : left->behaviours) behaviour->onStateExit(*this);
    // An exit hook has already entered another state or rebound, so this entry is dropped.
    if (state_ != &state) return;

    const unsigned entry = ++entries_;
    time_ = 0;
    for (const auto& behaviour : state.behaviours) behaviour->onStateEnter(*this);
    if (entries_ != entry) return;

    // After the hooks, which may set the parameter that picks the clip.
    const float last = static_cast<float>(state.clips.size()) - 1;
    // With three clips `last` is 2, so a parameter of 0.6 gives 1.2 and picks clip 1, while 0.8
    // gives 1.6 and picks clip 2.
    clip_ = state.clips.empty() ? nullptr : &state.clips[roundToInt(clamp01(getFloat(state.clipParameter)) * last)];
    poser_.start(object(), clip_, blendSeconds);
}

void Animator::takeTransition() {
    const auto isTrigger = [](const Transition::Condition& condition) { return condition.test == Test::Trigger; };
    const auto take = [&](const Transition& transition) {
        // Cleared before `play`, so a trigger that an enter hook sets again survives.
        for (const auto& condition : transition.conditions)
            if (isTrigger(condition)) resetTrigger(condition.parameter);
        play(transition.target, transition.blendSeconds);
    };
    for (const Transition& transition : controller_->anyStateTransitions()) {
        // With flags alone, a transition into the current state would stay open and restart it
        // every frame. A trigger is cleared when taken, so it restarts the state once.
        const bool wouldStall =
            transition.target == state_->name && std::ranges::none_of(transition.conditions, isTrigger);
        if (!wouldStall && isOpen(transition)) return take(transition);
    }
    for (const Transition& transition : state_->transitions)
        if (isOpen(transition)) return take(transition);
}

bool Animator::isOpen(const Transition& transition) const {
    if (transition.exitTime && normalisedTime() < *transition.exitTime) return false;
    // True for an empty list, so a transition with only an exit time opens when that is reached,
    // and one with neither opens at once.
    return std::ranges::all_of(transition.conditions, [this](const Transition::Condition& condition) {
        const float value = getFloat(condition.parameter);
        switch (condition.test) {
        case Test::IsSet:
        case Test::Trigger: return value != 0;
        case Test::IsClear: return value == 0;
        }
        return false;
    });
}

void Animator::raiseEvents(float from, float to) {
    const AnimationClip& clip = *clip_;
    const unsigned entry = entries_;
    const int firstLap = clip.loops() ? floorToInt(from / clip.length()) : 0;
    const int lastLap = clip.loops() ? floorToInt(to / clip.length()) : 0;
    // Starts a lap early for events set later than the clip's end: at 1.3 in a loop of 1.2
    // seconds, lap 0's event falls due during lap 1.
    for (int lap = std::max(firstLap - 1, 0); lap <= lastLap; ++lap) {
        for (const auto& event : clip.events()) {
            const float due = static_cast<float>(lap) * clip.length() + event.time;
            // Counts times after `from` up to and including `to`, so steps that meet do not raise
            // an event twice. An event at 0 needs the exception for the first step.
            const bool passed = due <= to && (due > from || (from == 0 && to > 0));
            if (passed && entries_ == entry) event.callback(object());
        }
    }
}

void Animator::moveRoot(float from, float to) {
    if (!appliesRootMotion || clip_->rootVelocity() == Vec3{}) return;
    // A clip that plays once stops carrying at its end: with a length of 1, a step from 0.9 to 1.1
    // moves the object for 0.1 seconds, and the next step not at all.
    if (!clip_->loops()) to = std::min(to, clip_->length());
    if (to > from) object().translate(clip_->rootVelocity() * (to - from));
}

} // namespace kb
