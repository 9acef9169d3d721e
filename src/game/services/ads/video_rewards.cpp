#include "game/services/ads/video_rewards.hpp"

#include "engine/core/scene.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "game/services/analytics/unlock_events.hpp"
#include "game/services/service_links.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

void logLegacyLevel(const std::string& category) {
    GAHelper::LogEvent(category, "chapter", GetCurrentChapterName());
    GAHelper::LogEvent(category, "level", std::to_string(currentLevelNo));
}

void logGoAdFree(const char* source) {
    AnalyticsEvent("go_adfree").comboTag().chapter().level().source(source).leavePending();
}

void startAdFreePeriod(AdsType) {
    adFreeTimerOn = true;
    ZivAdHelper::instance->invoke("RestartAds", static_cast<float>(Pause_Interstitial_Timer.get()),
                                  ZivAdHelper::RestartAds);
    logGoAdFree("interim_screen");
}

void resetFreeGiftTimer(AdsType) {
    const std::string& from = rewardsystemClickedFrom;
    const std::string legacy = "reward_timer_reset_watched_video";
    AnalyticsEvent(legacy).comboTag().leavePending();
    GAHelper::LogEvent(legacy, "source", from);
    logLegacyLevel(legacy);
    GAHelper::LogEvent(legacy, "counter", std::to_string(rewardSystemResetVideoCounter.get()));

    AnalyticsEvent("free_gift_video_watched")
        .comboTag()
        .chapter()
        .level()
        .add("reset_timer_video", from)
        .leavePending();
    AnalyticsEvent("video_watched_type").comboTag().add("freegift_reset_timer", from).leavePending();
    for (const char* name : {"unlock_item", "unlock_item_attempt"})
        AnalyticsEvent(name)
            .comboTag()
            .source(from)
            .add("type", "freegift_resettimer_video")
            .level()
            .action("video")
            .chapter()
            .send();
    links::showFreeGiftAfterVideo();
}

void postponeAdBreaks(AdsType watched) {
    const std::string legacy = "free_drive_ad_break_popup";
    ++FreeDriveAdBreakVideoCounter;
    if (watched == AdsType::rewarded_video) AnalyticsEvent(legacy).comboTag().leavePending();
    GAHelper::LogEvent(legacy, "video_watched", std::to_string(FreeDriveAdBreakVideoCounter));
    FreeDriveAdBreakCurrentInterval = FreeDriveAdBreakIntervalExtended;
}

void revive(AdsType) {
    links::reviveAfterVideo();
    ++NoOFAdsWatched;
    ++NoOFAdsWatchedPerLevel;

    const std::string legacy = "revive_watch_video";
    AnalyticsEvent(legacy).comboTag().leavePending();
    GAHelper::LogEvent(legacy, "video_count", std::to_string(NoOFAdsWatched.get()));
    logLegacyLevel(legacy);

    const AnalyticsParameters details = {{"type", ZivAdHelper::RewardedVideoTypeForEvents},
                                         {"action", "video"},
                                         {"source_type", MarkerSource},
                                         {"button_name", "fix_now"},
                                         {"end_reason", lossReason()}};
    ZivFirebaseEventsManager::UnlockItem(CurrentCar, currentCarCategoryName(), "ingame", details);
    ZivFirebaseEventsManager::UnlockItemAttempt(CurrentCar, currentCarCategoryName(), "ingame", details);
    gameOverByPedestrian = levelOverByTimeOver = false;
}

struct Rung {
    bool* flag;
    /// Null where the screen's own subscriber pays.
    void (*pay)(AdsType) = nullptr;
};

constexpr Rung kLadder[] = {
    {&isWatchingAdForNoAdsForTime, startAdFreePeriod},
    {&isRewardFromStore, [](AdsType) { ScoreManager::UpdateCoinBalance(RewardVideo_Coins); }},
    {&isWatchVideoforFreeDriveUnlock, [](AdsType) { links::logFreeDriveVideoCount(); }},
    {&isWatchVideoForRewardScreen, resetFreeGiftTimer},
    {&isWatchVideoForCarUnlock},
    {&isWatchVideoForCarColorUnlock},
    {&isWatchVideoforSchoolUnlock},
    {&isWatchVideoforFieldUnlock},
    {&isWatchVideoforTeacherUnlock},
    {&isWatchVideoforVIPUnlock},
    {&isWatchingAdForEndScreenNoAdsForTime, [](AdsType) { logGoAdFree("end_screen"); }},
    {&isWatchVideoForFreeDriveBreak, postponeAdBreaks},
    {&isWatchReviveVideo, revive},
};

/// The flags that are paid at the close, or that only their own screens read.
constexpr bool* kOtherFlags[] = {
    &isMultiplyCoinsFromGameOver,
    &isWatchVideoForRewardDoubleCoin,
    &isWatchVideoForTestDriveUnlock,
    &isWatchVideoForTestDriveUnlockFromGameOver,
    &isWatchVideoForVIPCrateUnlock,
    &isWatchVideoForVIPCrateDoubleReward,
    &isWatchVideoForFREECrateUnlock,
    &isWatchVideoForFREECrateDoubleReward,
    &isWatchVideoForScratchCardDoubleReward,
    &isWatchVideoFormCarDecal,
    &isWatchVideoFormCarNeon,
    &isWatchVideoFormCarSpoiler,
    &isWatchVideoFormCarRim,
    &isWatchVideoForContinueFromCopBust,
    &isWatchedVideoForFreeDriveSample,
    &isWatchVideoForReplayBonusLevelFromChapterScreen,
    &isWatchVideoBonusLevelDouble,
    &isWatchVideoBonusLevelWinReplay,
    &isWatchVideoBonusLevelLoseReplay,
};

void payMultipliedCoins(bool onGameOver) {
    if (onGameOver) links::payMultipliedCoins();
    if (!links::payBonusLevelEndCoins() || onGameOver) links::payBonusLevelGameOverCoins();
}

void logDoubledGift() {
    const std::string& from = rewardsystemClickedFrom;
    AnalyticsEvent("free_gift_video_watched")
        .comboTag()
        .chapter()
        .level()
        .add("coins", CoinsEarned.get())
        .add("double_it", from)
        .leavePending();
    AnalyticsEvent("video_watched_type").add("freegift_double_it", from).leavePending();
}

} // namespace

void payFlaggedReward(AdsType watched) {
    for (const Rung& rung : kLadder) {
        if (!std::exchange(*rung.flag, false)) continue;
        if (rung.pay) rung.pay(watched);
        return;
    }
}

void payRewardOnClose() {
    const std::string scene = SceneManager::active().name();
    if (isMultiplyCoinsFromGameOver)
        payMultipliedCoins(scene == "GameOver");
    else if (std::exchange(isWatchVideoForRewardDoubleCoin, false))
        logDoubledGift();
    else if (isWatchVideoForTestDriveUnlock && scene == "Garage")
        links::countGarageTestDriveVideo();
    else if (isWatchVideoForTestDriveUnlockFromGameOver && scene == "GameOver")
        links::countGameOverTestDriveVideo();
}

void clearRewardFlags() {
    for (const Rung& rung : kLadder) *rung.flag = false;
    for (bool* flag : kOtherFlags) *flag = false;
}

} // namespace kb
