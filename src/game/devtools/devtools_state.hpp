#pragma once

#include "game/data/run_states.hpp"

namespace kb {

/// What the developer's tools keep for as long as the game runs.
struct DevtoolsState {
    /// How strongly the steering arrows turn, as the developer's slider set it.
    float ArrowSensitivityMultiplier = 6;
    /// The taps on the hidden button before the cheats open.
    int CheatHitCount = 10;
};

inline DevtoolsState& devtoolsState() { return runState<DevtoolsState>(); }

} // namespace kb
