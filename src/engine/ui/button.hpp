#pragma once

#include "engine/ui/graphic.hpp"
#include "engine/ui/motion.hpp"
#include "engine/ui/pointer.hpp"

namespace kb::ui {

/// A widget that the player works. It shows being pressed, and being locked.
class Control : public Component, public PointerHandler, public Decorator {
public:
    /// While false it is greyed and swallows touches.
    bool interactable = true;
    /// How much of it shows while locked. A see-through button over the road is white on glass, which greying
    /// leaves much as it was, so it fades as well.
    float lockedAlpha = 1;
    /// Makes no tap sound.
    bool silent = false;
    /// Its size while held; at 1 it shows no press at all.
    float pressedScale = 0.96f;
    /// The first finger has come down; the last has lifted.
    Event<> onPress, onRelease;

    bool isHeld() const { return !fingers_.empty(); }

    void onPointerDown(const Pointer& pointer) override;
    void onPointerUp(const Pointer& pointer) override;
    void onPointerTap(const Pointer& pointer) final;
    void decorate(Look& look) const override;

private:
    virtual void onTapped() {}

    std::vector<int> fingers_;
    Glide press_{0.16f};
};

class Button final : public Control {
public:
    /// The handlers that the layout wired. They run first, and `onTap.clear()` leaves them.
    Event<> wired;
    Event<> onTap;

    /// Runs the handlers, as a tap does.
    void tap();

private:
    void onTapped() override { tap(); }
};

} // namespace kb::ui
