/*
 * Decides whether a slot takes an interstitial, keeps the next one loading, and tidies up when one
 * closes or fails. A slot that shows an ad raises `OnInterstialAdClosed` later, from the close or
 * the failure; a regular slot without one raises it at once. `isInterstitialRequested` and
 * `isInterstitialLoaded` keep loads from overlapping, so they must be cleared before the next
 * request or it returns without doing anything.
 */
#include "game/services/ads/ziv_ad_helper.hpp"

#include "engine/core/time.hpp"
#include "game/data/saved.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/ads/ad_status.hpp"
#include "game/services/ads/ad_tracker.hpp"
#include "game/services/ads/anr_tracer.hpp"
#include "game/services/service_links.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

constexpr float kLoadDelaySeconds = 3;
/// Failed loads are retried after 2, 4, 8 seconds and so on, up to 2 to this power.
constexpr int kLongestBackOff = 6;

// Applies to slots only. Loading does not look at `adFreeTimerOn`, so an ad can be made ready
// during the ad-free period.
bool mayShowInterstitials() { return !ZivAdHelper::OwnsAdFreePack() && isInternetAvailable() && !adFreeTimerOn; }

// Needs both the game's own flag and the service's word that an ad is ready. A wait of exactly the
// interval is enough.
bool isDue(float secondsSinceLastAd, int secondsBetweenAds) {
    return isInterstitialLoaded && ZivAdHelper::IsInterstitialReady() &&
           secondsSinceLastAd >= static_cast<float>(secondsBetweenAds);
}

void showInSlot(const std::string& placementId) {
    ZivAdHelper::RewardedVideoTypeForEvents.clear();
    ZivAdHelper::ShowInterstitial(placementId);
}

/// What follows every load or showing that is over.
void becomeIdle(AdsStatus status) {
    // Cleared first, so that a request made after this call is not turned away as a duplicate.
    isInterstitialLoaded = isInterstitialRequested = false;
    ZivAdHelper::CheckIfGameOverShouldAffected();
    get_ads_status(AdsType::intertitial_video, status);
}

} // namespace

void ZivAdHelper::onFixedUpdate() {
    // Both timers restart together when an ad closes, but each is compared with its own interval,
    // so a free reward's slot can be due when a regular one is not.
    interstitialTimer += Time::deltaTime();
    interstitialTimerFreeRewards += Time::deltaTime();
}

bool ZivAdHelper::OwnsAdFreePack() { return NoAdsPurchased || AllAccessPassOwned; }

bool ZivAdHelper::IsInterstitialReady() { return platform::ads().interstitialReady(); }

bool ZivAdHelper::CanShowInterstitial() { return isDue(interstitialTimer, InterstitialTimer); }

void ZivAdHelper::RestartAds() { adFreeTimerOn = false; }

void ZivAdHelper::CheckIfGameOverShouldAffected() { links::dropGameOverBlocker(); }

void ZivAdHelper::CheckForInterstitial(const std::string& placementId, const std::string& timer_type) {
    if (mayShowInterstitials()) {
        // A caller that names its own timer keeps the values it has set for the analytics.
        if (timer_type.empty()) {
            TimerType = "interstitial_timer";
            TimerValue = static_cast<float>(InterstitialTimer.get());
            ShownTime = interstitialTimer;
        }
        // Returns without raising the event, since the closing or the failure of the ad will do
        // that. Falling through would raise it twice for one slot.
        if (CanShowInterstitial()) return showInSlot(placementId);
        RequestForInterstitial();
    } else {
        isInterstitalAdShowing = false;
    }
    isWatchingInterstialAdOpenWorld = false;
    raiseOnce(OnInterstialAdClosed);
    CheckIfGameOverShouldAffected();
}

void ZivAdHelper::CheckForInterstitialFreeReward(const std::string& placementId) {
    if (mayShowInterstitials()) {
        if (isDue(interstitialTimerFreeRewards, InterstitialTimerFreeRewards)) return showInSlot(placementId);
        RequestForInterstitial();
    } else {
        isWatchingInterstialAdOpenWorld = isInterstitalAdShowing = false;
    }
    CheckIfGameOverShouldAffected();
}

void ZivAdHelper::RequestForInterstitial() {
    if (!instance || ComboPurchased || OwnsAdFreePack() || isInterstitialRequested || isInterstitialLoaded) return;
    // Offline this stays false, so a later call is not blocked by a load that had no connection.
    isInterstitialRequested = isInternetAvailable();
    instance->invoke("LoadInterstitial", kLoadDelaySeconds, [] {
        platform::ads().loadInterstitial();
        ANRTracer::LogBreadCrumb("LoadInterstitial");
    });
}

void ZivAdHelper::ShowInterstitial(const std::string& placement) {
    if (!IsInterstitialReady()) return;
    isInterstitalAdShowing = true;
    // An empty placement keeps the one recorded before.
    if (!placement.empty()) intPlacementIDForGetAdStatus = placement;
    platform::ads().showInterstitial(placement);
    ANRTracer::LogBreadCrumb("ShowInterstitial");
}

void ZivAdHelper::onInterstitialLoaded() {
    retryAttemptIntr_ = 0;
    isInterstitialLoaded = true;
    isInterstitialRequested = false;
}

void ZivAdHelper::onInterstitialLoadFailed(const std::string& error) {
    ANRTracer::LogException("InterstitialLoadFailed " + error);
    becomeIdle(AdsStatus::AdLoadFailed);
    // The first failure gives 1 and a wait of 2 seconds, the sixth gives 6 and 64 seconds, and
    // later ones stay at 64. `RequestForInterstitial` adds its own 3 seconds, so the first retry
    // loads after about 5. A successful load sets the count back to 0.
    retryAttemptIntr_ = std::min(retryAttemptIntr_ + 1, kLongestBackOff);
    invoke("RequestForInterstitial", static_cast<float>(1 << retryAttemptIntr_), RequestForInterstitial);
}

void ZivAdHelper::interstitialShowFailed(const std::string& error) {
    ANRTracer::LogException("InterstitialShowFail " + error);
    isInterstitalAdShowing = false;
    // Read and cleared before any subscriber runs, so that one of them can start a new request
    // without its flag being wiped here.
    const bool stoodInForVideo = std::exchange(isRewardedInterstitial, false);
    raiseOnce(OnInterstialAdClosed);
    if (stoodInForVideo) {
        ANRTracer::LogBreadCrumb("RewardedInterstitialAdShowFailedEvent");
        endRequest(false, [] { raiseOnce(OnRewardedVideoWatchFailed); });
    }
    // The timers are not reset on this path, so a failed ad does not make the player's next slot
    // wait a full interval again.
    becomeIdle(AdsStatus::AdShowFailed);
    RequestForInterstitial();
}

void ZivAdHelper::interstitialClosed() {
    // An interstitial that stood in for a video pays as it closes, saved as one with its count.
    const store::Together countedWithItsReward;
    ANRTracer::LogBreadCrumb("InterstitialAdClosedEvent");
    isInterstitalAdShowing = false;
    // The tracker and the payment below both need the flag, which is why it is cleared only after
    // them.
    AdTracker::WatchedInterstitialAd(isRewardedInterstitial);
    raiseOnce(OnInterstialAdClosed);
    if (isRewardedInterstitial) payRewardedInterstitial();
    isRewardedInterstitial = false;

    resetTimers();
    links::resumeFromPause();
    becomeIdle(AdsStatus::AdClosed);
    RequestForInterstitial();
}

} // namespace kb
