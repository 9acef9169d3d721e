#pragma once

#include "engine/render/texture.hpp"
#include "engine/ui/node.hpp"

#include <string>

namespace kb {
class Scene;
} // namespace kb

namespace kb::scenes {

/// The combo event's links and its list of levels.
void registerComboEventScenes();
/// The combo event's manager, kept from start-up to exit.
void addComboEventObjects(Scene& scene);

/// What a level's HUD holds of the combo event: the star panel among the driving controls, shown in a combo
/// level only, and its reward popup over everything.
ui::Nodes comboEventHud();
/// The combo event's tile in a level's list of events.
ui::Node comboEventTile();

} // namespace kb::scenes
