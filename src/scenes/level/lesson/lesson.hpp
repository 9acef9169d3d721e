#pragma once

#include "engine/core/json.hpp"
#include "game/data/game_enums.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace kb {
class GameManager;
class Scene;
} // namespace kb

// Turns the documents of docs/lessons.md into level scenes.
namespace kb::scenes {

/// Throws a `DocumentError`, which names the file and the field, if the document is wrong.
void buildLesson(Scene& scene, GameMode chapter, int number, const Json& document);

/// Defines a scene, named "<Chapter>_Level_<number>", that is built from the document at each load.
void defineLesson(const std::string& sceneName, Json document);

/// What an event adds to its level after the lesson builder: its own objects, from the document's "event" field.
using EventLevelExtras = std::function<void(Scene& scene, GameManager& level, const Json& event)>;

/// Defines a scene of that name, built from the document as a lesson is, but with no passengers or companion and
/// with the event's own objects added after it.
void defineEventLevel(const std::string& sceneName, Json document, EventLevelExtras extras);

/// Defines an event level for every document in that folder of the assets, each named after its file.
void defineEventLevels(std::string_view folder, const EventLevelExtras& extras);

/// The place where the event level of that scene starts, as its document names it; null for a scene that is no
/// event level.
const std::string* eventLevelStart(std::string_view sceneName);

/// Defines every lesson of assets/lessons.
void registerLessons();

} // namespace kb::scenes
