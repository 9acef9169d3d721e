#pragma once

#include "engine/ui/node.hpp"

namespace kb {
class GameOver;
class GameOverUpsell;
class Object;
class RightPanel;
} // namespace kb

namespace kb::scenes {

/// The pictures of the open-world item's carousel, and the palette tiles that the customisation offer shares with
/// the garage.
void registerRightPanel();

/// Builds the faces of the game-over screen's right panel, hidden until one is picked: those that dress the car up
/// into `framed`, inside the screen's frame, and the store offer and the open world, which bring their own frame,
/// into `items`. Gives them to the screen's switch and answers the decision that picks one.
RightPanel& addRightPanel(const ui::Node& framed, const ui::Node& items, GameOver& screen, GameOverUpsell& upsell);

} // namespace kb::scenes
