/*
 * Plays the part of an ad service with house adverts, timed by the frame. A show call only fills
 * showing_; the next advance() opens the advert, later ones count it down, and the one that finds
 * it skipped or out of time closes it. Readiness depends on the mode, the network, the units named
 * at initialise() and whether an advert is showing. News reaches the listener through tell(),
 * which drops it if there is none.
 */
#include "platform/local/local_ads.hpp"

#include "engine/core/faults.hpp"
#include "engine/core/object.hpp"
#include "platform/device.hpp"
#include "platform/local/house_advert.hpp"
#include "platform/local/replies.hpp"

namespace kb::platform {
namespace {

constexpr float kStartSeconds = 0.2f;
constexpr float kLoadSeconds = 0.3f;
constexpr float kEarlyCloseSecondsLeft = 2;

AdImpression impressionOf(AdUnit unit, const std::string& placement) {
    const bool rewarded = unit == AdUnit::RewardedVideo;
    return {.revenueUsd = rewarded ? 0.012 : 0.006,
            .adUnit = rewarded ? "rewarded_video" : "interstitial",
            .adNetwork = "house",
            .instanceName = "house_advert",
            .placement = placement,
            .precision = "ESTIMATED"};
}

} // namespace

std::optional<AdMode> parseAdMode(std::string_view name) {
    constexpr std::pair<std::string_view, AdMode> kModes[] = {
        {"ready", AdMode::Ready},
        {"interstitial-only", AdMode::InterstitialOnly},
        {"none", AdMode::None},
        {"fail", AdMode::Fail},
        {"close-early", AdMode::CloseEarly},
    };
    for (const auto& [modeName, mode] : kModes)
        if (modeName == name) return mode;
    return std::nullopt;
}

void LocalAds::initialise(std::string_view, std::vector<AdUnit> units) {
    // Until this reply comes units_ is empty, so serves() refuses every unit.
    replies_.after(kStartSeconds, [this, units = std::move(units)] {
        units_ = units;
        tell(&AdListener::onInitialised);
    });
}

bool LocalAds::serves(AdUnit unit) const {
    // Fail and CloseEarly count as filled, since their adverts go wrong only once they are to be
    // shown.
    const bool filled = mode_ != AdMode::None && (mode_ != AdMode::InterstitialOnly || unit == AdUnit::Interstitial);
    return filled && device_.online() && std::ranges::count(units_, unit) > 0;
}

bool LocalAds::rewardedAvailable() const { return serves(AdUnit::RewardedVideo) && !showing_; }

bool LocalAds::interstitialReady() const { return serves(AdUnit::Interstitial) && interstitialLoaded_ && !showing_; }

void LocalAds::loadInterstitial() {
    replies_.after(kLoadSeconds, [this] {
        // Judged when the reply comes, so a connection lost during the wait makes the load fail.
        interstitialLoaded_ = serves(AdUnit::Interstitial);
        if (interstitialLoaded_)
            tell(&AdListener::onInterstitialLoaded);
        else
            tell([](AdListener& listener) { listener.onInterstitialLoadFailed("No ads to show"); });
    });
}

void LocalAds::showRewarded(std::string_view placement) { show(AdUnit::RewardedVideo, placement, rewardedAvailable()); }

void LocalAds::showInterstitial(std::string_view placement) {
    show(AdUnit::Interstitial, placement, interstitialReady());
    // One load is good for one attempt, even a failed one. It is cleared after show(), whose last
    // argument needs the old value.
    interstitialLoaded_ = false;
}

void LocalAds::show(AdUnit unit, std::string_view placement, bool ready) {
    // An advert already showing makes ready false, so a second request fails and does not replace
    // it.
    if (!ready || mode_ == AdMode::Fail) {
        const std::string error = ready ? "The ad could not be played" : "No ad is ready";
        replies_.after(0, [=, this] { tell([&](AdListener& listener) { listener.onShowFailed(unit, error); }); });
        return;
    }
    showing_ = Showing{.unit = unit,
                       .placement = std::string(placement),
                       .secondsLeft = unit == AdUnit::RewardedVideo ? kRewardedSeconds : kInterstitialSeconds};
}

void LocalAds::advance(float seconds) {
    // Only a change is reported. The stored value starts as false, so the listener hears nothing
    // until a rewarded advert first becomes available.
    if (const bool available = rewardedAvailable(); std::exchange(reportedAvailable_, available) != available)
        tell([=](AdListener& listener) { listener.onRewardedAvailability(available); });

    if (!showing_ || appPaused_) return;
    // The frame that opens the advert takes no time off it, so the countdown starts from its full
    // length.
    if (!showing_->advert) return open();

    showing_->secondsLeft -= seconds;
    // Once set, the flag stays set, whether the close button or the mode did it. In CloseEarly a
    // rewarded advert of 5 seconds ends with 2 left and earns no reward.
    showing_->skipped |= mode_ == AdMode::CloseEarly && showing_->secondsLeft <= kEarlyCloseSecondsLeft;
    if (showing_->skipped || showing_->secondsLeft <= 0) return close();
    showing_->advert->showTimeLeft(showing_->secondsLeft);
}

void LocalAds::open() {
    const AdUnit unit = showing_->unit;
    const auto click = [this, unit](const std::string& link) {
        tell([&](AdListener& listener) { listener.onClicked(unit); });
        device_.openLink(link);
    };
    // The skip handler only sets a flag, so the advert is not destroyed inside its own button's
    // handler; a later advance() closes it.
    showing_->advert = HouseAdvert::open({.number = advertsShown_++,
                                          .rewarded = unit == AdUnit::RewardedVideo,
                                          .seconds = showing_->secondsLeft,
                                          .onSkip = [this] { showing_->skipped = true; },
                                          .onClick = click});
    tell([&](AdListener& listener) { listener.onOpened(unit); });
    tell([&](AdListener& listener) { listener.onImpression(impressionOf(unit, showing_->placement)); });
}

void LocalAds::close() {
    // showing_ is emptied before the listener is told, so a new advert asked for in onRewarded or
    // onClosed is not refused because of this one.
    const Showing ended = *std::exchange(showing_, std::nullopt);
    ended.advert->object().destroyNow();
    if (ended.unit == AdUnit::RewardedVideo && !ended.skipped) tell(&AdListener::onRewarded);
    tell([&](AdListener& listener) { listener.onClosed(ended.unit); });
}

void LocalAds::tell(const std::function<void(AdListener&)>& news) {
    if (listener_) guarded(nullptr, [&] { news(*listener_); });
}

} // namespace kb::platform
