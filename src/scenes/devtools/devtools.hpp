#pragma once

#include "engine/ui/node.hpp"

namespace kb {
class Scene;
class UIManager;
} // namespace kb

namespace kb::scenes {

/// Defines "DevPanel".
void registerDevtools();
/// The developer run's overlay, kept across loads; nothing in any other run.
void addDeveloperObjects(Scene& scene);
/// The HUD's row of developer controls, and its frame-rate meter; nothing in any other run.
ui::Node developerStrip(UIManager& hud);
/// In a developer run, `control` shown again after its screen hides it, with `host` staying active; in any other
/// run, an empty widget.
ui::Node developerControl(Object& host, const ui::Node& control);

} // namespace kb::scenes
