#pragma once

#include "game/data/level_kind.hpp"
#include "game/events/trips/trip_run.hpp"

#include <string>

namespace kb {

/// What only a premium ride keeps while it runs.
struct PremiumTripRun : TripLevel {
    /// The ride's car, as its reports name it.
    std::string car;
};

/// The premium ride under way.
inline PremiumTripRun& premiumTripRun() { return TripRun<PremiumTripRun>::current(); }

} // namespace kb

namespace kb::ZivGameConstants {

inline bool IsPremiumlTripSpecialEvent() { return runningKind().event == SPECIAL_EVENT_SUB_TYPE::PREMIUM_TRIP; }

} // namespace kb::ZivGameConstants
