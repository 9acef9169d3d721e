#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/events/core/event_base.hpp"
#include "game/events/core/event_reward.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_data.hpp"
#include "game/services/service_links.hpp"

#include <memory>
#include <optional>
#include <string>

namespace kb {

class WorldText;

/// Safari bus parking's stars and coins, from the health left and the time bonus kept. Stateless: it reads the
/// tuning when asked.
class SafariBusParkingEventResult {
public:
    /// The tuned lives, penalty and bonus, over the base coins by stars.
    static EventReward reward();

    /// Also kept as the run's stars of the event.
    static int CalculateStars();
    static int CalculateBaseReward(int starCount);
    /// Also kept as the run's coins of the event, with the penalty that the win screen shows.
    static int CalculateTotalReward(int starCount);
};

/// What a safari bus-parking level pays, on the park's bus-parking markers and the intro: "100-250", the least and
/// the most before the bonus and penalties, written each time it shows into whichever of its texts it has.
class EarnUptoForSafarBusParking final : public Component {
public:
    Ref<ui::Text> text;
    Ref<WorldText> earnUpto;

    /// The least and the most a level pays, "100-250"; empty without a reward table.
    static std::string words();

protected:
    void onEnable() override;
};

/// A run of a safari bus-parking event.
class SafariBusParkingEventManager final : public EventManagerOf<SafariBusParkingEventData> {
public:
    using EventManagerOf::EventManagerOf;
};

/// Holds the safari bus-parking runs registered since the game started.
using SafariBusParkingEventRegisterManager =
    EventRegisterManager<SafariBusParkingEventManager, SafariBusParkingEventData>;

/// Starts a level of a safari bus-parking event: writes the run's state and starts the safari park in the level's
/// light. It holds no scene, so that it outlives the loads it starts.
class SafariBusParkingEventLoader {
public:
    /// False if nothing was started: offline without the all-access pass, or the safari pack not read yet, which
    /// is logged. An id that the collection lacks plays its first event.
    static bool LoadEvent(int eventId, int levelNo, const std::string& source);
    /// The event played last, again from its first level, started from `source`.
    static bool playAgainFrom(const std::string& source);
    /// The time limit of the running event's first level, whatever id is given.
    static int ReturnLevelTimeForBusParking(int eventId);
    /// The time limit of that event's first level, for its intro.
    static int ReturnLevelTimeForBusParkingForIntro(int eventID);
    /// The level of the running event, or null when none runs or the pack is not read.
    static const SafariBusParkingEventData::Level* runningLevel();
};

/// Seconds for a level of that name: the ten levels' own tuned limits, 120 for any other name or a tuned limit
/// under a second.
int safariBusParkingTimeLimit(const std::string& levelName);

/// The record of that event's first level, for its reports; nothing before the pack is read.
std::optional<links::EventLevel> safariBusParkingEventLevel(int eventId);

/// Fills `SafariBusParkingLevels` with every event's id in order, when it is empty and the collection is read.
void fillSafariBusParkingLevels();
/// The event the intro offers next: the one at "last_played_sfbp", or the first past the list's end.
int nextSafariBusParkingEventId();

} // namespace kb
