#pragma once

#include "engine/core/color.hpp"

#include <string_view>

namespace kb {
class GameManager;
class Object;
class Json;
class Scene;
} // namespace kb

namespace kb::scenes {

/// The orange of the courses' ramps, which the fun levels' markers and signs share.
inline constexpr Color kRampColor = Color::hex(0xFF7A1A);

/// What a level of items adds to its lesson, from its document's "event": the event's traffic, its items, ramps
/// and moving props, and the map's objects that it hides.
void addCollectibleCourse(Scene& scene, GameManager& level, const Json& document);
/// Defines a level of items for every document in that folder of the assets, each named after its file.
void defineCollectibleLevels(std::string_view folder);

/// A marker's sign: the item's picture on a round board of that rim, over a chevron that points at the pad.
void addItemSign(Object& sign, std::string_view itemType, Color rim);

} // namespace kb::scenes
