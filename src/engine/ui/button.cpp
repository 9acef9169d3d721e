/*
 * Reduces the touches of several fingers to one press and one release, and turns the press or the
 * lock into changes of the drawn look.
 */
#include "engine/ui/button.hpp"

namespace kb::ui {

void Control::onPointerDown(const Pointer& pointer) {
    fingers_.push_back(pointer.finger);
    if (fingers_.size() > 1) return;
    press_.jumpTo(1);
    onPress.raise();
}

void Control::onPointerUp(const Pointer& pointer) {
    // A finger not in the list erases nothing, so its lift raises no release.
    if (std::erase(fingers_, pointer.finger) == 0 || isHeld()) return;
    press_.moveTo(0);
    onRelease.raise();
}

void Control::onPointerTap(const Pointer&) {
    if (!silent) controlTapped.raise(*this);
    onTapped();
}

void Control::decorate(Look& look) const {
    if (!interactable) {
        look.saturation = 0.12f;
        look.brightness *= 0.74f;
        look.alpha *= lockedAlpha;
        return;
    }
    const float pressed = press_.value();
    look.pressed = pressed;
    if (pressedScale == 1) return;
    // Half pressed at a `pressedScale` of 0.96, this multiplies the scale by 0.98.
    look.scale *= lerp(1, pressedScale, pressed);
    look.offset.y -= kPressTravel * pressed;
    look.brightness *= lerp(1, 0.92f, pressed);
}

void Button::tap() {
    wired.raise();
    onTap.raise();
}

} // namespace kb::ui
