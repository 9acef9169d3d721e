#pragma once

#include "game/data/links.hpp"

namespace kb {

class Object;

/// All that the level, its HUD and the screens over it ask of the minimap and of route navigation. The open world
/// assigns these when it is registered; each is safe before then, and in a level that has no map.
namespace MapLink {

/// Points the map at the player's car, and puts a new player's car where the map's first lesson starts. False
/// while the map has not loaded.
inline Link<bool(Object& car)> followCar{"MapLink::followCar"};
/// The small map comes and goes with the driving controls.
inline Link<void(bool shown)> showSmallMap{"MapLink::showSmallMap"};
inline Link<bool()> isFullScreen{"MapLink::isFullScreen"};
/// As the small map's tap does.
inline Link<void()> openFullScreenMap{"MapLink::openFullScreenMap"};
/// As its close button does.
inline Link<void()> closeFullScreenMap{"MapLink::closeFullScreenMap"};
/// The park's hint that the map leads to another animal, which the pedals put away.
inline Link<void(bool shown)> showSecondAnimalHint{"MapLink::showSecondAnimalHint"};

} // namespace MapLink
} // namespace kb
