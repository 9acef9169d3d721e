/*
 * Drives two menus that lead to play for reward vehicles: one for School levels, and one for the
 * ways to win buses, which can open the first on top of itself. Each menu keeps a static instance
 * from onAwake to onDestroy and shows or hides a container, so its component lives on while the
 * menu is closed. The School reward is read from its configuration whenever it is needed, both for
 * the star counts in the reports and for the info popup. Buttons report their tap and then hide
 * the menu, open another or change scene.
 */
#include "game/events/core/menus/reward_menus.hpp"

#include "engine/core/scene.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/menus/event_hosts.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/rewards/vehicle/vehicle_reward_popups.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/shell/back_key.hpp"

namespace kb {
namespace {

constexpr auto kHomeScene = "ChapterSelect";

/// Set once, as the kinds register.
void (*openFunLevels)(const std::string& source) = nullptr;

// Without a configuration the result is Invalid, so callers always get a value and need no null
// check.
SpecialEventVehicleReward schoolReward() {
    const auto config = SpecialEventVehicleRewardConfig::Instance();
    return config ? config->GetAvailableReward(SpecialEventRewardCriteria::Default)
                  : SpecialEventVehicleReward::Invalid;
}

void openRewardInfo(const Object& menu, const std::string& source) {
    const SpecialEventVehicleReward reward = schoolReward();
    SpecialEventVehicleRewardPopupHandler* popups = SpecialEventVehicleRewardPopupHandler::of(menu);
    // A menu without a popup handler, or a reward that names no vehicle, has nothing to show, and
    // the tap ends here.
    if (!popups || reward.vehicleName.empty()) return;
    SpecialEventVehicleRewardPopupHandler& handler = *popups;
    // The source is set before EnablePopup so that the handler already has it when the popup comes
    // up.
    handler.popupSource = source;
    using State = SpecialEventVehicleRewardPopupHandler::REWARD_POPUP_STATES;
    handler.EnablePopup(reward.IsRewarded() ? State::REWARD_ALREADY_OWNED : State::REWARD_INFO, reward);
}

} // namespace

void openSchoolLevelsFromGarage() {
    using namespace ZivGameConstants;
    // The sources are written before the menu is looked for, so they hold the garage's values even
    // when there is no menu to show.
    specialEventState().sourceType = "garage_bus_btn";
    OpenWorldUnlockMode = "garage";
    startLevelSource = "garage";
    if (SchoolLevelsEventSelectMenuPopup::instance) SchoolLevelsEventSelectMenuPopup::instance->Show("garage");
}

links::Parameters schoolStarProgress() {
    const SpecialEventVehicleReward reward = schoolReward();
    return {{"stars_earned", reward.StarsAcquired()}, {"total_stars", reward.StarsRequired()}};
}

void SchoolLevelsEventSelectMenuPopup::onAwake() {
    instance = this;
    ZivBackButtonHelper::closes(
        BackLayer::ScreenPopup, *this, [this] { return popupContainer && popupContainer->activeSelf(); },
        [this] { OnBackButtonClicked(); });
}

void SchoolLevelsEventSelectMenuPopup::onDestroy() {
    // Another menu may have taken the instance in its own onAwake before this one is destroyed, as
    // can happen across a scene change; clearing it without the test would lose the newer one.
    if (instance.get() == this) instance = {};
}

void SchoolLevelsEventSelectMenuPopup::Show(std::string source) {
    // Read again at each opening, as the reward available may have changed since the last one.
    vehicleRewardData = schoolReward();
    popupOpenedSource = std::move(source);
    if (popupContainer) popupContainer->setActive(true);
    report("shown", "");
}

void SchoolLevelsEventSelectMenuPopup::Hide() {
    if (popupContainer) popupContainer->setActive(false);
}

void SchoolLevelsEventSelectMenuPopup::report(const std::string& action, const std::string& button) const {
    ZivFirebaseEventsManager::SchoolLevelLists(action, button, schoolStarProgress());
}

// The School chapter's level list: at home through the chapter's own button, elsewhere straight in.
void SchoolLevelsEventSelectMenuPopup::OnSchoolDutyEventClicked() {
    report("tap", "schoolduty");
    // At home the chapter is opened in place. Elsewhere the state and mode are set before the
    // scene loads, so that the level list finds them when it starts.
    if (EventHosts::isHome()) return EventHosts::openSchoolChapter();
    ZivGameConstants::gameState = GameStates::LEVEL_SELECT;
    ZivGameConstants::gameMode = GameMode::School;
    SceneManager::load("LevelSelect");
}

// The school trips' and the academy's buttons are their kinds' own (school_trip_menus.cpp, driving_rules_menus.cpp).

void SchoolLevelsEventSelectMenuPopup::OnBackButtonClicked() {
    report("tap", "back");
    Hide();
}

void SchoolLevelsEventSelectMenuPopup::OnInfoButtonClicked() {
    report("tap", "info_button");
    openRewardInfo(object(), "school_level_lists");
}

void WinBusSelectMenuPopup::onAwake() {
    instance = this;
    // Behind the school-levels menu, which it opens.
    const auto isInFront = [this] {
        // While both containers are active the back key belongs to the school menu. Once that one
        // hides, this test holds again and the next press closes this menu, so they close one at a
        // time.
        const Ref<SchoolLevelsEventSelectMenuPopup>& school = SchoolLevelsEventSelectMenuPopup::instance;
        return popupContainer && popupContainer->activeSelf() &&
               !(school && school->popupContainer && school->popupContainer->activeSelf());
    };
    ZivBackButtonHelper::closes(BackLayer::ScreenPopup, *this, isInFront, [this] { OnCloseButtonClicked(); });
}

void WinBusSelectMenuPopup::onDestroy() {
    if (instance.get() == this) instance = {};
}

void WinBusSelectMenuPopup::Show(std::string source) {
    openedFromSource = std::move(source);
    if (popupContainer) popupContainer->setActive(true);
    report("shown", "", false);
}

void WinBusSelectMenuPopup::Hide() {
    if (popupContainer) popupContainer->setActive(false);
}

void WinBusSelectMenuPopup::report(const std::string& action, const std::string& button, bool withProgress) const {
    // The star counts go with the taps on the school panel and its info button; the other reports
    // carry an empty list.
    ZivFirebaseEventsManager::WinBuses(action, openedFromSource, button,
                                       withProgress ? schoolStarProgress() : links::Parameters{});
}

void WinBusSelectMenuPopup::OnCloseButtonClicked() {
    Hide();
    report("tap", "close", false);
}

void WinBusSelectMenuPopup::OnHomeButtonClicked() {
    report("tap", "home", false);
    // Set before the branch, so that the flag is raised whether home is already loaded or still
    // has to be.
    ZivGameConstants::resetEventBothTypes = true;
    // With the home scene loaded, the menu merely stands over it and hiding is enough; a load
    // would build the scene again.
    if (SceneManager::isLoaded(kHomeScene)) return Hide();
    ZivGameConstants::gameState = GameStates::CHAPTER_SELECT;
    SceneManager::load(kHomeScene);
}

void WinBusSelectMenuPopup::OnSchoolLevelPanelClicked() {
    // This menu stays open underneath, so closing the school menu leads back to it. The fun
    // levels, in contrast, replace it.
    if (SchoolLevelsEventSelectMenuPopup::instance) SchoolLevelsEventSelectMenuPopup::instance->Show("win_buses");
    report("tap", "school_levels", true);
}

void WinBusSelectMenuPopup::OnFunLevelsPanelClicked() {
    report("tap", "fun_levels", false);
    Hide();
    // The opener is given by the kind that owns those levels; until it registers, the tap just
    // hides the menu.
    if (openFunLevels) openFunLevels("win_buses");
}

void WinBusSelectMenuPopup::openFunLevelsBy(void (*open)(const std::string& source)) { openFunLevels = open; }

void WinBusSelectMenuPopup::OnSchoolLevelInfoButtonClicked() {
    report("tap", "info_button", true);
    openRewardInfo(object(), "win_buses");
}

} // namespace kb
