#pragma once

#include "engine/core/ref.hpp"
#include "game/data/run_states.hpp"

#include <string>

namespace kb {

class Object;

/// What the levels keep from one to the next, for as long as the game runs.
struct LevelRunState {
    /// The experience of the lesson won last.
    float XPEarned = 0;
    /// The loading screen's next hint.
    int hintCounter = 0;
    bool isCacheingFromGame = false;
    /// The save point that the car was last set back on the road at.
    Ref<Object> lastRespawnSavePoint;
    /// Where the safari park's minimap was opened from, for its reports.
    std::string miniMapSource = "safari_ingame_event_icon";
};

inline LevelRunState& levelRunState() { return runState<LevelRunState>(); }

} // namespace kb
