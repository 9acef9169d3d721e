// The level-end screen's ways into the bonus levels and into the open world by an entry pass, and its notice of
// the next night level.
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/ui/text.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/open_world/bonus_levels/bonus_level_handler.hpp"
#include "game/open_world/bonus_levels/bonus_level_start.hpp"
#include "game/open_world/bonus_levels/bonus_level_upsell.hpp"
#include "game/results/game_over/game_over.hpp"
#include "game/results/results_state.hpp"
#include "game/results/stage/car_stage.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr auto kReplayTally = "BonusLevelReplay_AdFill";

// The handler is a singleton, so what this screen chooses or marks there is what the loading code
// finds later.
BonusLevelHandler& bonusLevels() { return BonusLevelHandler::Instance(); }

/// The bonus level being played or last chosen; none is logged, and nothing starts.
const BonusLevelData* currentBonusLevel() {
    // The answer is null when no bonus level is current, and callers must test for that. The
    // pointer is borrowed from the handler, so it is not kept across a video: `replayBonusLevel`
    // asks for it again.
    const auto& level = bonusLevels().CurrentBonusLeveData();
    if (!level) Log::warn("The level end was asked for a bonus level, but none is current");
    return level ? &*level : nullptr;
}

/// Every item found, or the race won.
bool bonusLevelWon(const BonusLevelData& level) {
    // With collectibles the count must match exactly: 9 found of 10 is a loss. A level without
    // collectibles is judged by the race alone.
    return level.isCollectibleAvailableInThisLevel ? totalCollectibleCollectedInBonusLevel == level.totalCollectibles
                                                   : isRaceWon;
}

/// The night level after this one, in the chapter being played.
std::optional<int> nextNightLevel() {
    // A mode without a chapter config gives no night level, just as a chapter with none left does,
    // so callers have one empty case to handle.
    const ChapterConfig* chapter = ChapterConfig::find(gameMode);
    return chapter ? chapter->GetNextNightLevel(currentLevelNo) : std::nullopt;
}

} // namespace

void GameOver::LoadBonusLevel() {
    // The connection is checked first, so that an offline tap is neither reported as a start nor
    // loads anything.
    if (!isInternetAvailable()) return ShowNoInternetPopup();
    const BonusLevelData* level = currentBonusLevel();
    if (!level) return;
    AnalyticsEvent("tap_levelend_bonus_next")
        .comboTag()
        .add("bonus_name", level->bonusLevelName)
        .add("bonus_level", level->bonusLevelIndex)
        .chapter()
        .level()
        .source("game_over")
        .action("next")
        .send();
    loadBonusLevel(*this, *level);
    // The index passed is one below the unlocked count: with 8 levels unlocked, entry 7 of this
    // chapter is marked.
    bonusLevels().SetBonusLevelCompletionStatus(gameMode, ScoreManager::GetUnlockedLevels() - 1);
}

void GameOver::PlayNextBonusLevel() {
    // A true answer means there is no bonus level to load now. The state and the flag are set
    // before the scene loads, so that they are in place when it starts.
    if (bonusLevels().GetNextBonusLevelCompletionStatusForLoading()) {
        gameState = GameStates::CHAPTER_SELECT;
        BonusLevelHandler::autoDisplayChapterUI = true;
        SceneManager::load("ChapterSelect");
        return;
    }
    startLevelSource = "levelend";
    loadNextBonusLevel(*this);
}

void GameOver::WatchAdToReplayBonusLevel() {
    const BonusLevelData* level = currentBonusLevel();
    if (!level) return;
    // The outcome is fixed before the video and handed through the callback, so the placement and
    // the start source reported later agree about it.
    const bool won = bonusLevelWon(*level);
    bonusLevelUpsellReport({.action = "tap",
                            .button = "video_button",
                            .bonusName = level->bonusLevelName,
                            .bonusLevel = level->bonusLevelIndex})
        .source("levelend")
        .send();
    const std::string placement = won ? "rv_bonus_play_again_win" : "rv_bonus_play_again_lose";
    // One video pays for one replay, so the tally is restarted rather than added to. The level
    // loads only once the ad has been watched and closed, when `replayBonusLevel` takes the tally
    // for its report.
    requestRewardedVideo(this,
                         {.placement = placement,
                          .typeForEvents = placement,
                          .onWatched = [](AdsType watched) { VideoTally::restart(kReplayTally, watched); },
                          .onWatchedAndClosed = [this, placement, won](AdsType) { replayBonusLevel(placement, won); }});
}

