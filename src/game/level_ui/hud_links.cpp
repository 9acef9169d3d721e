/*
 * Connects the level and the cars to the HUD by filling the callbacks of HudLink and LevelLink.
 * The lambdas that need the HUD look it up on each call, so they follow whichever HUD is current.
 * Without one, commands do nothing and questions answer null or false.
 */
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/level_flow.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/service_links.hpp"
#include "game/vehicle/level_link.hpp"

namespace kb {
namespace {

// Null before the first HUD wakes, and again while UIManager::StartGame swaps one HUD for the
// next, so the result has to be checked on each use.
UIManager* hud() { return UIManager::ui.get(); }

void linkLevelToHud() {
    HudLink::steeringWheel = []() -> Steering* { return hud() ? hud()->steering.get() : nullptr; };
    HudLink::showDrivingPanel = [](bool show) {
        if (hud()) hud()->ToggleOnScreenUIPanel(show);
    };
    HudLink::showBrakeButton = [] {
        if (hud()) hud()->brakeButton->setActive(true);
    };
    HudLink::layOutControls = [] {
        if (hud()) hud()->UpdateDrive();
    };
    HudLink::releaseThrottle = [] {
        if (hud()) hud()->Accelerator(0);
    };
    HudLink::releaseBrake = [] {
        if (hud()) hud()->Brake(0);
    };
    HudLink::resetReverse = [] {
        if (hud()) hud()->ResetBackward();
    };
    HudLink::pauseByBackKey = [] {
        // Resuming shows the controls, so there is no pause while they are away, in the intro or during boarding,
        // unless the level keeps them away itself until it is done.
        const GameManager* level = GameManager::gameManager.get();
        const bool held = level && level->flow().holdsTheControls();
        // IsEscapePause is also set when the HUD pauses itself on losing the focus, so the back
        // key does not put a second pause on top of that one.
        if (hud() && !UIManager::IsEscapePause && (hud()->isPlayerDriving() || held)) hud()->_Pause();
    };
    HudLink::isLevelStarted = [] { return hud() && hud()->isLevelStarted; };
    HudLink::isAnyIntroVisibleOnScreen = [] { return UIManager::isAnyIntroVisibleOnScreen(); };
    HudLink::isEventListUp = [] { return hud() && hud()->isEventListUp(); };
    // Not the plain opposite of driving: without a HUD this is false as well, so a caller can't
    // take false to mean that the player drives.
    HudLink::isPlayerNotDriving = [] { return hud() && !hud()->isPlayerDriving(); };
    HudLink::isIntroPageUp = [] { return UIManager::isIntroPageUp(); };

    HudLink::showSpeed = [](int speed) {
        if (hud()) hud()->UpdateSpeed(static_cast<float>(speed));
    };
    HudLink::showTimeLeft = [](int seconds) {
        if (hud()) hud()->timer->setNumber(seconds);
    };
    HudLink::showHealth = [](bool withCrashSound) {
        if (hud()) hud()->UpdateDamage(withCrashSound);
    };
    HudLink::playDamageAnimation = [] {
        if (hud()) hud()->PlayVhiecleDamageAnimation();
    };
    HudLink::showCarCount = [](int car, int cars) {
        if (hud()) hud()->UpdateMultiCarText(car, cars);
    };
    HudLink::updateHorn = [] {
        if (hud()) hud()->UpdateUIForHorn();
    };
    HudLink::leaveCabinView = [] {
        if (hud()) hud()->NormalCam();
    };
    HudLink::resetOrbitalMode = [] {
        if (hud()) hud()->ResetOrbitalMode();
    };

    // The text goes up first, then the instructor's portrait changes to match. A face other than
    // HAPPY gets the angry picture. The two pictures may be the level's own, put in place by
    // UIManager::StartGame.
    HudLink::notice = [](const std::string& text, CharacterFaceType face) {
        if (!hud()) return;
        hud()->ShowNotificationPanel(text, false, face);
        if (hud()->instructorFace)
            hud()->instructorFace->sprite = face == CharacterFaceType::HAPPY ? hud()->happyFace : hud()->angryFace;
    };
    // Differs from notice in the flag it passes and in leaving the instructor's portrait alone.
    HudLink::praise = [](const std::string& text) {
        if (hud()) hud()->ShowNotificationPanel(text, true, CharacterFaceType::HAPPY);
    };
    HudLink::showVerdict = [](const std::string& text, bool followed) {
        if (hud()) hud()->ShowNotificationForRulesFollowed(text, followed);
    };
    HudLink::hideNotice = [] {
        if (hud()) hud()->HideNotificationPanel();
    };
    // Asks for the state in the hierarchy, so a notice whose parent is hidden does not count as
    // up.
    HudLink::isNoticeUp = [] { return hud() && hud()->notificationPanel->activeInHierarchy(); };

    HudLink::isRevivePanelActive = [] { return hud() && hud()->IsReviePanelActive(); };
    HudLink::showRevivePanel = [] {
        if (hud()) hud()->ShowRevivePanel(true);
    };
    // Marks the win and clears the notice and the controls away; it opens no results screen
    // itself.
    HudLink::showWin = [] {
        if (!hud()) return;
        hud()->bGameWon = true;
        hud()->HideNotificationPanel();
        hud()->HideOnScreenUI();
    };
    // The welcome is a routine, so it has to be handed to the HUD's run; calling it alone would
    // not wait out the delay on the HUD.
    HudLink::welcomeToSafari = [] {
        if (hud()) hud()->run(hud()->WelcomeToSafari(UIManager::kSafariWelcomeDelay));
    };
    HudLink::setLevelStarted = [] {
        if (hud()) hud()->isLevelStarted = true;
    };
}

void linkCarsToHud() {
    LevelLink::engineStarted = [] { return hud() && hud()->engineStarted; };
    LevelLink::showDrivingPanel = [] {
        if (hud()) hud()->ToggleOnScreenUIPanel(true);
    };
    // The layout may come without a car name, hence the second check.
    LevelLink::showCarName = [](const std::string& text) {
        if (hud() && hud()->carName) hud()->carName->setText(text);
    };
    LevelLink::toggleCustomCameraEditor = [] {
        if (hud()) hud()->OnCLickCustomCameraButton();
    };
    LevelLink::hideCustomCameraEditor = [] {
        if (hud()) hud()->customCameraUI->setActive(false);
    };
    LevelLink::showCustomCameraHint = [](bool show) {
        if (hud()) hud()->customCameraftueUI->setActive(show);
    };
    // The end of a level played on the open map is the event's win screen.
    LevelLink::isOpenWorldGameOverShown = [] { return links::isEventWinShowing(); };
}

} // namespace

// Assigns both sets of callbacks and touches no HUD, so it can run before one exists.
void linkHudForLevelAndCars() {
    linkLevelToHud();
    linkCarsToHud();
}

} // namespace kb
