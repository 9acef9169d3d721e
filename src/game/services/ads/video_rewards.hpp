#pragma once

#include "game/services/ads/ads_type.hpp"

namespace kb {

/// What `ZivAdHelper` does itself for one kind of reward, besides what the screen that asked for the video pays
/// through its callbacks: what it pays, and how it reports a video for it that could not be had. A request
/// carries one, and the wrapper does this for that request alone. A kind for which the wrapper does nothing, such
/// as a test drive, a car's customisation or a bonus level's replay, carries `{}` and is paid by its screen.
struct VideoReward {
    /// The reward is granted, after the screen's `onWatched`.
    void (*granted)(AdsType watched) = nullptr;
    /// The ad that paid has closed.
    void (*closed)() = nullptr;
    /// The player gave up the search for a video.
    void (*noVideo)() = nullptr;
    /// The video was asked for offline.
    void (*offline)() = nullptr;

    /// Ads are held off for `Pause_Interstitial_Timer` seconds. From the results.
    static const VideoReward adFreePeriod;
    /// The end screen's offer of the same, which starts no period and only reports.
    static const VideoReward endScreenAdFree;
    /// `RewardVideo_Coins` coins, from the store.
    static const VideoReward storeCoins;
    /// A video towards the open world.
    static const VideoReward freeDriveUnlock;
    /// A video towards School, Field, Teacher or VIP.
    static const VideoReward chapterUnlock;
    static const VideoReward carUnlock;
    static const VideoReward carColourUnlock;
    /// The free gift's timer is reset, and the gift screen shows the gift.
    static const VideoReward freeGiftTimer;
    /// The free gift's coins doubled.
    static const VideoReward freeGiftDouble;
    static const VideoReward vipCrateDouble;
    static const VideoReward freeCrateDouble;
    static const VideoReward scratchCardDouble;
    /// The open world's ad breaks come less often.
    static const VideoReward adBreak;
    /// Counts and reports a revive; the revive itself is the screen's.
    static const VideoReward revive;
    /// The results' coins multiplied; the coins are the screen's.
    static const VideoReward coinMultiplier;
};

} // namespace kb
