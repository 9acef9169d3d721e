/*
 * Saves the moment of the first launch as text and counts the player's days from it. `packMoment`
 * and `unpackMoment` are inverses down to the millisecond, and both have to change together or
 * saved dates become unreadable.
 */
#include "game/data/time_sources.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "game/data/saved.hpp"

namespace kb {
namespace {

// The first launch is saved as a signed decimal: 62 bits of 100 ns ticks since the year 1 (UTC),
// under two bits that say "local time".
constexpr Saved<std::string> kFirstLaunch{"DateString", "", Flush::Later};
constexpr std::uint64_t kLocalTimeMark = std::uint64_t{1} << 63;
constexpr std::uint64_t kTickBits = (std::uint64_t{1} << 62) - 1;
constexpr std::int64_t kTicksPerMillisecond = 10'000;
constexpr std::int64_t kMillisecondsBefore1970 = 62'135'596'800'000;

// A text that cannot be read counts as a launch right now, which makes it day 1.
Clock::TimePoint firstLaunch() { return TimeHelper::unpackMoment(kFirstLaunch.get()).value_or(Clock::utcNow()); }

} // namespace

std::string TimeHelper::packMoment(Clock::TimePoint moment) {
    const std::int64_t unixTime = moment.time_since_epoch().count();
    const auto ticks = static_cast<std::uint64_t>((unixTime + kMillisecondsBefore1970) * kTicksPerMillisecond);
    // The mark is the sign bit, so the number is negative: the start of 1970 is saved as
    // "-8602016068854775808".
    return std::to_string(static_cast<std::int64_t>(ticks | kLocalTimeMark));
}

std::optional<Clock::TimePoint> TimeHelper::unpackMoment(const std::string& text) {
    const auto saved = parseInteger(text);
    if (!saved) return std::nullopt;
    // The mask drops both top bits, so a text saved with or without the mark gives the same
    // moment.
    const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(*saved) & kTickBits);
    return FromUnixTime(ticks / kTicksPerMillisecond - kMillisecondsBefore1970);
}

// Counts full 24-hour spans, not calendar dates, and starts at 1: 23 hours after the launch is day
// 1, 25 hours after is day 2.
int DateMaster::returnDays() {
    const Clock::TimePoint since = firstLaunch();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::days>(Clock::utcNow() - since).count()) + 1;
}

void DateMaster::onAwake() { claimPersistentInstance(instance, this); }

void DateMaster::onStart() {
    // Without this test every start would overwrite the date and the count would begin again.
    if (!kFirstLaunch.exists())
        kFirstLaunch = TimeHelper::packMoment(TimeHelper::FromUnixTime(ServerTimeManager::NOW()));
}

} // namespace kb
