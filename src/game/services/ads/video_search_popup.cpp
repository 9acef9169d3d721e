/*
 * Runs the wait for a rewarded video as a routine that ticks once a second, pings for an ad every
 * few ticks, and ends either by asking the ad helper again or by offering a retry. `open_` marks
 * the popup whose search still owns the request. It is cleared before a planned hide, so
 * `onDisable` can tell that from a screen that vanished and must drop the request.
 */
#include "game/services/ads/video_search_popup.hpp"

#include "game/data/ziv_game_constants.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using State = VideoSearchPopup::State;

AnalyticsEvent eventOf(State state) {
    return AnalyticsEvent(state == State::Searching ? "display_searching_ads" : "display_searching_ads_try_again")
        .chapter()
        .level()
        .add("type", PlacementId_Rewards_Video);
}

} // namespace

void VideoSearchPopup::onEnable() {
    open_ = this;
    run(search());
}

void VideoSearchPopup::onDisable() {
    if (open_.get() != this) return;
    // Its screen has gone in the middle of the search.
    open_ = nullptr;
    ZivAdHelper::AbandonRewardedVideo();
}

void VideoSearchPopup::Retry() {
    eventOf(State::NotAvailable).shownOrTapped("try_again").send();
    // Without this, an older search could run beside the new one and both would advance
    // `searchTime_`.
    stopAllRoutines();
    run(search());
}

void VideoSearchPopup::Close() {
    const bool searching = state_ == State::Searching;
    eventOf(state_).shownOrTapped(searching ? "cancel" : "later").addIf(searching, "time", searchTime_).send();
    // Must be set before asking again, as it makes that request fail at once instead of opening
    // another search.
    ZivAdHelper::isAdSearchFailed = true;
    hideAndAskAgain();
}

Routine VideoSearchPopup::search() {
    isConnectedToNetwork_ = true;
    setState(State::Searching);
    // Pings fall at 0, 5, 10 seconds and so on. At 30 the ping comes first, so an ad that has just
    // arrived still wins; only then is the search given up. If the device is offline at 30, the
    // search goes on and the next chance to give up is at 60.
    for (searchTime_ = 0;; ++searchTime_) {
        if (searchTime_ % pingInterval == 0) {
            checkConnection();
            if (isConnectedToNetwork_ && ZivAdHelper::CanShowRewardedVideo()) co_return hideAndAskAgain();
        }
        const bool timeIsUp = searchTime_ > 0 && searchTime_ % searchDuration == 0;
        if (timeIsUp && isConnectedToNetwork_) co_return setState(State::NotAvailable);
        co_await realSeconds(1);
    }
}

void VideoSearchPopup::checkConnection() {
    const bool wasConnected = std::exchange(isConnectedToNetwork_, isInternetAvailable());
    // Asked for on every ping while offline, but closed only on the ping that finds the connection
    // back.
    if (!isConnectedToNetwork_)
        ShowNoInternetPopup();
    else if (!wasConnected)
        CloseNoInternetPopup();
}

void VideoSearchPopup::setState(State state) {
    state_ = state;
    setActiveIfAny(searchPanel, state == State::Searching);
    setActiveIfAny(failedPanel, state == State::NotAvailable);
    eventOf(state).action("shown").send();
}

void VideoSearchPopup::hideAndAskAgain() {
    // Comes before the deactivation, which leads to `onDisable`; otherwise the request would be
    // abandoned just before it is resumed.
    open_ = nullptr;
    object().setActive(false);
    ZivAdHelper::ShowRewardedVideo(PlacementId_Rewards_Video);
}

} // namespace kb
