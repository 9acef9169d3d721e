#pragma once

#include "engine/ui/node.hpp"

namespace kb::scenes {

/// Defines the kinds of level and their flows; later, each event's scenes.
void registerEvents();

/// The thumbnails of the mode menus and the recommended popup.
void defineDrillDownMenus();

/// The win-buses menu and the school-levels menu it leads to, both hidden. Put the reward popups after them.
ui::Node rewardMenus();

} // namespace kb::scenes