void GameOver::replayBonusLevel(const std::string& placement, bool won) {
    const BonusLevelData* level = currentBonusLevel();
    if (!level) return;
    reportReplayBought(*level, "levelend", placement, VideoTally::take(kReplayTally));
    // Both values describe the start that follows, so they are set before the level is loaded.
    isReplayingBonusLevel = true;
    startLevelSource = won ? "levelend_replay_win" : "levelend_replay_lose";
    loadBonusLevel(*this, *level);
}

void GameOver::StartFreeModeSceneFromEntryPass(FreeDriveModes light) {
    // The light is stored even when there is no connection and the drive does not start.
    ZivGameConstants::mode = static_cast<int>(light);
    if (!isInternetAvailable()) {
        setActiveIfAny(noInternetPopup, true);
        return;
    }
    // Without the event marker the choice is reported as one from the home screen. With it that
    // report is skipped, and only the source given to the drive below names the banner.
    if (!specialEventState().christmasEventMarkerUpsellSchoosen) {
        OpenWorldUnlockMode = "home_screen";
        FreeDriveStart::reportChoice(light, "home_screen");
    }
    const std::string source = specialEventState().christmasEventMarkerUpsellSchoosen
                                   ? "chapter_select_sreen_christams_banner"
                                   : startLevelSource;
    run(FreeDriveStart::drive({.light = light, .origin = FreeDriveStart::Origin{"home_screen", source}}));
}

void GameOver::showBonusLevelPanels() {
    if (isBonusLevelPlayed) {
        // Nothing is offered after a bonus level: the player's own car stands beside its panel.
        setActiveIfAny(bonusLevelPanel, true);
        // The panel is given to the stage before the car is shown, so that the car can be placed
        // beside it. The child count is tested because an empty panel has no first child to hand
        // over.
        if (!stage) return;
        if (bonusLevelPanel && bonusLevelPanel->childCount() > 0) stage->besidePanel = bonusLevelPanel->child(0);
        stage->show(CurrentCar);
        return;
    }
    if (gameMode.get() == GameMode::FREE_DRIVE) return;
    // The lesson just won opened a bonus level: the promo offers it, as the level list does.
    const int unlocked = ScoreManager::GetUnlockedLevels();
    // The promo is for the newest lesson only. After lesson 7 opens level 8, 8 equals 7 + 1 and it
    // may show; after a replay of lesson 3 with 8 unlocked it does not.
    if (unlocked == currentLevelNo + 1 && bonusLevels().IsBonusLevelAvailable(unlocked))
        setActiveIfAny(bonusLevelPromo, true);
}

// The notice of the next night level.

int GameOver::GetRemainingLevels() const {
    const std::optional<int> night = nextNightLevel();
    // With the night level at 12 and the player on lesson 9 the answer is 3, which counts the
    // night level itself.
    return night ? *night - currentLevelNo : 0;
}

bool GameOver::IsNewLevelAvailableToShow() const {
    const GameMode playing = gameMode;
    if (playing == GameMode::FREE_DRIVE || playing == GameMode::Safari) return false;
    const std::optional<int> night = nextNightLevel();
    // Stars on the night level mean it has been played already, so there is nothing left to
    // announce.
    if (!night || ScoreManager::GetStarsFor(*night) > 0) return false;
    const int remaining = *night - currentLevelNo;
    // With an interval of 5, distances 2 to 5 qualify. At 1 the night level is simply the next
    // one, and the notice would have no lessons to count.
    return IsReadyToShowSpecialLevelOnGameOver && remaining <= NextSpecialLevelPopUpInterval && remaining >= 2 &&
           !resultsState().isTestDriveUnlockedFromLevelEnd;
}

void GameOver::ShowNewLevelUnlockedPanel() {
    LevelUnlockedShown = true;
    // The text counts the lessons in between, without the night level. Three remaining gives 2 and
    // the plural text; two remaining gives 1 and the singular.
    const int between = GetRemainingLevels() - 1;
    if (LevelsToUnlockTxt)
        LevelsToUnlockTxt->setText(Localisation::format(between >= 2 ? "NightLevel.UnlocksAfterMultipleLevels.Text"
                                                                     : "NightLevel.UnlocksAfterOneLevel.Text",
                                                        between));
    // Lowering the flag keeps `IsNewLevelAvailableToShow` false until the flag is raised again, so
    // the notice does not repeat at each level end.
    IsReadyToShowSpecialLevelOnGameOver = false;
    panelEvent()
        .add("content_name", toLower(GetCurrentChapterName()))
        .level()
        .action("shown")
        .add("panel_right", "night")
        .send();
}

} // namespace kb
