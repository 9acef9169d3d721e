#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"

#include <string>
#include <vector>

namespace kb {

class SpecialEventInterimScreen;

/// Bus parking's lines on its win screen, beside the screen: what the trip paid, what the lives lost cost, the
/// time bonus and the total.
struct BusParkingWinUI : Component {
    /// The city bus parking's win screen, the shared screen with these lines beside it.
    static constexpr auto kTemplate = "UI/SpecialEventInterimScreen";
    /// For three stars, and for one or two.
    std::vector<Ref<Object>> busParkingWinTittle;
    Ref<ui::Text> busParkingfinalFare;
    Ref<ui::Text> busParkingtripFare;
    Ref<ui::Text> busParkingdamagePenalty;
    Ref<ui::Text> busParkingdamgePenaltyCountDescription;
    Ref<ui::Text> busParkingTimerBonus;
};

/// How a bus-parking level ends: its win screen's lines, its replay and next challenge, its revive by video or
/// with the all-access pass, and the reports of these screens.
namespace BusParkingEnd {

/// Fills the win screen from the result: the title and stars, the fare, the penalty for the lives lost and
/// the time bonus, unless it was lost; the coins are paid by the screen's claim.
void showWin(SpecialEventInterimScreen& screen);

/// The revive panel, for a level whose lives are all lost: the clock stops behind it.
void showRevive();

/// The same event again.
bool PlayBusParkingEventAgain(const std::string& source);
/// Offers the next event of the order on its intro.
void ShowBusParkingLevelsInOrder(const std::string& source);

/// A video gives every life back at the last save point, and the clock goes on.
void ReviveTheVehicleBusParkingMisiion();
void ReviveTheVehicleBusParkingMisiionWithoutAds();

/// "start_level" once the level is ready to drive: where it was started from, its clock and its bus, and the
/// button that asked for it again.
void reportLevelStart();

/// "display_level_win_screen" for a tap on the win screen; "display_revive_popup" for one on the revive panel.
void TriggerDisplayLevelWinTapEventBusParking(const std::string& buttonName);
void DisplayReviveTapEventBusParking(const std::string& buttonName);
/// The win screen's garage: "display_level_win_screen" while it is up, else "display_revive_popup".
void DisplayLevelWinScreenFirebaseEventForBusParking(const std::string& buttonName);

} // namespace BusParkingEnd
} // namespace kb
