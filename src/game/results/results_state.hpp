#pragma once

#include "game/data/run_states.hpp"

#include <string>

namespace kb {

/// What the screens after a level keep of the cars that they offered, for as long as the game runs.
struct ResultsState {
    /// The garage was opened from the popup of a car unlocked.
    bool GarageFromCarUnlock = false;
    /// The car that the level end's panel offered by video.
    std::string InterimVideoGaragecar;
    /// A test drive was unlocked from the level end's panel, or from the revive panel.
    bool isTestDriveUnlockedFromLevelEnd = false;
    bool isTestDriveUnlockedFromRevivePanel = false;
    /// The next level end offers to buy the car that was test-driven.
    bool showPurchaseUpsellPostTD = false;
};

inline ResultsState& resultsState() { return runState<ResultsState>(); }

} // namespace kb
