#pragma once

#include "game/data/run_states.hpp"

namespace kb {

/// What the offers keep between openings.
struct OffersState {
    /// The not-enough-coins popup shown last was opened from a level's end, not the garage.
    bool isLevelEndUpsellNotEnoughCoins = false;
};

inline OffersState& offersState() { return runState<OffersState>(); }

} // namespace kb
