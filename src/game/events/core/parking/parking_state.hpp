#pragma once

#include "game/data/run_states.hpp"

#include <string>

namespace kb {

/// What a kind of bus parking puts on the clock, and how the clock's reports name the level.
struct BusParkingClockRules {
    int seconds = 0;
    int timeBonus = 0;
    std::string eventLevelType;
    std::string levelName;
};

/// The run of a bus parked against the clock, in the city or in the park: set as its loader starts a level.
struct ParkingState {
    /// The level's time limit, in seconds.
    int busParkingTimerValue = 0;
    /// The clock ran out, so the win pays no bonus.
    bool busParkingTimeUp = false;
    bool timerCrossed = false;
    /// The bus stands in its bay; the clock stops.
    bool busParkingLevelWon = false;
    /// A bay, not a checkpoint, has been filled, so the developer's skip has nothing left to do.
    bool isBusParkingLevelFinishedForCheat = false;
    /// The coins that the damage took off the level's reward.
    int busParkingCurrentDamagePenalty = 0;
    /// Set by the level before it loads the clock.
    BusParkingClockRules clockRules;
};

inline ParkingState& parkingState() { return runState<ParkingState>(); }

} // namespace kb
