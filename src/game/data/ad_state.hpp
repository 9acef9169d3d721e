#pragma once

#include <string>

namespace kb::ZivGameConstants {

// The ad service.

/// Ads are held off for a while, which a video has paid for.
inline bool adFreeTimerOn = false;
inline bool isInterstitialLoaded = false;
inline bool isInterstitialRequested = false;
inline bool dontShowInterstitial = false;
inline int FreeDriveAdBreakVideoCounter = 0;
inline int NoOFAdsWatchedPerLevel = 0;
inline int RvCount = 0;
inline int InterstiatialRvCount = 0;
inline float FreeDriveAdBreakCurrentInterval = 0;
extern std::string advertising_ID;
extern std::string interestitialAdSource;
extern std::string intPlacementIDForGetAdStatus;

} // namespace kb::ZivGameConstants
