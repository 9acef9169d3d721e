#include "game/hud/tilt_control.hpp"

#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/element.hpp"

namespace kb {
namespace {

/// Full locks a second.
constexpr float kLeanSpeed = 1.3f;
constexpr float kReturnSpeed = 2.6f;

} // namespace

void TiltControl::onPointerDown(const ui::Pointer& pointer) {
    const float middle = object().require<ui::Element>().screenRect().centre().x;
    const bool left = pointer.key ? pointer.key == Key::Left || pointer.key == Key::A : pointer.position.x < middle;
    holds_.push_back({pointer.finger, left ? -1.0f : 1.0f});
}

void TiltControl::onPointerUp(const ui::Pointer& pointer) {
    std::erase_if(holds_, [&](const Hold& hold) { return hold.finger == pointer.finger; });
}

void TiltControl::onUpdate() {
    const float side = holds_.empty() ? 0 : holds_.back().side;
    const bool returning = side == 0 || side * lock_ < 0;
    lean(moveTowards(lock_, side, (returning ? kReturnSpeed : kLeanSpeed) * Time::deltaTime()));
}

void TiltControl::onDisable() {
    holds_.clear();
    lean(0);
}

void TiltControl::lean(float lock) {
    // At rest it feeds nothing, and so leaves a real accelerometer alone.
    if (std::exchange(lock_, lock) == lock) return;
    // The level steers by twice the square of the tilt.
    const float tilt = sign(lock) * std::sqrt(std::abs(lock) / 2);
    Input::Feed::acceleration({tilt, -std::sqrt(1 - tilt * tilt), 0});
}

} // namespace kb
