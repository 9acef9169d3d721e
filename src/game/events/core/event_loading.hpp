#pragma once

#include "engine/core/routine.hpp"
#include "game/data/game_enums.hpp"

#include <functional>
#include <string>

namespace kb {

/// Whether an event's level may start now: online, or with the all-access pass. When not, the no-internet notice
/// shows over the screen the player started it from (the home, the garage, the level or a list).
bool mayStartEvent();
/// The same question with no notice: for what must wait on the answer, as the close of the drive under way does.
bool canStartEvent();

/// What an event's level loads: a map in a light, and the level's scene over it.
struct EventLevelScenes {
    MapConfig map = MapConfig::City1;
    LightMode light = LightMode::Day;
    std::string level;
    /// Runs once both loads are asked for, before either takes effect.
    std::function<void()> requested;
};

/// After a moment of real time, for the loading screen to cover the screen: the map, then the level over it. Once
/// the map is in, its parked cars are hidden. Started detached, so that it outlives the scene that asked for it.
void startEventLevelLoad(EventLevelScenes scenes);

} // namespace kb
