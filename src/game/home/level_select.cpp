/*
 * Lists the current chapter's levels and starts the chosen one. Waking trims the pages to the
 * chapter's level count and sets the light pictures; starting then picks the page and button to
 * focus. Level starts by tap, by name or by retry all meet in startIfAllowed(), which applies the
 * connection rule and runs StartSceneCo(). If loading fails, a callback brings the player back
 * here and opens the retry popup.
 */
#include "game/home/level_select.hpp"

#include "game/data/seasonal_event_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/core/menus/event_hosts.hpp"
#include "game/events/core/menus/event_selection.hpp"

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/level_data.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/home/chapter_select.hpp"
#include "game/home/chapters.hpp"
#include "game/home/level_buttons.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/shell/back_key.hpp"
#include "game/shell/menus/language_selection.hpp"
#include "game/shell/widgets/scroll_snap_rect.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

/// Takes the text's first run of digits off its front, with all that comes before it.
std::optional<std::int64_t> takeNumber(std::string_view& text) {
    constexpr auto kDigits = "0123456789";
    // With no digit left, find_first_of returns npos; the min turns that into the whole length, as
    // remove_prefix must not go past the end.
    text.remove_prefix(std::min(text.find_first_of(kDigits), text.size()));
    const std::string_view digits = text.substr(0, text.find_first_not_of(kDigits));
    text.remove_prefix(digits.size());
    return parseInteger(digits);
}

// The loop reads the child count afresh each time, so it relies on destroyNow() removing the child
// at once; a deferred destroy would never let it end.
void keepChildren(Object& parent, int count) {
    while (parent.childCount() > count) parent.children().back()->destroyNow();
}

} // namespace

void LevelSelect::onAwake() {
    instance = this;
    // The hook is stored outside this screen and can be called after it has gone, so it holds a
    // Ref and tests it first.
    EventHosts::openSeasonalIntro = [self = Ref<LevelSelect>(this)](const std::string& source) {
        if (!self) return;
        self->OpenSeasonalEvent(source);
        setActiveIfAny(self->seasonalInrroPopup, true);
    };
    registerScreen(GameScreen::LevelSelect, *this, {.noInternet = noInternetPopup});
    ZivBackButtonHelper::hides(BackLayer::ScreenPopup, *this, loadFailedPopup);
    isLevelDynamicDataLoaded = false;
    seasonalEventState().spawnForSeasonalFtue = false;
    if (LoadDynamicData::dynamicData) LoadDynamicData::dynamicData->LoadLevelData();
    // Not every way here has passed through the chapter's button.
    if (const ChapterConfig* chapter = ChapterConfig::find(gameMode)) ChapterMaxLevel = chapter->ChapterLevelCount;
    // Needs the ChapterMaxLevel set just above. It also goes before the icons, so that no textures
    // are loaded for buttons about to be removed.
    ShowChapterLevels();
    SetSpecialIcon();
}

void LevelSelect::ShowChapterLevels() {
    if (Pages.empty()) return Log::error("{} has no levels to list", nameOf(gameMode.get()));
    // The empty check above keeps the upper bound at ten or more; with no pages it would be 0,
    // below the lower bound, which std::clamp doesn't allow.
    const int levels = std::clamp(ChapterMaxLevel.get(), 1, kLevelsPerPage * static_cast<int>(Pages.size()));
    // Rounds up: 23 levels give (23 + 9) / 10 = 3 pages. Pages beyond the third are destroyed, and
    // then buttons 24 to 30 on the last one.
    const int pages = (levels + kLevelsPerPage - 1) / kLevelsPerPage;
    for (; std::ssize(Pages) > pages; Pages.pop_back()) Pages.back()->destroyNow();
    for (LevelStatusCityDriving* button : Pages.back()->getAllInChildren<LevelStatusCityDriving>())
        if (button->CurrentLevelNumber() > levels) button->object().destroyNow();
    LevelScroller->_pageCount = pages;
    if (LevelScroller->pageSelectionIcons) keepChildren(*LevelScroller->pageSelectionIcons, pages);
}

void LevelSelect::SetSpecialIcon() {
    ChapterConfig* chapter = ChapterConfig::find(gameMode);
    if (!chapter) return;
    for (LevelStatusCityDriving* button : object().getAllInChildren<LevelStatusCityDriving>()) {
        const LightMode light = chapter->GetLightMode(button->CurrentLevelNumber());
        // Any light other than day or dusk gets the night picture.
        button->EnvironmentImg->sprite.texture =
            Resources::load<Texture>(light == LightMode::Day    ? chapter->DaySprite
                                     : light == LightMode::Dusk ? chapter->DuskSprite
                                                                : chapter->NightSprite);
    }
}

