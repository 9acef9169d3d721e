/*
 * Turns finger travel, or a provider's values in its place, into eased movement of a bounded
 * value. `InputAxis::update` asks `AxisInput::travel` for this frame's step, which reads the input
 * and eases a speed towards it, and then applies that step.
 */
#include "kits/camera_rig/camera_input.hpp"

#include "engine/input/input.hpp"

namespace kb {
namespace {

constexpr float kUnitsPerPixel = 0.1f;
/// Input units a second below which an axis has come to rest.
constexpr float kRestingSpeed = 0.01f;

Ref<const Referable> providerOwner;
CameraInput::Provider provider;

} // namespace

float CameraInput::pointerAxis(std::string_view axis) {
    if (Input::touches().empty()) return 0;
    const Vec2 travel = Input::touches().front().delta * kUnitsPerPixel;
    return axis == kPointerX ? travel.x : axis == kPointerY ? travel.y : 0;
}

float CameraInput::read(std::string_view axis) { return providerOwner ? provider(axis) : pointerAxis(axis); }

void CameraInput::setProvider(const Referable& owner, Provider replacement) {
    providerOwner = owner;
    provider = std::move(replacement);
}

float AxisInput::travel(float seconds) {
    if (seconds <= 0) return 0;
    // Input arrives as travel per frame; dividing by the frame time makes it a speed: 1 unit in
    // 0.02 s is 50 a second.
    const float wanted = inputName.empty() ? 0 : CameraInput::read(inputName) / seconds;
    speed = lerp(speed, wanted, dampingShare(std::abs(wanted) < std::abs(speed) ? decelTime : accelTime, seconds));
    if (std::abs(speed) < kRestingSpeed) speed = 0;
    return speed * gain * seconds;
}

bool InputAxis::update(float seconds) {
    const float amount = input.travel(seconds);
    moveBy(amount);
    return amount != 0;
}

void InputAxis::moveBy(float amount) {
    // With bounds of -180 and 180, 170 moved by 20 wraps round to -170.
    value = wraps ? min + repeat(value + amount - min, max - min) : std::clamp(value + amount, min, max);
}

float dampingShare(float dampingTime, float seconds) {
    // Independent of frame rate: with a damping time of 0.1, one step of 0.05 leaves a tenth of
    // the gap, and two leave the same hundredth as a single step of 0.1.
    return dampingTime > 0 ? 1 - std::pow(0.01f, seconds / dampingTime) : 1;
}

} // namespace kb
