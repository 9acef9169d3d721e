#include "game/events/bus_parking/bus_parking_kind.hpp"

#include "game/events/bus_parking/bus_parking_data.hpp"
#include "game/events/bus_parking/bus_parking_loader.hpp"
#include "game/events/screens/bus_parking_end.hpp"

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

} // namespace kb
