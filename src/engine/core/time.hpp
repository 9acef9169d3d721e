#pragma once

#include <chrono>
#include <cstdint>

/// Seconds. Game time follows the time scale; real time does not. Both move once a frame.
namespace kb::Time {

inline constexpr float kFixedDeltaTime = 0.02f;

/// Game time since the last frame; in a physics step, the step's length.
float deltaTime();
float unscaledDeltaTime();
/// Game time since start-up; in a physics step, that step's time.
double time();
double realTime();
/// Game time since the last single scene load.
float sinceLevelLoad();
std::int64_t frameCount();
float scale();
void setScale(float scale);
/// For the platform: stops game time while something covers the game, and leaves the game's scale alone.
void setHeld(bool held);
bool inFixedStep();
/// How far this frame is between the last physics step and the next, 0..1.
float interpolation();

} // namespace kb::Time

/// The calendar: the machine's own, or one that a test has set and that moves with real time.
namespace kb::Clock {

using TimePoint = std::chrono::sys_time<std::chrono::milliseconds>;

TimePoint utcNow();
/// The device's wall clock. A set calendar is in UTC.
std::chrono::local_time<std::chrono::milliseconds> localNow();
/// From now on the calendar runs from `now`, on the engine's real time.
void set(TimePoint now);

} // namespace kb::Clock
