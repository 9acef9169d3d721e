/*
 * Sends the events for screens, popups and taps: notices, rewards, upsells, test drives, downloads
 * and the garage. Each public method describes one moment, either by chaining parameters on an
 * AnalyticsEvent up to send() or by handing over to a private helper that does so. The helpers
 * hold what related events have in common, so the update pair and the two map download endings
 * keep the same parameters. Several methods share an event name and differ only in their
 * parameters, so a change to one affects how the others' reports read.
 */
#include "game/services/analytics/events_manager.hpp"

#include "game/data/ziv_game_constants.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

// The two update popups differ only in event name; the currency is fixed as coins, so reward must
// be an amount of coins.
void sendUpdateEvent(const char* name, const std::string& action, const std::string& buttonName, int reward) {
    AnalyticsEvent(name)
        .chapter()
        .action(action)
        .levelOrOne()
        .button(buttonName)
        .add("currency_type", "coins")
        .add("reward", reward)
        .send();
}

std::string mapDownloadSource() {
    const links::MapDownload download = links::pendingMapDownload();
    // A download started from the garage also names its car: source "garage" with car "van" gives
    // "garage_van". Any other source is passed on unchanged.
    return download.source == "garage" ? "garage_" + download.carName : download.source;
}

// Serves both the cancel and the no-internet event. The source is read from the pending download,
// so the call must come before that record is cleared or replaced.
void sendMapDownloadEnding(const char* name, const std::string& action, const std::string& buttonName) {
    AnalyticsEvent event(name);
    event.chapter().action(action).add("button_name", buttonName);
    // The size is added only when there is a text for it, so reports without downloaded_size are
    // normal.
    if (const auto size = links::downloadedSizeText()) event.add("downloaded_size", *size);
    event.add("car_name", CurrentCar.get()).source(mapDownloadSource()).send();
}

} // namespace

// TapButtonEvent() below sends the same event name, but with the seasonal event name where this
// one has the level or event and the caller's parameters.
void ZivFirebaseEventsManager::TapScreenButton(const std::string& buttonName, const std::string& source,
                                               const AnalyticsParameters& customParameters) {
    AnalyticsEvent("tap_screen_button")
        .chapter()
        .source(source)
        .add("button_name", buttonName)
        .levelOrEvent()
        .add(customParameters)
        .send();
}

void ZivFirebaseEventsManager::Tap_light_toggle_icon(const std::string& action) {
    AnalyticsEvent("tap_light_toggle_icon").chapter().levelOrEventBlock().action(action).send();
}

void ZivFirebaseEventsManager::SchoolLevelLists(const std::string& action, const std::string& buttonName,
                                                const AnalyticsParameters& customParameters) {
    AnalyticsEvent("school_level_lists").action(action).button(buttonName).add(customParameters).send();
}

// The popup type tells the toasts apart, since all of them go out under one event name. The
// caller's parameters are added last.
void ZivFirebaseEventsManager::LogToastMessageFirebaseEvent(const std::string& popupType, const std::string& action,
                                                            const std::string& btnName,
                                                            const AnalyticsParameters& customParameters) {
    AnalyticsEvent("toast_messages")
        .chapter()
        .add("popup_type", popupType)
        .button(btnName)
        .action(action)
        .add(customParameters)
        .send();
}

void ZivFirebaseEventsManager::Please_wait_popup(const std::string& action, const std::string& buttonName) {
    AnalyticsEvent("please_wait_popup").button(buttonName).action(action).send();
}

// Both flags are sent as words: consent as "yes" or "no", and the user as "new" or "updated". A
// user who is not new therefore always counts as updated.
void ZivFirebaseEventsManager::GoogleCMPNativePopup(int sessionCount, bool newUser, bool consentAccept) {
    AnalyticsEvent("cmp_flag")
        .add("session_count", sessionCount)
        .add("version", ApplicationVersion())
        .add("status", consentAccept ? "yes" : "no")
        .add("user_type", newUser ? "new" : "updated")
        .send();
}

void ZivFirebaseEventsManager::WhatsNewPopup(const std::string& action, const std::string& buttonName,
                                             const std::string& text) {
    AnalyticsEvent("whats_new_popup")
        .chapter()
        .action(action)
        .seasonalEventName()
        .button(buttonName)
        .add("text", text)
        .send();
}

// Takes the same arguments as UpdateBonusPopup(), and only the event name separates the two in
// reports.
void ZivFirebaseEventsManager::UpdatePopup(const std::string& action, const std::string& buttonName, int reward) {
    sendUpdateEvent("update_popup", action, buttonName, reward);
}

