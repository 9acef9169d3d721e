/*
 * Works out widget motion afresh whenever a value or a look is asked for, with no step per frame.
 * Glide, Entrance and Shake keep a start time and turn it into progress from 0 to 1; Idle follows
 * the clock itself, and FadesOutOfWindow compares rectangles instead. The decorators multiply or
 * add to the Look they are given, so their effects combine.
 */
#include "engine/ui/motion.hpp"

#include "engine/core/time.hpp"
#include "engine/ui/element.hpp"

#include <algorithm>

namespace kb::ui {
namespace {

float progress(double startedAt, float seconds) {
    return clamp01(static_cast<float>(Time::realTime() - startedAt) / seconds);
}

float slowingDown(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }

} // namespace

float overshoot(float t) {
    constexpr float kPull = 1.70158f; // a tenth beyond
    const float left = t - 1;
    return 1 + left * left * ((kPull + 1) * left + kPull);
}

void Glide::moveTo(float target) {
    // Read before the target and start time change, so a glide redirected midway goes on from
    // where it is.
    from_ = value();
    to_ = target;
    startedAt_ = Time::realTime();
}

float Glide::value() const { return lerp(from_, to_, slowingDown(progress(startedAt_, seconds_))); }

void Entrance::onEnable() { shownAt_ = Time::realTime(); }

void Entrance::decorate(Look& look) const {
    // Until the delay is over progress stays at 0, which keeps the widget fully clear and at its
    // starting offset.
    const float t = progress(shownAt_ + delay, seconds);
    if (t >= 1) return;
    look.alpha *= clamp01(2 * t);
    look.scale *= fromScale + (1 - fromScale) * overshoot(t);
    look.offset += fromOffset * (1 - slowingDown(t));
}

void Idle::decorate(Look& look) const {
    const auto wave = static_cast<float>(std::sin(Time::realTime() / period * 2 * kPi));
    look.scale *= 1 + swell * (wave + 1) / 2;
    look.offset += sway * wave;
    look.turn -= static_cast<float>(std::fmod(Time::realTime() * degreesPerSecond, 360));
}

void Shake::play() { startedAt_ = Time::realTime(); }

bool Shake::isPlaying() const { return progress(startedAt_, seconds) < 1; }

void Shake::decorate(Look& look) const {
    const float t = progress(startedAt_, seconds);
    if (t >= 1) return;
    // Each swing is one full sine wave, and its reach shrinks to nothing by the end.
    look.offset.x += reach * (1 - t) * std::sin(t * static_cast<float>(swings) * 2 * kPi);
}

void FadesOutOfWindow::decorate(Look& look) const {
    const auto* self = object().get<Element>();
    if (!self || !window) return;
    const Rect shown = window->screenRect(), own = self->screenRect();
    float visible = 1;
    for (int axis = 0; axis < 2; ++axis) {
        const float length = own.size()[axis];
        if (length <= 0) continue;
        const float outside =
            std::max(0.0f, shown.min[axis] - own.min[axis]) + std::max(0.0f, own.max[axis] - shown.max[axis]);
        // The axes multiply, so a widget half out on both counts as a quarter visible.
        visible *= clamp01(1 - outside / length);
    }
    // Eased, so that a widget that only touches the edge stays clear and one half out has all but gone.
    constexpr float kGoneAt = 0.4f;
    // Half visible gives t = 0.1 / 0.6, about 0.17, and an alpha near 0.07.
    const float t = clamp01((visible - kGoneAt) / (1 - kGoneAt));
    look.alpha *= t * t * (3 - 2 * t);
}

} // namespace kb::ui
