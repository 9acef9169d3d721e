#pragma once

#include "engine/ui/fwd.hpp"

namespace kb {
struct Rect;
}

namespace kb::scenes {

/// The school bus driving past an endless street of houses under a sky with clouds, for the screens that wait.
/// It fills `rect`; the road is the bottom `kJourneyRoadTop` units.
void paintJourney(ui::Pen& pen, const Rect& rect);

inline constexpr float kJourneyRoadTop = 190;

} // namespace kb::scenes
