#pragma once

#include "engine/animation/animator_controller.hpp"
#include "engine/animation/poser.hpp"
#include "engine/core/component.hpp"

#include <map>

namespace kb {

/// Runs a controller on its object, between `onUpdate` and `onLateUpdate`. Disabled, it holds its
/// pose and its place; deactivating the object starts it afresh.
class Animator : public Component {
public:
    explicit Animator(AnimatorControllerPtr controller) : controller_(std::move(controller)) {}

    float speed = 1;
    /// Goes on at time scale 0.
    bool usesRealTime = false;
    /// Whether clips carry the object along.
    bool appliesRootMotion = true;

    void setBool(std::string_view name, bool value) { setFloat(name, value ? 1 : 0); }
    bool getBool(std::string_view name) const { return getFloat(name) != 0; }
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    /// Stays set until a transition takes it.
    void setTrigger(std::string_view name) { setBool(name, true); }
    void resetTrigger(std::string_view name) { setBool(name, false); }

    /// Starts that state from `normalisedTime`. An unknown name is a fault.
    void play(std::string_view state, float blendSeconds = 0, float normalisedTime = 0);
    /// Clears the parameters and goes back to the first state, without the exit hooks.
    void rebind();

    std::string_view stateName() const;
    bool isIn(std::string_view state) const { return stateName() == state; }
    /// How many times the state has played through; it goes on counting past 1.
    float normalisedTime() const { return time_ / clipLength(); }

private:
    friend class AnimationSystem;

    void onEnable() override;
    void onDisable() override;

    void advance();
    void enter(const AnimatorState& state, float blendSeconds);
    void takeTransition();
    bool isOpen(const Transition& transition) const;
    void raiseEvents(float from, float to);
    void moveRoot(float from, float to);
    float clipLength() const { return clip_ ? clip_->length() : 1; }

    AnimatorControllerPtr controller_;
    std::map<std::string, float, std::less<>> parameters_;
    const AnimatorState* state_ = nullptr; // null until the first frame
    const AnimationClip* clip_ = nullptr;
    float time_ = 0;       // seconds of the clip since the state was entered
    unsigned entries_ = 0; // tells when a hook or an event has changed the state
    bool registered_ = false;
    Poser poser_;
};

} // namespace kb
