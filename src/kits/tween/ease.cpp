/*
 * Turns a progress from 0 to 1 into an eased one. `easeIn` holds the accelerating form of each
 * curve, and `eased` makes the Out form by turning it round and the InOut form from two half-size
 * copies.
 */
#include "kits/tween/ease.hpp"

#include "engine/core/math.hpp"
#include "engine/ui/motion.hpp"

namespace kb {
namespace {

/// In the order of `Ease`, where each has its In, Out and InOut forms in a row.
enum class Curve { Sine, Quad, Cubic, Quart, Expo, Back, Elastic, Bounce };

/// A ball dropped on to 1, which bounces three times.
float bounceOut(float t) {
    // 7.5625 is 2.75 squared, so the first hop lands on 1 at t = 1 / 2.75.
    constexpr float kGravity = 7.5625f, kSpan = 2.75f;
    struct Hop {
        float end, middle, peak;
    };
    for (const Hop hop : {Hop{1, 0, 0}, Hop{2, 1.5f, 0.75f}, Hop{2.5f, 2.25f, 0.9375f}, Hop{kSpan, 2.625f, 0.984375f}})
        if (t * kSpan <= hop.end) return kGravity * std::pow(t - hop.middle / kSpan, 2.0f) + hop.peak;
    return 1;
}

float easeIn(Curve curve, float t) {
    switch (curve) {
    case Curve::Sine: return 1 - std::cos(t * kPi / 2);
    case Curve::Quad: return t * t;
    case Curve::Cubic: return t * t * t;
    case Curve::Quart: return t * t * t * t;
    case Curve::Expo: return std::exp2(10 * (t - 1));
    case Curve::Back: return 1 - ui::overshoot(1 - t);
    case Curve::Elastic: return -std::exp2(10 * (t - 1)) * std::sin((10 * t - 10.75f) * 2 * kPi / 3);
    case Curve::Bounce: return 1 - bounceOut(1 - t);
    }
    return t;
}

} // namespace

float eased(Ease ease, float t) {
    // The ends are settled here because some curves miss them: Expo at 0 would give 2^-10, about
    // 0.001.
    if (ease == Ease::Linear || t <= 0 || t >= 1) return clamp01(t);
    enum Form { In, Out, InOut, FormCount };
    // Relies on the order of `Ease`: OutQuad gives 4, where 4 / 3 = 1 is Quad and 4 % 3 = 1 is
    // Out.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto curve = static_cast<Curve>(index / FormCount);
    switch (index % FormCount) {
    case In: return easeIn(curve, t);
    case Out: return 1 - easeIn(curve, 1 - t);
    default: return t < 0.5f ? easeIn(curve, 2 * t) / 2 : 1 - easeIn(curve, 2 - 2 * t) / 2;
    }
}

} // namespace kb
