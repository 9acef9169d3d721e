/*
 * Sends the events for driving in the open world and for the menus that lead to special events:
 * the minimap, ad-break offers, event icons, level lists, seat purchases and selection screens.
 * Each method builds one AnalyticsEvent in a single chain that ends in send(), and keeps no
 * reference to it afterwards. The caller supplies the action, button or source, while the rest
 * comes from the special event state, the menu links and the current car. Those must therefore be
 * up to date before the call.
 */
#include "game/services/analytics/events_manager.hpp"

#include "engine/core/strings.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"

namespace kb {

using namespace ZivGameConstants;

void ZivFirebaseEventsManager::DisplayMinimap(const std::string& action, const std::string& buttonName,
                                              const AnalyticsParameters& customParameters) {
    AnalyticsEvent("display_minimap")
        .chapter()
        .action(action)
        .button(buttonName)
        .levelOrEvent()
        .add(customParameters)
        .send();
}

// The event goes out as "play_and_earn_popup", and its floater as "play_and_earn_floater", so
// search reports for those names and not for the method names.
void ZivFirebaseEventsManager::FireDriveAndEarnPopup(const std::string& action, const std::string& buttonName,
                                                     const std::string& source) {
    AnalyticsEvent("play_and_earn_popup").chapter().action(action).button(buttonName).source(source).send();
}

void ZivFirebaseEventsManager::FireDriveAndEarnFloater(const std::string& action, const std::string& state) {
    AnalyticsEvent("play_and_earn_floater").chapter().level().action(action).add("ads_state", state).send();
}

// The reward is sent as count_bps, a separate parameter from the count_coins used by the ad-break
// popup below.
void ZivFirebaseEventsManager::ad_break_reward_earned(const std::string& action, int rbpCount) {
    AnalyticsEvent("ad_break_reward_earned").chapter().action(action).add("count_bps", rbpCount).send();
}

void ZivFirebaseEventsManager::display_ads_break_popup_EVENT() {
    // The mode is tested for Safari alone, so every other mode reports as free drive and takes the
    // free-drive coins and time.
    const bool safari = gameMode == GameMode::Safari;
    const std::string map = safari ? "safari" : "freedrive";
    // The map is part of the event name as well as a parameter, so Safari sends
    // display_ads_break_popup_safari. The two maps are thus separate events, each with a fixed
    // level of 1.
    AnalyticsEvent("display_ads_break_popup_" + map)
        .comboTag()
        .add("content_name", map)
        .add("content_type", map)
        .add("level", 1)
        .action("shown")
        .add("count_coins", safari ? safariPreviewBonusCoins : freeDrivePreviewBonusCoins)
        .add("count_timer", safari ? safariSamplingTime : freeDriveSamplingTime)
        .send();
}

// The caller chooses the action here, even when a button is named; compare Buy_more_seats(), which
// works it out from the button.
void ZivFirebaseEventsManager::DisplaySpecialEventIcon(const std::string& action, const std::string& source,
                                                       const std::string& buttonName,
                                                       const AnalyticsParameters& customParameters) {
    AnalyticsEvent("display_spl_event_icon")
        .chapter()
        .action(action)
        .source(source)
        .button(buttonName)
        .levelOrEvent()
        .add(customParameters)
        .send();
}

void ZivFirebaseEventsManager::WinBuses(const std::string& action, const std::string& source,
                                        const std::string& buttonName, const AnalyticsParameters& customParameters) {
    AnalyticsEvent("win_buses").action(action).source(source).button(buttonName).add(customParameters).send();
}

// Differs from WinBuses() in passing the source through addUnlessEmpty() under the key "source"
// instead of through source().
void ZivFirebaseEventsManager::WinBusesInfoPopup(const std::string& action, const std::string& source,
                                                 const std::string& buttonName,
                                                 const AnalyticsParameters& customParameters) {
    AnalyticsEvent("win_buses_info_popup")
        .action(action)
        .addUnlessEmpty("source", source)
        .button(buttonName)
        .add(customParameters)
        .send();
}

void ZivFirebaseEventsManager::Display_fun_level_list(const std::string& action) {
    // Reporting the list also clears this shared flag, whatever the action. Code that needs the
    // old value must read it before calling.
    specialEventState().isFromSpecialEventDirectAcessPopup = false;
    // An empty unlock mode is reported as "home". The marker source is sent as well, under
    // source_type, so the two origins stay apart.
    const std::string source = OpenWorldUnlockMode;
    const links::EventMenus menus = links::eventMenus();
    AnalyticsEvent("display_fun_level_list")
        .add("source_type", specialEventState().MarkerSource)
        .source(source.empty() ? "home" : source)
        .add("stars_earned", menus.stuntStarsEarned)
        .add("total_stars", menus.stuntStarsTotal)
        .comboTag()
        .action(action)
        .send();
}

// The action follows from the button: an empty name reports the offer as shown, any other name as
// a tap. The item is the current car, with its name in lower case.
void ZivFirebaseEventsManager::Buy_more_seats(const std::string& source, const std::string& status,
                                              const std::string& buttonName) {
    AnalyticsEvent("buy_more_seats")
        .source(source)
        .eventBlock()
        .add("item_name", toLower(CurrentCar.get()))
        .add("item_category", currentCarCategoryName())
        .add("status", status)
        .button(buttonName)
        .action(buttonName.empty() ? "shown" : "tap")
        .send();
}

// The level name is the scene stored for the special passenger level, so that scene must be set
// before the toast is reported.
void ZivFirebaseEventsManager::KeepDrivingToast(const std::string& action) {
    AnalyticsEvent("keep_driving")
        .add("level_name", specialEventState().sceneToLoadForSpecialPassengerLevel)
        .add("event_level_type", "ow_school_trip")
        .action(action)
        .send();
}

// The event name is shared with the two in-game notification methods in screen_events.cpp. Here
// the "academy" type and the fixed popup_shown text tell this popup apart, and the event number
// comes from the stored driving-rules event id.
void ZivFirebaseEventsManager::AcademyFtuePopupNotifcation(const std::string& buttonName) {
    AnalyticsEvent("display_ingame_notification_popup")
        .chapter()
        .add("event_level_no", specialEventState().eventIdToLoadForDrivingRulesEventId)
        .add("event_level_type", "academy")
        .action(buttonName.empty() ? "shown" : "Tap")
        .button(buttonName)
        .add("popup_shown", "HEADS UP!")
        .send();
}

// The source is the one stored with the event menus, not a parameter, so the menu that opens this
// screen has to record it first.
void ZivFireBaseHelper::SpecialEventSelectionScreen(const std::string& buttonName) {
    AnalyticsEvent("special_event_selection_screen")
        .seasonalEventName()
        .chapter()
        .shownOrTapped(buttonName)
        .source(links::eventMenus().seasonalEventSource)
        .send();
}

void ZivFireBaseHelper::DrillDownMenuEvent(const std::string& menu_type, const std::string& leftPostion,
                                           const std::string& rightPostion, const std::string& buttonName) {
    std::string source = links::eventMenus().drillDownSource;
    // These two lists are reported as opened from an event icon, replacing the stored drill-down
    // source. If LevelOrEventName() gives "abc", the source becomes "abc_event_icon"; other menu
    // types keep the stored one.
    if (menu_type == "ow_eventlist" || menu_type == "safari_eventlist")
        source = ZivFirebaseEventsManager::LevelOrEventName() + "_event_icon";
    AnalyticsEvent("event_selection_screen")
        .shownOrTapped(buttonName)
        .add("event_type", menu_type)
        .addUnlessEmpty("left_position", leftPostion)
        .addUnlessEmpty("right_position", rightPostion)
        .source(source)
        .send();
}

} // namespace kb
