#include "game/level/hud_link.hpp"

namespace kb::HudLink {

Steering* steeringWheel() {
    // TODO(level_ui): the on-screen wheel
    return nullptr;
}

void showDrivingPanel(bool /*show*/) {
    // TODO(level_ui): ToggleOnScreenUIPanel
}

void showBrakeButton() {
    // TODO(level_ui): show brakeButton
}

void layOutControls() {
    // TODO(level_ui): UpdateDrive
}

void releaseThrottle() {
    // TODO(level_ui): Accelerator(0)
}

void pauseByBackKey() {
    // TODO(level_ui): unless IsEscapePause, _Pause() and set it
}

bool isLevelStarted() {
    // TODO(level_ui): isLevelStarted
    return false;
}

void showSpeed(int /*speed*/) {
    // TODO(level_ui): UpdateSpeed
}

void showTimeLeft(int /*seconds*/) {
    // TODO(level_ui): the timer's text
}

void showHealth(bool /*withCrashSound*/) {
    // TODO(level_ui): UpdateDamage
}

void playDamageAnimation() {
    // TODO(level_ui): PlayVhiecleDamageAnimation
}

void praise(const std::string& /*text*/) {
    // TODO(level_ui): ShowNotificationPanel(text, true, HAPPY, false)
}

void hideNotice() {
    // TODO(level_ui): HideNotificationPanel
}

bool isRevivePanelActive() {
    // TODO(level_ui): IsReviePanelActive
    return false;
}

void showRevivePanel() {
    // TODO(level_ui): ShowRevivePanel(true)
}

void showWin() {
    // TODO(level_ui): set bGameWon; HideNotificationPanel; HideOnScreenUI
}

} // namespace kb::HudLink
