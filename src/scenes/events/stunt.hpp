#pragma once

#include "engine/ui/node.hpp"

namespace kb {
class Json;
class Scene;
struct RoadMap;
} // namespace kb

namespace kb::scenes {

/// The fun levels' scenes: their levels, their HUD and the list of their kinds, and the pictures of their items.
void registerStuntScenes();

/// The stunt markers of the open world, each showing its kind, at the places that the document lists:
/// [{"at": "church", "kind": "MEDALS"}].
/// The city's event list's tile of the fun levels, which opens their list.
ui::Node funLevelsTile();
/// Free drive's toast about the fun levels, whose Play now opens their list.
ui::Node funLevelsToast();

void addStuntMarkers(Scene& scene, const RoadMap& map, const Json& markers);

} // namespace kb::scenes
