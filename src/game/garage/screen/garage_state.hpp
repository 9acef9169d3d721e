#pragma once

#include "game/data/run_states.hpp"

#include <string>

namespace kb {

/// What the garage keeps from one opening to the next.
struct GarageState {
    /// The next garage opens with its greeting.
    bool isGarageGreeting = false;
    /// Set as the player leaves the garage for home; cleared as it opens and as a car is driven from it.
    bool stopAutoDownload = false;
    /// The car on show as the player left the garage for home.
    std::string currentGarageCarName;
    /// Another car was unlocked for a test drive from the garage.
    bool isAnotherTestDriveCarUnlockedfromGarage = false;
};

inline GarageState& garageState() { return runState<GarageState>(); }

} // namespace kb
