#pragma once

#include "game/data/run_states.hpp"
#include "game/events/core/level_run.hpp"

#include <memory>
#include <string>

namespace kb {

/// What every trip keeps of the level that it started.
struct TripLevel {
    int eventId = 0;
    int levelNo = 0;
    std::string scene;
    std::string destination;
};

/// What one trip keeps while it runs: started by its loader, and gone with the level that the trip was started for.
template <class Run> using TripRun = LevelRun<Run>;

class IEventResult;
class PremiumTripSpecialEventManager;
class SchoolTripSpecialEventManager;

/// What the two trips keep of the trip started last, and of the markers and intros that lead to the next.
struct TripsState {
    /// The coins that the damage took off the reward of the trip's last level.
    int passengerMissionCurrentDamagePenalty = 0;
    /// The event and level of the trip started last, which its reports, replay and next name.
    int passengerMissionEventId = 0;
    int levelNoSpecialPassengerMission = 0;

    // The premium ride.

    /// The event whose marker the player stopped at last.
    int currentPremiumTripToLoad = 0;
    /// The ride that its intro offers, or that the player took.
    int PremiumTripEventId = 0;
    int PremiumTripLevelNo = 0;
    /// The ride's car is not the player's: the intro offers it by video.
    bool isPremiumCarstateLocked = false;
    /// The intro's button that started the ride, for its reports.
    std::string premiumLoadButtonName;
    /// Where the running ride was started from.
    std::string specialEventSource;
    /// The developer's way started the ride's intro.
    bool isCheatButton = false;
    /// The run, registered with `PremiumTripSpecialEventRegisterManager`, and its result.
    std::shared_ptr<PremiumTripSpecialEventManager> premiumTripSpecialEventManager;
    std::shared_ptr<IEventResult> premiumTripSpecialEventResult;

    // The school trip.

    /// The level that the intro offers.
    int SchoolTripLevelNo = 0;
    /// The school trip's intro was opened over the premium ride's, which comes back if the trip is put off.
    bool isSchoolTripShownFromPremiumIntro = false;
    /// The run, registered with `SchoolTripSpecialEventRegisterManager`, and its result.
    std::shared_ptr<SchoolTripSpecialEventManager> schoolTripSpecialEventManager;
    std::shared_ptr<IEventResult> schoolTripSpecialEventResult;
};

inline TripsState& tripsState() { return runState<TripsState>(); }

} // namespace kb
