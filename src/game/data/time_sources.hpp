#pragma once

#include "engine/core/component.hpp"
#include "engine/core/time.hpp"

#include <optional>
#include <string>

namespace kb {

/// Moments as milliseconds since 1970, by the device's clock: the form that saved timers take.
namespace TimeHelper {
inline std::int64_t GetCurrentEpochTime() { return Clock::utcNow().time_since_epoch().count(); }
inline Clock::TimePoint FromUnixTime(std::int64_t milliseconds) {
    return Clock::TimePoint{std::chrono::milliseconds{milliseconds}};
}
/// A moment as saved dates are packed: a signed decimal of 100 ns ticks since the year 1 in 62 bits, under two bits
/// that say "local time".
std::string packMoment(Clock::TimePoint moment);
/// None for a text that isn't such a number.
std::optional<Clock::TimePoint> unpackMoment(const std::string& text);
} // namespace TimeHelper

namespace ServerTimeManager {
inline std::int64_t NOW() { return TimeHelper::GetCurrentEpochTime(); }
} // namespace ServerTimeManager

/// Remembers the first launch and counts the days since.
class DateMaster : public Component {
public:
    static inline Ref<DateMaster> instance;

    /// 1 for the first 24 hours, 2 for the next, and so on.
    static int returnDays();

private:
    void onAwake() override;
    void onStart() override;
};

} // namespace kb
