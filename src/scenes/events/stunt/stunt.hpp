#pragma once

#include "engine/ui/node.hpp"

namespace kb::scenes {

/// The fun levels' scenes: their levels, their HUD and the list of their kinds, and the pictures of their items.
void registerStuntScenes();

/// The garage's way to the fun levels' intro.
ui::Node funLevelsButton();

} // namespace kb::scenes
