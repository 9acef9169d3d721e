#pragma once

#include <string>

namespace kb {

class SpecialEventInterimScreen;

/// The trips' results screen: the fare less what the damage and the rules cost, or the school's bonus.
inline constexpr auto kTripInterimScreen = "UI/TripInterimScreen";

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
