#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kb::platform {

enum class AdUnit { RewardedVideo, Interstitial, Banner };

/// What one showing of an ad earned.
struct AdImpression {
    std::optional<double> revenueUsd;
    std::string adUnit;
    std::string adNetwork;
    std::string instanceName;
    std::string placement;
    std::string precision;
};

/// The facts about the player by which ads are chosen.
struct AdSegment {
    int level = 0;
    std::map<std::string, std::string> custom;
};

/// Hears from the ad service, on the main thread. A showing reports either onShowFailed, or onOpened,
/// then onRewarded if it was a rewarded video watched to its end, then onClosed.
class AdListener {
public:
    virtual void onInitialised() = 0;
    virtual void onRewardedAvailability(bool available) = 0;
    virtual void onInterstitialLoaded() = 0;
    virtual void onInterstitialLoadFailed(const std::string& error) = 0;

    virtual void onShowFailed(AdUnit unit, const std::string& error) = 0;
    virtual void onOpened(AdUnit unit) = 0;
    virtual void onImpression(const AdImpression& impression) = 0;
    virtual void onClicked(AdUnit unit) = 0;
    virtual void onRewarded() = 0;
    virtual void onClosed(AdUnit unit) = 0;

protected:
    ~AdListener() = default;
};

/// The ad-mediation service. An ad covers the screen, takes all input and holds the game until it closes.
class Ads {
public:
    virtual ~Ads() = default;

    /// Null for none. A listener takes itself off before it is destroyed.
    virtual void setListener(AdListener* listener) = 0;
    virtual void setConsent(bool personalised) = 0;
    virtual void setSegment(AdSegment segment) = 0;
    virtual void setDataProcessingOptions(std::vector<std::string> options) = 0;
    virtual void setAdapterDebug(bool enabled) = 0;
    virtual void initialise(std::string_view appKey, std::vector<AdUnit> units) = 0;
    virtual void setAppPaused(bool paused) = 0;

    virtual bool rewardedAvailable() const = 0;
    virtual void showRewarded(std::string_view placement) = 0;

    virtual void loadInterstitial() = 0;
    virtual bool interstitialReady() const = 0;
    /// An empty placement is the service's default one.
    virtual void showInterstitial(std::string_view placement) = 0;
};

Ads& ads();

} // namespace kb::platform