void ZivFirebaseEventsManager::UpdateBonusPopup(const std::string& action, const std::string& buttonName, int reward) {
    sendUpdateEvent("update_bonus_popup", action, buttonName, reward);
}

void ZivFirebaseEventsManager::DailyRewards(int coins, const std::string& action, const std::string& source,
                                            const std::string& button_name) {
    AnalyticsEvent("display_dialy_reward").button(button_name).add("count", coins).action(action).source(source).send();
}

// The event name is built from upsellName, so "coins" sends "coins_upsell_popup". Each distinct
// name creates a distinct event, so callers should pass a fixed, short set of names.
void ZivFirebaseEventsManager::IAP_Upsell_Popup(const std::string& upsellName, const std::string& action,
                                                const std::string& buttonName, const std::string& iapName,
                                                const std::string& source, const std::string& productId, int countCoins,
                                                const std::string& currenctyType) {
    AnalyticsEvent(upsellName + "_upsell_popup")
        .chapter()
        .action(action)
        .button(buttonName)
        .add("iapName", iapName)
        .source(source)
        .add("productId", productId)
        .add("countCoins", countCoins)
        .add("currenctyType", currenctyType)
        .send();
}

// The end reason is worked out by lossReason() at the call, so this must run while the state of
// the lost drive is still in place.
void ZivFirebaseEventsManager::Dispaly_revive_TestDrive(const std::string& testdrivecar, const std::string& action) {
    AnalyticsEvent("display_revive_testdrive")
        .chapter()
        .levelOrEventBlock()
        .action(action)
        .add("end_reason", lossReason())
        .add("testdrive_car", testdrivecar)
        .send();
}

// The action is added exactly once: before the car during a special event, after it otherwise. The
// button name goes in only when the action is exactly "tap", so for "shown" it is ignored.
void ZivFirebaseEventsManager::Dispaly_TestDrive_Info(const std::string& testdrivecar, const std::string& action,
                                                      const std::string& button_name) {
    const bool inEvent = IsAnyOfTheSpecialEventRunning();
    AnalyticsEvent("display_testdrive_info")
        .chapter()
        .levelOrEventBlock()
        .addIf(inEvent, "action", action)
        .addIf(action == "tap", "button_name", button_name)
        .add("testdrive_car", testdrivecar)
        .addIf(!inEvent, "action", action)
        .send();
}

// The map name and source both come from the pending download, which must be filled in before the
// popup is reported. The car is the current one, which may differ from the car that started the
// download.
void ZivFirebaseEventsManager::MapDownloadPopupEvent(const std::string& action, const std::string& buttonName,
                                                     const std::string& status) {
    AnalyticsEvent("display_new_city_download_popup")
        .add("content_name", links::pendingMapDownload().mapName)
        .action(action)
        .button(buttonName)
        .add("sessions", SessionCounter.get())
        .addUnlessEmpty("status", status)
        .add("car_name", CurrentCar.get())
        .source(mapDownloadSource())
        .send();
}

void ZivFirebaseEventsManager::MapDownloadCancelEvent(const std::string& action, const std::string& buttonName) {
    sendMapDownloadEnding("display_new_city_download_cancel", action, buttonName);
}

// Uses the same event name as ChapterDownloadErrorEvent(). The map form carries car_name and
// possibly downloaded_size, while the chapter form carries the chapter, so those parameters
// separate them.
void ZivFirebaseEventsManager::MapDownloadErrorEvent(const std::string& action, const std::string& buttonName) {
    sendMapDownloadEnding("display_no_internet_popup", action, buttonName);
}

// The source belongs to the pending chapter download, which is kept apart from the pending map
// download used above.
void ZivFirebaseEventsManager::ChapterDownloadPopupEvent(const std::string& action, const std::string& buttonName) {
    AnalyticsEvent("display_asset_bundle_download_chapter")
        .chapter()
        .action(action)
        .button(buttonName)
        .source(links::pendingChapterDownloadSource())
        .send();
}

// Has no size or car to report, which is why it does not go through sendMapDownloadEnding().
void ZivFirebaseEventsManager::ChapterDownloadErrorEvent(const std::string& action, const std::string& buttonName) {
    AnalyticsEvent("display_no_internet_popup")
        .chapter()
        .action(action)
        .add("button_name", buttonName)
        .source(links::pendingChapterDownloadSource())
        .send();
}

// The car is the one on show in the garage, not CurrentCar, because the player may be looking at
// another. Tap360View() leaves that choice to its caller.
void ZivFirebaseEventsManager::GarageLightToggle() {
    AnalyticsEvent("garage_light_toggle").add("car_name", links::carShownInGarage()).action("tap").theme().send();
}

void ZivFirebaseEventsManager::Tap360View(const std::string& carName, const std::string& action) {
    AnalyticsEvent("tap_360_view").add("car_name", carName).action(action).theme().send();
}

