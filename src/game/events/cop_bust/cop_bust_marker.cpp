/*
 * Turns a stop inside an open-world marker into an offer of a chase. Once the gate accepts the
 * stop, the marker records the offer's source in the shared event state and the run, freezes
 * itself, and after a delay opens the chase through CopBustScreens. If an open-world event is
 * already running when it is enabled, it destroys its own object.
 */
#include "game/events/cop_bust/cop_bust_marker.hpp"

#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/cop_bust/cop_bust_event.hpp"
#include "game/events/cop_bust/cop_bust_state.hpp"
#include "game/events/core/markers/marker_gate.hpp"
#include "game/events/core/markers/special_event_marker.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {
constexpr auto kMarkerType = "cop_bust";
// Indexed by the city enum, so both must keep the same order: OpenWorld is 2 and gives
// "OpenWorld".
constexpr const char* kCityNames[] = {"city_1", "city_2", "OpenWorld"};
} // namespace

void CopBustMarkerManager::onEnable() {
    if (IsOpenOwrldEventRunning()) object().destroy();
}

SpecialEventMarker& CopBustMarkerManager::marker() {
    if (!specialEventMarker) specialEventMarker = object().require<SpecialEventMarker>();
    return *specialEventMarker;
}

void CopBustMarkerManager::onTriggerStay(Collider& other) {
    if (!MarkerGate::stoppedIn(marker(), object(), other)) return;
    specialEventState().RejectedSpecialEventType = kMarkerType;
    specialEventState().SpecialEventSourceForRandomLoading = "Marker";
    CopBustRun::ensure().introSource = "marker";
    MarkerGate::freeze(marker(), object(), MarkerGate::Used::ComesBack);
    specialEventState().makerType = 1;
    invoke("Offer", MarkerGate::kOfferDelay, [this] { offer(); });
}

void CopBustMarkerManager::offer() {
    specialEventState().MarkerSource = "ingame_special_event_marker";
    specialEventState().eventCitySource = kCityNames[static_cast<int>(cityType)];
    CopBustScreens::LoadCopBustLevel("marker");
}

} // namespace kb
