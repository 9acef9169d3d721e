#pragma once

#include "engine/core/math.hpp"
#include "game/data/run_states.hpp"

namespace kb {

/// What the start-up, the device's services and the shared widgets keep for as long as the game runs.
struct ShellState {
    /// The permissions popup is still to be offered at the start.
    bool showPermissionsPopup = true;
    /// The new installation and the stars' rebalancing, counted as this run does them: the rebalancing is for a
    /// player who was not new in this run.
    int updatedUserCount = 0;
    /// The screen's size at the start, in pixels.
    Vec2 ScreenRes = {};
    /// The link of a push notification has been opened in this run: later ones open none.
    bool isPNSURLOpened = false;
    /// How fast a dragged showcase turns with the drag.
    float SpinSpeed = 20;
    /// The experience bar has played its intro.
    bool isIntroXPAnimPlayed = false;
    /// Every mode draws its music from all the tracks, not only the first.
    bool EnableAudioSiwthInAllModes = true;
};

inline ShellState& shellState() { return runState<ShellState>(); }

} // namespace kb
