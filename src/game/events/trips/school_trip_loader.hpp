#pragma once

#include "game/events/core/event_base.hpp"
#include "game/events/core/levels_progression.hpp"
#include "game/events/trips/school_trip_data.hpp"

#include <memory>
#include <string>

namespace kb {

/// The school trip's stars and coins, from the health lost and the trip's bonus. Stateless: it reads the level
/// and the tuning when asked.
class SchoolTripSpecialEventResult {
public:
    /// From the health points lost: 3 for none, 2 for up to 3, else 1.
    static int stars(int healthLost);
    /// The base for the stars, plus the bonus, less the penalty for each point lost; 10 when that is not above 0.
    static int total(int starCount, int healthLost, int bonus);

    /// Also kept as the run's stars of the event.
    static int CalculateStars();
    static int CalculateBaseReward(int starCount);
    /// Also kept as the run's coins of the event, with the penalty that the win panel shows.
    static int CalculateTotalReward(int starCount);
};

/// A run of a school trip.
class SchoolTripSpecialEventManager final : public EventManagerOf<SchoolTripSpecialEventData> {
public:
    using EventManagerOf::EventManagerOf;
};

/// Every trip of every school-trip event in data order, and how far the player has got through them.
class SchoolTripSpecialEventRegisterManager {
public:
    struct EventLevelData {
        int id = 0;
        int level = 0;
    };

    static SchoolTripSpecialEventRegisterManager& instance();

    /// The trip whose turn it is; after the last has been played, every trip is unplayed again and the first's
    /// turn comes.
    EventLevelData getRandomEventData();
    EventLevelData GetRandomLevel() { return getRandomEventData(); }
    int getMaxLevels() const { return static_cast<int>(allList_.size()); }
    /// A trip given up on its revive panel, numbered from 1 in data order: the turn moves on only when it was that
    /// trip's, so that a trip replayed after its win and lost skips none still to be played.
    void IncrementLevelPlayed(int levelNumber) {
        if (levelNumber == GetLevelsPlayed() + 1) progression_.IncreaseLevelsPlayed();
    }
    int GetLevelsPlayed() const { return progression_.GetLevelsPlayed(); }
    /// A won trip, numbered from 1 in data order: its best stars kept, and the turn moved on when it was its turn.
    void AddStarsForLevel(int levelNumber, int stars) { progression_.AddStarsForLevel(levelNumber, stars); }
    const LevelsProgression& progression() const { return progression_; }
    /// Reads the record again, as after the saved values changed under it.
    void reload() { progression_.TryLoadingProgression(getMaxLevels()); }

private:
    SchoolTripSpecialEventRegisterManager();

    std::vector<EventLevelData> allList_;
    LevelsProgression progression_;
};

/// Starts a school trip: writes the run's state, and loads the open world and the trip over it behind the
/// loading screen. It holds no scene, so that it outlives the loads it starts.
class SchoolTripSpecialEventLoader {
public:
    /// False if nothing was started: offline without the all-access pass, or a trip that the collection lacks,
    /// which is logged.
    static bool LoadEvent(int eventId, int levelNo);
    /// The developer's start: the intro of that trip and level, whatever the order says.
    static void LoadEventCheat(int eventId, int levelNo);
};

/// The level record of the running trip, for the level manager and the HUD.
const SchoolTripSpecialEventData::SchoolTripSpecialEventLevelData* runningSchoolTrip();

} // namespace kb
