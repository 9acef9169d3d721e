#pragma once

#include "engine/core/event.hpp"
#include "game/data/light_mode.hpp"
#include "game/data/saved.hpp"

#include <string>
#include <vector>

namespace kb {

class CutsceneController;

/// Present once the safari park's lesson about its minimap is over.
inline constexpr Saved<int> kSafariMinimapOnboarding{"zoo_minimap_onBoarding", 0};
/// 1 when a mission marked that lesson over without its having been shown: the next plain visit shows it.
inline constexpr Saved<int> kZooFtueNotYetShown{"zooftuenotyetshown", 0};

/// Loads the safari park's scenes in their order, and then its minimap.
namespace SafariMapLoader {

inline constexpr auto mainMap = "Safari";
/// Dusk and night both.
inline constexpr auto safariNightMap = "Safari_Night_scene";
inline constexpr auto mapFTUE = "Safari_Cinematic";
inline constexpr auto miniMap = "Safari_MiniMap";
inline constexpr const char* extraAssets[] = {"Safari_Animals", "Safari_OpenWorld", "Safari_Traffic"};
/// Seconds from the call to the load.
inline constexpr double kLoadDelay = 0.5;

/// Raised each time the minimap's scene has come in.
inline Event<> onMiniMapLoaded;
/// Raised when a scene of the park, or its minimap, could not be loaded: nothing else will follow.
inline Event<> onLoadFailed;
inline constexpr Saved<int> ftueShown{"ftue_safari_loading", 0};

/// Replaces every scene with the park, half a second later, in daylight or in the night scene; returns at once.
/// `source` is what the level's start reports.
void LoadMap(std::string source, LightMode lightMode);
/// What a content pack must hold before the park can load: a new list each time.
std::vector<std::string> GetScenes();
/// Adds the minimap's scene, and raises `onMiniMapLoaded` once it is in.
void LoadMiniMap();

bool IsFTUEShown();
void SetFTUEShown();
void CompletedFTUE();
/// The cinematic's controller while its scene is loaded.
CutsceneController* GetCutsceneController();

} // namespace SafariMapLoader

} // namespace kb
