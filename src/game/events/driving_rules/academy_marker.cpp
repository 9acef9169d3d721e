/*
 * Takes a player who stops in the academy's marker to its level list. Each physics step inside the
 * trigger asks the marker gate whether the bus has stopped; once it has, the report fields are
 * filled in, the marker is frozen and the list opens after the gate's delay.
 */
#include "game/events/driving_rules/academy_marker.hpp"

#include "engine/physics/collider.hpp"
#include "game/data/constants.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/core/markers/marker_gate.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/driving_rules/driving_rules_loader.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/service_links.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {
constexpr auto kMarkerType = "drivingrules";
}

// The marker removes itself if it is enabled while an open-world event runs, so the academy can't
// be entered from within one.
void AcademyMarkerManager::onEnable() {
    if (IsOpenOwrldEventRunning()) object().destroy();
}

SpecialEventMarker& AcademyMarkerManager::marker() {
    if (!specialEventMarker) specialEventMarker = object().require<SpecialEventMarker>();
    return *specialEventMarker;
}

void AcademyMarkerManager::onTriggerStay(Collider& other) {
    if (!MarkerGate::stoppedIn(marker(), object(), other)) return;

    specialEventState().RejectedSpecialEventType = kMarkerType;
    specialEventState().StuntEventSource = "Special_Event_Marker";
    specialEventState().SpecialEventSourceForRandomLoading = "Marker";
    // Frozen as one that comes back, since the player may return from the list to free drive and
    // use the marker again.
    MarkerGate::freeze(marker(), object(), MarkerGate::Used::ComesBack);
    specialEventState().makerType = 1;
    // The delay means that FreezeTheGame() runs on a later frame, and it completes the report
    // fields just before the scene is loaded.
    invoke("FreezeTheGame", MarkerGate::kOfferDelay, [this] { FreezeTheGame(); });
}

void AcademyMarkerManager::FreezeTheGame() {
    specialEventState().MarkerSource = "ingame_special_event_marker";
    specialEventState().eventCitySource = cityType == city::city_1 ? "city_1" : "city_2";
    // Its back button then takes the player back to free drive.
    AcedemyOpenedFrom = GameStates::GAME_PLAY;
    LoadDrivingRulesScene("ow_marker");
}

} // namespace kb
