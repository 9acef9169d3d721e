#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "engine/ui/sprite.hpp"

#include <array>

#include <string>
#include <vector>

namespace kb {

class SpecialEventInterimScreen;

/// A passenger trip's lines on the win screen, the school's and the premium ride's: a greeting by stars, the fare,
/// what the damage cost, what the rules cost (the school's bonus in its place) and the total.
struct TripWinUI {
    /// Hidden for every other kind.
    Ref<Object> lines;
    /// For three stars, two and one.
    std::vector<Ref<Object>> specialPassengerModeGreetings;
    Ref<ui::Text> finalFare;
    Ref<ui::Text> tripFare;
    Ref<ui::Text> damagePenalty;
    Ref<ui::Text> trafficRulesPenalty;
    Ref<ui::Text> damgePenaltyCountDescription;
    Ref<ui::Text> trafficPenaltyCountDescription;
    /// The rules' line, a premium ride's; the bonus's line, a school trip's.
    Ref<Object> trafficRow;
    Ref<Object> bonusRow;
    Ref<ui::Text> bonus;
    Ref<ui::Text> bonusDescription;
    /// The next button's picture, and its two faces: 0 its own, 1 inside a run of levels, whose list it leads to.
    Ref<ui::Image> nextTripIcon;
    std::array<ui::Sprite, 2> buttonSprite;
};

/// How a premium ride ends: its win screen's lines, the ride again, the next ride, its revive by video or with the
/// all-access pass, and the reports of these screens.
namespace PremiumTripEnd {

/// Fills the win screen from the result; the coins are paid by the screen's claim.
void showWin(SpecialEventInterimScreen& screen);
/// The win screen's next names where it leads: the trip's own next ride (`tripKey`, or the screen's plain next when
/// null), or, inside a run of levels, back to the run's challenges.
void labelNextTrip(SpecialEventInterimScreen& screen, const char* tripKey);
/// The school trip's win screen shown, with the time bonus it earned; the first school win ever reports itself too.
void reportSchoolTripWin(int bonus);
/// The revive panel, for a ride whose lives are all lost.
void showRevive();

/// The same ride again, its passenger waiting for it. Whether it started.
bool PlayTheSpecialPassengerEventAgain();
/// Back to the open world, which offers a ride drawn from the pool as it starts: "premiumRevive". Any other kind
/// named only marks the screen left.
void LoadNextSpecialPasssengerEvent(const std::string& premiumPassengerEventType);
/// A ride drawn from the pool, offered on its marker's intro.
void LoadRandomSpecialPremiumTripEvent();

/// A video gives the car its health and its sound back where it stands.
void ReviveTheVehicleSpecialPassengerEvent();
void ReviveTheVehicleSpecialPassengerEventWithoutAds();

/// The win screen's garage: "display_level_win_screen" while it is up, else "display_revive_popup".
void DisplayPssengerWinPanelFireBaseEvent(const std::string& buttonName);
/// The next buttons' report, from the win screen or the revive panel.
void TriggerDisplayNextPremiumAndSchool();
/// The win screen's way back to the map: "display_level_win_screen" while it is up, else "display_revive_popup".
void TriggerDisplayBackToSafariSchoolPremiumAndSchool(const std::string& buttonName);

} // namespace PremiumTripEnd
} // namespace kb
