#include "game/events/trips/school_trip_kind.hpp"

#include "game/data/special_event_state.hpp"
#include "game/events/trips/long_trip_manager.hpp"
#include "game/events/trips/premium_trip_end.hpp"
#include "game/events/trips/school_trip_data.hpp"
#include "game/events/trips/school_trip_flow.hpp"
#include "game/events/trips/school_trip_loader.hpp"
#include "game/events/trips/trip_pause_report.hpp"
#include "game/events/trips/trip_stars_info.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

using namespace ZivGameConstants;

bool SchoolTripKind::returnFromGarage(const std::string&) const {
    return SchoolTripSpecialEventLoader::LoadEvent(passengerMissionEventId, levelNoSpecialPassengerMission);
}

void SchoolTripKind::repairByVideo() const { repairSchoolTripByVideo(); }

void SchoolTripKind::reportGarageTap(const std::string& buttonName) const {
    PremiumTripEnd::DisplayPssengerWinPanelFireBaseEvent(buttonName);
}

bool SchoolTripKind::reportPauseEnd(const std::string& endReason) const {
    TripPauseReport::school(endReason);
    return true;
}

std::optional<LevelKind::LevelLook> SchoolTripKind::levelLook(int eventId, int levelNo) const {
    return schoolTripLevelLook(eventId, levelNo);
}

void SchoolTripKind::reportWayBack(const std::string& buttonName) const {
    PremiumTripEnd::TriggerDisplayBackToSafariSchoolPremiumAndSchool(buttonName);
}

void SchoolTripKind::addStarsInfo(AnalyticsEvent& event) const {
    addTripStarsInfo(event);
    event.add("passenger_count", passengersCount)
        .add("stops", stopsCount)
        .add("parking_spot", LongTripManager::CheckPointVisited)
        .add("level_no", passengerMissionEventId)
        .add("event_level_type", "ow_school_trip");
}

} // namespace kb
