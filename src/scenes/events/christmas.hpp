#pragma once

#include "engine/ui/node.hpp"

namespace kb {
class Json;
class Scene;
struct RoadMap;
} // namespace kb

namespace kb::scenes {

/// The Christmas hunts' scenes: their levels, their intro, win screen and lorry popup, and the loss panel that
/// they share with the fun levels.
void registerChristmasScenes();

/// The Christmas markers of the open world, each showing its kind with its won badge, its spawn point behind it
/// and its icon on the map, at the places that the document lists: [{"at": "church", "kind": "SNOWMAN"}].
void addChristmasMarkers(Scene& scene, const RoadMap& map, const Json& markers);

} // namespace kb::scenes
