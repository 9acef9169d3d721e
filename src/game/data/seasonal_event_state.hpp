#pragma once

#include "game/data/game_enums.hpp"
#include "game/data/links.hpp"
#include "game/data/run_states.hpp"
#include "game/data/saved.hpp"

#include <string>

namespace kb {

/// What the seasonal collectibles event shares with the screens, the garage and free drive below it, for as long
/// as the game runs.
struct SeasonalEventState {
    /// The event's switch: set from the start and cleared by nothing in the game, so the event counts as over.
    /// Tests clear it to run the event whole.
    bool DisableSeasonalEvent = true;
    /// The player chose to drive the grand prize's car.
    bool isLetsDriveSeasonalCar = false;
    /// The next free drive starts at the first-use point, with a pick-up in view.
    bool spawnForSeasonalFtue = false;
    /// The same, sent there by the news popup, which also brings the event's intro.
    bool spawnForSeasonalWhatsNew = false;
    /// Where the intro was opened from, for its "later" button.
    bool ComingFromSeasonalWhatsNew = false;
    bool ComingFromeasonalGarage = false;
    /// The reports' "source" of the current seasonal flow.
    std::string SeasonalEventSource;
};

inline SeasonalEventState& seasonalEventState() { return runState<SeasonalEventState>(); }

} // namespace kb

namespace kb::SeasonalEvent {

/// The open world's time of day as the player last chose it in a drive; back to day at every start. A stored
/// value outside the three reads as day.
inline constexpr Saved<int> OpenWorldMapNightMode{"OpenWorldMapNightMode", 0, Range<int>{0, 2}};
inline LightMode GetMapMode() { return static_cast<LightMode>(OpenWorldMapNightMode.get()); }

/// The scene of the collectibles that a map adds outside events: the safari's for `Safari`, else the city's. Empty
/// until the event's manager is made.
inline Link<std::string(GameMode)> GetCollectableSceneToLoad{"SeasonalEvent::GetCollectableSceneToLoad"};

/// Seconds to the spawner's first collectible, and after each spawn to the next.
inline Link<int()> GetFtueStarSpawner{"SeasonalEvent::GetFtueStarSpawner"};
inline Link<int()> GetSpawnTimer{"SeasonalEvent::GetSpawnTimer"};

/// The intro's first opening: from then on it has been seen, and the next drive starts at the first-use pick-up.
/// Assigned by the event's manager.
inline Link<void()> markIntroOpened{"SeasonalEvent::markIntroOpened"};

/// A first-use drive is due.
inline bool isFtueDriveDue() {
    return seasonalEventState().spawnForSeasonalFtue || seasonalEventState().spawnForSeasonalWhatsNew;
}

} // namespace kb::SeasonalEvent
