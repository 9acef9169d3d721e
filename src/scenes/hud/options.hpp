#pragma once

#include "engine/ui/node.hpp"

namespace kb {
class OptionsScreen;
class Scene;
class Settings;
enum class ControlScheme;
} // namespace kb

namespace kb::scenes {

/// Defines "Pause" and "Settings", and assigns their link.
void registerOptionScreens();

// option_panels.cpp: the same on both screens.
/// Of a page, inside its card.
inline constexpr Vec2 kOptionPageSize{780, 490};
/// `screenName` is "Pause" or "Settings".
ui::Node controlsPage(OptionsScreen& screen, std::string screenName);
ui::Node soundPage(OptionsScreen& screen, std::function<void()> onMusicSwitch);
/// A phone with that scheme's controls on it; on the saved side unless told.
ui::Node layoutPicture(ControlScheme scheme, std::optional<bool> steersOnTheRight = {});

// pause_screen.cpp and settings_screen.cpp
void buildPause(Scene& scene);
void buildSettings(Scene& scene);

// tutorial_pages.cpp
ui::Node tutorialPages(Settings& settings);

} // namespace kb::scenes
