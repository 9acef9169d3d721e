#include "game/events/bus_parking/bus_parking_kind.hpp"

#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/bus_parking/bus_parking_data.hpp"
#include "game/events/bus_parking/bus_parking_end.hpp"
#include "game/events/bus_parking/bus_parking_loader.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

std::optional<bool> BusParkingKind::replayOrNext(bool next) const { return BusParkingEventLoader::replayOrNext(next); }

bool BusParkingKind::returnFromGarage(const std::string& source) const {
    return BusParkingEventLoader::playAgainFrom(source);
}

void BusParkingKind::repairByVideo() const {
    BusParkingEnd::ReviveTheVehicleBusParkingMisiion();
    BusParkingEnd::DisplayReviveTapEventBusParking("repair_now");
}

void BusParkingKind::repairWithPass() const {
    BusParkingEnd::ReviveTheVehicleBusParkingMisiionWithoutAds();
    BusParkingEnd::DisplayReviveTapEventBusParking("repair_now");
}

void BusParkingKind::reportGarageTap(const std::string& buttonName) const {
    BusParkingEnd::DisplayLevelWinScreenFirebaseEventForBusParking(buttonName);
}

std::optional<LevelKind::LevelLook> BusParkingKind::levelLook(int eventId, int levelNo) const {
    return busParkingLevelLook(eventId, levelNo);
}

void BusParkingKind::reportWayBack(const std::string& buttonName) const {
    BusParkingEnd::TriggerDisplayLevelWinTapEventBusParking(buttonName);
}

void BusParkingKind::addStarsInfo(AnalyticsEvent& event) const {
    using namespace ZivGameConstants;
    event.add("event_level_type", "ow_bus_parkng")
        .add("time_bonus", Bus_Parkg_Timer_Bonus.get())
        .add("time", BusParkingEventLoader::ReturnLevelTimeForBusParking(eventIdToLoadForBusParkingIntro));
}

} // namespace kb
