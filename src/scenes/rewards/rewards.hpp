#pragma once

#include "engine/ui/node.hpp"

namespace kb {
class Scene;
}

namespace kb::scenes {

/// Defines the crates' shipped tables and the free gift's screen, and assigns the rewards' links.
void registerRewards();
/// For the first scene: the free gift's timer.
void addRewardObjects(Scene& scene);

/// Opens the free gift, counts down to it and lights while it is due. `source` names the screen for analytics.
ui::Node freeGiftButton(std::string source);
/// A mark for a corner of a button that lights while the free gift is due.
ui::Node freeGiftBlip();
} // namespace kb::scenes
