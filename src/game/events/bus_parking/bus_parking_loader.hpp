#pragma once

#include "game/events/bus_parking/bus_parking_data.hpp"
#include "game/events/bus_parking/bus_parking_state.hpp"
#include "game/events/core/event_base.hpp"
#include "game/events/core/event_reward.hpp"

#include <memory>
#include <string>

namespace kb {

/// Bus parking's stars and coins, from the health left and the time bonus kept. Stateless: it reads the
/// tuning when asked.
class BusParkingEventResult {
public:
    /// The tuned lives, penalty and bonus, over the base coins by stars.
    static EventReward reward();

    /// Also kept as the run's stars of the event.
    static int CalculateStars();
    static int CalculateBaseReward(int starCount);
    /// Also kept as the run's coins of the event, with the penalty that the win screen shows.
    static int CalculateTotalReward(int starCount);
};

/// A run of a bus-parking event.
class BusParkingEventManager final : public EventManagerOf<BusParkingEventData> {
public:
    using EventManagerOf::EventManagerOf;
};

/// Holds the bus-parking runs registered since the game started.
using BusParkingEventRegisterManager = EventRegisterManager<BusParkingEventManager, BusParkingEventData>;

/// Starts a level of a bus-parking event: writes the run's state, and loads the map and the level behind the
/// loading screen. It holds no scene, so that it outlives the loads it starts.
class BusParkingEventLoader {
public:
    /// False if nothing was started: offline without the all-access pass, or an event or level that the
    /// collection lacks, which is logged.
    static bool LoadEvent(int eventId, int levelNo, const std::string& source);
    /// The same event again, or the next of the order: whether it started.
    static bool replayOrNext(bool next);
    /// The event played last, again from its first level, started from `source`.
    static bool playAgainFrom(const std::string& source);
    /// The time limit of that event's level, in seconds.
    static int ReturnLevelTimeForBusParking(int eventId);
};

/// Seconds for that event, by the table, then for levels 1 to 12 by their own tuned value.
int busParkingTimeLimit(int eventId, const std::string& levelType);

} // namespace kb
