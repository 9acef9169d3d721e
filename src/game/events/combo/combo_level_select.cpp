/*
 * Shows the combo event's levels, either as a scene of its own or laid over a running level, and
 * leads into a level or back to where the player came from. Waking settles which form applies and
 * fills the buttons from the event manager; starting then trims the pages and, when the list
 * stands alone, clears the special event state. Leaving unloads the scene over a level, and
 * otherwise picks the next scene from the recorded source, the last mode played and the game
 * state.
 */
#include "game/events/combo/combo_level_select.hpp"

#include "engine/core/log.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/motion.hpp"
#include "engine/ui/star.hpp"
#include "engine/ui/text.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/combo/combo_event_manager.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/level_fields.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/level_ui/drive_hold.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/shell/back_key.hpp"
#include "game/shell/menus/language_selection.hpp"
#include "game/shell/toolkit_links.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

ComboEventManager* manager() { return ComboEventManager::instance.get(); }

// Clears the event's type, subtype, eventForAds and mode together, so that no later screen still
// plays as this event. A list over a level skips this in onStart, because the level beneath is
// still running.
void leaveTheEvent() {
    specialEventState().sPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::NONE;
    ResetSpecialEventSubType();
    specialEventState().eventForAds = nullptr;
    gameMode = GameMode::GAME_MODE_NONE;
}

} // namespace

void ComboEventLevelUI::startLevel(int level) {
    if (ComboEventLevelSelect::instance) ComboEventLevelSelect::instance->StartLevel(level);
}

void ComboEventLevelSelect::onAwake() {
    instance = this;
    // Read before the next line resets loadMode, which opensOverLevel tests. The reset keeps one
    // additive load from marking a later list as over a level.
    overLevel_ = opensOverLevel();
    comboState().loadMode = LoadMode::Single;
    // The intro, the reward popup and the settings over the list take the key first; closing the list then
    // resumes the level.
    ZivBackButtonHelper::add(BackLayer::ComboLevelSelect, *this, [this] {
        const bool popupUp = comboEventRewardPopup && comboEventRewardPopup->activeInHierarchy();
        if (popupUp || SettingsOpen || ComboEventManager::isIntroUp()) return false;
        if (overLevel_)
            Close();
        else
            BackButton();
        return true;
    });
    SetSpecialEventLevelData();
    setActiveIfAny(closeButon, overLevel_);
    setActiveIfAny(backButton, !overLevel_);
    if (overLevel_) EnableUICalled();
}

bool ComboEventLevelSelect::opensOverLevel() {
    // An additive load alone is not enough: where no GameManager exists there is no level to hold
    // or resume, so the list counts as standing alone.
    return comboState().loadMode == LoadMode::Additive && GameManager::gameManager;
}

void ComboEventLevelSelect::onStart() {
    ShowChapterLevels();
    if (!overLevel_) {
        if (AudioManager::instance) AudioManager::instance->applyMenuMusicSetting();
        leaveTheEvent();
    }
    if (ComboEventManager* combo = manager(); combo && !combo->progression.isFtueShown) combo->SetFtueShown();
    ComboEventLevelSelectEvent({});
}

void ComboEventLevelSelect::onDestroy() {
    if (instance.get() == this) instance = nullptr;
    ComboEventManager::endIntroHost();
}

void ComboEventLevelSelect::SetSpecialEventLevelData() {
    const ComboEventManager* combo = manager();
    const int count = combo ? combo->GetMaxLevels() : 0;
    const int played = combo ? combo->GetLevelsPlayed() : 0;
    pictures_.clear();
    for (const Ref<ComboEventLevelUI>& button : levels) {
        // The list wakes before its buttons.
        button->ReadLevelNumber();
        const int n = button->CurrentLevelNumber;
        // Without a manager count is 0, so each button is switched off here before combo is
        // dereferenced below.
        if (n < 1 || n > count) {
            button->object().setActive(false);
            continue;
        }
        const ComboLevelData* level = combo->GetLevel(n);
        const TexturePtr icon = levelIcon && level ? levelIcon(*level) : nullptr;
        if (icon) pictures_.push_back(icon);
        // With 3 levels played, button 4 is the next one (4 - 1 == 3) and gets the second flag, 5
        // and above get the first (5 - 1 > 3), and 1 to 3 get neither.
        button->SetData(n - 1 > played, n - 1 == played, combo->GetStarsEarnedForLevel(n), icon, std::to_string(n));
        if (button->kindName) button->kindName->setText(combo->GetLevelTypeText(n));
    }
}

