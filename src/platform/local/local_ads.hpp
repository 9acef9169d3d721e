#pragma once

#include "engine/core/ref.hpp"
#include "platform/ads.hpp"

#include <functional>

namespace kb::platform {

class Device;
class HouseAdvert;
class Replies;

enum class AdMode {
    Ready,
    InterstitialOnly,
    None,
    Fail,       ///< ads load, but fail to show
    CloseEarly, ///< the player closes each ad before its end
};

/// "ready", "interstitial-only", "none", "fail" or "close-early".
std::optional<AdMode> parseAdMode(std::string_view name);

/// Fills every slot with a short house advert, which closes by itself when its countdown ends.
class LocalAds final : public Ads {
public:
    static constexpr float kRewardedSeconds = 5;
    static constexpr float kInterstitialSeconds = 3;

    LocalAds(Device& device, Replies& replies) : device_(device), replies_(replies) {}

    void setListener(AdListener* listener) override { listener_ = listener; }
    void setConsent(bool personalised) override { personalised_ = personalised; }
    void setSegment(AdSegment segment) override { segment_ = std::move(segment); }
    // House adverts involve no ad network, and so no data processing and no adapters.
    void setDataProcessingOptions(std::vector<std::string>) override {}
    void setAdapterDebug(bool) override {}
    void initialise(std::string_view appKey, std::vector<AdUnit> units) override;
    void setAppPaused(bool paused) override { appPaused_ = paused; }

    bool rewardedAvailable() const override;
    void showRewarded(std::string_view placement) override;
    void loadInterstitial() override;
    bool interstitialReady() const override;
    void showInterstitial(std::string_view placement) override;

    void setMode(AdMode mode) { mode_ = mode; }
    void advance(float seconds);

    bool showing() const { return showing_.has_value(); }
    bool personalised() const { return personalised_; }
    const AdSegment& segment() const { return segment_; }

private:
    struct Showing {
        AdUnit unit;
        std::string placement;
        float secondsLeft = 0;
        bool skipped = false;
        Ref<HouseAdvert> advert;
    };

    bool serves(AdUnit unit) const;
    void show(AdUnit unit, std::string_view placement, bool ready);
    void open();
    void close();
    void tell(const std::function<void(AdListener&)>& news);

    Device& device_;
    Replies& replies_;
    AdListener* listener_ = nullptr;
    AdMode mode_ = AdMode::Ready;
    AdSegment segment_;
    bool personalised_ = false;
    bool appPaused_ = false;

    std::vector<AdUnit> units_;
    bool reportedAvailable_ = false;
    bool interstitialLoaded_ = false;
    int advertsShown_ = 0;
    std::optional<Showing> showing_;
};

} // namespace kb::platform
