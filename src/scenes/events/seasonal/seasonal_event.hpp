#pragma once

#include "engine/ui/node.hpp"

namespace kb {
class Scene;
}

namespace kb::scenes {

/// The seasonal event's links, its collectible and each map's collectibles scene.
void registerSeasonalEventScenes();
/// The seasonal event's manager, kept from start-up to exit.
void addSeasonalEventObjects(Scene& scene);
/// The HUD's "+1" that rises over the car after a pick-up.
ui::Node seasonalCollectibleText();

} // namespace kb::scenes
