#pragma once

#include "engine/core/math.hpp"

#include <vector>

namespace kb {

/// How a curve gets from one key to the next.
enum class Interpolation {
    Smooth, ///< eases out of each key and into the next
    Linear,
    Step ///< holds a key until the next
};

template <class T> struct Keyframe {
    float time = 0; ///< seconds
    T value{};
};

/// A value over time, from keys in order. It holds its first and last values outside them.
template <class T> struct Curve {
    std::vector<Keyframe<T>> keys;
    Interpolation interpolation = Interpolation::Smooth;

    T at(float time) const {
        if (keys.empty()) return T{};
        const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe<T>::time);
        if (next == keys.begin()) return next->value;
        const auto last = std::prev(next);
        if (next == keys.end() || interpolation == Interpolation::Step) return last->value;
        const float t = inverseLerp(last->time, next->time, time);
        return lerp(last->value, next->value, interpolation == Interpolation::Smooth ? smoothStep(0, 1, t) : t);
    }
};

} // namespace kb
