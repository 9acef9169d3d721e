#pragma once

#include "engine/core/json.hpp"
#include "engine/core/scene.hpp"

namespace kb {
class GameManager;
}

namespace kb::scenes {

/// The event's side of its level: an `EventLevelManager` with the traffic and the lights that the document's
/// "event" field asks for, {"traffic": "none" | "vehicles" | "pedestrians" | "all", "lights": false}.
void addEventLevelManager(Scene& scene, GameManager& level, const Json& event);

} // namespace kb::scenes
