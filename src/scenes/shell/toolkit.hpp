#pragma once

#include "engine/ui/node.hpp"
#include "engine/ui/sprite.hpp"

namespace kb {
class Scene;
inline namespace ThemeSystem {
class ThemeController;
}
} // namespace kb

// The game's own ready-made widgets.
namespace kb::scenes {

/// Defines the flying icons and the pointing hand, and assigns the shared widgets' links.
void registerToolkit();
/// For the first scene: the popup queue, the screen's classification and the blueprint popup.
void addToolkitObjects(Scene& scene);

/// A door of the home's dock: a button sized to sit in the row along the bottom of the screen, beside the others.
ui::Node dockDoor(ui::Node button);

ui::Sprite coinSprite();
ui::Sprite blueprintSprite();
/// The icon and a number, for prices and rewards; bind a `Ref<ui::Text>` to it.
ui::Node coinAmount(int amount = 0);
ui::Node blueprintAmount(int amount = 0);

/// The live balance, with a `CoinBalance` or an `RbpBalance`; it opens the store if there is one.
/// `source` names the screen: "Chapter Select", "Level Select", "Interim Screen", "GameOver", "Garage".
ui::Node coinPill(std::string source);
ui::Node blueprintPill(std::string source);

/// A layer with an `ItemCollector`. Put it last in its screen, so that the icons fly over everything:
///
///     ScoreManager::coins.addQuietly(250);
///     collector->Collect(*rewardIcon, *coinBalance->iconImage, [this] { goOn(); });
ui::Node coinCollector();
ui::Node blueprintCollector();
/// A ring of sparks that plays each time it is activated.
ui::Node sparkBurst(float size);

/// A controller with the game's light and dark colours, and the switch for it.
ThemeController& addThemeController(Object& object);
ui::Node themeSwitch(ThemeController& controller);

} // namespace kb::scenes
