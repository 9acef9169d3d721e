#pragma once

#include "game/data/run_states.hpp"

namespace kb {

/// What the bonus levels keep from the level played last to its end screens.
struct BonusLevelState {
    /// The car was wrecked: the level's end shows the wreck, once.
    bool isBonusLevelDamage = false;
};

inline BonusLevelState& bonusLevelState() { return runState<BonusLevelState>(); }

} // namespace kb
