/*
 * Offers the next bus-parking event over free drive, from a marker that the player stops in or
 * from a toast. The marker freezes the car, waits a moment and then opens the intro; the toast
 * opens it at once. Both pass a source of their own, by which the intro knows to give the car back
 * on Later or when the start is refused.
 */
#include "game/events/bus_parking/bus_parking_marker.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "game/data/constants.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/unlocks.hpp"
#include "game/events/bus_parking/bus_parking_data.hpp"
#include "game/events/bus_parking/bus_parking_intro.hpp"
#include "game/events/core/intro_over_drive.hpp"
#include "game/events/core/markers/marker_gate.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/core/markers/toast_manager.hpp"
#include "game/events/core/parking/special_event_intro.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_flow.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/service_links.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

/// The next event's intro over the held car; an event that the collection lacks is refused, and the car given back.
void offerOverTheHeldCar(const std::string& source) {
    BusParkingMarkerManager::ShowBusParkingLevelsInOrder(source);
    // The call above returns nothing, so the intro itself is asked. If none came up, no button is
    // there to release the car.
    if (!SpecialEventIntro::instance || !SpecialEventIntro::instance->isShowing()) RejectBusParkingEvent();
}

} // namespace

void BusParkingMarkerManager::ShowBusParkingLevelsInOrder(const std::string& source) {
    // A run of levels offers its own list instead.
    if (runOfLevelsTakes(LevelFlow::Onward::LevelList)) return;
    ShowBusParkingIntro(GetNextSchoolBusParkingEventId(), source, SpecialEventIntro::Host::Level);
}

void BusParkingMarkerManager::onEnable() {
    // A marker that wakes while an open-world event is running removes itself, so it cannot offer
    // a second event over the first.
    if (IsOpenOwrldEventRunning()) object().destroy();
}

SpecialEventMarker& BusParkingMarkerManager::marker() {
    // Looked up on first use and kept for the later calls.
    if (!specialEventMarker) specialEventMarker = object().require<SpecialEventMarker>();
    return *specialEventMarker;
}

void BusParkingMarkerManager::onTriggerStay(Collider& other) {
    // This is called repeatedly while something is inside the trigger, so most of the work waits
    // behind this test.
    if (!MarkerGate::stoppedIn(marker(), object(), other)) return;

    specialEventState().RejectedSpecialEventType = "busparking";
    specialEventState().StuntEventSource = "Special_Event_Marker";
    specialEventState().SpecialEventSourceForRandomLoading = "Marker";
    // The car is held before the delay begins, so it cannot drive off before the offer opens.
    MarkerGate::freeze(marker(), object(), MarkerGate::Used::StaysOff);
    specialEventState().makerType = 1;
    invoke("Offer", MarkerGate::kOfferDelay, [this] { offer(); });
}

void BusParkingMarkerManager::offer() {
    specialEventState().MarkerSource = "ingame_special_event_marker";
    // Any city other than city_1 is recorded as "city_2".
    specialEventState().eventCitySource = cityType == city::city_1 ? "city_1" : "city_2";
    offerOverTheHeldCar(kMarkerSource);
}

void TapPlayNowNotificationBusParking() {
    tapPlayNowOnToast();
    // The on-screen controls go before the intro opens; without a HUD the offer is still made.
    if (UIManager* hud = UIManager::ui.get()) hud->HideOnScreenUI();
    offerOverTheHeldCar(kToastSource);
}

} // namespace kb
