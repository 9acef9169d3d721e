#pragma once

#include "engine/ui/node.hpp"

namespace kb {
class GameOver;
class GameOverUpsell;
class Scene;
} // namespace kb

namespace kb::scenes {

/// Where the faces of the level-end screen's right panel are built.
struct RightPanelSlot {
    Scene& scene;
    /// The switch's parent of the items: the store offer and the open world, which bring their own frame, go here.
    ui::Node items;
    /// Inside the panel's frame, beside the car panel: the customisation faces go here.
    ui::Node framed;
    GameOver& screen;
    GameOverUpsell& upsell;
};

/// Builds the right panel's faces beyond the car panel, and the decision that picks one
/// (`GameOver::rightPanel`). Without a decision the screen shows its car panel.
void addRightPanelFaces(const RightPanelSlot& slot);

} // namespace kb::scenes
