#pragma once

#include "game/data/saved.hpp"

// What the numbers that the operator tunes, in the remote tuning and the car catalogue, may be. A value
// outside its range is refused where it is read from a document, and one that is stored reads as the
// built-in default. Each range holds the game's own values many times over: it keeps out only what no
// game could mean, such as a negative price, a time limit of nothing or a number that overflows a sum.
namespace kb::tuned {

/// Coins or blueprints: a price, a reward, a penalty or a bonus.
inline constexpr Range<int> kAmount{0, 10'000'000};
/// Rewarded videos that something costs.
inline constexpr Range<int> kVideos{0, 1'000};
/// Levels, sessions, stars, cars or purchases to count up to.
inline constexpr Range<int> kCount{0, 10'000};
/// Every so many: a count that divides.
inline constexpr Range<int> kPeriod{1, 10'000};
/// The hits or health that a vehicle survives.
inline constexpr Range<int> kHits{1, 1'000};
/// A vehicle's top speed, as the HUD shows it.
inline constexpr Range<int> kSpeed{10, 400};
/// The most points or stars that an event level gives, by which its score is measured.
inline constexpr Range<int> kPoints{1, 1'000'000};
/// A wait or an interval in seconds, of a day at most.
inline constexpr Range<int> kSeconds{0, 86'400};
inline constexpr Range<float> kSecondsOfDay{0, 86'400};
/// The same in minutes.
inline constexpr Range<int> kMinutes{0, 1'440};
inline constexpr Range<float> kMinutesOfDay{0, 1'440};
/// An interval in minutes that repeats: a minute at least, or it would come round every frame.
inline constexpr Range<int> kIntervalMinutes{1, 1'440};
/// The time allowed for a level, in seconds.
inline constexpr Range<int> kTimeLimit{1, 3'600};

} // namespace kb::tuned
