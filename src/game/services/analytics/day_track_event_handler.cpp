/*
 * Counts each date of use once, when the component first awakes on that date, and reports when the
 * number of earlier dates is a milestone.
 */
#include "game/services/analytics/day_track_event_handler.hpp"

#include "engine/core/time.hpp"
#include "game/services/analytics/adjust_event_handler.hpp"
#include "game/services/analytics/analytics_event.hpp"

#include <fmt/format.h>

namespace kb {
namespace {

std::string todayAtMidnight() {
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(Clock::localNow())};
    return fmt::format("{:02}/{:02}/{} 00:00:00", unsigned{date.month()}, unsigned{date.day()}, int{date.year()});
}

} // namespace

void DayTrackEventHandler::onAwake() {
    const std::string today = todayAtMidnight();
    // Only equality matters: coming back after a gap of five days adds one to the counter, not
    // five.
    if (current_day == today) return;
    current_day.setUnsaved(today); // saved together with the counter
    // Passed on before it is raised: the first date gives 0 and no report, the second gives 1 and
    // "get_user_day_1".
    ZivFirebaseEventsManager::DaysTrack(DaysCounter);
    ++DaysCounter;
}

void ZivFirebaseEventsManager::DaysTrack(int days) {
    constexpr int kMilestones[] = {1, 2, 3, 7, 14, 21, 28, 45, 90};
    if (std::ranges::count(kMilestones, days) == 0) return;
    AnalyticsEvent(fmt::format("get_user_day_{}", days)).action(fmt::format("day_{}", days)).send();
    AdjustEventHandler::TrackEvent(fmt::format("day{}", days));
}

} // namespace kb
