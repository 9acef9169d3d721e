#pragma once

namespace kb::ZivGameConstants {

// The run of a bus parked against the clock, in the city or in the park: set as its loader starts a level.

/// The level's time limit, in seconds.
inline int busParkingTimerValue = 0;
/// The clock ran out, so the win pays no bonus.
inline bool busParkingTimeUp = false;
inline bool timerCrossed = false;
/// The bus stands in its bay; the clock stops.
inline bool busParkingLevelWon = false;
/// A bay, not a checkpoint, has been filled, so the developer's skip has nothing left to do.
inline bool isBusParkingLevelFinishedForCheat = false;
/// The coins that the damage took off the level's reward.
inline int busParkingCurrentDamagePenalty = 0;

} // namespace kb::ZivGameConstants
