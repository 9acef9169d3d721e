#pragma once

#include "game/events/core/level_run.hpp"

#include <string>

namespace kb {

/// What every trip keeps of the level that it started.
struct TripLevel {
    int eventId = 0;
    int levelNo = 0;
    std::string scene;
    std::string destination;
};

/// What one trip keeps while it runs: started by its loader, and gone with the level that the trip was started for.
template <class Run> using TripRun = LevelRun<Run>;

} // namespace kb
