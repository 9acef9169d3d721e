#pragma once

#include "game/data/run_states.hpp"

namespace kb {

/// What the pause and settings screens keep between openings.
struct HudState {
    /// The settings were opened from the pause screen.
    bool isSettingsFromPause = false;
};

inline HudState& hudState() { return runState<HudState>(); }

} // namespace kb
