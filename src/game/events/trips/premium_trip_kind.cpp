#include "game/events/trips/premium_trip_kind.hpp"

#include "game/data/special_event_state.hpp"
#include "game/events/trips/premium_trip_data.hpp"
#include "game/events/trips/premium_trip_end.hpp"
#include "game/events/trips/premium_trip_loader.hpp"
#include "game/events/trips/trip_pause_report.hpp"
#include "game/events/trips/trip_stars_info.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

using namespace ZivGameConstants;

bool PremiumTripKind::returnFromGarage(const std::string&) const {
    return PremiumTripSpecialEventLoader::LoadEvent(passengerMissionEventId, levelNoSpecialPassengerMission);
}

void PremiumTripKind::repairByVideo() const { PremiumTripEnd::ReviveTheVehicleSpecialPassengerEvent(); }

void PremiumTripKind::repairWithPass() const { PremiumTripEnd::ReviveTheVehicleSpecialPassengerEventWithoutAds(); }

void PremiumTripKind::reportGarageTap(const std::string& buttonName) const {
    PremiumTripEnd::DisplayPssengerWinPanelFireBaseEvent(buttonName);
}

bool PremiumTripKind::reportPauseEnd(const std::string& endReason) const {
    TripPauseReport::premium(endReason);
    return true;
}

std::optional<LevelKind::LevelLook> PremiumTripKind::levelLook(int eventId, int levelNo) const {
    return premiumRideLevelLook(eventId, levelNo);
}

void PremiumTripKind::reportWayBack(const std::string& buttonName) const {
    PremiumTripEnd::TriggerDisplayBackToSafariSchoolPremiumAndSchool(buttonName);
}

void PremiumTripKind::addStarsInfo(AnalyticsEvent& event) const {
    addTripStarsInfo(event);
    event.add("level_no", levelNoSpecialPassengerMission).add("event_level_type", "ow_premium_trip");
}

} // namespace kb