// An empty button name means the step was shown, any other that its button was tapped, so callers
// report a tap only by naming the button.
void ZivFirebaseEventsManager::FtueMyCarCustomisation(const std::string& buttonName) {
    AnalyticsEvent("ftue_my_car_customisation")
        .eventBlock()
        .chapter()
        .level()
        .carItem()
        .action(buttonName.empty() ? "shown" : "tap")
        .source("garage")
        .button(buttonName)
        .send();
}

// Shown or tapped is decided by the button name, as in FtueMyCarCustomisation(), but the source is
// fixed as "ftue" and the name is added under button_name in both cases.
void ZivFirebaseEventsManager::DailyRewardGarage(int reward, const std::string& buttonName) {
    AnalyticsEvent("garage_reward_popup")
        .chapter()
        .levelOrEventBlock()
        .action(buttonName.empty() ? "shown" : "tap")
        .add("count_coins", reward)
        .add("button_name", buttonName)
        .source("ftue")
        .send();
}

// Callers pass the number counted from zero and the report counts from one: type_no 0 is sent as
// 1, and 3 as 4. Do not add one before calling.
void ZivFirebaseEventsManager::TapDone(const std::string& item_name, const std::string& type, int type_no,
                                       const std::string& typeName) {
    AnalyticsEvent("tap_done")
        .action("tap")
        .add("item_name", item_name)
        .add("type", type)
        .source("garage")
        .addUnlessEmpty("type_name", typeName)
        .add("type_no", type_no + 1)
        .send();
}

// Progress and total are sent as given, without a percentage: 2 of 5 goes out as the two numbers.
void ZivFirebaseEventsManager::CarUpgradeUpsell(const std::string& itemType, int progress, int totalProgress) {
    AnalyticsEvent("car_upgrade_upsell")
        .eventBlock()
        .chapter()
        .level()
        .carItem()
        .add("item_type", itemType)
        .add("progress", progress)
        .add("total_progress", totalProgress)
        .action("shown")
        .source("garage")
        .send();
}

void ZivFirebaseEventsManager::CarsRemovedReward(const std::string& action, int countCoins, int countCars,
                                                 const std::string& buttonName) {
    AnalyticsEvent event("cars_removed_reward");
    event.chapter()
        .level()
        .action(action)
        .add("count_coins", countCoins)
        .add("count_cars", countCars)
        .button(buttonName);
    // Special event parameters join the report only while such an event runs, using the defaults
    // for level name and sub-type. This is why the event is held in a variable and not sent from
    // one chain.
    if (IsAnyOfTheSpecialEventRunning()) event.add(GetSpecialEventParameters());
    event.send();
}

// Reports under the same name as TapScreenButton(), but accepts no extra parameters.
void ZivFireBaseHelper::TapButtonEvent(const std::string& buttonName, const std::string& sourceForFirebase) {
    AnalyticsEvent("tap_screen_button")
        .chapter()
        .seasonalEventName()
        .source(sourceForFirebase)
        .add("button_name", buttonName)
        .send();
}

void ZivFireBaseHelper::RbpHudInfoScreen(const std::string& source, const std::string& buttonName) {
    AnalyticsEvent("rbp_hud_info_screen")
        .comboTag()
        .chapter()
        .shownOrTapped(buttonName)
        .seasonalEventName()
        .source(source)
        .send();
}

// The two positions name what was offered on the left and right, and either may be left empty. The
// source is fixed as "home", so this suits only a popup shown there.
void ZivFireBaseHelper::RecommodedPopup(const std::string& leftPostion, const std::string& rightPostion,
                                        const std::string& buttonName) {
    AnalyticsEvent("recommendation_popup")
        .shownOrTapped(buttonName)
        .addUnlessEmpty("left_position", leftPostion)
        .addUnlessEmpty("right_position", rightPostion)
        .source("home")
        .send();
}

// Shares its event name with the siren notice below, and carries no popup_shown, so the absence of
// that parameter marks this form.
void ZivFireBaseHelper::Display_ingame_notification_popup(const std::string& buttonName) {
    AnalyticsEvent("display_ingame_notification_popup").eventBlock().shownOrTapped(buttonName).chapter().send();
}

// Only the showing is reported, as the action is fixed and there is no button. popupshown is what
// tells one notice from another, so callers should give each notice its own text.
void ZivFireBaseHelper::Display_ingame_notification_Siren(const std::string& popupshown) {
    AnalyticsEvent("display_ingame_notification_popup")
        .eventBlock()
        .action("shown")
        .add("popup_shown", popupshown)
        .carItem()
        .chapter()
        .send();
}

} // namespace kb