void LevelSelect::onStart() {
    ZivAdHelper::ToggleBanner(true);
    ZivAdHelper::ShowBannerIfActive();
    ShouldCalculatePauseUpsell = 0;
    if (AudioManager::instance) AudioManager::instance->applyMenuMusicSetting();
    endLeftoverPause();
    AnalyticsEvent("screen").source("level_select_screen").leavePending();
    if (!ftue_level_shown) {
        if (ftue_chapter_name_school == 0) ftue_chapter_name_school = 1;
        ftue_level_shown = true;
    }
    isPlayingBonusLevel = false;
    FocusLastUnlockedLevel();
    // Back from the combo event's list, to the panel that led there.
    if (std::exchange(specialEventState().isFromComboEventSelect, false)) SpecialEventSelectionScreen::open();
}

void LevelSelect::FocusLastUnlockedLevel() {
    // Winning the last level unlocks one that doesn't exist.
    const int level = std::max(std::min(ScoreManager::GetUnlockedLevels(), ChapterMaxLevel.get()), 1);
    // Both indexes count from 0: level 23 is at index 2 on page 2, and level 10 at index 9 on page
    // 0. The scroller reads them when it starts, so they must be set before that.
    LevelScroller->levelFocusIndex = (level - 1) % kLevelsPerPage;
    LevelScroller->startingPage = (level - 1) / kLevelsPerPage;
    for (LevelStatusCityDriving* button : object().getAllInChildren<LevelStatusCityDriving>()) {
        if (button->CurrentLevelNumber() == level)
            button->HighlightLevel();
        else
            button->RemoveLevelHighlighter();
    }
}

void LevelSelect::StartLevel(int levelNo) {
    startLevelSource = "level_select";
    if (levelNo == 1 && ftue_tap_level_1 == 0) ftue_tap_level_1 = 1;
    startIfAllowed(levelNo);
}

void LevelSelect::StartNamedLevel(const std::string& name) {
    std::string_view rest = name;
    // The first number is thrown away: "Level_2_5" leaves "_5", which gives 5. "Level_12" leaves
    // nothing, so no level starts.
    takeNumber(rest);
    if (const auto level = takeNumber(rest)) startIfAllowed(static_cast<int>(*level));
}

void LevelSelect::RetryLevel() {
    loadFailedPopup->setActive(false);
    // startIfAllowed() stored this number on the failed attempt, and the retry passes through the
    // same connection check again.
    startIfAllowed(currentLevelNo);
}

void LevelSelect::startIfAllowed(int levelNo) {
    // Ignores further taps while a level is loading. The flag is set in StartSceneCo() and cleared
    // only by its failure callback, since a successful start leaves this screen.
    if (starting_) return;
    reviveCounter = 0;
    currentLevelNo = levelNo;
    keys::levelRetries(gameMode, levelNo) = 0;
    // Levels up to Grace_plays start without the online check. The level number and the counters
    // above are already stored when a start is refused here.
    if (levelNo > Grace_plays && !mayPlayOnlineContent()) {
        noInternetPopup->setActive(true);
        AnalyticsEvent("graceplay_popup").add("shown", "popup_shown").leavePending();
        isGracePlayPopUpShown = true;
        return;
    }
    // The exchange clears the flag, so only the first start let through after the popup is
    // reported.
    if (std::exchange(isGracePlayPopUpShown, false))
        AnalyticsEvent("graceplay_popup").add("internet", "internet_on").leavePending();
    run(StartSceneCo(levelNo));
}

Routine LevelSelect::StartSceneCo(int levelno) {
    starting_ = true;
    SceneManager::loadAdditive(LoadingScene::kSceneName);
    gameState = GameStates::GAME_PLAY;
    ResetSpecialEventSubType();
    levelPlayFrom = "Level Select";
    // Undoes the start after a failed load: it removes the loading scene, restores the game state
    // and lets levels be started again before offering the retry. If this screen has gone by then,
    // there is nowhere to show the popup and the start is abandoned.
    const std::function<void()> offerRetry = [self = Ref<LevelSelect>(this)] {
        if (!self) return LevelDataManager::abandonLevelStart();
        LoadingScene::dismiss();
        gameState = GameStates::LEVEL_SELECT;
        self->starting_ = false;
        self->loadFailedPopup->setActive(true);
    };
    co_await LevelDataManager::instance->StartSceneCo(levelno, offerRetry);
}

void LevelSelect::SeasonalEventLetsGo() {
    specialEventState().startedFromSeasonEventIntro = true;
    ResetSpecialEventSubType();
    // The event is played in the open world, so the mode leaves the chapter whose levels were
    // listed.
    gameMode = GameMode::FREE_DRIVE;
    gameState = GameStates::GAME_PLAY;
    run(FreeDriveStart::drive({.light = FreeDriveStart::lightMode()}));
}

void LevelSelect::OpenSeasonalEvent(const std::string& source) { EventProgrammes::seasonalIntroOpened(source); }

void LevelSelect::BackButton() {
    gameState = GameStates::CHAPTER_SELECT;
    SceneManager::load(ChapterSelect::kSceneName);
}

void LevelSelect::SettingsBtn() { openSettings("level_select", "level_select"); }

} // namespace kb
