#pragma once

#include "game/data/game_enums.hpp"

namespace kb {
class Scene;
}

namespace kb::scenes {

/// Defines the map "City_1" with its seasons' scenes and its traffic, and the "Loading" screen.
void registerCity();

/// One town by day, only to be looked at: nothing in it is solid, and nothing moves.
void addTownBackdrop(Scene& scene, MapConfig town);

} // namespace kb::scenes
