/*
 * Connects the function slots in `links` to the services that do the work, so that code calling a
 * link needs no knowledge of the service behind it. linkServices fills its slots by plain
 * assignment, so it has to run before they are called. The second half defines other links, which
 * linkServices does not set.
 */
#include "game/services/service_links.hpp"

#include "engine/core/object.hpp"
#include "game/services/ads/video_search_popup.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "game/services/analytics/ziv_firebase_helper.hpp"

namespace kb {

void linkServices() {
    // LogFireBaseEvent is overloaded, so its bare name can't be assigned; the generic lambda lets
    // the arguments of the call choose the overload.
    links::logEventParameter = [](const auto&... call) { ZivFireBaseHelper::LogFireBaseEvent(call...); };
    links::setUserProperty = ZivFireBaseHelper::UserProperty;
    // Leaves the tagged event pending, so that parameters logged later under the same name can
    // join it.
    links::addComboEventName = [](const std::string& event) { AnalyticsEvent(event).comboTag().leavePending(); };
    links::logLegacyEvent = GAHelper::LogEvent;
    links::destroyBanner = ZivAdHelper::DestroyBanner;
    // Reads the flag at each call; assigning its value here would freeze it as it was at start-up.
    links::isAdSearchFailed = [] { return ZivAdHelper::isAdSearchFailed; };
    // The link takes a plain Object, and the popup's component is looked up only here, which keeps
    // its type out of the callers.
    links::closeVideoSearch = [](Object& popup) { popup.require<VideoSearchPopup>().Close(); };
}

namespace links {

// Each definition takes its type from the declaration through decltype, so a changed signature
// needs no edit here. The text repeats the link's qualified name and has to be changed by hand if
// the link is renamed.
decltype(hasAdConsent) hasAdConsent{"links::hasAdConsent"};
decltype(themeName) themeName{"links::themeName"};
decltype(runningLevel) runningLevel{"links::runningLevel"};
decltype(isRevivePanelActive) isRevivePanelActive{"links::isRevivePanelActive"};
decltype(isEventWinShowing) isEventWinShowing{"links::isEventWinShowing"};
decltype(resumeFromPause) resumeFromPause{"links::resumeFromPause"};
decltype(dropGameOverBlocker) dropGameOverBlocker{"links::dropGameOverBlocker"};
decltype(logFreeDriveVideoCount) logFreeDriveVideoCount{"links::logFreeDriveVideoCount"};
decltype(dailyRewardSource) dailyRewardSource{"links::dailyRewardSource"};
decltype(pendingMapDownload) pendingMapDownload{"links::pendingMapDownload"};
decltype(pendingChapterDownloadSource) pendingChapterDownloadSource{"links::pendingChapterDownloadSource"};
decltype(downloadedSizeText) downloadedSizeText{"links::downloadedSizeText"};
decltype(carShownInGarage) carShownInGarage{"links::carShownInGarage"};
decltype(policeDecalName) policeDecalName{"links::policeDecalName"};
decltype(rearmAdBreakTimer) rearmAdBreakTimer{"links::rearmAdBreakTimer"};
decltype(pauseAdBreakTimer) pauseAdBreakTimer{"links::pauseAdBreakTimer"};
decltype(pauseAndResetAdBreak) pauseAndResetAdBreak{"links::pauseAndResetAdBreak"};
decltype(isAdBreakShowing) isAdBreakShowing{"links::isAdBreakShowing"};
decltype(minimapChoice) minimapChoice{"links::minimapChoice"};
decltype(currentBonusLevel) currentBonusLevel{"links::currentBonusLevel"};
decltype(playOpenedBonusLevel) playOpenedBonusLevel{"links::playOpenedBonusLevel"};
decltype(runningEventName) runningEventName{"links::runningEventName"};
decltype(comboStarsCollected) comboStarsCollected{"links::comboStarsCollected"};
decltype(eventMenus) eventMenus{"links::eventMenus"};
decltype(eventLevel) eventLevel{"links::eventLevel"};
decltype(schoolTrip) schoolTrip{"links::schoolTrip"};
decltype(endRefuelling) endRefuelling{"links::endRefuelling"};
decltype(dailyRewardButton) dailyRewardButton{"links::dailyRewardButton"};
decltype(forgetDailyRewardClaim) forgetDailyRewardClaim{"links::forgetDailyRewardClaim"};
decltype(showFreeGiftAfterVideo) showFreeGiftAfterVideo{"links::showFreeGiftAfterVideo"};

} // namespace links
} // namespace kb
