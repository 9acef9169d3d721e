/*
 * Picks the host that an intro answers to and begins its report; a run being served overrides
 * whatever host the caller asked for.
 */
#include "game/events/trips/trip_intro_host.hpp"

#include "game/events/core/intro_host.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb::TripIntroHosts {

TripIntroHost of(TripIntroHost asked) { return IntroHosts::serving() ? TripIntroHost::Run : asked; }

void begin(AnalyticsEvent& report, bool namesEvent, const char* contentName) {
    if (namesEvent) report.comboTag();
    if (contentName)
        report.add("content_name", contentName);
    else
        report.chapter();
}

} // namespace kb::TripIntroHosts
