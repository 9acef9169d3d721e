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
/// ... and their ways of winning the car on show, after its prices, each bound to its place in the garage's HUD.
/// The intro of the event whose prize the garage shows is one of `screenEventIntros()`.
Parts<ui::Node(BaseGarageUIManager& hud)>& garageCarWays();

} // namespace kb::scenes
