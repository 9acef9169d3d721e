/*
 * Starts the ad service and takes in its callbacks, passing them on to the handling of videos or
 * of interstitials. Start-up waits for a connection and for consent, then registers this object as
 * the listener and initialises the service, whose answer sets off the first interstitial load. The
 * game's sound is paused when an ad opens and resumed when it closes or fails to show, so each new
 * way for an ad to end must resume it too.
 */
#include "game/services/ads/ziv_ad_helper.hpp"

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/ads/ad_status.hpp"
#include "game/services/ads/ad_tracker.hpp"
#include "game/services/service_links.hpp"
#include "platform/device.hpp"
#include "platform/preferences.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using platform::AdUnit;

// Values of `ZivConsentShown`.
constexpr int kAcceptedOffline = 1;
constexpr int kAcceptedOnline = 2;

// Names the scheduled call, so that `cancelInvoke` finds the one that `invoke` made.
constexpr const char* kInitCall = "InitADNetwork";
constexpr float kInitRetrySeconds = 1;

/// Identifies the game to the ad service.
std::string appKey() { return Assets::json("settings/service_keys.json")["adAppKey"].asText(); }

// Rounds memory up to a class, so that players fall into few segments: 3500 gives 4000, exactly
// 4000 stays 4000, and anything above 8000 gives 16000.
int memoryClass(int megabytes) {
    for (const int limit : {1000, 1500, 2000, 3000, 4000, 6000, 8000})
        if (megabytes <= limit) return limit;
    return 16000;
}

platform::AdSegment userSegment() {
    int levelsPlayed = 0;
    for (const ChapterConfig* chapter : ChapterConfig::all())
        levelsPlayed += ScoreManager::GetCompletedLevelForChapter(*chapter);
    return {.level = levelsPlayed,
            .custom = {{"screendensity", fmt::to_string(platform::device().dpi())},
                       {"maxram", fmt::to_string(memoryClass(platform::device().systemMemoryMb()))}}};
}

AdsType typeOf(AdUnit unit) {
    return unit == AdUnit::RewardedVideo ? AdsType::rewarded_video : AdsType::intertitial_video;
}

} // namespace

void ZivAdHelper::onAwake() {
    // An object that cannot claim the instance stops here and leaves the claimed one as it is.
    if (!claimPersistentInstance(instance, this)) return;
    advertisingID = platform::device().advertisingId();
    limitTracking = platform::device().limitsAdTracking();
}

void ZivAdHelper::onEnable() { AdSDKInitialised = false; }

void ZivAdHelper::onApplicationPause(bool paused) { platform::ads().setAppPaused(paused); }

void ZivAdHelper::onDestroy() {
    // A duplicate being destroyed must not detach the listener of the helper that holds the
    // instance.
    if (!instance || instance.get() == this) platform::ads().setListener(nullptr);
}

void ZivAdHelper::InitADNetwork() {
    if (!instance) return Log::warn("There is no ad helper to start the ad service");
    // Drops a retry already waiting, so that calls from several places do not build up parallel
    // chains of retries.
    instance->cancelInvoke(kInitCall);
    if (!isInternetAvailable()) return instance->invoke(kInitCall, kInitRetrySeconds, InitADNetwork);

    // Consent given offline is upgraded once there is a connection: 1 becomes 2 and the service
    // starts in the same call. Any other value leaves the service unstarted, with no retry
    // scheduled.
    if (ZivConsentShown == kAcceptedOffline) ZivConsentShown = kAcceptedOnline;
    if (ZivConsentShown == kAcceptedOnline) instance->startService();
}

void ZivAdHelper::startService() {
    platform::preferences().setString("adid", advertisingID);
    advertising_ID = advertisingID;

    platform::Ads& ads = platform::ads();
    ads.setDataProcessingOptions({});
    // The listener, segment and consent are all set before `initialise`, so the service starts
    // with them and `onInitialised` has somewhere to arrive.
    ads.setListener(this);
    ads.setAdapterDebug(false);
    guarded(this, [&] { ads.setSegment(userSegment()); });
    ads.setConsent(links::hasAdConsent());
    ads.initialise(appKey(), {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner});
}

Routine ZivAdHelper::RequestPermission() {
    co_await realSeconds(1);
    constexpr auto kLocation = platform::Permission::CoarseLocation;
    // The order matters: if the permission is already held, the flag is left alone. Otherwise the
    // first call sets it and asks, and later calls end here, as they do after `CheckPermission`.
    if (platform::device().hasPermission(kLocation) || std::exchange(HasAskedForPermission, true)) co_return;
    platform::device().requestPermission(kLocation, nullptr);
}

void ZivAdHelper::SetAudioSourceSte(bool enabled) { Audio::setPaused(!enabled); }

// Recognised by the name of the object, so renaming it in a scene changes the result. The coin
// sounds work the same way.
bool ZivAdHelper::isDoorAudio(const AudioSource& source) { return contains(source.object().name(), "Door"); }

bool ZivAdHelper::isCoinsSplashSounds(const AudioSource& source) {
    return contains(source.object().name(), "CoinCollection");
}

bool ZivAdHelper::isSirenAudioClipOfOtherVehicles(const AudioSource& source) {
    // Only a source on an inactive object can match, and the clip is checked here because its name
    // is read next.
    if (source.object().activeInHierarchy() || !source.clip) return false;
    const std::string& clip = source.clip->name();
    return clip == "PoliceSound" || contains(clip, "police") || contains(clip, "siren") || contains(clip, "ambulance");
}

void ZivAdHelper::onInitialised() {
    AdSDKInitialised = true;
    RequestForInterstitial();
}

void ZivAdHelper::onOpened(AdUnit unit) {
    SetAudioSourceSte(false);
    if (unit == AdUnit::RewardedVideo)
        isVideoAdRewarded_ = false;
    else
        isInterstitialLoaded = isInterstitialRequested = false;
    get_ads_status(typeOf(unit), AdsStatus::AdOpened);
    get_ads_status(typeOf(unit), AdsStatus::AdShowSucceeded);
}

void ZivAdHelper::onImpression(const platform::AdImpression& impression) {
    if (impression.revenueUsd) AdTracker::AdRevenueGenerated(impression);
}

void ZivAdHelper::onClicked(AdUnit unit) { get_ads_status(typeOf(unit), AdsStatus::AdClicked); }

void ZivAdHelper::onShowFailed(AdUnit unit, const std::string& error) {
    SetAudioSourceSteActive();
    unit == AdUnit::RewardedVideo ? videoShowFailed(error) : interstitialShowFailed(error);
}

void ZivAdHelper::onClosed(AdUnit unit) {
    SetAudioSourceSteActive();
    unit == AdUnit::RewardedVideo ? videoClosed() : interstitialClosed();
}

} // namespace kb
