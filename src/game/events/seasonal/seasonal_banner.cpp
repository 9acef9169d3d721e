/*
 * Passes the banner's taps on to `EventHosts`, which starts the drive or opens the intro, and
 * sends the banner's own tap report.
 */
#include "game/events/seasonal/seasonal_banner.hpp"

#include "game/data/analytics_labels.hpp"
#include "game/data/run_state.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/events/core/menus/event_hosts.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/shell/toolkit_links.hpp"

namespace kb {

void SeasonalEventBannerFlowManager::OpenFreeDrive() {
    // Offline the tap does nothing, and the last chapter played stays as it was.
    if (!ZivGameConstants::isInternetAvailable()) return;
    StartFreeModeScene(static_cast<FreeDriveModes>(SeasonalEvent::GetMapMode()));
    ZivGameConstants::LastChapterPlayed = ZivGameConstants::GetCurrentChapterName();
}

// Each drive started here carries the same label, "home_screen", whatever the mode.
void SeasonalEventBannerFlowManager::StartFreeModeScene(FreeDriveModes mode) {
    EventHosts::startFreeDrive(mode, "home_screen");
}

void SeasonalEventBannerFlowManager::OpenSeasonalEvent(const std::string& source) {
    EventHosts::openSeasonalIntro(source);
}

void SeasonalEventBannerFlowManager::DisplaySeasonalEventTriggerIntroEvent(const std::string& buttonName) {
    // The banner's own report: no combo tag, and the hunt's name before the source.
    AnalyticsEvent("display_level_intro")
        .action("tap")
        .add("collectibles_collected", links::seasonalCollectiblesCollected())
        .button(buttonName)
        .seasonalEventName()
        .source(seasonalEventState().SeasonalEventSource)
        .send();
}

} // namespace kb
