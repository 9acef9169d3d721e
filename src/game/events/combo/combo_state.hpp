#pragma once

#include "engine/core/scene.hpp"
#include "game/data/run_states.hpp"

#include <string>

namespace kb {

/// What the combo event keeps of its list's last opening, and of its grand prize, for as long as the game runs.
struct ComboState {
    /// Where the list was opened from; "ingame_progressbar" opens it over the level.
    std::string source;
    /// How the list was last loaded: added over a running level, or alone.
    LoadMode loadMode = LoadMode::Single;
    /// The grand prize's car was taken for a drive from its popup.
    bool isLetsDriveComboEventCar = false;
};

inline ComboState& comboState() { return runState<ComboState>(); }

} // namespace kb
