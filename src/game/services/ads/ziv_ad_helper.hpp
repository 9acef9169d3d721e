#pragma once

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "game/services/ads/ads_type.hpp"
#include "game/services/ads/video_rewards.hpp"
#include "platform/ads.hpp"

namespace kb {

class AudioSource;
struct RewardedVideo;

/// The game's one gateway to the ad service, kept for the whole run. Everything that a screen calls is static,
/// and is safe before the service has started. To offer a video, see `requestRewardedVideo`.
class ZivAdHelper : public Component, private platform::AdListener {
public:
    using AdsType = kb::AdsType;

    static inline Ref<ZivAdHelper> instance;

    // Start-up.

    /// Starts the service once the device is online, provided that the player has accepted the privacy popup.
    static void InitADNetwork();
    static inline bool HasAskedForPermission = false;
    static void CheckPermission() { HasAskedForPermission = true; }
    /// Asks for the coarse location after a second, unless that has been settled.
    static Routine RequestPermission();
    static void ShowAdDebugger() {}

    // Rewarded videos. Each event is emptied when it is raised, and all of them when a request ends.

    /// The reward is granted; an interstitial may have stood in for the video.
    static inline Event<AdsType> OnRewardedVideoWatchedAction;
    /// An ad that paid has closed.
    static inline Event<AdsType> OnRewardedVideoWatched_Closed;
    /// The video was closed before its end.
    static inline Event<> OnRewardedVideoClosed;
    static inline Event<> OnRewardedVideoWatchFailed;
    /// The player gave up the search for a video.
    static inline Event<> OnRewardedVideo_NoAds;
    /// The no-internet popup opens only if this has a subscriber.
    static inline Event<> OnRewardedVideo_NoInternet;
    /// Last of all, however the request ended: whether it paid.
    static inline Event<bool> OnRewardedVideoEnded;

    /// Makes the next request fail at once.
    static inline bool isAdSearchFailed = false;
    /// The interstitial on screen stands in for a video.
    static inline bool isRewardedInterstitial = false;
    static inline bool isWatchedRVToClaimDailyReward = false;

    /// Shows a video; failing that an interstitial; failing that the current screen's search popup. It goes on
    /// with the request under way, if there is one; on its own it pays only the events' subscribers.
    static void ShowRewardedVideo(const std::string& placementId);
    static bool IsRewardedReady();
    static void ShowRewardedAd(const std::string& placement);
    /// A video, or an interstitial in its place, could be shown now.
    static bool CanShowRewardedVideo();
    static void ClearRewardedVideoSubscribers();
    /// Drops the reward and the subscribers of a request that will never pay.
    static void AbandonRewardedVideo();

    // Interstitials.

    /// The slot is over, with an ad or without. Emptied when it is raised.
    static inline Event<> OnInterstialAdClosed;
    static inline bool isInterstitalAdShowing = false;
    /// Seconds of play since the last ad.
    static inline float interstitialTimer = 0;
    static inline float interstitialTimerFreeRewards = 0;

    /// Offers a slot, which takes an ad if one is due. `OnInterstialAdClosed` is raised once, now or later.
    static void CheckForInterstitial(const std::string& placementId, const std::string& timer_type = {});
    /// A slot on the shorter timer of the free rewards. It raises nothing when it takes no ad.
    static void CheckForInterstitialFreeReward(const std::string& placementId);
    static bool CanShowInterstitial();
    static void RequestForInterstitial();
    static bool IsInterstitialReady();
    /// Shows one if it is ready, whatever the timers and the player's rights.
    static void ShowInterstitial(const std::string& placement = {});
    /// Ends the ad-free period.
    static void RestartAds();
    static void CheckIfGameOverShouldAffected();
    /// The no-ads pack or the all-access pass is owned.
    static bool OwnsAdFreePack();

    // What screens say about the next ad, for its analytics.

    static inline std::string RewardedVideoTypeForEvents;
    static inline std::string InterestitialVideoTypeForEvents;
    static inline std::string buttonNameForTHisInterestitial;
    static inline bool SetAutoSourceForGetAdsStatus = false;
    static inline std::string AutoScourceDailyRewardVideo = "home";
    static inline std::string TimerType;
    static inline float TimerValue = 0;
    static inline float ShownTime = 0;

    // Banners are switched off.

    static bool canShowBannerAd() { return false; }
    static void CreateBanner() {}
    static void DestroyBanner() {}
    static void ToggleBanner(bool /*isOn*/) {}
    static void ToggleExitBanner(bool /*isOn*/) {}
    static void ShowBannerIfActive() {}
    static void HideBannerIfActive() {}
    static void SetBannerStateBasedOnActiveScene() {}

    // The game's sound around an ad.

    static void SetAudioSourceSte(bool enabled);
    static void SetAudioSourceSteActive() { SetAudioSourceSte(true); }
    static bool isDoorAudio(const AudioSource& source);
    static bool isCoinsSplashSounds(const AudioSource& source);
    static bool isSirenAudioClipOfOtherVehicles(const AudioSource& source);

    std::string advertisingID;
    bool limitTracking = false;

private:
    friend void requestRewardedVideo(const Referable* owner, RewardedVideo video);

    void onAwake() override;
    void onEnable() override;
    void onFixedUpdate() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

    void onInitialised() override;
    void onRewardedAvailability(bool) override {}
    void onInterstitialLoaded() override;
    void onInterstitialLoadFailed(const std::string& error) override;
    void onShowFailed(platform::AdUnit unit, const std::string& error) override;
    void onOpened(platform::AdUnit unit) override;
    void onImpression(const platform::AdImpression& impression) override;
    void onClicked(platform::AdUnit unit) override;
    void onRewarded() override;
    void onClosed(platform::AdUnit unit) override;

    void startService();
    void videoShowFailed(const std::string& error);
    void videoClosed();
    void interstitialShowFailed(const std::string& error);
    void interstitialClosed();
    static void payRewardedInterstitial();
    static void resetTimers() { interstitialTimer = interstitialTimerFreeRewards = 0; }

    /// Runs `announce`, and then ends the request, unless a subscriber has made a new one meanwhile.
    static void endRequest(bool paid, const std::function<void()>& announce);

    /// Empties the event before its subscribers run, so that one of them can subscribe for the next ad.
    template <class... Args> static void raiseOnce(Event<Args...>& event, Args... args) {
        const Event<Args...> subscribers = event;
        event.clear();
        subscribers.raise(args...);
    }

    /// What the request under way pays, until it ends.
    static inline VideoReward reward_;
    static inline int requestsMade_ = 0;
    bool isVideoAdRewarded_ = false;
    int retryAttemptIntr_ = 0;
};

} // namespace kb
