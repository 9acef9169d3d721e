/*
 * Keeps running totals of watched ads and of ad revenue, and sends an event when a total reaches a
 * milestone or step. Init has to load the totals before anything adds to them, since a later load
 * would overwrite them. Watched ads are counted at once on the calling thread, while revenue is
 * posted to the main-thread queue and booked there: totals first, then the impression, then the
 * steps passed. trackedAdLTV remembers the last step, so that it is not reported again.
 */
#include "game/services/ads/ad_tracker.hpp"

#include "engine/core/strings.hpp"
#include "game/data/prefs_broker.hpp"
#include "game/data/saved.hpp"
#include "game/data/screens.hpp"
#include "game/services/ads/ad_status.hpp"
#include "game/services/analytics/adjust_event_handler.hpp"
#include "kits/main_thread/main_thread_queue.hpp"

#include <fmt/format.h>

namespace kb::AdTracker {
namespace {

/// A number held in memory, whose changes are queued for the preference store.
template <class T> struct Tracked {
    const char* key;
    T value{};

    void load() { value = store::read<T>(key, 0); }
    void add(T amount) { set(value + amount); }
    void set(T changed) {
        // The value in memory changes at once, so code that reads it right afterwards sees the new
        // total without waiting for the queued write.
        value = changed;
        if constexpr (std::is_same_v<T, int>)
            PrefsBroker::SetInt(key, value);
        else
            PrefsBroker::SetFloat(key, value);
    }
};

Tracked<int> interstitialAdWatchCount{"InterstitialAdWatchCount"};
Tracked<int> rewardedInterstitialAdWatchCount{"RewardedInterstitialAdWatchCount"};
Tracked<int> rewardedAdWatchCount{"RewardedAdWatchCount"};

// Revenue, in US cents. Each format's share starts again whenever a step is reported.
Tracked<float> adLTV{"AdLTV"};
Tracked<float> bannerLTV{"BannerLTV"};
Tracked<float> interstitialLTV{"InterstitialLTV"};
Tracked<float> rewardedLTV{"RewardedLTV"};
/// The highest step reported.
Tracked<int> trackedAdLTV{"TrackedAdLTV"};

// In cents, so 1 is $0.01 and 500 is $5. The steps must stay in rising order, because upper_bound
// searches them.
constexpr std::array adLTVSteps = {1, 2, 3, 4, 5, 10, 20, 30, 40, 50, 100, 200, 300, 400, 500};
constexpr float kCentsPerDollar = 100;
constexpr int kMilestoneEvery = 5;
constexpr int kLastMilestone = 50;

void TriggerTotalAdWatchCount(const char* adType) {
    AdjustEventHandler::TrackEvent("ads_watched");
    const int total =
        interstitialAdWatchCount.value + rewardedInterstitialAdWatchCount.value + rewardedAdWatchCount.value;
    // A total of 10 goes on to send "ads_watched_10"; 7 is no multiple of 5 and 55 is past 50, so
    // both stop here. The total is at least 1, as countWatched adds the ad before it calls this.
    if (total % kMilestoneEvery != 0 || total > kLastMilestone) return;

    const std::string name = fmt::format("ads_watched_{}", total);
    AdjustEventHandler::TrackEvent(name);
    AnalyticsEvent(name)
        .action(adType)
        .add("rewarded_video", rewardedAdWatchCount.value)
        .add("interstitials_ads", interstitialAdWatchCount.value)
        .add("rv_to_interstials_ads", rewardedInterstitialAdWatchCount.value)
        .send();
}

void countWatched(Tracked<int>& count, const char* adType) {
    count.add(1);
    AnalyticsEvent("ads_watched").action(adType).send();
    TriggerTotalAdWatchCount(adType);
}

// The first match wins: a unit named "rewarded_interstitial" counts as interstitial, not rewarded.
// A name with none of these words gives null, and its revenue goes into adLTV alone.
Tracked<float>* revenueOfFormat(const std::string& adUnit) {
    const std::string unit = toLower(adUnit);
    if (contains(unit, "banner")) return &bannerLTV;
    if (contains(unit, "inter")) return &interstitialLTV;
    return contains(unit, "rewarded") ? &rewardedLTV : nullptr;
}

// bookRevenue turns away impressions without a revenue, so revenueUsd holds a value when it is
// dereferenced below. adLTV already includes this impression.
void logImpression(const platform::AdImpression& impression, float revenue) {
    AnalyticsEvent event("ad_value");
    event.comboTag()
        .chapter()
        .level()
        .add("ad_unit", impression.adUnit)
        .add("revenue", revenue)
        .add("value", revenue)
        .add("currency", "USD")
        .add("precision", impression.precision)
        .add("lifetime_revenue", adLTV.value)
        .add("game_screen", ZivGameConstants::GetCurrentScreenName());
    addAdValueContext(event);
    event.add("type", impression.placement).send();

    ZivFireBaseHelper::LogFireBaseDirectly("ad_impression", {{"ad_platform", "ironSource"},
                                                             {"ad_source", impression.adNetwork},
                                                             {"ad_unit_name", impression.instanceName},
                                                             {"ad_format", impression.adUnit},
                                                             {"type", impression.placement},
                                                             {"currency", "USD"},
                                                             {"value", *impression.revenueUsd}});
}

/// Of the steps that one impression passes, only the last carries the formats' shares.
void logRevenueSteps(const std::string& placement) {
    // The end test comes first, so that the look ahead to step + 1 never reads past the array.
    const auto isReached = [](auto step) {
        return step != adLTVSteps.end() && static_cast<float>(*step) <= adLTV.value;
    };
    // upper_bound starts at the first step above the last one reported. With 3 reported and 12
    // cents earned, the loop sends 4, 5 and 10 and stops at 20; the shares go out with 10, while 4
    // and 5 carry 0, so that no share is counted twice.
    for (auto step = std::ranges::upper_bound(adLTVSteps, trackedAdLTV.value); isReached(step); ++step) {
        trackedAdLTV.set(*step);
        const auto share = [last = !isReached(step + 1)](Tracked<float>& format) {
            return last ? std::exchange(format.value, 0.0f) : 0.0f;
        };
        AnalyticsEvent(fmt::format("ad_ltv_{0}", *step))
            .chapter()
            .level()
            .add("lifetime_revenue", adLTV.value)
            .add("banner_revenue", share(bannerLTV))
            .add("interstitial_revenue", share(interstitialLTV))
            .add("rewarded_revenue", share(rewardedLTV))
            .add("game_screen", ZivGameConstants::GetCurrentScreenName())
            .add("type", placement)
            .send();
    }
}

void bookRevenue(const platform::AdImpression& impression) {
    const auto revenue = static_cast<float>(impression.revenueUsd.value_or(0));
    // A missing revenue has become 0 and is dropped here with negative, infinite and NaN values; a
    // single NaN added to adLTV would stay in it.
    if (!std::isfinite(revenue) || revenue <= 0) return;

    adLTV.add(revenue * kCentsPerDollar);
    if (Tracked<float>* format = revenueOfFormat(impression.adUnit)) format->add(revenue * kCentsPerDollar);
    ZivFireBaseHelper::UserProperty("ad_ltv", fmt::to_string(adLTV.value));
    logImpression(impression, revenue);
    logRevenueSteps(impression.placement);
}

} // namespace

void Init() {
    for (auto* count :
         {&interstitialAdWatchCount, &rewardedInterstitialAdWatchCount, &rewardedAdWatchCount, &trackedAdLTV})
        count->load();
    for (auto* revenue : {&adLTV, &bannerLTV, &interstitialLTV, &rewardedLTV}) revenue->load();
    MainThreadQueue::start();
}

void WatchedRewardedAd() { countWatched(rewardedAdWatchCount, "rewarded_video"); }

void WatchedInterstitialAd(bool isRewarded) {
    if (isRewarded)
        countWatched(rewardedInterstitialAdWatchCount, "rv_to_interstials_ads");
    else
        countWatched(interstitialAdWatchCount, "interstitials_ads");
}

void AdRevenueGenerated(const platform::AdImpression& impression) {
    // The impression is captured by value, since the caller's object may be gone when the queue
    // runs this. The revenue totals have no lock, so they are changed only from the queue.
    MainThreadQueue::post([impression] { bookRevenue(impression); });
}

} // namespace kb::AdTracker
