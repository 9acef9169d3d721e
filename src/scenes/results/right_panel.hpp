#pragma once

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

/// Builds the faces of the game-over screen's right panel into `panel` (the screen's right-hand side), hidden
/// until one is picked, gives them to the screen's switch, and answers the decision that picks one.
RightPanel& addRightPanel(Object& panel, GameOver& screen, GameOverUpsell& upsell);

} // namespace kb::scenes
