/*
 * Drives the event's intro screen: it fills the texts and hides the driving controls while
 * enabled, opens from the events' panel in a way that depends on the current host, and reports
 * openings, taps and starts. The source is kept in the shared seasonal state when the intro is
 * opened, and the later reports read it from there, so opening has to come first. Leaving by
 * "later" chooses its way back from two flags in that same state, which are cleared when the
 * screen is disabled.
 */
#include "game/events/seasonal/seasonal_intro.hpp"

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/text.hpp"
#include "game/data/run_state.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/menus/event_hosts.hpp"
#include "game/events/core/menus/event_selection.hpp"
#include "game/events/seasonal/seasonal_event_manager.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/drive_hold.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/open_world/minimap/minimap_ui_handler.hpp"
#include "game/open_world/minimap/minimap_variables.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/back_key.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/localisation/localisation.hpp"

#include <fmt/format.h>

namespace kb {
namespace {

using namespace SeasonalEvent;
using namespace ZivGameConstants;

/// What every report of the intro carries after its tag and before its action.
AnalyticsEvent introEvent(const char* name) {
    AnalyticsEvent event(name);
    event.comboTag();
    return event;
}

bool isIntroSource(const std::string& source) {
    return source == "chapter_select" || source == "garage" || source == "level_select";
}

} // namespace

// The back key takes the same path as the "later" button, so it is reported as that tap. It
// applies only while the intro is active in the hierarchy.
void SeasonalEventIntroScreen::onAwake() {
    ZivBackButtonHelper::closes(
        BackLayer::SeasonalIntro, *this, [this] { return object().activeInHierarchy(); },
        [this] { DisplaySeasonalTriggerIntroEvent("later"); });
}

void SeasonalEventIntroScreen::onEnable() {
    setActiveIfAny(rbpInfo, false);
    if (SeasonalEventManager::instance) {
        // Can be negative, as the count isn't capped: 20 required and 23 collected give -3, which
        // the text below shows as 0.
        const int left = SeasonalEventManager::MaxCollectableCount() - SeasonalEventManager::GetCollecablesCollected();
        std::string key = SeasonalEventManager::GetSeasonalIntroDescriptionKey();
        // Once anything has been collected the text switches to the key's ".more" variant, so each
        // description key needs both.
        if (SeasonalEventManager::GetCollecablesCollected() > 0) key += ".more";
        if (messege) messege->setKey(key, {fmt::format("<color=#FFCC00>{}</color>", std::max(left, 0))});
        if (collectableMsg) collectableMsg->setKey(SeasonalEventManager::GetSeasonalCollectableMsg());
    }
    // Outside the instance test on purpose: onDisable releases the hold in every case, so it must
    // be taken in every case.
    DriveHold::hold(DriveHold::Controls::Hidden);
}

void SeasonalEventIntroScreen::onLateUpdate() { links::pauseAdBreakTimer(object().activeInHierarchy()); }

// Disabling ends the two "coming from" flags, so later() has to read them before it deactivates
// the object. The stored source is left as it is.
void SeasonalEventIntroScreen::onDisable() {
    DriveHold::release(DriveHold::Controls::Hidden);
    seasonalEventState().ComingFromSeasonalWhatsNew = false;
    seasonalEventState().ComingFromeasonalGarage = false;
    setActiveIfAny(rbpInfo, false);
}

void SeasonalEventIntroScreen::ShowRbpInfo() {
    if (rbpInfo) rbpInfo->setActive(!rbpInfo->activeSelf());
}

// Marks the first use and sends the reports; showing the screen is up to the caller.
void SeasonalEventIntroScreen::OpenSeasonalEvent(const std::string& source) {
    if (!SeasonalEventManager::instance) return;
    markIntroOpened();
    // The intro's own screens name themselves by their list of events; the others keep their source.
    std::string label = source;
    // "garage" becomes "garage_event_selection". "chapter_select" becomes
    // "ftue_chapterselect_event_selection" until OnetimeLevelSelect is set, and
    // "chapter_select_event_selection" after. A source outside the three is reported unchanged.
    if (isIntroSource(source))
        label = source == "chapter_select" && !OnetimeLevelSelect ? "ftue_chapterselect_event_selection"
                                                                  : source + "_event_selection";
    introEvent("select_chapter").source("home").send();
    introEvent("display_level_intro")
        .action("shown")
        .add("collectibles_collected", SeasonalEventManager::GetCollecablesCollected())
        .add("spl_event_name", SeasonalEventManager::SpecialEventName())
        .source(label)
        .send();
    // Stored with its suffix, so that the tap and start reports carry the same source as the
    // "shown" one.
    seasonalEventState().SeasonalEventSource = label;
}

void SeasonalEventIntroScreen::OpenFromEventSelection(SpecialEventSelectionScreen& panel, const std::string& source) {
    // While the event is switched off it is over, and its intro is offered nowhere.
    if (!SeasonalEventManager::instance || SeasonalEventManager::instance->IsActualMegaRewardClaimed())
        return panel.OpenCompletedEvent();
    seasonalEventState().SeasonalEventSource = source;
    switch (EventHosts::current()) {
    case EventHosts::Host::Home:
        // On the home the caller's source is replaced by one that tells a first-time player from a
        // returning one, and the intro is opened with that.
        seasonalEventState().SeasonalEventSource = OnetimeLevelSelect ? "chapter_select" : "ftue_chapterselect";
        EventHosts::openSeasonalIntro(seasonalEventState().SeasonalEventSource);
        panel.shown().setActive(false);
        break;
    case EventHosts::Host::LevelSelect:
        EventHosts::openSeasonalIntro(source);
        panel.shown().setActive(false);
        break;
    // The garage opens its own intro screen, and the panel isn't hidden from here as it is for the
    // other hosts.
    case EventHosts::Host::Garage: BaseGarage::_inst->OpenSeasonalEventIntroScreen(); break;
    case EventHosts::Host::Level:
        // In a level the reports use the source that UIManager holds, while the caller's is still
        // passed on to the UI.
        seasonalEventState().SeasonalEventSource = UIManager::eventSelectSource;
        panel.shown().setActive(false);
        UIManager::ui->OpenSeasonalEvent(source);
        UIManager::ui->OpenSeasonalEventIntroScreen();
        break;
    default: break;
    }
    // Reached from every branch of the switch, but not when the completed event was opened above.
    ZivFireBaseHelper::SpecialEventSelectionScreen(SeasonalEventManager::SpecialEventName());
}

void SeasonalEventIntroScreen::SeasonalEventStartLevel() {
    if (!SeasonalEventManager::instance) return;
    AnalyticsEvent("start_special_event")
        .add("spl_event_name", SeasonalEventManager::SpecialEventName())
        .chapter()
        .add("collectibles_collected", SeasonalEventManager::GetCollecablesCollected())
        .source(seasonalEventState().SeasonalEventSource)
        .add("item_name", CurrentCar.get())
        .send();
}

// Reports first, then closes a full-screen map, and leaves last, since leaving may load another
// scene. A button other than "later" does only the first two, and an empty name leaves the map
// open.
void SeasonalEventIntroScreen::DisplaySeasonalTriggerIntroEvent(const std::string& buttonName) {
    if (SeasonalEventManager::instance)
        introEvent("display_level_intro")
            .action("tap")
            .add("collectibles_collected", SeasonalEventManager::GetCollecablesCollected())
            .button(buttonName)
            .add("spl_event_name", SeasonalEventManager::SpecialEventName())
            .source(seasonalEventState().SeasonalEventSource)
            .send();
    if (!buttonName.empty() && MiniMapVariables::isFullScreen && MinimapUIHandler::instance)
        MinimapUIHandler::instance->CloseFullScreen("seasonal_intro_" + buttonName);
    if (buttonName == "later") later();
}

void SeasonalEventIntroScreen::later() {
    // This flag wins over the garage one. With a GameManager present the way back is a load of the
    // chapter selection; without one, hiding the intro is enough.
    if (seasonalEventState().ComingFromSeasonalWhatsNew) {
        if (GameManager::gameManager) {
            gameState = GameStates::CHAPTER_SELECT;
            SceneManager::load("ChapterSelect");
            return;
        }
        object().setActive(false);
        return;
    }
    if (seasonalEventState().ComingFromeasonalGarage) {
        // The state, the event subtype and the car switch are all set before the load, so the
        // garage scene starts with them in place.
        gameState = GameStates::GARAGE;
        ResetSpecialEventSubType();
        BaseGarage::SwitchToLastVisitedCar = true;
        SceneManager::load(BaseGarage::kSceneName);
        return;
    }
    // Back to the list of events that led here, on the home or the level list.
    const EventHosts::Host host = EventHosts::current();
    // On other hosts, such as a level, the intro just closes and no list is opened.
    if (host == EventHosts::Host::Home || host == EventHosts::Host::LevelSelect) SpecialEventSelectionScreen::open();
    object().setActive(false);
}

} // namespace kb
