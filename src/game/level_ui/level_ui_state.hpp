#pragma once

#include "game/data/run_states.hpp"

namespace kb {

/// What the in-level UI keeps from one level to the next.
struct LevelUiState {
    /// The car's speed above which the gauges warn of reckless driving.
    float RashSpeedLimit = 100;
    /// The HUDs made since the game started.
    int hudCount = 0;
    /// Free drive is being entered from an event's revive panel.
    bool isOpenWorldEntryFromRevive = false;
};

inline LevelUiState& levelUiState() { return runState<LevelUiState>(); }

} // namespace kb
