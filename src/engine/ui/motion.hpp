#pragma once

#include "engine/ui/graphic.hpp"

// Flourishes that are worked out from the real clock when a frame is drawn. They cost nothing
// otherwise, go on while the game is paused, and never touch the object's own transform.
namespace kb::ui {

/// A number that glides to wherever it was last sent.
class Glide {
public:
    explicit Glide(float seconds) : seconds_(seconds) {}

    void moveTo(float target);
    void jumpTo(float target) { from_ = to_ = target; }
    float value() const;

private:
    float seconds_;
    float from_ = 0;
    float to_ = 0;
    double startedAt_ = 0;
};

/// Plays each time its widget appears.
class Entrance final : public Component, public Decorator {
public:
    float delay = 0;
    float seconds = 0.3f;
    float fromScale = 1;
    Vec2 fromOffset{0};

    void decorate(Look& look) const override;
    bool hidesFromTouches() const override { return false; }

private:
    void onEnable() override;

    double shownAt_ = 0;
};

/// Goes on for as long as it is enabled, to draw the eye.
class Idle final : public Component, public Decorator {
public:
    float swell = 0; ///< of its size
    Vec2 sway{0};
    float period = 1.3f;
    float degreesPerSecond = 0; ///< clockwise

    void decorate(Look& look) const override;
};

/// A quick side-to-side shiver, each time it is played: "not that one".
class Shake final : public Component, public Decorator {
public:
    float reach = 12; ///< canvas units at the start
    float seconds = 0.4f;
    int swings = 4;

    void play();
    bool isPlaying() const;
    void decorate(Look& look) const override;

private:
    double startedAt_ = -1e9;
};

/// Fades its widget as it slides out of a window, such as a scrolling strip's, so that a player never sees it cut
/// through: whole inside, it is as it was; half out, nearly gone.
class FadesOutOfWindow final : public Component, public Decorator {
public:
    Ref<Element> window;

    void decorate(Look& look) const override;
};

/// From 0 to 1, a little beyond, and back.
float overshoot(float t);

} // namespace kb::ui
