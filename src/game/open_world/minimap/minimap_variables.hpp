#pragma once

#include "engine/core/object.hpp"
#include "game/data/saved.hpp"
#include "game/level/safari/safari_map_loader.hpp"

#include <string>

namespace kb {

/// The minimap's state, which outlives its scene: the level, the HUD and the screens over it read it for their
/// reports, and a destination marked in a lesson is carried into free drive. The map's screen resets it as it wakes,
/// all but the last three.
struct MiniMapVariables {
    /// A tap on the map may place the mark.
    static inline bool CanSetmarker = true;
    static inline bool isFullScreen = false;
    /// A destination is set and the route to it is shown.
    static inline bool isMarkerPresent = false;
    /// The destination was chosen by tapping a place's icon rather than a road.
    static inline bool isIconPressed = false;
    /// What reports call the destination: "road", or the place's name; empty when there is none.
    static inline std::string Destination;

    /// On the next map's first show, mark `lastMarkedPoint` again and drive to `lastWorldPoint`.
    static inline bool DrawNavigationOnStart = false;
    static inline Vec3 lastMarkedPoint{};
    /// The place whose icon was tapped; gone once its map is, when the mark itself is driven to.
    static inline Ref<Object> lastWorldPoint;
};

/// Present once the first drive's lesson about the map is over, in free drive and on the safari map.
inline constexpr Saved<int> kMinimapOnboarding{"minimap_onBoarding", 0};
/// The current map's: the safari park's on its map, else the city's.
const Saved<int>& mapOnboardingKey();
/// The report of the lesson's steps on the current map: the safari park's own, else the city's `cityEvent`.
std::string mapOnboardingEvent(const std::string& cityEvent);
/// Set each time the full-screen map opens.
inline constexpr Saved<int> kFullScreenMapOpened{"zoominimapftuenew", 0};

} // namespace kb
