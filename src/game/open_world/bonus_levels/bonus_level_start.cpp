/*
 * Gets a bonus level on screen and reports the replays paid for with videos. A start covers the
 * current scene with the loading scene and sets the run's state at once, then a routine on the
 * host waits before it asks for the map and the level's scene. The next level goes through that
 * same start, and its choice and played mark follow once the routine has been handed to the host.
 */
#include "game/open_world/bonus_levels/bonus_level_start.hpp"

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/screens.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/open_world/bonus_levels/bonus_level_data.hpp"
#include "game/open_world/bonus_levels/bonus_level_handler.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/unlock_events.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

// Takes the level and the callback by value: the routine goes on after loadBonusLevel has
// returned, when a reference to the caller's level could be dangling.
Routine startScene(BonusLevelData level, std::function<void()> onSceneRequested) {
    constexpr double kLoadingShows = 0.2;
    co_await realSeconds(kLoadingShows);
    levelPlayFrom = "Level Select";
    MapLoader::LoadMap(level.mapConfig, level.lightMode);
    SceneManager::loadAdditive(level.levelToLoad);
    if (onSceneRequested) onSceneRequested();
}

} // namespace

void loadNextBonusLevel(Component& host) {
    BonusLevelHandler& levels = BonusLevelHandler::Instance();
    const BonusLevelHandler::Next next = levels.GetNextBonusLevelDataForLoading();
    loadBonusLevel(host, next.level);
    // The chapter and level are chosen before the completion status is set, because that call
    // names no level and works on the current one.
    levels.choose(next.chapter, next.level);
    isBonusLevelSelectedFromChapterUI = true;
    BonusLevelHandler::SetCurrentBonusLevelCompletionStatus();
}

void loadBonusLevel(Component& host, const BonusLevelData& level, std::function<void()> onSceneRequested) {
    SceneManager::loadAdditive(LoadingScene::kSceneName);
    gameState = GameStates::GAME_PLAY;
    isPlayingBonusLevel = true;
    levelPlayFrom = "level_select";
    host.run(startScene(level, std::move(onSceneRequested)));
}

void reportReplayBought(const BonusLevelData& level, const std::string& source, const std::string& placement,
                        const VideoTally& tally, bool tagAttempt) {
    // The count stays "1" however many ads were watched; how many videos and interstitials paid
    // goes into the combo-tagged unlock below.
    const UnlockDetails details{.action = tally.action(),
                                .item_type = "bonus",
                                .source = source,
                                .item_category = placement,
                                .item_name = level.bonusLevelName,
                                .item_no = std::to_string(level.bonusLevelIndex),
                                .type = placement,
                                .count = "1"};
    if (tagAttempt) AnalyticsEvent("unlock_item_attempt").comboTag().leavePending();
    ZivFireBaseHelper::UnlockItemAttemptFirebaseEvent(details);
    AnalyticsEvent("unlock_item")
        .comboTag()
        .add("count_rv", tally.videos)
        .add("count_interstitials_ads", tally.interstitials)
        .leavePending();
    ZivFireBaseHelper::UnlockItemFirebaseEvent(details);
}

bool mayStartBonusLevel() {
    if (isInternetAvailable() || AllAccessPassOwned) return true;
    ShowNoInternetPopup();
    return false;
}

} // namespace kb
