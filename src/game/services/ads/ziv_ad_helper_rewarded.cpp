/*
 * Carries a rewarded video from the request to its end. ShowRewardedVideo starts a video or an
 * interstitial in its place, leaves the search to a popup, or ends the request at once. After a
 * video has started, onRewarded pays, and videoClosed or videoShowFailed ends the request;
 * payRewardedInterstitial does both for the interstitial. These endings pass through endRequest,
 * which announces the result and then drops reward_ and the subscribers, unless requestsMade_
 * shows that a newer request now owns them.
 */
#include "game/services/ads/ziv_ad_helper.hpp"

#include "engine/core/log.hpp"
#include "game/data/saved.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/ads/ad_status.hpp"
#include "game/services/ads/ad_tracker.hpp"
#include "game/services/ads/anr_tracer.hpp"
#include "game/services/ads/video_search_popup.hpp"
#include "game/services/analytics/adjust_event_handler.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "game/services/service_links.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

// The count is raised before it is looked up, so the fifth video sends "watch_rewarded_video_5"
// with action 5, the sixth sends nothing, and past 100 there are no more reports.
void countLifetimeVideo() {
    constexpr int kMilestones[] = {5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    ++videoWatchedInLifetime;
    const int count = videoWatchedInLifetime;
    if (std::ranges::count(kMilestones, count) == 0) return;

    const std::string name = fmt::format("watch_rewarded_video_{}", count);
    AdjustEventHandler::TrackEvent(name);
    AnalyticsEvent(name).comboTag().add("action", count).leavePending();
}

void countClosedVideo() {
    AnalyticsEvent("video_watched_cumulative").comboTag().source(rewardsystemClickedFrom).leavePending();
    ++total_videos_watched;
    ZivFireBaseHelper::UserProperty("Watched_video", std::to_string(total_videos_watched.get()));
    ++total_rewarded_ad;
    ZivFireBaseHelper::UserProperty("rewarded_impression", std::to_string(total_rewarded_ad.get()));
}

} // namespace

bool ZivAdHelper::IsRewardedReady() { return platform::ads().rewardedAvailable(); }

bool ZivAdHelper::CanShowRewardedVideo() {
    return IsRewardedReady() || (isInterstitialLoaded && IsInterstitialReady());
}

void ZivAdHelper::ShowRewardedAd(const std::string& placement) {
    if (IsRewardedReady()) platform::ads().showRewarded(placement);
}

void ZivAdHelper::ShowRewardedVideo(const std::string& placementId) {
    ++requestsMade_;
    // The exchange also resets the flag, so "auto" marks one request and the next is "home" again
    // unless the flag is set anew.
    AutoScourceDailyRewardVideo = std::exchange(SetAutoSourceForGetAdsStatus, false) ? "auto" : "home";
    InterestitialVideoTypeForEvents.clear();

    if (!isInternetAvailable()) {
        return endRequest(false, [] {
            if (reward_.offline) reward_.offline();
            if (OnRewardedVideo_NoInternet.empty()) return;
            raiseOnce(OnRewardedVideo_NoInternet);
            ShowNoInternetPopup();
        });
    }
    // After a failed search the request goes straight to the no-video ending; endRequest clears
    // the flag, so the next request looks for an ad again.
    if (!isAdSearchFailed) {
        if (IsRewardedReady()) {
            GAHelper::LogEvent("Watch a Video Cumulative");
            ShowRewardedAd(placementId);
            return ANRTracer::LogBreadCrumb("showRewardedVideo");
        }
        if (CanShowRewardedVideo()) {
            isRewardedInterstitial = true;
            return ShowInterstitial(placementId);
        }
        showNoVideoAvailablePopup();
        // While the popup is open the request stays open too: reward_ and the subscribers are kept
        // for a video that may still come.
        if (VideoSearchPopup::isOpen()) return;
        Log::info("This screen has no popup in which to search for a video");
        isAdSearchFailed = true;
    }
    endRequest(false, [] {
        if (reward_.noVideo) reward_.noVideo();
        raiseOnce(OnRewardedVideo_NoAds);
    });
}

