#pragma once

#include "engine/core/ref.hpp"
#include "game/services/ads/ads_type.hpp"
#include "game/services/ads/video_rewards.hpp"

#include <functional>
#include <optional>

namespace kb {

/// A video that a screen offers, and everything that it pays. All but the placement may be left out. Whatever way
/// it ends, it pays this request alone, and leaves nothing behind to pay or to hold back a later video.
struct RewardedVideo {
    std::string placement;
    /// What the ad wrapper pays and reports itself for this kind of reward, if anything.
    VideoReward reward;
    /// What analytics reports as its "type", if not the placement.
    std::optional<std::string> typeForEvents;
    /// The button or screen that asks, which the video's events report (`rewardsystemClickedFrom`); if not
    /// given, the last one stands.
    std::optional<std::string> from;
    /// Pay here, when the reward is granted, in the save that counts the video...
    std::function<void(AdsType)> onWatched;
    /// ...or here, once the ad has closed. The game can end between the two, so what is paid here is owed from
    /// `onWatched`, and paid off here in one save with the debt.
    std::function<void(AdsType)> onWatchedAndClosed;
    /// Offline, no video found, failed or closed early: make the screen usable again.
    std::function<void()> onUnpaid;
    /// Before `onUnpaid`, for a screen that reports these two apart: the player gave up the search for a video...
    std::function<void()> onNoVideo;
    /// ...or the video was asked for offline.
    std::function<void()> onOffline;
};

/// Replaces any earlier request and shows the video. The current screen's no-internet and search popups open
/// when they are needed. The callbacks are not run once `owner` is gone. A new kind of reward is a request, and
/// a `VideoReward` only where the wrapper must do something for it:
///
///     requestRewardedVideo(this, {.placement = "rv_double", .onWatched = [this](AdsType) { pay(); }});
///     requestRewardedVideo(this, {.placement = "revive", .reward = VideoReward::revive, .onWatched = ...});
void requestRewardedVideo(const Referable* owner, RewardedVideo video);

/// The ads watched towards one reward, by kind. Saved as a list of two under a key that ends in "_AdFill".
struct VideoTally {
    int videos = 0;
    /// Those shown in place of a video.
    int interstitials = 0;

    /// Zeros for what is missing.
    static VideoTally load(const std::string& key);
    /// Loads the tally and deletes it.
    static VideoTally take(const std::string& key);
    /// Saves one more ad. A new tally starts from `earlierVideos`, watched before any was kept.
    static VideoTally count(const std::string& key, AdsType watched, int earlierVideos = 0);
    /// Saves a tally of just this ad.
    static VideoTally restart(const std::string& key, AdsType watched);

    int total() const { return videos + interstitials; }
    /// The "action" of the unlock events: "video", "rv_to_interstitials" or "combine".
    std::string action() const;
};

} // namespace kb
