/*
 * Puts the game's own explanation and the device's tracking prompt between the privacy popup and
 * the start. Accepting the privacy popup opens the explanation; its buttons either skip the prompt
 * or request it, and the request is answered through one of three handlers. Each outcome stores
 * the answer and then calls `closePopupAndStart`.
 */
#include "game/shell/startup/intro.hpp"

#include "engine/core/object.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/shell/consent/tracking_permission.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

/// The values of `isPlayerGivenPermissionforATT`.
enum TrackingAnswer { Unanswered = 0, Allowed = 1, Denied = 2 };

void reportExplanation(const std::string& button) {
    if (isPlayingBonusLevel) return;
    AnalyticsEvent("display_att_popup_custom")
        .add("content_name", "school_duty")
        .add("level", 1)
        .shownOrTapped(button)
        .source("gdpr")
        .add("session", 1)
        .send();
}

} // namespace

// The acceptance is recorded now, but `StartGame` is left to the handlers of the answer, which
// rely on that record to get past its privacy test.
void Intro::acceptAndAskAboutTracking() {
    recordPrivacyAccepted();
    AnalyticsEvent("gdpr_popup_accept").action("accept").send();
    CloseGDPRPopup();
    ShowATTPopUp();
}

void Intro::ShowATTPopUp() {
    if (!Level_win_lose) reportExplanation({});
    permissionPopup->setActive(true);
}

void Intro::AcceptATT() {
    // Keeps the player from tapping anything else while the prompt is awaited.
    blocker->setActive(true);
    reportExplanation("allow");
    kTrackingStatus = "Requesting";
    if (ATTFlow::instance) ATTFlow::instance->requestATT();
}

void Intro::SkipATT() {
    if (isInternetAvailable()) reportExplanation("deny");
    // Skipping counts as no answer, not as a denial: the prompt itself was not shown.
    isPlayerGivenPermissionforATT = Unanswered;
    closePopupAndStart();
    blocker->setActive(true);
    if (!isInternetAvailable()) ZivAdHelper::CheckPermission();
}

void Intro::userAcceptedOnATT() {
    kTrackingStatus = "Accepted";
    isPlayerGivenPermissionforATT = Allowed;
    closePopupAndStart();
    ZivAdHelper::CheckPermission();
}

// A denial starts the game just as consent does; what differs is the stored answer and the status.
void Intro::userDeniedOnATT() {
    kTrackingStatus = "Denied";
    isPlayerGivenPermissionforATT = Denied;
    closePopupAndStart();
    ZivAdHelper::CheckPermission();
    blocker->setActive(true);
}

void Intro::attResponseUnavailable(const std::string& message) {
    isPlayerGivenPermissionforATT = Unanswered;
    kTrackingStatus = message;
    // The blocker is up and no other answer will come, so the player would be stuck here.
    closePopupAndStart();
}

} // namespace kb
