#pragma once

#include "engine/core/routine.hpp"
#include "game/level/level_flow.hpp"

#include <string>

namespace kb {

/// Free driving round the safari park: its own traffic and minimap, and a start at one of its spawn points, or at
/// the gate for a player who has not yet had the park's minimap lesson.
class SafariMapFlow : public LevelFlow {
public:
    static constexpr auto kNewPlayerSystem = "New Player system";

    using LevelFlow::LevelFlow;

    /// The park has no signals, and brings its own scenes.
    void prepare() override {}
    void spawnCar() override;
    /// Cruising round the park, a shipped car takes the park's tuned number of hits, whatever its upgrades.
    int healthOf(const _DynamicCarProperties& car) const override;
    void begin() override;
    void whileWaiting() override;
    void reportRespawn() override;
    /// Given up on the revive panel: replay and next both start the park again; the level list is the park's.
    OnwardBy goOnward(Onward way) override;

    /// Where the drive starts: the gate the first time, else any of the park's spawn points. Null on a map
    /// without them.
    static Object* startingPoint();

private:
    Routine setUpDelayed();
    Routine offerTheEventAsked();
};

/// Away from the park, a way into one of its events: the park is loaded, downloaded first if it must be, and offers
/// the event's intro once it is in. Refused offline without the pass, changing nothing.
bool loadTheParkFor(SPECIAL_EVENT_SUB_TYPE event, const std::string& source);

/// A mission given up for the park: free driving round it again, by day; from the revive panel, starting on the
/// park's full-screen map. Offline without the pass, the no-internet popup over the mission's screen instead.
bool backToTheSafariPark();

/// Free driving round the park again from the start, by day, its car at full health and silent until then.
/// Nothing without the level's UI.
bool replayThePark();

/// The park's jeeps keep off a mission's roads.
void switchOffTheParksJeeps();

/// Reports a respawn in one of the park's missions: its level's number, the car, `middle`, the seconds into the
/// level and `tail`.
void reportParkMissionRespawn(EventParameterList middle, EventParameterList tail);

/// Defines the park's flow.
void registerSafariMap();

} // namespace kb
