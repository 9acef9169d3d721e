#pragma once

#include <string>

namespace kb {

class Steering;

/// All that the level manager and the player's car ask of the HUD. Each is safe before it has loaded.
namespace HudLink {

Steering* steeringWheel();
void showDrivingPanel(bool show);
void showBrakeButton();
void layOutControls();
void releaseThrottle();
/// Opens the pause screen, unless the back key has already done so.
void pauseByBackKey();
bool isLevelStarted();

void showSpeed(int speed);
void showTimeLeft(int seconds);
void showHealth(bool withCrashSound);
void playDamageAnimation();
/// An important notice, with the instructor's happy face.
void praise(const std::string& text);
void hideNotice();

bool isRevivePanelActive();
void showRevivePanel();
/// Clears the screen of a level that has been won.
void showWin();

} // namespace HudLink
} // namespace kb
