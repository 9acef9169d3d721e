/*
 * Handles the answers to the level-end tracking consent popup and keeps the outcome. Both buttons
 * report the tap and then hide the popup, and allowing also starts the ATT request when a flow
 * exists. The three response methods record a status text together with a number: 1 for accepted,
 * 2 for denied, 0 when no answer could be had.
 */
#include "game/data/analytics_labels.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/results/game_over/game_over.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/shell/consent/tracking_permission.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

/// A tap on the consent popup, reported after a lost lesson only.
void reportTap(const std::string& button) {
    if (isPlayingBonusLevel || Level_win_lose) return;
    AnalyticsEvent("display_att_popup_custom")
        .add("content_name", GetCurrentChapterName())
        .add("level", currentLevelNo)
        .action("tap")
        .add("button_name", button)
        .source("levelend")
        .add("session", 1)
        .send();
}

} // namespace

void GameOver::AcceptATT() {
    reportTap("allow");
    if (ATTFlow::instance) ATTFlow::instance->requestATT();
    setActiveIfAny(attPopup, false);
}

void GameOver::SkipATT() {
    reportTap("deny");
    // Skipping stores the same 0 as an unavailable response, so 2 comes only from userDeniedOnATT.
    isPlayerGivenPermissionforATT = 0;
    setActiveIfAny(attPopup, false);
    isATTPopShown = false;
}

void GameOver::userAcceptedOnATT() {
    kTrackingStatus = "Accepted";
    isPlayerGivenPermissionforATT = 1;
}

void GameOver::userDeniedOnATT() {
    kTrackingStatus = "Denied";
    isPlayerGivenPermissionforATT = 2;
}

void GameOver::attResponseUnavailable(const std::string& message) {
    isPlayerGivenPermissionforATT = 0;
    kTrackingStatus = message;
}

} // namespace kb
