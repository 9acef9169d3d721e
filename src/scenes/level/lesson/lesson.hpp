#pragma once

#include "engine/core/json.hpp"
#include "game/data/game_enums.hpp"

namespace kb {
class Scene;
}

// Turns the documents of docs/lessons.md into level scenes.
namespace kb::scenes {

/// Throws a `DocumentError`, which names the file and the field, if the document is wrong.
void buildLesson(Scene& scene, GameMode chapter, int number, const Json& document);

/// Defines a scene, named "<Chapter>_Level_<number>", that is built from the document at each load.
void defineLesson(const std::string& sceneName, Json document);

/// Defines every lesson of assets/lessons.
void registerLessons();

} // namespace kb::scenes
