#pragma once

#include "platform/ads.hpp"

/// Keeps, across runs, how many ads the player has watched and what they earned, and reports the milestones.
namespace kb::AdTracker {

/// Loads the saved counts; once a run, before any ad.
void Init();
void WatchedRewardedAd();
/// `isRewarded`: it stood in for a video.
void WatchedInterstitialAd(bool isRewarded);
/// Safe on any thread.
void AdRevenueGenerated(const platform::AdImpression& impression);

} // namespace kb::AdTracker
