#pragma once

#include "game/data/run_states.hpp"

namespace kb {

/// What the rewards keep between openings.
struct RewardsState {
    /// The free gift's rewards screen is open.
    bool RewardsOpen = false;
};

inline RewardsState& rewardsState() { return runState<RewardsState>(); }

} // namespace kb
