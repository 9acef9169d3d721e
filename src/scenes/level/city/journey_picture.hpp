#pragma once

#include "engine/ui/fwd.hpp"
#include "game/data/game_enums.hpp"

namespace kb {
struct Rect;
}

namespace kb::scenes {

/// The school bus driving past an endless street of houses under a sky with clouds, for the screens that wait:
/// by day, at dusk with a low sun, or by night under the moon with lit windows and headlights.
/// It fills `rect`; the road is the bottom `kJourneyRoadTop` units.
void paintJourney(ui::Pen& pen, const Rect& rect, LightMode light);

inline constexpr float kJourneyRoadTop = 190;

} // namespace kb::scenes
