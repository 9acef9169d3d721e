#pragma once

#include "game/events/core/screens/trip_win_ui.hpp"
#include "game/level/level_flow.hpp"
#include "game/level_ui/ways_out.hpp"
#include "game/results/interim_screen.hpp"

namespace kb {

/// A penalty on a win screen's lines: the coins taken off after a minus, "-0" where nothing was, set in the line's
/// own colour.
std::string penaltyLine(int coins);

/// The results of a won special event, over its level: the stars, the event's own lines and reward, and ways
/// on that lead into the event's own flow rather than to the chapters' levels. A kind whose lines are its own
/// alone keeps them in a component of its folder beside this one.
class SpecialEventInterimScreen : public InterimScreen {
public:
    /// While it is up, an intro or a list opened from it leads back to the map when closed.
    static bool IsActive() { return isActive; }
    /// Puts up the kind's own template of it over the level that ended, once, reporting that end.
    static SpecialEventInterimScreen* show(const char* templateName, const char* endReason = "win");

    Ref<ui::Text> bonusDescriptionText;
    TripWinUI trip;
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
