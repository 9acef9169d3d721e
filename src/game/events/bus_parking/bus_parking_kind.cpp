/*
 * Supplies the shared timed-parking code with bus parking's own ways to start, repair, report and
 * describe a level. Most of them are functions handed to the base on construction, which lead to
 * the loader or to BusParkingEnd. The record and the star report take their event from
 * eventIdToLoadForBusParkingIntro, so whatever starts or offers an event has to keep that id
 * current.
 */
#include "game/events/bus_parking/bus_parking_kind.hpp"

#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/bus_parking/bus_parking_data.hpp"
#include "game/events/bus_parking/bus_parking_end.hpp"
#include "game/events/bus_parking/bus_parking_loader.hpp"
#include "game/events/bus_parking/bus_parking_state.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

BusParkingKind::BusParkingKind()
    : TimedParkingKind({
          .replayOrNext = BusParkingEventLoader::replayOrNext,
          .returnFromGarage = BusParkingEventLoader::playAgainFrom,
          .repairByVideo =
              [] {
                  // The repair comes first and its report second. Both ways of repairing report
                  // "repair_now", so that name alone does not tell them apart.
                  BusParkingEnd::ReviveTheVehicleBusParkingMisiion();
                  BusParkingEnd::DisplayReviveTapEventBusParking("repair_now");
              },
          .repairWithPass =
              [] {
                  BusParkingEnd::ReviveTheVehicleBusParkingMisiionWithoutAds();
                  BusParkingEnd::DisplayReviveTapEventBusParking("repair_now");
              },
          .reportGarageTap = BusParkingEnd::DisplayLevelWinScreenFirebaseEventForBusParking,
          .reportWayBack = BusParkingEnd::TriggerDisplayLevelWinTapEventBusParking,
          .addStarsInfo =
              [](AnalyticsEvent& event) {
                  using namespace ZivGameConstants;
                  event.add("event_level_type", "ow_bus_parkng")
                      .add("time_bonus", Bus_Parkg_Timer_Bonus.get())
                      .add("time", BusParkingEventLoader::ReturnLevelTimeForBusParking(
                                       busParkingState().eventIdToLoadForBusParkingIntro));
              },
      }) {}

std::optional<LevelKind::LevelLook> BusParkingKind::levelLook(int eventId, int levelNo) const {
    return busParkingLevelLook(eventId, levelNo);
}

// Each of its events is one level.
bool BusParkingKind::holdsLevel(int eventId, int) const {
    // The level number is ignored: a known event answers true for any level.
    return BusParkingEventDataCollection::shipped().GetData(eventId) != nullptr;
}

EventParameterList BusParkingKind::tapBlock() const {
    using enum EventParameter;
    // Static, so the array outlives the call whatever the returned list keeps of it. The value
    // behind TimeBonus is defined in registerBusParking().
    static constexpr EventParameter kTapBlock[] = {LevelType, TimeBonus, RecordTime, RecordName, RideCar, BusCategory};
    return kTapBlock;
}

std::pair<int, int> BusParkingKind::recordedLevel(int /*academyEvent*/) const {
    return {busParkingState().eventIdToLoadForBusParkingIntro, 0};
}

void BusParkingKind::startForDeveloper(int eventId, int levelNo) const {
    BusParkingEventLoader::LoadEvent(eventId, levelNo, "cheat");
}

void BusParkingKind::developerButtonShown(int levelNo) const {
    // The number is stored as an event id without a check: the button for level 5 makes
    // recordedLevel() answer {5, 0}.
    busParkingState().eventIdToLoadForBusParkingIntro = levelNo;
}

} // namespace kb
