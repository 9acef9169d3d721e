#pragma once

#include "engine/core/component.hpp"
#include "engine/core/time.hpp"

namespace kb {

/// Moments as milliseconds since 1970, by the device's clock: the form that saved timers take.
namespace TimeHelper {
inline std::int64_t GetCurrentEpochTime() { return Clock::utcNow().time_since_epoch().count(); }
inline Clock::TimePoint FromUnixTime(std::int64_t milliseconds) {
    return Clock::TimePoint{std::chrono::milliseconds{milliseconds}};
}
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
