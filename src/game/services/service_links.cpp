#include "game/services/service_links.hpp"

#include "engine/core/object.hpp"
#include "game/services/ads/video_search_popup.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "game/services/analytics/ziv_firebase_helper.hpp"

namespace kb {

void linkServices() {
    links::logEventParameter = [](const auto&... call) { ZivFireBaseHelper::LogFireBaseEvent(call...); };
    links::setUserProperty = ZivFireBaseHelper::UserProperty;
    links::addComboEventName = [](const std::string& event) { AnalyticsEvent(event).comboTag().leavePending(); };
    links::logLegacyEvent = GAHelper::LogEvent;
    links::destroyBanner = ZivAdHelper::DestroyBanner;
    links::isAdSearchFailed = [] { return ZivAdHelper::isAdSearchFailed; };
    links::closeVideoSearch = [](Object& popup) { popup.require<VideoSearchPopup>().Close(); };
}

namespace links {

decltype(hasAdConsent) hasAdConsent;
decltype(themeName) themeName;
decltype(runningLevel) runningLevel;
decltype(isRevivePanelActive) isRevivePanelActive;
decltype(isEventWinShowing) isEventWinShowing;
decltype(resumeFromPause) resumeFromPause;
decltype(dropGameOverBlocker) dropGameOverBlocker;
decltype(logFreeDriveVideoCount) logFreeDriveVideoCount;
decltype(dailyRewardSource) dailyRewardSource;
decltype(pendingMapDownload) pendingMapDownload;
decltype(pendingChapterDownloadSource) pendingChapterDownloadSource;
decltype(downloadedSizeText) downloadedSizeText;
decltype(carShownInGarage) carShownInGarage;
decltype(policeDecalName) policeDecalName;
decltype(rearmAdBreakTimer) rearmAdBreakTimer;
decltype(pauseAdBreakTimer) pauseAdBreakTimer;
decltype(pauseAndResetAdBreak) pauseAndResetAdBreak;
decltype(isAdBreakShowing) isAdBreakShowing;
decltype(minimapChoice) minimapChoice;
decltype(currentBonusLevel) currentBonusLevel;
decltype(playOpenedBonusLevel) playOpenedBonusLevel;
decltype(runningEventName) runningEventName;
decltype(comboStarsCollected) comboStarsCollected;
decltype(eventMenus) eventMenus;
decltype(eventLevel) eventLevel;
decltype(schoolTrip) schoolTrip;
decltype(endRefuelling) endRefuelling;
decltype(dailyRewardButton) dailyRewardButton;
decltype(forgetDailyRewardClaim) forgetDailyRewardClaim;
decltype(showFreeGiftAfterVideo) showFreeGiftAfterVideo;

} // namespace links
} // namespace kb
