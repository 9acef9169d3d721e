#pragma once

#include "engine/ui/node.hpp"

namespace kb::scenes {

/// Defines "InterimScreen", and assigns the results' links.
void registerResults();

/// A row of home, garage, levels and replay, ending in `next`, with a `BottomButtonsPanel`.
ui::Node bottomButtons(const ui::Node& next);

} // namespace kb::scenes
