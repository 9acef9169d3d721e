#pragma once

#include "game/events/core/screens/trip_win_ui.hpp"
#include "game/level/level_flow.hpp"
#include "game/level_ui/ways_out.hpp"
#include "game/results/interim_screen.hpp"

namespace kb {

/// The academy's lines on the win screen: the earnings for the stars, what the rules broken and the lives lost
/// cost, and the final earnings.
struct DrivingRulesWinUI {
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

/// A fun level's lines on the win screen: what was collected of the level's items, the best before it and the
/// coins; after Continue, the level end: the kind just played and the kind offered next.
struct FunLevelWinUI {
    Ref<ui::Image> youGotIcon;
    Ref<ui::Text> youGot;
    Ref<Object> previousBestRow;
    Ref<ui::Text> previousBest;
    Ref<ui::Text> coins;
    /// The lines above, which the level end replaces.
    Ref<Object> resultLines;
    Ref<Object> levelEndLines;
    Ref<ui::Image> levelTypeImage;
    /// The kind just played, by its level's name; hidden when the name tells no kind.
    Ref<ui::Text> levelDescription;
    Ref<ui::Text> suggestion;
    Ref<ui::Image> suggestionIcon;
    Ref<ui::Button> playSuggestion;
};

/// A penalty on a win screen's lines: the coins taken off after a minus, "-0" where nothing was, set in the line's
/// own colour.
std::string penaltyLine(int coins);

/// The results of a won special event, over its level: the stars, the event's own lines and reward, and ways
/// on that lead into the event's own flow rather than to the chapters' levels. A kind whose lines are its own
/// alone keeps them in a component of its folder beside this one.
class SpecialEventInterimScreen : public InterimScreen {
public:
    static constexpr auto kTemplate = "UI/SpecialEventInterimScreen";
    /// A chase's: its stars and coins under how it ended.
    static constexpr auto kCopBustTemplate = "UI/CopBustInterimScreen";
    /// The academy's: its earnings less what the rules and the lives lost cost.
    static constexpr auto kDrivingRulesTemplate = "UI/DrivingRulesInterimScreen";
    /// A fun level's: what was collected, and the kind to try next.
    static constexpr auto kFunLevelTemplate = "UI/FunLevelInterimScreen";
    /// A Christmas hunt's: what was collected, and the coins.
    static constexpr auto kChristmasTemplate = "UI/ChristmasInterimScreen";
    /// A safari job's or tour's: its fare less what the damage cost, with the way back to the park.
    static constexpr auto kSafariTemplate = "UI/SafariInterimScreen";
    /// While it is up, an intro or a list opened from it leads back to the map when closed.
    static bool IsActive() { return isActive; }
    /// Puts it up over the level that ended, once, reporting that end.
    static SpecialEventInterimScreen* show(const char* templateName = kTemplate, const char* endReason = "win");

    Ref<ui::Text> bonusDescriptionText;
    DrivingRulesWinUI drivingRules;
    TripWinUI trip;
    FunLevelWinUI funLevel;
    /// The list of the event's levels; hidden for a kind that has none.
    Ref<Object> levelSelectButton;

protected:
    void onEnable() override;
    void onDisable() override { isActive = false; }
    void Replay() override;
    void LevelSelect() override;
    void NextLevel() override;

private:
    /// The steps that every way on shares, then the kind's way, or the buttons back.
    void goOn(Way way, LevelFlow::Onward onward);

    static inline bool isActive = false;
    static inline std::string endReasonShown = "win";
};

/// Lets the HUD ask whether an event's win screen or revive panel is up.
void linkEventScreens();

/// The win screen's row of offers: a vehicle to drive now, the way back to the map, and the next trip.
class SpecialEventUpsellFlowManager : public Component {
public:
    Ref<ui::Button> backToOpenworld;
    Ref<ui::Button> backToSafari;
    /// The garage's door in the row; optional.
    Ref<Object> GarageObject;
    /// Shown while the car panel beside it offers a car that the player owns.
    Ref<Object> driveNow;

    void InitFunctionalities();
    /// Makes the car panel's car the one to drive and goes back to the map in it.
    void DriveNowInIapUpsell();

private:
    void onEnable() override { InitFunctionalities(); }
    /// The car panel picks its car as it opens, maybe after this screen did.
    void onUpdate() override;
};

} // namespace kb
