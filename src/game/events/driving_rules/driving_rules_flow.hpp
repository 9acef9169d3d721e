#pragma once

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "game/level/level_flow.hpp"
#include "game/services/service_links.hpp"

#include <optional>

namespace kb {

/// An academy level: a drive in an academy bus that counts the rules broken on the way. The win pays by the lives
/// lost and the rules broken, and keeps the level's best stars in the academy's record.
class DrivingRulesFlow : public LevelFlow {
public:
    using LevelFlow::LevelFlow;

    /// The level is numbered as the academy's list numbers it.
    void prepare() override;
    /// The intro page says which rule the level teaches, with its sign.
    void intro() override;
    /// Later goes back to the academy's list.
    bool leaveIntro() override;
    /// The bus hint, once after the academy put the player in its bus.
    void start() override;
    void whileWon() override;
    void showResults() override;
    void openRevive() override;
    OnwardBy goOnward(Onward way) override;

private:
    Routine showWinAfter(float delay);
    /// Once the loading screen has gone, the camera comes round behind the bus, however the intro left it.
    Routine openingCamera();

    bool won_ = false;
};

/// The hint that the academy is driven in a bus, over the level with its controls hidden until Let's go.
class AcademyBusFtuePopup : public Component {
public:
    static constexpr auto kTemplate = "UI/AcademyBusFtuePopup";

    /// Puts it up over the HUD.
    static void show();
    void LetsGoAcademyFtuePopup();
};

/// The record of an academy event's level, for its reports.
std::optional<links::EventLevel> academyEventLevel(int eventId);

/// Defines the academy's flow, its record of levels and its way in from the menus.
void registerDrivingRules();

} // namespace kb
