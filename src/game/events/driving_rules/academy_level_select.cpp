/*
 * Runs the academy's level list, from waking to the player's way out. On waking it reloads the
 * saved record, fills in or removes the level buttons and pages, then shows either the list or the
 * first-visit welcome; on start it trims the page dots and turns to the page of the next level. A
 * tapped button comes back through the static instance to start its event. The ways out first
 * clear the shared special-event state, then load the home, free drive or the safari. The entry
 * source kept in the academy's state feeds the reports and also decides where the back button
 * leads.
 */
#include "game/events/driving_rules/academy_level_select.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/motion.hpp"
#include "engine/ui/star.hpp"
#include "engine/ui/text.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/screens.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/driving_rules/driving_rules_loader.hpp"
#include "game/events/driving_rules/driving_rules_state.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/shell/back_key.hpp"
#include "game/shell/menus/language_selection.hpp"
#include "game/shell/widgets/scroll_snap_rect.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

// The source of reports on taps made here. Reports that the list was shown carry the screen that
// led here instead.
constexpr auto kThisScreen = "drivingrules_levelselect";

DrivingRulesEventRegisterManager& academy() { return DrivingRulesEventRegisterManager::Instance(); }

// Clears the type, the subtype and the event for ads together, so that no later mode still finds
// an academy event chosen. The caller names the mode to be in afterwards; passing the current one
// clears the event alone.
void leaveTheEvent(GameMode mode) {
    specialEventState().sPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::NONE;
    ResetSpecialEventSubType();
    specialEventState().eventForAds = nullptr;
    gameMode = mode;
}

} // namespace

// Goes through the instance, so a button that outlives its list does nothing.
void DrivingRulesLevelUI::startLevel(int level) {
    if (DrivingRulesLevelSelect::instance) DrivingRulesLevelSelect::instance->StartLevel(level);
}

void DrivingRulesLevelSelect::onAwake() {
    instance = this;
    // Captures nothing and looks the list up at each call, so the link may stay set after this
    // screen is destroyed.
    links::academyListTapped = [](const std::string& button) {
        if (instance) instance->LogArrowTapEvent(button);
    };
    registerScreen(GameScreen::DrivingRulesLevelSelect, *this, {.noInternet = noInternetPopup});
    ZivBackButtonHelper::hides(BackLayer::DrivingRulesLevelSelect, *this, welcomePopup);
    ZivBackButtonHelper::add(BackLayer::Screen, *this, [this] {
        BackButton();
        return true;
    });
    // Must come before EnableUICalled(), whose welcome report sends the LevelsPlayed that is read
    // here.
    SetDrivingLevelsData();
    EnableUICalled();
}

void DrivingRulesLevelSelect::onDestroy() {
    // Clears the pointer only if it is still this list's, so that a newer list which has already
    // taken the place keeps it.
    if (instance.get() == this) instance = nullptr;
}

void DrivingRulesLevelSelect::SetDrivingLevelsData() {
    // What is saved is the record, whoever wrote it last.
    academy().reload();
    LevelsPlayed = academy().GetLevelsPlayed();
    MaxLevels = academy().GetMaxLevels();
    const DrivingRulesEventDataCollection& data = academy().DrivingRuleEventData();
    std::erase_if(levels, [&](const Ref<DrivingRulesLevelUI>& button) {
        // The list wakes before its buttons.
        button->ReadLevelNumber();
        // Buttons count from 1 and the index from 0, so index equals the number of levels that
        // come before this one. A number outside 1 to MaxLevels has its button destroyed and
        // dropped from the list.
        const int index = button->CurrentLevelNumber - 1;
        if (index < 0 || index >= MaxLevels) {
            button->object().destroyNow();
            return true;
        }
        const auto* level = data.GetData(index + 1)->GetSpecialEventIndex(1);
        const TexturePtr icon = ruleIcon && level ? ruleIcon(level->ruleIcon) : nullptr;
        // The first flag marks levels beyond the next one to play, the second that next level
        // itself. With 3 levels played, levels 1 to 3 get neither, level 4 (index 3) gets the
        // second and level 5 onwards the first.
        button->SetData(index > LevelsPlayed, index == LevelsPlayed, academy().GetStarsEarnedForLevel(index + 1), icon,
                        std::to_string(index + 1));
        return false;
    });
    // Rounds up, so that a part-filled page counts: 23 levels at 10 a page give 32 / 10 = 3 pages,
    // and 20 give 29 / 10 = 2. Surplus pages then go from the back, which leaves the first ones in
    // place.
    levelPageCount = (MaxLevels + numberOfLevelsPerPage - 1) / numberOfLevelsPerPage;
    for (; std::ssize(Pages) > levelPageCount; Pages.pop_back()) Pages.back()->destroyNow();
}

// On later visits the list reports itself shown at once. On the first, the welcome is marked as
// seen before it opens and reports itself instead; the list's own report waits for
// LestPlayFtueScreen().
void DrivingRulesLevelSelect::EnableUICalled() {
    if (academy().IsWelcomPopupShown()) return LogSelection({}, drivingRulesState().drivingRulesLevelSelectSource);
    academy().WelcomPopupShown();
    LogFtueEvent({});
    welcomePopup->setActive(true);
}

