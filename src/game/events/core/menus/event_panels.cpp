/*
 * Switches the parts of a shared event panel from a table whose rows pair an event name with a
 * mask of screen kinds, and shows and reports the panels that explain how stars are earned. Each
 * display hides the children of all rows before turning on the matching ones, so nothing of the
 * previous event stays behind. The info panels go through a map by event name, and showing or
 * closing one ends in the same report, which depends on the game mode.
 */
#include "game/events/core/menus/event_panels.hpp"

#include "engine/core/strings.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {
namespace {

// The name must be equal, while one shared bit is enough for the kinds: a row with uiType 3 (WIN
// and INTRO) answers a request for INTRO, as 3 & 2 is 2, but not one for LOSE, as 3 & 16 is 0.
bool matches(const EventBasedUiObjectReferences& row, std::string_view event, unsigned kinds) {
    return row.specialEventSubType == event && (row.uiType & kinds) != 0;
}

} // namespace

std::string introHeadingKey(std::string_view event) { return levelKind(event).hud.introHeading; }

void HudFullScreenUiManager::DisplayRequiredUis(std::string_view eventType, unsigned uIType, int) {
    if ((uIType & INTRO) != 0 && heading) {
        if (const std::string key = introHeadingKey(eventType); !key.empty()) heading->setKey(key);
    }
    if ((uIType & WINUPSELL) != 0 && levelKind(eventType).own().winOfferReportsGameOver()) {
        AnalyticsEvent("gameover_level_screen").chapter().eventBlock().action("shown").send();
    }
    // Hiding is a pass of its own because rows may list the same object: in a single pass, a later
    // row that does not match would hide what an earlier one had just shown.
    for (const EventBasedUiObjectReferences& row : eventBasedUiObjectReferences)
        for (const Ref<Object>& each : row.Uis) setActiveIfAny(each, false);
    for (const EventBasedUiObjectReferences& row : eventBasedUiObjectReferences)
        if (matches(row, eventType, uIType))
            for (const Ref<Object>& each : row.Uis) setActiveIfAny(each, true);
    // A run of levels' next and level list lead back to its own list (`LevelFlow::runTakesWayOn`).
    if ((uIType & INTRO) == 0) return;
    // When several rows match, the last of them decides both the picture and the buttons, since
    // each one overwrites the state set before it.
    for (const EventBasedUiObjectReferences& row : eventBasedUiObjectReferences) {
        if (!matches(row, eventType, uIType)) continue;
        setActiveIfAny(vehicleTolOadImage, row.hasVehicleToLoad);
        setActiveIfAny(bottomButtons, row.hasBottomButtons);
    }
}

Ref<Object> HudFullScreenUiManager::infoPanel(std::string_view event) const {
    const auto found = levelScoreInfoPanels.find(event);
    return found == levelScoreInfoPanels.end() ? Ref<Object>{} : found->second;
}

void HudFullScreenUiManager::ShowInfoPanels() {
    using ZivGameConstants::runningEvent;
    ShowInfoPanels(runningEvent ? runningEvent->name : "");
}

void HudFullScreenUiManager::ShowInfoPanels(std::string_view event) {
    // All panels are hidden first, so that a panel shared by two kinds ends up shown whichever of
    // its entries the loop meets last.
    for (const auto& [owner, panel] : levelScoreInfoPanels) setActiveIfAny(panel, false);
    setActiveIfAny(infoPanel(event), true);
    reportInfo("shown");
}

void HudFullScreenUiManager::CloseScoreInfoPanels() { reportInfo("close"); }

void HudFullScreenUiManager::reportInfo(const std::string& action) const {
    using namespace ZivGameConstants;
    // A report that fails never keeps the panel from its player.
    try {
        // Outside free drive the report belongs entirely to the hook: without one nothing is sent,
        // and the city's fields below are not read.
        if (gameMode != GameMode::FREE_DRIVE) {
            if (reportOffTheCity) reportOffTheCity(action);
            return;
        }
        AnalyticsEvent event("display_info_how_to_earn_stars");
        event.comboTag()
            .chapter()
            .add("item_name", CurrentCar.get())
            .add("level", specialEventState().StuntLoadingTimeOfDay);
        runningKind().own().addStarsInfo(event);
        event.action(action).source(specialEventState().MarkerSource).send();
    } catch (const std::exception&) {
    }
}

} // namespace kb
