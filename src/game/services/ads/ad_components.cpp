/*
 * Times the open world's ad breaks and passes banner switches on to ZivAdHelper. Once
 * FreeDriveAdBreak starts, onUpdate measures the minutes since startTime_ against the current
 * interval, and when a break is due it stops game time through the time scale. From there the
 * button methods take over: they show the interstitial, ask for a rewarded video or set the scale
 * back to 1.
 */
#include "game/services/ads/ad_components.hpp"

#include "engine/core/time.hpp"
#include "engine/ui/text.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "game/services/analytics/ziv_firebase_helper.hpp"
#include "game/services/service_links.hpp"

#include <fmt/format.h>

namespace kb {

using namespace ZivGameConstants;

void FreeDriveAdBreak::onStart() {
    FreeDriveAdBreakVideoCounter = 0;
    FreeDriveAdBreakCurrentInterval = FreeDriveAdBreakInterval;
    if (adbreakVideoText)
        adbreakVideoText->setText(
            fmt::format("DON'T DISTURB ME FOR NEXT {} MINS!", std::lround(FreeDriveAdBreakIntervalExtended.get())));
    setActiveIfAny(AdbreakStartPanel, false);
    setActiveIfAny(GameStartPanel, false);
    ZivAdHelper::interstitialTimer = 0;
    startTime_ = Time::time();
}

void FreeDriveAdBreak::onUpdate() {
    constexpr double kSecondsPerMinute = 60;
    // Seconds become minutes here: with an interval of 5, a start at 100 s and a clock at 400 s
    // give 300 / 60 = 5, which is due.
    const bool due = (Time::time() - startTime_) / kSecondsPerMinute >= FreeDriveAdBreakCurrentInterval;
    // The flag set below keeps later frames from repeating the pause and its event.
    if (!due || !isInterstitialLoaded || isInterstitialAdBreakOn || ZivAdHelper::OwnsAdFreePack()) return;
    isInterstitialAdBreakOn = true;
    Time::setScale(0);
    GAHelper::LogEvent("free_drive_ad_break_popup_shown");
}

void FreeDriveAdBreak::ShowInterstitial() {
    if (!isInterstitialLoaded) return;
    isInterstitialAdBreakOn = true;
    ++total_interstitial_ad;
    ZivFireBaseHelper::UserProperty("interstitial_impression", std::to_string(total_interstitial_ad.get()));
    ZivAdHelper::ShowInterstitial();
}

void FreeDriveAdBreak::DoNotDisturb() {
    requestRewardedVideo(this, {.placement = "FreeDrive_Unlock", .reward = VideoReward::adBreak});
}

void FreeDriveAdBreak::Resume() { Time::setScale(1); }

void IntrestitialAdBlockerForPopups::onEnable() { links::pauseAdBreakTimer(true); }
void IntrestitialAdBlockerForPopups::onDisable() { links::pauseAdBreakTimer(false); }

void AdBreakSystem::onStart() {
    interval = AdInterval;
    startTime = Time::time();
}

void ToggleBanner::toggleAt(Moment moment) const {
    if (moment == _bannerToggle) ZivAdHelper::ToggleBanner(showBanner);
}

void ShowHideAdbanner::toggle(bool show) const {
    // Out of the game `show` decides alone; in the game IsInGameBannerOn must also be 1. Hiding
    // needs no other condition.
    ZivAdHelper::ToggleBanner(show && (!isInGame || IsInGameBannerOn == 1));
}

} // namespace kb
