#pragma once

#include "engine/core/color.hpp"
#include "engine/ui/node.hpp"

#include <string_view>

namespace kb {
class GameManager;
class Object;
class Json;
class Scene;
struct RoadMap;
} // namespace kb

namespace kb::scenes {

/// The fun levels' scenes: their levels, their HUD and the list of their kinds, and the pictures of their items.
void registerStuntScenes();

/// The stunt markers of the open world, each showing its kind, at the places that the document lists:
/// [{"at": "church", "kind": "MEDALS"}].
/// The fun levels' picture on their tiles: the bus that their stars win, among items to grab, on the sky.
ui::Node funLevelsPicture(float width, float height);
/// The city's event list's tile of the fun levels, which opens their list.
ui::Node funLevelsTile();
/// Free drive's toast about the fun levels, whose Play now opens their list.
ui::Node funLevelsToast();

void addStuntMarkers(Scene& scene, const RoadMap& map, const Json& markers);

/// A marker's sign: the item's picture on a round board of that rim, over a chevron that points at the pad.
void addItemSign(Object& sign, std::string_view itemType, Color rim);

/// What a level of items adds to its lesson, from its document's "event": the event's traffic, its items, ramps
/// and moving props, and the map's objects that it hides.
void addCollectibleCourse(Scene& scene, GameManager& level, const Json& document);
/// Defines a level of items for every document in that folder of the assets, each named after its file.
void defineCollectibleLevels(std::string_view folder);

} // namespace kb::scenes
