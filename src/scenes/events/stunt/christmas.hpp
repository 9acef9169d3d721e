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
/// and its icon on the map, where the document puts them: at a place, [{"at": "library", "kind": "GINGERBREAD"}], or
/// at a share of a lane, {"at": {"road": ["mill_4", "works_4"], "at": 0.5}, "kind": "FREEBIEBOXES"}.
void addChristmasMarkers(Scene& scene, const RoadMap& map, const Json& markers);

} // namespace kb::scenes
