/*
 * Turns a stop in a marker, or a tap on the park's toast, into the intro of a mission. A marker
 * that is stopped in freezes, waits a short delay and then calls `offerSafariEvent`; the toast's
 * tap stops the car and calls it at once. Both set `isZooPassengerFromMarker` first, and
 * `offerSafariEvent` clears it again when no intro comes up. A used marker stays triggered until
 * `UIManager::markerRearmed` names its object.
 */
#include "game/events/safari/safari_mission_marker.hpp"

#include "engine/physics/collider.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/intro_over_drive.hpp"
#include "game/events/core/markers/marker_gate.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/core/menus/drill_down.hpp"
#include "game/events/safari/safari_state.hpp"
#include "game/events/safari/zoo_mission_screens.hpp"
#include "game/events/safari/zoo_missions.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/service_links.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {
constexpr auto kBusParkingSource = "safari_busparking_ingame_marker";
} // namespace

void SafariMissionMarker::onEnable() {
    // A mission under way has no offers of another.
    if (IsSafariEventRunning()) return object().destroy();
    // The signal carries the object that was re-armed, so a marker must compare it with its own or
    // it would wake along with another.
    UIManager::markerRearmed.subscribe(this, [this](Object& rearmed) {
        if (&rearmed == &object()) marker().triggerd = false;
    });
}

void SafariMissionMarker::onStart() {
    marker().anyHeading = true;
    marker().hideMarker = true;
}

void SafariMissionMarker::onDisable() { UIManager::markerRearmed.unsubscribe(this); }

SpecialEventMarker& SafariMissionMarker::marker() {
    if (!specialEventMarker) specialEventMarker = object().require<SpecialEventMarker>();
    return *specialEventMarker;
}

void SafariMissionMarker::onTriggerStay(Collider& other) {
    if (!MarkerGate::stoppedIn(marker(), object(), other)) return;
    MarkerGate::freeze(marker(), object(), MarkerGate::Used::ComesBack);
    // Dark until the controller re-arms it, however far the car drives meanwhile.
    marker().triggerd = true;
    safariState().isZooPassengerFromMarker = true;
    links::pauseAdBreakTimer(true);
    invoke("Offer", MarkerGate::kOfferDelay, [this] { offer(); });
}

void SafariMissionMarker::offer() {
    // Null for bus parking, which is no job or tour and so takes its source from the constant
    // above.
    const ZooMissionKind* mission = zooMissionKind(kind);
    specialEventState().MarkerSource = mission ? mission->markerSource : kBusParkingSource;
    offerSafariEvent(kind, specialEventState().MarkerSource);
}

bool offerSafariEvent(SPECIAL_EVENT_SUB_TYPE kind, const std::string& source) {
    if (zooMissionKind(kind)) {
        ZooMissionIntro::ShowRandom(kind, source);
        // The draw may bring up nothing, so success is judged by whether an intro is on screen,
        // not by the call having been made.
        if (ZooMissionIntro::isShowing()) return true;
    } else if (EventIntros::open(kind, source) && EventIntros::isShowing()) {
        return true;
    }
    // Nothing could be offered: the car is the player's again.
    safariState().isZooPassengerFromMarker = false;
    // Reached by a job or a tour that failed as well as by bus parking, whatever the name says.
    RejectBusParkingEvent();
    return false;
}

void TapPlayNowNotificationZooMission(SPECIAL_EVENT_SUB_TYPE kind) {
    specialEventState().MarkerSource = kToastSource;
    AnalyticsEvent("display_ingame_notification_popup")
        .comboTag()
        .chapter()
        .add("event_level_type", specialEventState().toastType)
        .action("tap")
        .leavePending();
    if (UIManager* hud = UIManager::ui.get()) {
        hud->HideOnScreenUI();
        setActiveIfAny(hud->specialEventToast, false);
    }
    if (GameManager* level = GameManager::gameManager.get(); level && level->myCar) level->myCar->StopVehicle();
    safariState().isZooPassengerFromMarker = true;
    // The result can be dropped: on failure the call has already cleared the flag set just above.
    offerSafariEvent(kind, kToastSource);
}

} // namespace kb
