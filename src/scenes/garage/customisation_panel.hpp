#pragma once

namespace kb {
class BaseGarage;
class BaseGarageUIManager;
class Object;
inline namespace ThemeSystem {
class ThemeController;
}
} // namespace kb

namespace kb::scenes {

/// The option templates of the customisation panel's palettes.
void registerCustomisationPanel();

/// The customisation panel, on the garage's screen: the row of kinds above the category strip, and the palette that
/// takes the screen's foot while it is open. Call it once the rest of the screen is built, since a palette puts the
/// garage's own widgets away.
void addCustomisationPanel(Object& screen, BaseGarage& garage, BaseGarageUIManager& hud, ThemeController& look);

} // namespace kb::scenes