void DrivingRulesLevelSelect::onStart() {
    if (AudioManager::instance) AudioManager::instance->applyMenuMusicSetting();
    if (LevelContainer) {
        // Uses the page count worked out in onAwake(). The loop below needs destroyNow() to take
        // each dot out of its parent at once; with a delayed destroy, childCount() would not fall
        // and the loop would not end.
        LevelContainer->_pageCount = levelPageCount;
        // Every dot from the page count on goes, not just the one at it.
        if (Object* dots = LevelContainer->pageSelectionIcons.get())
            while (dots->childCount() > levelPageCount) dots->children().back()->destroyNow();
    }
    SetPosition();
    // Hands back the current mode, so only the event's state is cleared here.
    if (backButton && backButton->activeInHierarchy()) leaveTheEvent(gameMode);
}

void DrivingRulesLevelSelect::SetPosition() {
    if (!LevelContainer) return;
    // The page of the next level to play, which after the last level is the last page.
    const int next = std::min(LevelsPlayed, MaxLevels - 1);
    // With 12 levels played of 30 and 10 a page, next is 12: place 2 on page 1, both counted from
    // 0. The inner max keeps the clamp's upper bound at 0 when there are no pages.
    LevelContainer->levelFocusIndex = next % numberOfLevelsPerPage;
    LevelContainer->startingPage = std::clamp(next / numberOfLevelsPerPage, 0, std::max(levelPageCount - 1, 0));
}

void DrivingRulesLevelSelect::StartLevel(int levelNo) {
    const DrivingRulesEventData* event = academy().DrivingRuleEventData().GetData(levelNo);
    if (event && event->GetSpecialEventIndex(1)) {
        // The mode and event type are set before the load is asked for. An unknown level leaves
        // them alone and only logs a warning, though the tap is reported either way.
        gameMode = GameMode::FREE_DRIVE;
        specialEventState().sPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::OPEN_WORLD_EVENT;
        DrivingRulesEventLoader::LoadEvent(levelNo, 1, drivingRulesState().drivingRulesLevelSelectSource);
    } else {
        Log::warn("The academy has no level {}", levelNo);
    }
    LogSelection("level_" + std::to_string(levelNo), kThisScreen);
}

void DrivingRulesLevelSelect::SettingsBtn() {
    LogSelection("settings", kThisScreen);
    openSettings("academy_level_select", "academy_level_select");
}

// Returns to the mode last played rather than to where the list was opened from. For a last mode
// other than free drive or the safari, nothing is loaded.
void DrivingRulesLevelSelect::Close() {
    leaveTheEvent(GameMode::GAME_MODE_NONE);
    if (lastModePlayedLocal == GameMode::FREE_DRIVE)
        run(FreeDriveStart::drive({.light = freeDrive_mode}));
    else if (lastModePlayedLocal == GameMode::Safari && LevelDataManager::instance)
        LevelDataManager::instance->LoadSafari("ow_event_levelselect", LightMode::Day);
}

// Either sign of having come from the home is enough to go back there. Otherwise free drive
// starts, and coming from the event list or an event icon also sets CurrentSessionFirstPlay.
// Callers clear the event first.
void DrivingRulesLevelSelect::leave() {
    if (drivingRulesState().drivingRulesLevelSelectSource == "chapter_select" ||
        AcedemyOpenedFrom == GameStates::CHAPTER_SELECT) {
        gameState = GameStates::CHAPTER_SELECT;
        SceneManager::load("ChapterSelect");
        return;
    }
    if (drivingRulesState().drivingRulesLevelSelectSource == "ow_eventlist" ||
        drivingRulesState().drivingRulesLevelSelectSource.find("_event_icon") != std::string::npos)
        specialEventState().CurrentSessionFirstPlay = 1;
    run(FreeDriveStart::drive({.light = freeDrive_mode}));
}

void DrivingRulesLevelSelect::BackButton() {
    leaveTheEvent(GameMode::FREE_DRIVE);
    AnalyticsEvent("tap_screen_button").add("button_name", "back_button").source(kThisScreen).send();
    leave();
    LogSelection("back", kThisScreen);
}

// Takes the same way out as BackButton(), and the list reports it as "back" too; the welcome's own
// report tells the two apart.
void DrivingRulesLevelSelect::LaterFtueScreen() {
    leaveTheEvent(GameMode::FREE_DRIVE);
    LogFtueEvent("Later");
    leave();
    LogSelection("back", kThisScreen);
}

void DrivingRulesLevelSelect::LestPlayFtueScreen() {
    welcomePopup->setActive(false);
    LogFtueEvent("get_started");
    LogSelection({}, drivingRulesState().drivingRulesLevelSelectSource);
}

void DrivingRulesLevelSelect::LogArrowTapEvent(const std::string& buttonName) { LogSelection(buttonName, kThisScreen); }

// An empty button name means the screen was shown; any other is reported as a tap on that button.
void DrivingRulesLevelSelect::LogSelection(const std::string& buttonName, const std::string& source) {
    AnalyticsEvent event("event_level_selection_screen");
    event.source(source).add("content_name", "free_drive").add("event_level_type", "academy");
    if (buttonName.empty())
        event.action("shown");
    else
        event.button(buttonName).action("Tap");
    event.send();
}

void DrivingRulesLevelSelect::LogFtueEvent(const std::string& buttonName) const {
    AnalyticsEvent event("ftue_screen");
    event.source(drivingRulesState().drivingRulesLevelSelectSource)
        .add("content_name", "free_drive")
        .add("event_type", "academy")
        .add("level", LevelsPlayed)
        .add("spl_event_name", specialEventState().SpecialEventName);
    if (buttonName.empty())
        event.action("shown");
    else
        event.button(buttonName).action("Tap");
    event.send();
}

} // namespace kb
