#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "engine/ui/sprite.hpp"

namespace kb {

/// Blinks its object's image for ever.
class ChangeImageAlpha : public Component {
public:
    float fadeSpeed = 10;

private:
    void onStart() override { run(blink()); }
    Routine blink();
};

/// Shows a veil exactly while a button is locked.
class ButtonUIDisabler : public Component {
public:
    Ref<ui::Button> button;
    Ref<ui::Image> disableUI;

private:
    void onUpdate() override;
};

/// Tells of quick flicks anywhere on the screen. A diagonal one raises two events.
class SwipeManager : public Component {
public:
    float swipeThreshold = 50;  ///< pixels
    float timeThreshold = 0.3f; ///< real seconds
    Event<> OnSwipeLeft, OnSwipeRight, OnSwipeUp, OnSwipeDown;

private:
    void onUpdate() override;
    void check(Vec2 travel);

    Vec2 pressedAt_;
    std::optional<double> pressTime_;
};

/// Shows the next picture each time it is enabled.
class HomeScreenSpriteCycler : public Component {
public:
    Ref<ui::Image> targetImage;
    std::vector<ui::Sprite> sprites;
    std::size_t currentIndex = 0;

private:
    void onEnable() override;
};

/// A "new" tag that goes for good once its button has been pressed.
class NewTagController : public Component {
public:
    /// "NEWTAG_" and its object's name, if left empty.
    std::string uniqueKey;

    void OnButtonPressed();

private:
    void onAwake() override;
};

class ShineEffectEnabler : public Component {
public:
    Ref<Object> shineObject;

    void EnableShineEffect() { setActiveIfAny(shineObject, true); }
};

/// A stopwatch from its first frame, in game time.
class Timer : public Component {
public:
    /// Minutes, seconds and hundredths: "01:15:25".
    static inline std::string timeString;

private:
    void onStart() override;
    void onUpdate() override;

    double startTime_ = 0;
};

} // namespace kb
