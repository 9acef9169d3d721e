#pragma once

#include "engine/core/random.hpp"

#include "game/events/core/event_base.hpp"
#include "game/events/trips/premium_trip_data.hpp"

#include <memory>
#include <string>
#include <vector>

namespace kb {

/// A premium ride's stars and coins, from the damage taken and the rules broken. Stateless: it reads the level and
/// the tuning when asked.
class PremiumTripSpecialEventResult {
public:
    /// How a ride ended.
    struct Outcome {
        int health = 0, fullHealth = 0, rulesBroken = 0;
        bool damaged = false, brokeARule = false;
    };
    /// The running level's.
    static Outcome outcome();
    /// Two, one if the car was hurt and is still short of full health; one more with no rule broken.
    static int stars(const Outcome& ride);
    /// The base by stars less the rules' and the damage's costs; a total below 1 pays 10.
    static int total(int starCount, const Outcome& ride);

    /// Also kept as the run's stars of the ride.
    static int CalculateStars();
    static int CalculateBaseReward(int starCount);
    /// Also saves the rules' cost as "trafficRulesBroken", and keeps the damage's and the total in the run.
    static int CalculateTotalReward(int starCount);
};

/// A run of a premium ride.
class PremiumTripSpecialEventManager final : public EventManagerOf<PremiumTripSpecialEventData> {
public:
    using EventManagerOf::EventManagerOf;
};

/// The premium rides registered since the game started, and the pool that the next ride is drawn from: every level
/// once, normal and hard alike, before any comes again.
class PremiumTripSpecialEventRegisterManager {
public:
    /// An event and one of its levels.
    struct EventLevelData {
        int id = 0;
        int level = 0;
        bool operator==(const EventLevelData&) const = default;
    };

    static PremiumTripSpecialEventRegisterManager& instance();
    /// A pool of these events' levels, each list shuffled once.
    explicit PremiumTripSpecialEventRegisterManager(const PremiumTripSpecialEventlDataCollection& collection);

    /// Drawn without putting back; the pool fills again once it is empty.
    EventLevelData GetRandomLevel();

    void RegisterEvent(const std::shared_ptr<BaseEvent>& e) { runs_.RegisterEvent(e); }
    const std::shared_ptr<BaseEvent>& ActiveEvent() const { return runs_.ActiveEvent(); }
    const std::vector<int>& specialEventControlIds() const { return runs_.specialEventControlIds; }

    std::vector<EventLevelData> pEventList, sEventList, allList;

private:
    /// The pool's own draws, seeded by the run's seed: however many the traffic and the other kinds take, the rides
    /// come in the same order.
    Random draws_;
    EventRegisterManager<PremiumTripSpecialEventManager, PremiumTripSpecialEventData>& runs_;
};

/// Starts premium rides, from the intro, the ride again, the next ride and the developer's menu, and moves each
/// event's marker on to its next level. It holds no scene, so that it outlives the loads it starts.
class PremiumTripSpecialEventLoader {
public:
    /// Starts that level of the event on the open world, in the level's car. It plays offline too. False, and
    /// logged, for an event or level that the collection lacks.
    static bool LoadEvent(int eventId, int levelNo);
    /// The next ride: the event's marker takes the player again, and its intro opens for that level.
    static void LoadEventFromSpecialEventPopupOrNextEvent(int eventId, int levelNo);
    /// The developer's way to any level's intro.
    static void LoadEventCheat(int eventId, int levelNo);
    /// Moves the event's saved level (`eventType` + id) on by one, back to 1 after its last, and gives it.
    static int EventIterator(int eventId, const std::string& eventType, const std::string& source = {});
    /// The saved level of the event, held to its levels.
    static int savedLevel(int eventId);
};

/// The saved key of the event's current level.
inline constexpr auto kPremiumTripLevelKey = "premiumTrip";

} // namespace kb
