/*
 * Turns a RewardedVideo request into the shared state and subscriptions that ZivAdHelper works
 * from, and keeps saved tallies of the ads watched towards a reward. In requestRewardedVideo the
 * old request goes first, then come the callbacks and the names to report, and showing the video
 * is last, so that everything is in place when it starts.
 */
#include "game/services/ads/rewarded_video.hpp"

#include "game/data/ad_placements.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"

namespace kb {

void requestRewardedVideo(const Referable* owner, RewardedVideo video) {
    ZivAdHelper::AbandonRewardedVideo();
    ZivAdHelper::reward_ = video.reward;

    if (video.onWatched) ZivAdHelper::OnRewardedVideoWatchedAction.subscribe(owner, std::move(video.onWatched));
    if (video.onWatchedAndClosed)
        ZivAdHelper::OnRewardedVideoWatched_Closed.subscribe(owner, std::move(video.onWatchedAndClosed));
    // A subscriber is what opens the no-internet popup.
    if (!video.onOffline) video.onOffline = [] {};
    ZivAdHelper::OnRewardedVideo_NoInternet.subscribe(owner, std::move(video.onOffline));
    if (video.onNoVideo) ZivAdHelper::OnRewardedVideo_NoAds.subscribe(owner, std::move(video.onNoVideo));
    if (video.onUnpaid)
        ZivAdHelper::OnRewardedVideoEnded.subscribe(owner, [onUnpaid = std::move(video.onUnpaid)](bool paid) {
            // The ended event carries both outcomes, and a paid video must not run the unpaid
            // path.
            if (!paid) onUnpaid();
        });

    ZivAdHelper::RewardedVideoTypeForEvents = video.typeForEvents.value_or(video.placement);
    ZivGameConstants::PlacementId_Rewards_Video = video.placement;
    if (video.from) ZivGameConstants::rewardsystemClickedFrom = *video.from;
    ZivAdHelper::ShowRewardedVideo(video.placement);
}

VideoTally VideoTally::load(const std::string& key) {
    IntList counts = store::read<IntList>(key, {});
    // A missing list becomes {0, 0} and {3} becomes {3, 0}; a longer list is cut to two. Both
    // reads below are therefore in range.
    counts.resize(2);
    return {counts[0], counts[1]};
}

VideoTally VideoTally::take(const std::string& key) {
    const VideoTally tally = load(key);
    store::erase(key);
    return tally;
}

VideoTally VideoTally::count(const std::string& key, AdsType watched, int earlierVideos) {
    // earlierVideos matters only while no list is saved: with 2 earlier videos, a first
    // interstitial gives {2, 1}. Once a list exists the argument is ignored.
    VideoTally tally = store::read<IntList>(key, {}).empty() ? VideoTally{.videos = earlierVideos} : load(key);
    ++(watched == AdsType::rewarded_video ? tally.videos : tally.interstitials);
    store::write<IntList>(key, {tally.videos, tally.interstitials}, Flush::Later);
    return tally;
}

VideoTally VideoTally::restart(const std::string& key, AdsType watched) {
    // Without the erase, count would add to the old tally.
    store::erase(key);
    return count(key, watched);
}

std::string VideoTally::action() const {
    if (interstitials <= 0) return "video";
    return videos > 0 ? "combine" : "rv_to_interstitials";
}

} // namespace kb
