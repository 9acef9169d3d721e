/*
 * Turns a stop inside an open-world marker, or a tap on a toast, into the fun levels popup. The
 * marker first writes its source into the shared special event state, then freezes itself and
 * opens the popup after a delay. The toast's path leaves that state alone and opens the popup at
 * once.
 */
#include "game/events/stunt/stunt_marker.hpp"

#include "game/data/level_kind.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/unlocks.hpp"
#include "game/events/core/markers/marker_gate.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/core/markers/toast_manager.hpp"
#include "game/events/stunt/stunt_event.hpp"
#include "game/events/stunt/stunt_flow.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/service_links.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {
constexpr auto kMarkerType = "stunt";
constexpr auto kSource = "funlevel_marker";
} // namespace

void StuntSpecialEventMarker::onEnable() {
    // The marker removes itself while an open world event runs, so it makes no offer during one.
    if (IsOpenOwrldEventRunning()) object().destroy();
}

SpecialEventMarker& StuntSpecialEventMarker::marker() {
    if (!specialEventMarker) specialEventMarker = object().require<SpecialEventMarker>();
    return *specialEventMarker;
}

void StuntSpecialEventMarker::onTriggerStay(Collider& other) {
    // Contact is reported repeatedly while the car is inside; nothing below runs until the gate
    // accepts it as a stop.
    if (!MarkerGate::stoppedIn(marker(), object(), other)) return;
    specialEventState().RejectedSpecialEventType = specialEventState().rejectedSpecialEventType = kMarkerType;
    StuntSpecialEventLoader::specialEventSource = kSource;
    specialEventState().SpecialEventSourceForRandomLoading = "Marker";
    MarkerGate::freeze(marker(), object(), MarkerGate::Used::ComesBack);
    specialEventState().makerType = 1;
    // Held before the delay, so the ad break timer is already paused between the stop and the
    // popup.
    links::pauseAdBreakTimer(true);
    invoke("Offer", MarkerGate::kOfferDelay, [this] {
        specialEventState().MarkerSource = "ingame_special_event_marker";
        specialEventState().eventCitySource = cityType == city::city_1 ? "city_1" : "city_2";
        FunLevelsPopup::show(kSource);
    });
}

void TapPlayNowNotificationFunLevels() {
    tapPlayNowOnToast();
    links::pauseAdBreakTimer(true);
    FunLevelsPopup::show("ingame_notification_popup");
}

} // namespace kb
