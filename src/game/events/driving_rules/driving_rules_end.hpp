#pragma once

#include <string>

namespace kb {

class SpecialEventInterimScreen;

/// How an academy level ends: its win screen's lines, its replay, next level and level list, its revive by video
/// or with the all-access pass, and the reports of these screens.
namespace DrivingRulesEnd {

/// Fills the win screen from the result: the title and stars, the earnings for the stars, what the rules broken
/// and the lives lost cost, and the final earnings, which the screen's claim pays.
void showWin(SpecialEventInterimScreen& screen);

/// The revive panel, for a level whose lives are all lost.
void showRevive();

/// The same level again. From the revive popup ("revive_replay") it is reported as "lose_tryagain".
bool PlayDrivingRulesEventAgain(const std::string& source);
/// The level after the one played; after the last, home. "revive_skip" counts the level skipped as played, once
/// the next one is sure to load. Whether anything started.
bool LoadNextDrivingRule(const std::string& source);

/// The results' replay (false) or next (true), from the win screen.
bool replayOrNext(bool next);

/// Every life back at the last save point, the rules broken kept; by video, or with the pass.
void ReviveTheVehicleDrivingRulesMisiion();
void ReviveTheVehicleDrivingRulesMisiionWithoutAds();

/// "display_level_win_screen" for a tap on the win screen; "display_revive_popup" for one on the revive panel.
void TriggerDisplayLevelWinTapEventDrivingRules(const std::string& buttonName);
void DisplayReviveTapEventDrivingRules(const std::string& buttonName);

} // namespace DrivingRulesEnd
} // namespace kb
