/*
 * Offers a school trip in the open world, from the marker by the school or from a toast. Both ways
 * ask the register for the trip whose turn it is, pause the ad break timer and open the intro,
 * which leaves the actual start to the player. The marker also records where the offer came from,
 * for the reports sent at the start.
 */
#include "game/events/trips/school_trip_marker.hpp"

#include "engine/physics/collider.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/core/markers/marker_gate.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/core/markers/toast_manager.hpp"
#include "game/events/trips/school_trip_intro.hpp"
#include "game/events/trips/school_trip_loader.hpp"
#include "game/events/trips/trip_run.hpp"
#include "game/services/service_links.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {
constexpr auto kMarkerType = "school";
}

void SchoolTripMarkerCharacterManager::onEnable() {
    // While an open-world event runs the marker removes itself, and it returns before touching the
    // pupils.
    if (IsOpenOwrldEventRunning()) {
        object().destroy();
        return;
    }
    setActiveIfAny(students, true);
}

SpecialEventMarker& SchoolTripMarkerCharacterManager::marker() {
    // Looked up once and then kept, so later calls skip the search.
    if (!specialEventMarker) specialEventMarker = object().require<SpecialEventMarker>();
    return *specialEventMarker;
}

void SchoolTripMarkerCharacterManager::onTriggerStay(Collider& other) {
    // Physics calls this repeatedly while a collider stays inside, so everything below waits for
    // the gate to accept the stop.
    if (!MarkerGate::stoppedIn(marker(), object(), other)) return;
    specialEventState().RejectedSpecialEventType = kMarkerType;
    MarkerGate::freeze(marker(), object(), MarkerGate::Used::ComesBack);
    const auto [id, level] = SchoolTripSpecialEventRegisterManager::instance().getRandomEventData();
    eventId_ = id;
    levelNo_ = level;
    tripsState().SchoolTripLevelNo = level;
    // The intro opens at once; the marker is named as the trip's source a moment later, before Play can start it.
    invoke("NameTheSource", MarkerGate::kOfferDelay, [this] { nameTheSource(); });
    links::pauseAdBreakTimer(true);
    SchoolTripIntro::show(eventId_, levelNo_);
}

void SchoolTripMarkerCharacterManager::nameTheSource() const {
    specialEventState().MarkerSource = "ingame_special_event_marker";
    // Any city other than the first is reported as "city_2".
    specialEventState().eventCitySource = cityType == city::city_1 ? "city_1" : "city_2";
}

void TapPlayNowNotificationSchoolTrip() {
    tapPlayNowOnToast();
    links::pauseAdBreakTimer(true);
    const auto [id, level] = SchoolTripSpecialEventRegisterManager::instance().GetRandomLevel();
    // An id of 0 is the register's answer when it has no trips, and then no intro opens.
    if (id != 0) SchoolTripIntro::show(id, level);
}

} // namespace kb
