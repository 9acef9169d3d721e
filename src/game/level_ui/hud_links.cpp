#include "game/level/hud_link.hpp"

#include "engine/ui/text.hpp"
#include "game/level_ui/ui_manager.hpp"

namespace kb::HudLink {
namespace {

UIManager* hud() { return UIManager::ui.get(); }

} // namespace

Steering* steeringWheel() { return hud() ? hud()->steering.get() : nullptr; }

void showDrivingPanel(bool show) {
    if (hud()) hud()->ToggleOnScreenUIPanel(show);
}

void showBrakeButton() {
    if (hud()) hud()->brakeButton->setActive(true);
}

void layOutControls() {
    if (hud()) hud()->UpdateDrive();
}

void releaseThrottle() {
    if (hud()) hud()->Accelerator(0);
}

void pauseByBackKey() {
    // Resuming shows the controls, so there is no pause while they are away: in the intro, or during boarding.
    if (hud() && !UIManager::IsEscapePause && hud()->isPlayerDriving()) hud()->_Pause();
}

bool isLevelStarted() { return hud() && hud()->isLevelStarted; }

void showSpeed(int speed) {
    if (hud()) hud()->UpdateSpeed(static_cast<float>(speed));
}

void showTimeLeft(int seconds) {
    if (hud()) hud()->timer->setNumber(seconds);
}

void showHealth(bool withCrashSound) {
    if (hud()) hud()->UpdateDamage(withCrashSound);
}

void playDamageAnimation() {
    if (hud()) hud()->PlayVhiecleDamageAnimation();
}

void praise(const std::string& text) {
    if (hud()) hud()->ShowNotificationPanel(text, true, CharacterFaceType::HAPPY);
}

void hideNotice() {
    if (hud()) hud()->HideNotificationPanel();
}

bool isRevivePanelActive() { return hud() && hud()->IsReviePanelActive(); }

void showRevivePanel() {
    if (hud()) hud()->ShowRevivePanel(true);
}

void showWin() {
    if (!hud()) return;
    hud()->bGameWon = true;
    hud()->HideNotificationPanel();
    hud()->HideOnScreenUI();
}

} // namespace kb::HudLink
