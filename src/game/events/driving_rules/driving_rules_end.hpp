#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"

#include <string>
#include <vector>

namespace kb {

class SpecialEventInterimScreen;

/// The academy's lines on its win screen, beside the screen: the earnings for the stars, what the rules broken and
/// the lives lost cost, and the final earnings.
struct DrivingRulesWinUI : Component {
    static constexpr auto kTemplate = "UI/DrivingRulesInterimScreen";

    /// All of them.
    Ref<Object> lines;
    /// For three stars, and for one or two.
    std::vector<Ref<Object>> drivingRulesWinTittle;
    Ref<ui::Text> drivingRulesEarnings;
    Ref<ui::Text> drivingRulesPenalty;
    Ref<ui::Text> drivingRulesRulesPenaltyCountDescription;
    Ref<ui::Text> drivingRulesdamagePenalty;
    Ref<ui::Text> drivingRulesdamgePenaltyCountDescription;
    Ref<ui::Text> drivingRulesFinalEarnings;
    /// On the panel of how its stars are won: the most that two stars allow.
    Ref<ui::Text> drivingRulesInfoTwoStars;
};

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
