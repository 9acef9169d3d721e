/*
 * Fills in what the ad wrapper does on its own account for each kind of video reward, as constant
 * tables of plain function pointers. A few handlers change the game, by paying coins, starting the
 * ad-free period or spacing out ad breaks; the rest report to analytics. A pointer left out of a
 * table stays null, which means that the kind has nothing to do at that point. The handlers take
 * their context from game globals, above all `rewardsystemClickedFrom`, so these must still
 * describe the request when a handler runs. Reports go out by two routes, `GAHelper::LogEvent`
 * with one parameter at a time and `AnalyticsEvent` with several.
 */
#include "game/services/ads/video_rewards.hpp"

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

// Event names for a search given up and for a request made offline. Not every kind uses the
// second: the ad-free offers and the unlocks report being offline under their own event, marked by
// the `no_internet` popup.
constexpr const char* kNoAds = "display_no_ads";
constexpr const char* kNoInternet = "display_no_internet";

AnalyticsEvent tagged(const char* name) { return AnalyticsEvent(name).comboTag(); }
AnalyticsEvent inLevel(const char* name) { return tagged(name).chapter().level(); }
// Built on the first call rather than at start-up, and kept for the rest of the run, so the
// reference stays valid for every handler that adds it.
const AnalyticsParameters& noInternetPopup() {
    static const AnalyticsParameters popup = {{"popup", "no_internet"}};
    return popup;
}

// The chapter and the level go out as two separate events under one category, since each call
// carries a single parameter.
void logLegacyLevel(const std::string& category) {
    GAHelper::LogEvent(category, "chapter", GetCurrentChapterName());
    GAHelper::LogEvent(category, "level", std::to_string(currentLevelNo));
}

// The free gift's two videos are reported alike.

struct FreeGiftVideo {
    // The `source` value of the `GAHelper` event; the other two fields serve only the
    // `AnalyticsEvent`.
    const char* legacySource;
    // The name of a parameter, not its value: the value sent under it is the place the gift was
    // opened from.
    const char* parameter;
    const char* type;
};
constexpr FreeGiftVideo kDoubleGift{"free_gift_reward", "double_it", "freegift_rewards_video"};
constexpr FreeGiftVideo kResetTimer{"collect_free_gift", "reset_timer_video", "freegift_resettimer_video"};

// One flag picks the event name and the popup together. For `kDoubleGift` offline,
// `display_no_internet` goes out with source `free_gift_reward`, and then again with `double_it`
// set to the place clicked and type `freegift_rewards_video`.
void logMissingFreeGiftVideo(const FreeGiftVideo& video, bool offline) {
    const char* name = offline ? kNoInternet : kNoAds;
    const char* popup = offline ? "no_internet" : "no_ads";
    GAHelper::LogEvent(name, "source", video.legacySource);
    inLevel(name)
        .add("popup", popup)
        .add(video.parameter, rewardsystemClickedFrom)
        .addIf(offline, "popup", popup)
        .source(rewardsystemClickedFrom)
        .add("type", video.type)
        .level()
        .chapter()
        .send();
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
    // A watched video counts both as an attempt and as an unlock, so both events carry the same
    // parameters and must be kept alike.
    for (const char* name : {"unlock_item", "unlock_item_attempt"})
        AnalyticsEvent(name)
            .comboTag()
            .source(from)
            .add("type", "freegift_resettimer_video")
            .level()
            .action("video")
            .chapter()
            .send();
    // Comes after the reports, which read `rewardsystemClickedFrom` through a reference, so
    // nothing that the gift screen sets off can alter what they send.
    links::showFreeGiftAfterVideo();
}

// Hung on `closed` rather than `granted`, so `CoinsEarned` is read as it stands once the ad has
// gone.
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

// The ad-free offers of the results and of the end screen.

void logGoAdFree(const char* source) { inLevel("go_adfree").source(source).leavePending(); }
void logMissingAdFreeVideo(const char* source) { inLevel(kNoAds).source(source).leavePending(); }
// Shares its event name with a granted offer; the popup parameter is what tells the two apart.
void logAdFreeOffline(const char* source) { inLevel("go_adfree").source(source).add(noInternetPopup()).leavePending(); }

