#pragma once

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
    void whileWon() override;
    OnwardBy goOnward(Onward way) override;

private:
    Routine showWinAfter(float delay);

    bool won_ = false;
};

/// The record of an academy event's level, for its reports.
std::optional<links::EventLevel> academyEventLevel(int eventId);

/// Defines the academy's flow, its record of levels and its way in from the menus.
void registerDrivingRules();

} // namespace kb
