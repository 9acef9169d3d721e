#pragma once

#include "game/data/game_enums.hpp"

namespace kb {
class Object;
class Scene;
struct Environment;
} // namespace kb

namespace kb::scenes {

/// Defines the map "City_1" with its seasons' scenes and its traffic, and the "Loading" screen.
void registerCity();

Environment citySky(LightMode light);
/// One town, only to be looked at: nothing in it is solid, and nothing moves.
void buildTown(Object& backdrop, MapConfig town);
/// The same as a scene's setting, in that light.
void addTownBackdrop(Scene& scene, MapConfig town, LightMode light = LightMode::Day);

} // namespace kb::scenes
