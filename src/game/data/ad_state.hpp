#pragma once

#include <string>

namespace kb::ZivGameConstants {

// Set before a rewarded video is asked for, to say what it pays for.

inline bool isWatchVideoforFreeDriveUnlock = false;
inline bool isWatchVideoforSchoolUnlock = false;
inline bool isWatchVideoforFieldUnlock = false;
inline bool isWatchVideoforTeacherUnlock = false;
inline bool isWatchVideoforVIPUnlock = false;
inline bool isWatchVideoForRewardScreen = false;
inline bool isWatchVideoForVIPCrateUnlock = false;
inline bool isWatchVideoForVIPCrateDoubleReward = false;
inline bool isWatchVideoForRewardDoubleCoin = false;
inline bool isWatchVideoForFreeDriveBreak = false;
inline bool isWatchVideoForCarUnlock = false;
inline bool isWatchVideoForCarColorUnlock = false;
inline bool adFreeTimerOn = false;
inline bool isWatchingAdForNoAdsForTime = false;
inline bool isWatchingAdForEndScreenNoAdsForTime = false;
inline bool isWatchVideoForFREECrateUnlock = false;
inline bool isWatchVideoForFREECrateDoubleReward = false;
inline bool isWatchVideoForScratchCardDoubleReward = false;
inline bool isWatchReviveVideo = false;
inline bool isWatchVideoForTestDriveUnlock = false;
inline bool isWatchVideoForTestDriveUnlockFromGameOver = false;
inline bool isWatchVideoFormCarDecal = false;
inline bool isWatchVideoFormCarNeon = false;
inline bool isWatchVideoFormCarSpoiler = false;
inline bool isWatchVideoFormCarRim = false;
inline bool isWatchVideoForContinueFromCopBust = false;
inline bool isWatchedVideoForFreeDriveSample = false;
inline bool isWatchVideoForReplayBonusLevelFromChapterScreen = false;
inline bool isWatchVideoBonusLevelDouble = false;
inline bool isWatchVideoBonusLevelWinReplay = false;
inline bool isWatchVideoBonusLevelLoseReplay = false;
inline bool isRewardFromStore = false;

// The ad service.

inline bool isInterstitialLoaded = false;
inline bool isInterstitialRequested = false;
inline bool dontShowInterstitial = false;
inline bool isFromZooTourForGetAdStatus = false;
inline bool isFromZooJobForGetAdStatus = false;
inline bool isFromZooBusparkingForGetAdStatus = false;
inline bool isFromZooTourForGetAdValue = false;
inline bool isFromZooJobForGetAdValue = false;
inline bool isFromZooBusparkingForGetAdValue = false;
inline int FreeDriveAdBreakVideoCounter = 0;
inline int NoOFAdsWatchedPerLevel = 0;
inline int RvCount = 0;
inline int InterstiatialRvCount = 0;
inline float FreeDriveAdBreakCurrentInterval = 0;
extern std::string advertising_ID;
extern std::string interestitialAdSource;
extern std::string intPlacementIDForGetAdStatus;

} // namespace kb::ZivGameConstants
