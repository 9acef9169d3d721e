#pragma once

#include "game/data/level_kind.hpp"
#include "game/events/trips/trip_run.hpp"

#include <string>

namespace kb {

/// What only a school trip keeps while it runs.
struct SchoolTripRun : TripLevel {
    /// The pick-up clock ran out on this leg: no time bonus.
    bool timeUp = false;
    /// Seconds on the pick-up clock of the leg under way.
    int timer = 200;
    /// The bonus coins of the trip, which its result adds.
    int bonusEarned = 0;
    /// A refuelling break is under way.
    bool adBreakCalled = false;
    /// Stops visited, as reports count them.
    int checkPointsVisited = 0;
    /// A drop-off has happened on this leg; dropped groups wait for it to clear before they go.
    bool hasDroppedStudents = false;
    bool isDropEventsTriggered = false;
    /// The next showing of a started pick-up clock goes on from where it stood, rather than starting the leg again.
    bool doNotResetTimer = false;
    /// The refuelling break's ad is showing, after the drop-off of that number.
    bool isRefueling = false;
    int dropNumber = 0;
};

/// The school trip under way.
inline SchoolTripRun& schoolTripRun() { return TripRun<SchoolTripRun>::current(); }

} // namespace kb

namespace kb::ZivGameConstants {

inline bool IsSchoolTripSpecialEvent() { return runningKind().event == SPECIAL_EVENT_SUB_TYPE::SCHOOL_TRIP; }

} // namespace kb::ZivGameConstants
