/*
 * Turns drags and held keys on a wheel graphic into one angle, wheelAngle, limited to
 * maximumSteeringAngle either way. The pointer events record what is held and, for a drag, change
 * the angle directly. onUpdate then winds the angle towards the side of a held key, or back to 0
 * when nothing is held, and rotates the graphic to match.
 */
#include "game/vehicle/steering.hpp"

#include "engine/core/time.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/pointer.hpp"

namespace kb {
namespace {

/// Pixels from the centre within which a finger has no angle worth following.
constexpr float kDeadZone = 20;
/// Degrees a second. A key winds lock on gently, for small corrections, and takes it off briskly.
constexpr float kKeyTurnSpeed = 260;
constexpr float kKeyReturnSpeed = 520;

float sideOf(Key key) { return key == Key::Left || key == Key::A ? -1 : 1; }

} // namespace

void Steering::onStart() {
    auto& events = UI_Element->object().getOrAdd<ui::PointerEvents>();
    events.down.subscribe(this, &Steering::PressEvent);
    events.dragged.subscribe(this, &Steering::DragEvent);
    events.up.subscribe(this, &Steering::ReleaseEvent);
}

void Steering::onDisable() {
    wheelBeingHeld = false;
    heldKeys_.clear();
    wheelAngle = 0; // it can't spring back while hidden, and would go on steering
}

// atan2 gets x first, so 0 lies along positive y and the angle grows towards positive x: an arm of
// (10, 10) gives 45.
float Steering::angleOf(Vec2 screenPoint) const {
    const Vec2 arm = screenPoint - centerPoint;
    return std::atan2(arm.x, arm.y) * kRadToDeg;
}

void Steering::PressEvent(const ui::Pointer& pointer) {
    turnedByKey_ = pointer.key.has_value();
    if (pointer.key) return heldKeys_.push_back(*pointer.key);
    centerPoint = UI_Element->screenRect().centre();
    wheelBeingHeld = true;
    wheelPrevAngle = angleOf(pointer.position);
}

void Steering::DragEvent(const ui::Pointer& pointer) {
    if (pointer.key || !wheelBeingHeld) return;
    const float angle = angleOf(pointer.position);
    // Near the centre a tiny movement swings the angle widely, so it doesn't turn the wheel.
    // wheelPrevAngle still follows below, so leaving the zone causes no jump.
    if (glm::distance(pointer.position, centerPoint) > kDeadZone) wheelAngle += deltaAngle(wheelPrevAngle, angle);
    wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    wheelPrevAngle = angle;
}

void Steering::ReleaseEvent(const ui::Pointer& pointer) {
    if (pointer.key) {
        std::erase(heldKeys_, *pointer.key);
        return;
    }
    // The last movement counts too, and must come before wheelBeingHeld is cleared, as DragEvent
    // ignores a wheel that isn't held.
    DragEvent(pointer);
    wheelBeingHeld = false;
}

void Steering::onUpdate() {
    if (!heldKeys_.empty()) {
        const float side = sideOf(heldKeys_.back());
        // A negative product means the wheel is still turned the other way. With Left pressed at
        // 104 degrees it comes back at 520 a second, reaches 0 in 0.2 seconds, then winds on at
        // 260.
        const float speed = side * wheelAngle < 0 ? kKeyReturnSpeed : kKeyTurnSpeed;
        wheelAngle = moveTowards(wheelAngle, side * maximumSteeringAngle, speed * Time::deltaTime());
    } else if (!wheelBeingHeld) {
        wheelAngle =
            moveTowards(wheelAngle, 0, (turnedByKey_ ? kKeyReturnSpeed : wheelReleasedSpeed) * Time::deltaTime());
    }
    UI_Element->object().setLocalEulerAngles({0, 0, -wheelAngle});
}

} // namespace kb
