#pragma once

#include <string_view>

namespace kb::scenes {

/// The town from the air, behind the menus.
inline constexpr std::string_view kMenuBackdrop = "MenuImage/Town";

/// Defines that `Texture`, each "ChapterImage/<mode>" (its vehicle and passengers in a street of the real town),
/// and each "LightModeImage/<light>" (a wide view of the roofs). Each is drawn when it is first shown.
void registerTownPictures();
/// Draws the home screen's pictures now, so that its first frame doesn't have to.
void warmUpHomePictures();

} // namespace kb::scenes
