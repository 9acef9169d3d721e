/*
 * Turns the watch-video flags into analytics events when a video cannot be shown, with one entry
 * point for a failed search and one for an offline request. Both walk a chain of flags in which
 * the first match picks the event, so the order of the tests matters when several flags are set.
 * The flags and rewardsystemClickedFrom are shared state that is read but not reset here, so they
 * must still describe the request when these functions run.
 */
#include "game/services/ads/video_failure_events.hpp"

#include "game/data/ziv_game_constants.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "game/services/analytics/unlock_events.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

constexpr const char* kNoAds = "display_no_ads";
constexpr const char* kNoInternet = "display_no_internet";

struct FreeGiftVideo {
    const char* legacySource;
    // Used as the key of a parameter; the value under it is rewardsystemClickedFrom.
    const char* parameter;
    const char* type;
};
constexpr FreeGiftVideo kDoubleGift{"free_gift_reward", "double_it", "freegift_rewards_video"};
constexpr FreeGiftVideo kResetTimer{"collect_free_gift", "reset_timer_video", "freegift_resettimer_video"};

AnalyticsEvent tagged(const char* name) { return AnalyticsEvent(name).comboTag(); }
AnalyticsEvent inLevel(const char* name) { return tagged(name).chapter().level(); }

void logFreeGift(const FreeGiftVideo& video, bool offline) {
    const char* name = offline ? kNoInternet : kNoAds;
    const char* popup = offline ? "no_internet" : "no_ads";
    // The failure is logged twice: GAHelper gets the fixed legacySource, and the analytics event
    // below gets rewardsystemClickedFrom as its source.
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

bool isChapterUnlock() {
    return isWatchVideoforSchoolUnlock || isWatchVideoforFieldUnlock || isWatchVideoforTeacherUnlock ||
           isWatchVideoforVIPUnlock;
}

bool isAdFreeOffer() { return isWatchingAdForNoAdsForTime || isWatchingAdForEndScreenNoAdsForTime; }
// If both flags are set, the interim screen wins.
const char* adFreeOfferSource() { return isWatchingAdForNoAdsForTime ? "interim_screen" : "end_screen"; }

void logFirstFlagWithoutVideo() {
    if (isWatchVideoForRewardDoubleCoin) {
        logFreeGift(kDoubleGift, false);
    } else if (isWatchVideoForVIPCrateDoubleReward || isWatchVideoForFREECrateDoubleReward) {
        GAHelper::LogEvent(kNoAds, "source", "interim_screen");
        inLevel(kNoAds).add("double_it_source", rewardsystemClickedFrom).leavePending();
    } else if (isWatchVideoForRewardScreen) {
        logFreeGift(kResetTimer, false);
    } else if (isWatchVideoForVIPCrateUnlock) {
        // Sends nothing but still ends the chain, so a flag further down is not reported in its
        // place.
        return;
    } else if (isWatchVideoForScratchCardDoubleReward) {
        inLevel(kNoAds).send();
    } else if (isWatchVideoforFreeDriveUnlock || isChapterUnlock()) {
        tagged(kNoAds).chapter().levelOrOne().send();
    } else if (isAdFreeOffer()) {
        inLevel(kNoAds).source(adFreeOfferSource()).leavePending();
    }
}

} // namespace

void logFailedVideoSearch() {
    logFirstFlagWithoutVideo();
    // These checks stand outside the chain above, so one failed search can send several events:
    // with isWatchVideoForRewardDoubleCoin and isWatchReviveVideo both set, the free-gift events
    // and the revive events all go out.
    if (isWatchVideoForFreeDriveBreak) GAHelper::LogEvent("watch_video_no_video", "source", "free_drive");
    if (isMultiplyCoinsFromGameOver)
        tagged(kNoAds).source("interim").add("type", "rewards_video").level().chapter().send();
    if (isWatchReviveVideo) {
        tagged(kNoAds)
            .add("popup", "no_ads")
            .source(rewardsystemClickedFrom)
            .add("type", "revive_video")
            .level()
            .chapter()
            .send();
        ZivFireBaseHelper::UnlockItemFirebaseEvent({.action = "video", .source = "interim", .type = "revive_video"});
    }
}

// Unlike the failed search, this is a single chain and reports one flag at most. The cases differ
// as well: car and colour unlocks are reported only here, while a revive video, a free-drive break
// or a free crate's double reward matches no branch and on its own sends nothing.
void logOfflineVideoRequest() {
    const AnalyticsParameters popup = {{"popup", "no_internet"}};
    if (isWatchVideoForRewardDoubleCoin) {
        logFreeGift(kDoubleGift, true);
    } else if (isWatchVideoForVIPCrateDoubleReward) {
        GAHelper::LogEvent(kNoInternet, "source", "interim_screen");
        inLevel(kNoInternet).add(popup).add("double_it_source", rewardsystemClickedFrom).leavePending();
    } else if (isWatchVideoForRewardScreen) {
        logFreeGift(kResetTimer, true);
    } else if (isWatchVideoforFreeDriveUnlock) {
        GAHelper::LogEvent("watch_video_no_internet", "source", "free_ads_unlock");
        AnalyticsEvent("chapter_unlock_video_watched").chapter().add(popup).send();
    } else if (isWatchVideoForVIPCrateUnlock || isWatchVideoForScratchCardDoubleReward) {
        // These two are tested before the chapter, ad-free, car, colour and coin flags, so either
        // one silences all of those.
        return;
    } else if (isChapterUnlock()) {
        tagged("chapter_unlock_video_watched").chapter().add(popup).send();
    } else if (isAdFreeOffer()) {
        inLevel("go_adfree").source(adFreeOfferSource()).add(popup).leavePending();
    } else if (isWatchVideoForCarUnlock) {
        tagged("car_unlock_by_watchvideo").add(popup).leavePending();
    } else if (isWatchVideoForCarColorUnlock) {
        tagged("color_unlock_by_video").add(popup).leavePending();
    } else if (isMultiplyCoinsFromGameOver) {
        tagged(kNoInternet).add(popup).source("interim").add("type", "rewards_video").level().chapter().send();
    }
}

} // namespace kb
