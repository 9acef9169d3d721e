#pragma once

#include "game/data/run_states.hpp"

#include <string>

namespace kb {

/// What free drive keeps for as long as the game runs: its pick-ups, and where its offer to drive and earn was
/// opened from.
struct FreeDriveState {
    /// The coins of the last pick-up, which its floater shows, and of every pick-up of the drive under way.
    int FreeDrive_Coin_Collection = 0;
    int FreeDriveCoinsCollected = 0;
    /// The pick-ups taken since the game started.
    int starsCollected = 0;
    /// Where the drive-and-earn popup was opened from, for its reports.
    std::string driveAndEarnSource = "auto";
    /// Cleared when a lesson's map starts free drive.
    bool currentSessionFirstPlay = true;
};

inline FreeDriveState& freeDriveState() { return runState<FreeDriveState>(); }

} // namespace kb
