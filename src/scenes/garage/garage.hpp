#pragma once

#include "engine/ui/node.hpp"
#include "scenes/shell/parts.hpp"

#include <functional>

namespace kb {
class BaseGarageUIManager;
class Scene;
} // namespace kb

namespace kb::scenes {

/// Defines the garage's data, and assigns its links.
void registerGarage();

/// What the garage keeps for the whole run: the maps that paint reflects.
void addGarageObjects(Scene& scene);

/// What the events put in the garage when they are registered: their ways among its tools, after the store, ...
Parts<ui::Node()>& garageTools();
/// ... the menus that those open, over the garage ...
Parts<ui::Node()>& garageMenus();
/// ... their ways of winning the car on show, after its prices, each bound to its place in the garage's HUD ...
Parts<ui::Node(BaseGarageUIManager& hud)>& garageCarWays();
/// ... and the intro of the event whose prize the garage shows, in front of the events' list: its let's go runs
/// `letsGo`, which drives off from the garage.
Parts<ui::Node(std::function<void()> letsGo)>& garageEventIntros();

} // namespace kb::scenes