void startAdFreePeriod(AdsType) {
    // While this is set, interstitial slots pass without an ad. An interstitial can still stand in
    // for a video, because showing one directly does not look at the flag.
    adFreeTimerOn = true;
    // Ends the period by clearing the flag. It is scheduled on the helper, which outlives the
    // results screen, so `instance` must exist by now.
    ZivAdHelper::instance->invoke("RestartAds", static_cast<float>(Pause_Interstitial_Timer.get()),
                                  ZivAdHelper::RestartAds);
    logGoAdFree("interim_screen");
}

// Unlocks of chapters and cars.

void logMissingUnlockVideo() { tagged(kNoAds).chapter().levelOrOne().send(); }

// Uses the event name of a chapter's unlock, but without the combo tag, and adds a `GAHelper`
// event that the chapters do not send.
void logFreeDriveUnlockOffline() {
    GAHelper::LogEvent("watch_video_no_internet", "source", "free_ads_unlock");
    AnalyticsEvent("chapter_unlock_video_watched").chapter().add(noInternetPopup()).send();
}

// The crates and the scratch card.

void logMissingCrateDoubleVideo() {
    GAHelper::LogEvent(kNoAds, "source", "interim_screen");
    // Both crates share this report, so it does not say which one was opened, only where the
    // player came from.
    inLevel(kNoAds).add("double_it_source", rewardsystemClickedFrom).leavePending();
}

void logCrateDoubleOffline() {
    GAHelper::LogEvent(kNoInternet, "source", "interim_screen");
    inLevel(kNoInternet).add(noInternetPopup()).add("double_it_source", rewardsystemClickedFrom).leavePending();
}

// In the open world and in a level.

void postponeAdBreaks(AdsType watched) {
    const std::string legacy = "free_drive_ad_break_popup";
    ++FreeDriveAdBreakVideoCounter;
    // An interstitial may have stood in for the video. It earns the longer interval and is counted
    // too, but this event is kept for real videos.
    if (watched == AdsType::rewarded_video) AnalyticsEvent(legacy).comboTag().leavePending();
    // The counter has already gone up, so a first video that starts from 0 is reported as 1.
    GAHelper::LogEvent(legacy, "video_watched", std::to_string(FreeDriveAdBreakVideoCounter));
    FreeDriveAdBreakCurrentInterval = FreeDriveAdBreakIntervalExtended;
}

// The kind of ad is ignored: an interstitial that stood in counts as much as a video. Both
// counters go up, but only `NoOFAdsWatched` is reported.
void countRevive(AdsType) {
    ++NoOFAdsWatched;
    ++NoOFAdsWatchedPerLevel;

    const std::string legacy = "revive_watch_video";
    AnalyticsEvent(legacy).comboTag().leavePending();
    GAHelper::LogEvent(legacy, "video_count", std::to_string(NoOFAdsWatched.get()));
    logLegacyLevel(legacy);

    // Gathered once and passed to both calls below, so that the unlock and its attempt agree.
    const AnalyticsParameters details = {{"type", ZivAdHelper::RewardedVideoTypeForEvents},
                                         {"action", "video"},
                                         {"source_type", specialEventState().MarkerSource},
                                         {"button_name", "fix_now"},
                                         {"end_reason", lossReason()}};
    ZivFirebaseEventsManager::UnlockItem(CurrentCar, currentCarCategoryName(), "ingame", details);
    ZivFirebaseEventsManager::UnlockItemAttempt(CurrentCar, currentCarCategoryName(), "ingame", details);
    // Cleared last, after `lossReason()` has gone into the details, so the report is built while
    // the loss is still on record.
    gameOverByPedestrian = levelOverByTimeOver = false;
}

void logMissingReviveVideo() {
    tagged(kNoAds)
        .add("popup", "no_ads")
        .source(rewardsystemClickedFrom)
        .add("type", "revive_video")
        .level()
        .chapter()
        .send();
    ZivFireBaseHelper::UnlockItemFirebaseEvent({.action = "video", .source = "interim", .type = "revive_video"});
}

