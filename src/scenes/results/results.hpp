#pragma once

#include "engine/ui/node.hpp"

namespace kb::scenes {

struct GarageDoor;

/// Defines "InterimScreen", and assigns the results' links.
void registerResults();

/// A row of home, garage, levels and replay, ending in `next`, with a `BottomButtonsPanel`. The garage's is `door`.
ui::Node bottomButtons(const ui::Node& next, const GarageDoor& door);

} // namespace kb::scenes
