#pragma once

#include "engine/core/routine.hpp"
#include "game/data/game_enums.hpp"

#include <string>

namespace kb {

/// What a trip hands to its level, its HUD and its results about the ride it starts.
struct TripRide {
    int eventId = 0;
    /// The level's own number within its event, from 1.
    int levelNo = 1;
    /// The level's scene, which is also its name in the reports.
    std::string scene;
    std::string destination;
    /// The passengers' kind by name ("STUDENT", "TEACHER"); empty for a single rider.
    std::string passengerType;
    /// The name of the passenger template that rides, or empty.
    std::string passengerId;
};

/// The one way a passenger trip starts, for the school trips and the premium rides alike: both are played on the
/// open world with a level scene over it, and differ only in their data, their reports and what they register.
///
/// A loader calls the three steps in order, doing its own work between them:
///
///     TripLoader::begin(SchoolTripKind::name, "nooftimesschoolplayed");
///     // the kind's own: its ids, its result and manager registered, `passengersCount` and `stopsCount`,
///     // `CarToLoad`, its "display_level_intro", "ftue_start_level" and "start_level"
///     TripLoader::board({.eventId = id, .levelNo = level.levelNo, .scene = level.sceneToLoad,
///                        .destination = level.destination, .passengerType = "STUDENT",
///                        .passengerId = TripLoader::savedIndex("schoolrandomCharacterIndex", id, levelNo, count)});
///     TripLoader::loadLevel(level.sceneToLoad);
///
/// None of them refuses: a loader checks its ids against its collection before `begin`.
class TripLoader {
public:
    /// Counts one more start under `startsKey`, clears the ride's rules broken and damage (and the saved
    /// "trafficRulesBroken"), puts up the loading screen and makes `kind` the running event, for ads too.
    static void begin(std::string_view kind, const std::string& startsKey);
    /// Writes the ride into the run's state: destination, scene, passenger, event and level.
    static void board(const TripRide& ride);
    /// A moment later the running level and its car give way to the open world, with `scene` over it. Once the
    /// scene and the open world's lights are in, the level is under way, the map's staging is hidden, and 3 s
    /// later the HUD counts the level as started.
    static void loadLevel(const std::string& scene);

    /// The index saved under `key` + event + level in decimal, joined unseparated; 0 when absent or when it
    /// names none of `count` templates.
    static int savedIndex(const std::string& key, int eventId, int levelNo, int count);
    /// `key` + event + level, as the trips' saved values are named.
    static std::string keyOf(const std::string& key, int eventId, int levelNo);

    /// Whether a trip's level is loading: between `loadLevel` and the lights being in.
    static bool isLoading() { return loading_; }

private:
    static Routine loadOpenWorld(std::string scene);
    static inline bool loading_ = false;
};

} // namespace kb
