#pragma once

#include "engine/animation/animation_clip.hpp"

#include <deque>
#include <memory>
#include <optional>
#include <string_view>

namespace kb {

class Animator;

/// Hooks on a state. One instance serves every animator that shares the controller.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void onStateEnter(Animator&) const {}
    virtual void onStateUpdate(Animator&) const {}
    virtual void onStateExit(Animator&) const {}
};

/// A way out of a state, taken as soon as all of its conditions hold.
struct Transition {
    struct Condition {
        enum class Test { IsSet, IsClear, Trigger };
        std::string parameter;
        Test test;
    };

    std::string target;
    float blendSeconds = 0;
    std::vector<Condition> conditions;
    std::optional<float> exitTime;

    Transition& when(std::string flag, bool value = true);
    /// Taking the transition clears the trigger.
    Transition& onTrigger(std::string trigger);
    /// Not before the state has played this many times through.
    Transition& after(float normalisedTime = 1);
};

/// One state of a controller. With no clip it moves nothing, and counts as one second long.
struct AnimatorState {
    std::string name;
    std::vector<AnimationClip> clips;
    /// A float of 0..1 that picks the nearest of `clips` as the state is entered.
    std::string clipParameter;
    /// A float that multiplies the speed.
    std::string speedParameter;
    std::deque<Transition> transitions;
    std::vector<std::shared_ptr<const StateBehaviour>> behaviours;

    Transition& to(std::string target, float blendSeconds = 0);
    template <class Behaviour, class... Args> AnimatorState& with(Args&&... args) {
        behaviours.push_back(std::make_shared<Behaviour>(std::forward<Args>(args)...));
        return *this;
    }
};

/// A state machine that animators share. It starts in the state that was added first. Parameters
/// need no declaring: each is 0, or false, until set.
///
///     auto controller = std::make_shared<AnimatorController>();
///     controller->addState("idle", idleClip).to("walk", 0.2f).when("walking");
///     controller->addState("walk", walkClip).to("idle", 0.2f).when("walking", false);
///     object.add<Animator>(controller);
class AnimatorController {
public:
    AnimatorState& addState(std::string name);
    AnimatorState& addState(std::string name, AnimationClip clip);
    /// A transition that every state has, ahead of its own. Only a trigger restarts the current state.
    Transition& fromAnyStateTo(std::string target, float blendSeconds = 0);

    const AnimatorState* findState(std::string_view name) const;
    const std::deque<AnimatorState>& states() const { return states_; }
    const std::deque<Transition>& anyStateTransitions() const { return anyState_.transitions; }

private:
    std::deque<AnimatorState> states_;
    AnimatorState anyState_;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

/// A controller that only plays the one clip.
AnimatorControllerPtr singleClipController(AnimationClip clip);

} // namespace kb
