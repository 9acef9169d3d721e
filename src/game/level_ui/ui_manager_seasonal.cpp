/*
 * Shows the seasonal event's intro, reports its opening and taps, and takes the player from it
 * into a drive. The source passed at opening is kept in the seasonal state so that a later tap can
 * be reported under it. Accepting either continues the current roaming drive or starts a new one.
 */
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/shell/toolkit_links.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

/// The bar's own source, as its reports name it on each map.
std::string reportedSource(const std::string& source) {
    // Other sources pass through unchanged; "progress_bar" becomes "ow_progressbar" in free drive
    // and "safari_progressbar" in any other mode.
    if (source != "progress_bar") return source;
    return gameMode == GameMode::FREE_DRIVE ? "ow_progressbar" : "safari_progressbar";
}

AnalyticsEvent introEvent(const std::string& action) {
    AnalyticsEvent event("display_level_intro");
    event.comboTag().action(action).add("collectibles_collected", links::seasonalCollectiblesCollected());
    return event;
}

} // namespace

void UIManager::OpenSeasonalEventIntroScreen() {
    if (GameManager::gameManager && GameManager::gameManager->myCar) GameManager::gameManager->myCar->StopVehicle();
    // Reports under the source already in the state, so whoever opens the screen has to store it
    // there first.
    DisplaySeasonalEventIntroShowTrigger(seasonalEventState().SeasonalEventSource);
    setActiveIfAny(SeasonalEventIntro, true);
}

void UIManager::DisplaySeasonalEventIntroShowTrigger(const std::string& source) {
    AnalyticsEvent event = introEvent("shown");
    event.seasonalEventName().source(reportedSource(source));
    if (source == "progress_bar")
        event.leavePending();
    else
        event.send();
    // The unmapped source is stored, so "progress_bar" is translated again when a tap is reported.
    seasonalEventState().SeasonalEventSource =
        source == "ow_notification_msg" && gameMode == GameMode::Safari ? "safari_notification_msg" : source;
}

void UIManager::DisplaySeasonalEventTriggerIntroTapEvent(const std::string& buttonName) {
    introEvent("tap")
        .button(buttonName)
        .source(reportedSource(seasonalEventState().SeasonalEventSource))
        .seasonalEventName()
        .send();
}

// Only reports: it neither shows the intro nor changes the stored source.
void UIManager::OpenSeasonalEvent(const std::string& source) {
    AnalyticsEvent("select_chapter").comboTag().source(source).send();
    introEvent("shown").seasonalEventName().source(source).send();
}

void UIManager::SeasonalEventLetsGo() {
    setActiveIfAny(SeasonalEventIntro, false);
    // Set ahead of the branch, so it holds for a continued drive and a new one alike.
    specialEventState().startedFromSeasonEventIntro = true;
    // Only a drive free to go anywhere picks blueprints up where it is; from any other level a drive starts.
    if (!runningKind().own().roams()) {
        ResetSpecialEventSubType();
        StartFreeModeScene(static_cast<FreeDriveModes>(SeasonalEvent::GetMapMode()));
        return;
    }
    ToggleOnScreenUIPanel(true);
    setActiveIfAny(specialEventDirectAcessPopup, false);
    setActiveIfAny(zooSafariDirectAcessPopup, false);
}

} // namespace kb