void ComboEventLevelSelect::ShowChapterLevels() {
    const ComboEventManager* combo = manager();
    const int count = combo ? combo->GetMaxLevels() : 0;
    // Rounds up, with at least one page: 23 levels give (23 + 9) / 10 = 3, and 0 levels give 1.
    const int pages = std::max(1, (count + kLevelsPerPage - 1) / kLevelsPerPage);
    for (; std::ssize(Pages) > pages; Pages.pop_back()) Pages.back()->destroyNow();
    // Index from 0 of the next level, held at the last one when all are done: 10 of 23 played
    // gives 10, on page 1; 23 of 23 gives 22, on page 2.
    const int next = combo ? std::min(combo->GetLevelsPlayed(), std::max(count - 1, 0)) : 0;
    if (setPages) setPages(pages, std::clamp(next / kLevelsPerPage, 0, pages - 1));
}

void ComboEventLevelSelect::StartLevel(int levelNo) {
    ComboEventManager* combo = manager();
    if (!combo) return;
    // Set before the start because the level's star panel takes them from the manager as it wakes.
    // The false below means the list is already up, so the intro's later button has nothing to
    // load.
    combo->listPictures = pictures_;
    combo->StartLevel(levelNo, false);
}

void ComboEventLevelSelect::EnableUICalled() { DriveHold::hold(DriveHold::Controls::Hidden); }

void ComboEventLevelSelect::DisableUICalled() { DriveHold::release(DriveHold::Controls::Hidden); }

// The hold taken in onAwake is released before the scene goes, so the level gets its controls
// back.
void ComboEventLevelSelect::Close() {
    DisableUICalled();
    SceneManager::unload(kSceneName);
}

// The checks run in order of precedence: a source from the garage wins over the last mode played,
// and home is what remains. leaveTheEvent comes first since it blanks gameMode, which a branch
// below sets again.
void ComboEventLevelSelect::BackButton() {
    leaveTheEvent();
    ComboEventLevelSelectEvent("back");
    if (comboState().source == "garage" || comboState().source == "not_enough_rarebps_popup") {
        SceneManager::load("Garage");
        return;
    }
    if (lastModePlayedLocal == GameMode::FREE_DRIVE) {
        run(FreeDriveStart::drive({.light = freeDrive_mode}));
        return;
    }
    if (lastModePlayedLocal == GameMode::Safari && LevelDataManager::instance)
        return LevelDataManager::instance->LoadSafari("ow_event_levelselect", LightMode::Day);
    if (gameState == GameStates::LEVEL_SELECT) {
        gameMode = GameMode::School;
        specialEventState().isFromComboEventSelect = true;
        SceneManager::load("LevelSelect");
        return;
    }
    gameState = GameStates::CHAPTER_SELECT;
    // After the news's own flow the home shows the news again, and the panel stays shut.
    specialEventState().isFromComboEventSelect = !seasonalEventState().ComingFromSeasonalWhatsNew;
    SceneManager::load("ChapterSelect");
}

void ComboEventLevelSelect::SettingsBtn() {
    LanguageSelection::languageChangedScreen = "seasonal_level_select";
    AnalyticsEvent("open_setting").source("seasonal_level_select").leavePending();
    SceneManager::loadAdditive("Settings");
}

void ComboEventLevelSelect::GarageBtn() {
    ComboEventLevelSelectEvent("garage");
    GAHelper::LogEvent("Open Garage", "Source", "event_level_select_screen");
    GarageFromLevelSelect = true;
    SceneManager::load("Garage");
}

// An empty name reports the list being shown; any other reports a tap on that button. Completion
// compares played with available levels, so an event with 0 levels also reports 1.
void ComboEventLevelSelect::ComboEventLevelSelectEvent(const std::string& buttonName) const {
    const ComboEventManager* combo = manager();
    if (!combo) return;
    AnalyticsEvent event("event_level_select_screen");
    event.action(buttonName.empty() ? "shown" : "tap").add("content_name", "safari");
    if (!buttonName.empty()) event.button(buttonName);
    event.add("spl_event_name", combo->comboEventData.eventName)
        .add("stars_collected", combo->GetTotalStarsEarned())
        .add("total_stars", combo->GetMaxStars())
        .add("all_level_completed", combo->GetLevelsPlayed() >= combo->GetMaxLevels() ? 1 : 0)
        .source(comboState().source)
        .send();
}

void linkComboLevelSelect() {
    // Both answers look at instance when asked, so they can be linked before a list exists and
    // then give false.
    links::isComboLevelSelectUp = [] { return static_cast<bool>(ComboEventLevelSelect::instance); };
    links::isComboLevelSelectOverLevel = [] {
        return ComboEventLevelSelect::instance && ComboEventLevelSelect::instance->isOverLevel();
    };
}

} // namespace kb