void logMissingMultiplierVideo(bool offline) {
    AnalyticsEvent event = tagged(offline ? kNoInternet : kNoAds);
    // The popup is named only when offline: `true` gives `display_no_internet` with the popup,
    // `false` gives `display_no_ads` without one.
    if (offline) event.add(noInternetPopup());
    event.source("interim").add("type", "rewards_video").level().chapter().send();
}

} // namespace

// `constinit` makes the compiler refuse a table that needs code at start-up, so other static
// objects can use it in any order. It also means that the lambdas here capture nothing and convert
// to plain function pointers.
constinit const VideoReward VideoReward::adFreePeriod{
    .granted = startAdFreePeriod,
    .noVideo = [] { logMissingAdFreeVideo("interim_screen"); },
    .offline = [] { logAdFreeOffline("interim_screen"); },
};

constinit const VideoReward VideoReward::endScreenAdFree{
    .granted = [](AdsType) { logGoAdFree("end_screen"); },
    .noVideo = [] { logMissingAdFreeVideo("end_screen"); },
    .offline = [] { logAdFreeOffline("end_screen"); },
};

// Pays the coins here, not on the screen. A missing video or an offline request leaves no report
// from this table.
constinit const VideoReward VideoReward::storeCoins{
    .granted = [](AdsType) { ScoreManager::UpdateCoinBalance(RewardVideo_Coins); },
};

constinit const VideoReward VideoReward::freeDriveUnlock{
    .granted = [](AdsType) { links::logFreeDriveVideoCount(); },
    .noVideo = logMissingUnlockVideo,
    .offline = logFreeDriveUnlockOffline,
};

// Nothing is done on `granted`, so counting the video towards the chapter falls to the screen's
// callbacks.
constinit const VideoReward VideoReward::chapterUnlock{
    .noVideo = logMissingUnlockVideo,
    .offline = [] { tagged("chapter_unlock_video_watched").chapter().add(noInternetPopup()).send(); },
};

constinit const VideoReward VideoReward::carUnlock{
    .offline = [] { tagged("car_unlock_by_watchvideo").add(noInternetPopup()).leavePending(); },
};

constinit const VideoReward VideoReward::carColourUnlock{
    .offline = [] { tagged("color_unlock_by_video").add(noInternetPopup()).leavePending(); },
};

constinit const VideoReward VideoReward::freeGiftTimer{
    .granted = resetFreeGiftTimer,
    .noVideo = [] { logMissingFreeGiftVideo(kResetTimer, false); },
    .offline = [] { logMissingFreeGiftVideo(kResetTimer, true); },
};

// The one kind that uses `closed`. The coins themselves are not paid here, only reported.
constinit const VideoReward VideoReward::freeGiftDouble{
    .closed = logDoubledGift,
    .noVideo = [] { logMissingFreeGiftVideo(kDoubleGift, false); },
    .offline = [] { logMissingFreeGiftVideo(kDoubleGift, true); },
};

constinit const VideoReward VideoReward::vipCrateDouble{
    .noVideo = logMissingCrateDoubleVideo,
    .offline = logCrateDoubleOffline,
};

// Unlike the VIP crate, it has no offline report.
constinit const VideoReward VideoReward::freeCrateDouble{
    .noVideo = logMissingCrateDoubleVideo,
};

constinit const VideoReward VideoReward::scratchCardDouble{
    .noVideo = [] { inLevel(kNoAds).send(); },
};

constinit const VideoReward VideoReward::adBreak{
    .granted = postponeAdBreaks,
    .noVideo = [] { GAHelper::LogEvent("watch_video_no_video", "source", "free_drive"); },
};

constinit const VideoReward VideoReward::revive{
    .granted = countRevive,
    .noVideo = logMissingReviveVideo,
};

// One function serves both cases, and the lambdas supply its flag because the pointers take no
// arguments.
constinit const VideoReward VideoReward::coinMultiplier{
    .noVideo = [] { logMissingMultiplierVideo(false); },
    .offline = [] { logMissingMultiplierVideo(true); },
};

} // namespace kb
