/*
 * Holds the engine's clocks in one shared state. `advance` moves real and game time by a frame,
 * and `nextFixedStep`, called until it returns false, then works off the physics steps that game
 * time has reached. The getters of `Time` answer with the step's values while a step is on and
 * with the frame's otherwise. `Clock` builds the calendar on the same real time once an origin is
 * set.
 */
#include "engine/core/timeline.hpp"

#include <algorithm>
#include <ctime>

namespace kb {
namespace {

using detail::timeline;
using std::chrono::milliseconds;

constexpr double kFixedStep = 0.02;
/// After a stall the game slows down rather than replay it all in physics steps.
constexpr double kLongestFrame = 0.2;

milliseconds elapsed() { return std::chrono::round<milliseconds>(std::chrono::duration<double>(timeline.real)); }

} // namespace

// `constinit` has it ready before any dynamic initialiser runs.
constinit detail::Timeline detail::timeline;

void detail::Timeline::advance(double realSeconds) {
    // The cap comes before the scale: a stall of 1 s at scale 2 moves game time by 0.4 s, while
    // real time still gets the full second.
    const double gameSeconds = held ? 0 : std::min(realSeconds, kLongestFrame) * scale;
    ++frame;
    real += realSeconds;
    game += gameSeconds;
    realDelta = static_cast<float>(realSeconds);
    delta = static_cast<float>(gameSeconds);
}

bool detail::Timeline::nextFixedStep() {
    // A step is due once game time reaches its end. With `game` at 0.05, the steps ending at 0.02
    // and 0.04 run and the one ending at 0.06 waits.
    inFixedStep = fixedTime() + kFixedStep <= game + kTolerance;
    if (inFixedStep) ++fixedSteps;
    return inFixedStep;
}

// Multiplied from the count rather than summed, so rounding errors do not pile up.
double detail::Timeline::fixedTime() const { return static_cast<double>(fixedSteps) * kFixedStep; }

float Time::deltaTime() { return timeline.inFixedStep ? kFixedDeltaTime : timeline.delta; }
float Time::unscaledDeltaTime() { return timeline.realDelta; }
double Time::time() { return timeline.inFixedStep ? timeline.fixedTime() : timeline.game; }
double Time::realTime() { return timeline.real; }
// In a physics step `time()` can lie before the moment of loading, hence the floor at 0.
float Time::sinceLevelLoad() { return static_cast<float>(std::max(time() - timeline.levelLoadedAt, 0.0)); }
std::int64_t Time::frameCount() { return timeline.frame; }
float Time::scale() { return timeline.scale; }
void Time::setScale(float scale) { timeline.scale = std::max(scale, 0.0f); }
void Time::setHeld(bool held) { timeline.held = held; }
bool Time::inFixedStep() { return timeline.inFixedStep; }
float Time::interpolation() {
    // With `game` at 0.05 after two steps, this is 0.01 / 0.02 = 0.5. The tolerance can let a step
    // end just after `game`, which the clamp hides.
    return static_cast<float>(std::clamp((timeline.game - timeline.fixedTime()) / kFixedStep, 0.0, 1.0));
}

Clock::TimePoint Clock::utcNow() {
    if (timeline.calendarOrigin) return *timeline.calendarOrigin + elapsed();
    return std::chrono::floor<milliseconds>(std::chrono::system_clock::now());
}

std::chrono::local_time<milliseconds> Clock::localNow() {
    const TimePoint now = utcNow();
    std::tm local{};
    const std::time_t stamp = std::chrono::system_clock::to_time_t(now);
    // With a set calendar `local` stays zeroed, so its offset is 0 and the result is UTC.
    if (!timeline.calendarOrigin) localtime_r(&stamp, &local);
    return std::chrono::local_time<milliseconds>(now.time_since_epoch() + std::chrono::seconds(local.tm_gmtoff));
}

// `utcNow` adds the elapsed time back, so the calendar reads `now` at this moment.
void Clock::set(TimePoint now) { timeline.calendarOrigin = now - elapsed(); }

} // namespace kb
