#pragma once

#include "engine/core/ref.hpp"
#include "game/services/ads/ads_type.hpp"

#include <functional>

namespace kb {

/// A video that a screen offers, and what follows from it. All but the placement may be left out.
struct RewardedVideo {
    std::string placement;
    /// A reward flag of `ZivGameConstants`, which is set for as long as the request lasts.
    bool* flag = nullptr;
    /// What analytics reports as its "type", if not the placement.
    std::optional<std::string> typeForEvents;
    /// Pay here, when the reward is granted...
    std::function<void(AdsType)> onWatched;
    /// ...or here, once the ad has closed.
    std::function<void(AdsType)> onWatchedAndClosed;
    /// Offline, no video found, failed or closed early: make the screen usable again.
    std::function<void()> onUnpaid;
};

/// Replaces any earlier request and shows the video. The current screen's no-internet and search popups open
/// when they are needed. The callbacks are not run once `owner` is gone.
///
///     requestRewardedVideo(this, {.placement = "rv_double", .onWatched = [this](AdsType) { pay(); }});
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