void ZivAdHelper::endRequest(bool paid, const std::function<void()>& announce) {
    // An announcement may ask for the next video. If request 7 is ending and a subscriber starts
    // number 8, the two no longer match, so the ended event is not raised and the callbacks of
    // request 8 are kept.
    const int request = requestsMade_;
    announce();
    isAdSearchFailed = false;
    if (request == requestsMade_) raiseOnce(OnRewardedVideoEnded, paid);
    // Checked again because a subscriber to OnRewardedVideoEnded can start a request too.
    if (request == requestsMade_) AbandonRewardedVideo();
}

void ZivAdHelper::AbandonRewardedVideo() {
    reward_ = {};
    ClearRewardedVideoSubscribers();
}

void ZivAdHelper::ClearRewardedVideoSubscribers() {
    OnRewardedVideoWatchedAction.clear();
    OnRewardedVideoWatched_Closed.clear();
    OnRewardedVideoClosed.clear();
    OnRewardedVideoWatchFailed.clear();
    OnRewardedVideo_NoInternet.clear();
    OnRewardedVideo_NoAds.clear();
    OnRewardedVideoEnded.clear();
}

void ZivAdHelper::onRewarded() {
    // The video's counts and what it pays are saved as one: a game that ends in between has all or none of them.
    const store::Together countedWithItsReward;
    ANRTracer::LogBreadCrumb("RewardedVideoAdRewardedEvent");
    AdTracker::WatchedRewardedAd();
    AdjustEventHandler::TrackEvent("watch_rewarded_video");
    countLifetimeVideo();
    GetVideoLevelWiseFirebaseEvent();
    resetTimers();
    // Kept until videoClosed, which tells a paid close from an early one by it; the request itself
    // stays open until then.
    isVideoAdRewarded_ = true;

    const VideoReward reward = reward_; // a subscriber may ask for the next video
    raiseOnce(OnRewardedVideoWatchedAction, AdsType::rewarded_video);
    if (reward.granted) reward.granted(AdsType::rewarded_video);
}

void ZivAdHelper::videoClosed() {
    // Likewise what is paid once the paid video has closed, with the count of closed videos.
    const store::Together countedWithItsReward;
    ANRTracer::LogBreadCrumb("RewardedVideoAdClosedEvent");
    resetTimers();
    links::rearmAdBreakTimer();
    countClosedVideo();

    // Taken and reset in one step, so that this reward cannot make the next close count as paid.
    const bool paid = std::exchange(isVideoAdRewarded_, false);
    endRequest(paid, [paid] {
        if (paid) {
            if (reward_.closed) reward_.closed();
            raiseOnce(OnRewardedVideoWatched_Closed, AdsType::rewarded_video);
        } else {
            raiseOnce(OnRewardedVideoClosed);
        }
        links::resumeFromPause();
        get_ads_status(AdsType::rewarded_video, AdsStatus::AdClosed);
    });
}

void ZivAdHelper::videoShowFailed(const std::string& error) {
    ANRTracer::LogException("OnRewardedAdFailedToDisplayEvent" + error);
    endRequest(false, [] {
        raiseOnce(OnRewardedVideoWatchFailed);
        get_ads_status(AdsType::rewarded_video, AdsStatus::AdShowFailed);
    });
}

// Pays and closes in one step, and raises none of the video counts itself. The copy of reward_ is
// taken before the first event, since a subscriber that asks for another video may replace it.
void ZivAdHelper::payRewardedInterstitial() {
    ANRTracer::LogBreadCrumb("RewardedInterstitialAdRewardedEvent");
    endRequest(true, [reward = reward_] {
        raiseOnce(OnRewardedVideoWatchedAction, AdsType::intertitial_video);
        if (reward.granted) guarded(nullptr, [&] { reward.granted(AdsType::intertitial_video); });
        raiseOnce(OnRewardedVideoWatched_Closed, AdsType::intertitial_video);
        if (reward.closed) reward.closed();
    });
}

} // namespace kb
