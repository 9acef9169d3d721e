#include "game/events/safari/safari_kinds.hpp"

#include "game/data/special_event_state.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_data.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_end.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_loader.hpp"
#include "game/events/safari/zoo_mission_screens.hpp"
#include "game/events/safari/zoo_missions.hpp"

namespace kb {

void SafariMapKind::repairByVideo() const { ZooMissionEnd::ReviveTheVehicleZooSafari(); }

namespace {

// The way back from a job or a tour leads to the park, as its own report says.
OwnWayKind::Ways zooRideWays(SPECIAL_EVENT_SUB_TYPE sub) {
    return {
        .returnFromGarage =
            [sub](const std::string& source) {
                return ZooMissionLoader::LoadEvent(sub, specialEventState().currentZooPassngerEventId, 1, source);
            },
        .repairByVideo = ZooMissionEnd::ReviveTheVehicleZooSafariPassengerMission,
        .repairWithPass = ZooMissionEnd::ReviveTheVehicleZooSafariPassengerMissionWithoutAds,
        .reportGarageTap = ZooMissionEnd::DisplayLevelWinScreenFirebaseEventForSafari,
        .reportWayBack =
            [](const std::string&) { ZooMissionEnd::DisplayLevelWinScreenZooSafariTriggerEvent("backto_safari"); },
    };
}

} // namespace

ZooRideKind::ZooRideKind(SPECIAL_EVENT_SUB_TYPE sub, ParkAdMarks marks)
    : ParkMissionKind(zooPassengerTypeOf(sub), marks, zooRideWays(sub)), sub_(sub) {}

// Its missions come with the park's pack: until it is in, every level is taken as there.
bool ZooRideKind::holdsLevel(int eventId, int levelNo) const {
    const ZooMissionCollection& missions = zooMissions(sub_);
    if (eventId < 0) return false;
    if (missions.LevelsData().empty()) return true;
    const auto* mission = missions.GetData(eventId);
    return mission && mission->GetSpecialEventIndex(levelNo);
}

SafariBusParkingKind::SafariBusParkingKind()
    : ParkMissionKind(
          ZooPassengerTypes::BUS_PARKING,
          {ZivGameConstants::isFromZooBusparkingForGetAdStatus, ZivGameConstants::isFromZooBusparkingForGetAdValue},
          OwnWayKind::Ways{
              .returnFromGarage = SafariBusParkingEventLoader::playAgainFrom,
              .repairByVideo = SafariBusParkingEnd::ReviveByVideo,
              .repairWithPass = SafariBusParkingEnd::ReviveWithPass,
              .reportGarageTap = ZooMissionEnd::DisplayLevelWinScreenFirebaseEventForSafari,
              .reportWayBack = [](const std::string&) { SafariBusParkingEnd::reportWinScreen("backto_safari"); },
          }) {}

// Its events come with the park's pack; its own lookup falls back to the first event, and the run names one that is
// there.
bool SafariBusParkingKind::holdsLevel(int eventId, int levelNo) const {
    const auto parking = SafariBusParkingEventlDataCollection::loaded();
    if (!parking) return true;
    const auto* event = static_cast<const EventDataCollection<SafariBusParkingEventData>&>(*parking).GetData(eventId);
    return event && event->GetSpecialEventIndex(levelNo);
}

} // namespace kb
