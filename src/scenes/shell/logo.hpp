#pragma once

#include "engine/ui/node.hpp"

namespace kb::scenes {

/// The game's name over a strip of road, with its tag line.
ui::Node gameLogo();

} // namespace kb::scenes
