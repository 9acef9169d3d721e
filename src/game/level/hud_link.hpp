#pragma once

#include "game/data/links.hpp"
#include "game/data/saved.hpp"

#include <string>

namespace kb {

class Steering;

/// 1 once the HUD of any level has been set up.
inline constexpr Saved<int> kFirstTime{"First Time", 0};
inline bool hasPlayedBefore() { return kFirstTime == 1; }

/// The instructor's face beside a notice.
enum class CharacterFaceType { HAPPY, SAD, ANGRY };

/// All that the level manager, its rules and the player's car ask of the HUD. The in-level UI assigns these when it
/// is registered; each is safe before then, and before the HUD has loaded.
namespace HudLink {

inline Link<Steering*()> steeringWheel{"HudLink::steeringWheel"};
inline Link<void(bool show)> showDrivingPanel{"HudLink::showDrivingPanel"};
inline Link<void()> showBrakeButton{"HudLink::showBrakeButton"};
inline Link<void()> layOutControls{"HudLink::layOutControls"};
inline Link<void()> releaseThrottle{"HudLink::releaseThrottle"};
inline Link<void()> releaseBrake{"HudLink::releaseBrake"};
/// Takes the gear out of reverse.
inline Link<void()> resetReverse{"HudLink::resetReverse"};
/// Opens the pause screen, unless the back key has already done so.
inline Link<void()> pauseByBackKey{"HudLink::pauseByBackKey"};
inline Link<bool()> isLevelStarted{"HudLink::isLevelStarted"};
/// An event's intro is up over the level.
inline Link<bool()> isAnyIntroVisibleOnScreen{"HudLink::isAnyIntroVisibleOnScreen"};
/// The city's list of events is up.
inline Link<bool()> isEventListUp{"HudLink::isEventListUp"};
/// A page of the level's intro is up.
inline Link<bool()> isIntroPageUp{"HudLink::isIntroPageUp"};
/// The HUD is up, and its controls are away or under a page of the intro.
inline Link<bool()> isPlayerNotDriving{"HudLink::isPlayerNotDriving"};

inline Link<void(int speed)> showSpeed{"HudLink::showSpeed"};
inline Link<void(int seconds)> showTimeLeft{"HudLink::showTimeLeft"};
inline Link<void(bool withCrashSound)> showHealth{"HudLink::showHealth"};
inline Link<void()> playDamageAnimation{"HudLink::playDamageAnimation"};
/// Which of the time trial's cars is driven, of how many.
inline Link<void(int car, int cars)> showCarCount{"HudLink::showCarCount"};
/// Shows or hides the horn, and the siren with it, as the car and the controls ask.
inline Link<void()> updateHorn{"HudLink::updateHorn"};
/// Back from the cabin to the car's usual camera.
inline Link<void()> leaveCabinView{"HudLink::leaveCabinView"};
inline Link<void()> resetOrbitalMode{"HudLink::resetOrbitalMode"};

/// An ordinary notice, with that face.
inline Link<void(const std::string& text, CharacterFaceType face)> notice{"HudLink::notice"};
/// An important notice, with the instructor's happy face.
inline Link<void(const std::string& text)> praise{"HudLink::praise"};
/// A rule kept or broken, with its tick or cross.
inline Link<void(const std::string& text, bool followed)> showVerdict{"HudLink::showVerdict"};
inline Link<void()> hideNotice{"HudLink::hideNotice"};
inline Link<bool()> isNoticeUp{"HudLink::isNoticeUp"};

inline Link<bool()> isRevivePanelActive{"HudLink::isRevivePanelActive"};
inline Link<void()> showRevivePanel{"HudLink::showRevivePanel"};
/// Clears the screen of a level that has been won.
inline Link<void()> showWin{"HudLink::showWin"};

/// The safari park's loading panel has gone: its instructions the first time, else its list, a moment later.
inline Link<void()> welcomeToSafari{"HudLink::welcomeToSafari"};
/// The player may drive: the HUD's `isLevelStarted`.
inline Link<void()> setLevelStarted{"HudLink::setLevelStarted"};

} // namespace HudLink
} // namespace kb
