/*
 * Fits the general trip kind to premium rides: the constructor hands the base a set of functions
 * that restart, repair and report a ride, and the overrides answer for its levels. Those written
 * here read the level from the trips state when they are called, not when the kind is built, so
 * that state must still describe the ride in question.
 */
#include "game/events/trips/premium_trip_kind.hpp"

#include "game/data/special_event_state.hpp"
#include "game/events/trips/premium_trip_data.hpp"
#include "game/events/trips/premium_trip_end.hpp"
#include "game/events/trips/premium_trip_loader.hpp"
#include "game/events/trips/trip_pause_report.hpp"
#include "game/events/trips/trip_run.hpp"
#include "game/events/trips/trip_stars_info.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

using namespace ZivGameConstants;

PremiumTripKind::PremiumTripKind()
    : TripKind({
          .returnFromGarage =
              [](const std::string&) {
                  // Takes the level from the passenger mission's fields. PremiumTripLevelNo would
                  // not serve, as enabling a marker can move it on to another level.
                  return PremiumTripSpecialEventLoader::LoadEvent(tripsState().passengerMissionEventId,
                                                                  tripsState().levelNoSpecialPassengerMission);
              },
          .repairByVideo = PremiumTripEnd::ReviveTheVehicleSpecialPassengerEvent,
          .repairWithPass = PremiumTripEnd::ReviveTheVehicleSpecialPassengerEventWithoutAds,
          .reportGarageTap = PremiumTripEnd::DisplayPssengerWinPanelFireBaseEvent,
          .reportWayBack = PremiumTripEnd::TriggerDisplayBackToSafariSchoolPremiumAndSchool,
          .addStarsInfo =
              [](AnalyticsEvent& event) {
                  addTripStarsInfo(event);
                  event.add("level_no", tripsState().levelNoSpecialPassengerMission)
                      .add("event_level_type", "ow_premium_trip");
              },
      }) {}

bool PremiumTripKind::reportPauseEnd(const std::string& endReason) const {
    TripPauseReport::premium(endReason);
    return true;
}

std::optional<LevelKind::LevelLook> PremiumTripKind::levelLook(int eventId, int levelNo) const {
    return premiumRideLevelLook(eventId, levelNo);
}

bool PremiumTripKind::holdsLevel(int eventId, int levelNo) const {
    const auto* ride = PremiumTripSpecialEventlDataCollection::shipped().GetData(eventId);
    // An unknown event answers false before its levels are asked for.
    return ride && ride->GetSpecialEventIndex(levelNo);
}

} // namespace kb
