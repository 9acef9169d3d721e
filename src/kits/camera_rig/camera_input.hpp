#pragma once

#include "engine/core/ref.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace kb {

inline constexpr std::string_view kPointerX = "Mouse X";
inline constexpr std::string_view kPointerY = "Mouse Y";

/// The one way by which virtual cameras read the player's input.
namespace CameraInput {

using Provider = std::function<float(std::string_view axis)>;

/// How far the first finger moved in this frame, in tens of pixels; 0 for any other axis.
float pointerAxis(std::string_view axis);
/// From the provider, or else `pointerAxis`.
float read(std::string_view axis);
/// Replaces the provider, until `owner` is destroyed.
void setProvider(const Referable& owner, Provider provider);

} // namespace CameraInput

/// One axis of input, eased.
struct AxisInput {
    /// Empty for no input.
    std::string inputName;
    /// How far one unit of input goes.
    float gain = 1;
    /// Seconds to catch up with the input, and to coast to rest.
    float accelTime = 0.1f;
    float decelTime = 0.1f;
    float speed = 0;

    /// Reads the input, and says how far to move in this frame.
    float travel(float seconds);
};

/// A value, such as an angle, that the player drags.
struct InputAxis {
    AxisInput input;
    float value = 0;
    float min = -180;
    float max = 180;
    bool wraps = false;

    /// Whether it moved.
    bool update(float seconds);
    void moveBy(float amount);
};

/// The share of a gap that is closed in `seconds` if all but a hundredth goes in `dampingTime`.
float dampingShare(float dampingTime, float seconds);

} // namespace kb
