/*
 * Plugs school trips into the shared trip handling: the constructor hands the base a set of
 * callbacks, and the overrides answer questions about a trip from the school trip data. The garage
 * and analytics callbacks read the shared run state when they are called, not when the kind is
 * built, so they describe whichever trip is under way at that moment.
 */
#include "game/events/trips/school_trip_kind.hpp"

#include "game/data/special_event_state.hpp"
#include "game/events/trips/long_trip_manager.hpp"
#include "game/events/trips/premium_trip_end.hpp"
#include "game/events/trips/school_trip_data.hpp"
#include "game/events/trips/school_trip_flow.hpp"
#include "game/events/trips/school_trip_loader.hpp"
#include "game/events/trips/school_trip_state.hpp"
#include "game/events/trips/trip_pause_report.hpp"
#include "game/events/trips/trip_run.hpp"
#include "game/events/trips/trip_stars_info.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr EventParameter kEndOfLevel[] = {TripBonus};

} // namespace

SchoolTripKind::SchoolTripKind()
    : TripKind({
          .returnFromGarage =
              [](const std::string&) {
                  // Goes through the full start with the ids kept in the trips state, so the level
                  // begins again with a fresh run; the result is false when that start is refused.
                  return SchoolTripSpecialEventLoader::LoadEvent(tripsState().passengerMissionEventId,
                                                                 tripsState().levelNoSpecialPassengerMission);
              },
          .repairByVideo = repairSchoolTripByVideo,
          .reportGarageTap = PremiumTripEnd::DisplayPssengerWinPanelFireBaseEvent,
          .reportWayBack = PremiumTripEnd::TriggerDisplayBackToSafariSchoolPremiumAndSchool,
          .addStarsInfo =
              [](AnalyticsEvent& event) {
                  addTripStarsInfo(event);
                  // "stops" is the planned number and "parking_spot" the stops visited so far,
                  // while "level_no" carries the event's id rather than the level's number within
                  // it.
                  event.add("passenger_count", specialEventState().passengersCount)
                      .add("stops", specialEventState().stopsCount)
                      .add("parking_spot", schoolTripRun().checkPointsVisited)
                      .add("level_no", tripsState().passengerMissionEventId)
                      .add("event_level_type", "ow_school_trip");
              },
      }) {}

bool SchoolTripKind::reportPauseEnd(const std::string& endReason) const {
    TripPauseReport::school(endReason);
    return true;
}

std::optional<LevelKind::LevelLook> SchoolTripKind::levelLook(int eventId, int levelNo) const {
    return schoolTripLevelLook(eventId, levelNo);
}

EventParameterList SchoolTripKind::endOfLevel() const { return kEndOfLevel; }

bool SchoolTripKind::holdsLevel(int eventId, int levelNo) const {
    // An event that the collection lacks gives false before its levels are asked for.
    const auto* trip = SchoolTripSpecialEventlDataCollection::shipped().GetData(eventId);
    return trip && trip->GetSpecialEventIndex(levelNo);
}

} // namespace kb
