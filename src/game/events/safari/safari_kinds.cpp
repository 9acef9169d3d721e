#include "game/events/safari/safari_kinds.hpp"

#include "game/data/special_event_state.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_end.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_loader.hpp"
#include "game/events/safari/zoo_mission_screens.hpp"
#include "game/events/safari/zoo_missions.hpp"

namespace kb {

void SafariMapKind::repairByVideo() const { ZooMissionEnd::ReviveTheVehicleZooSafari(); }

bool ZooRideKind::returnFromGarage(const std::string& source) const {
    return ZooMissionLoader::LoadEvent(sub_, ZivGameConstants::currentZooPassngerEventId, 1, source);
}

void ZooRideKind::repairByVideo() const { ZooMissionEnd::ReviveTheVehicleZooSafariPassengerMission(); }

void ZooRideKind::repairWithPass() const { ZooMissionEnd::ReviveTheVehicleZooSafariPassengerMissionWithoutAds(); }

void ZooRideKind::reportGarageTap(const std::string& buttonName) const {
    ZooMissionEnd::DisplayLevelWinScreenFirebaseEventForSafari(buttonName);
}

bool SafariBusParkingKind::returnFromGarage(const std::string& source) const {
    return SafariBusParkingEventLoader::playAgainFrom(source);
}

void SafariBusParkingKind::repairByVideo() const { SafariBusParkingEnd::ReviveByVideo(); }

void SafariBusParkingKind::repairWithPass() const { SafariBusParkingEnd::ReviveWithPass(); }

void SafariBusParkingKind::reportGarageTap(const std::string& buttonName) const {
    ZooMissionEnd::DisplayLevelWinScreenFirebaseEventForSafari(buttonName);
}

// The way back from a job or a tour leads to the park, as its own report says.
void ZooRideKind::reportWayBack(const std::string&) const {
    ZooMissionEnd::DisplayLevelWinScreenZooSafariTriggerEvent("backto_safari");
}

void SafariBusParkingKind::reportWayBack(const std::string&) const {
    SafariBusParkingEnd::reportWinScreen("backto_safari");
}

} // namespace kb
