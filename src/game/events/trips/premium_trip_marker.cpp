/*
 * Stands a passenger at a marker on the map and opens the premium ride's intro when the player
 * stops there. Enabling a marker settles the level and the passenger, saves both and makes the
 * figure; a stop inside the trigger then freezes the marker, notes the visit and shows the intro
 * for the saved level. The loader finds markers through the list of live ones and shares the saved
 * level and passenger with them. The last two functions offer a ride drawn from the pool, without
 * a marker.
 */
#include "game/events/trips/premium_trip_marker.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "game/data/constants.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/core/markers/marker_gate.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/core/markers/toast_manager.hpp"
#include "game/events/trips/premium_trip_intro.hpp"
#include "game/events/trips/premium_trip_loader.hpp"
#include "game/events/trips/premium_trip_state.hpp"
#include "game/events/trips/trip_loader.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/widgets/scenery_effects.hpp"

#include <algorithm>
#include <vector>

namespace kb {

using namespace ZivGameConstants;

namespace {

// Seconds before the waiting passenger starts to move.
constexpr float kAnimateAfter = 1;

// Plain pointers that own nothing: onEnable() adds a marker and onDisable() takes it out, so none
// is left behind once its marker is disabled.
std::vector<PremiumTripMarkerCharacterManager*> liveMarkers;

SavedAt<int> alreadyReached(int eventId) { return SavedAt<int>{"ispremiumAlreadyReached" + std::to_string(eventId)}; }
/// 1 while the event's next showing takes no step of its own; saved, as a quit may come before that showing.
SavedAt<int> movedOnNote(int eventId) { return SavedAt<int>{"premiumTripMovedOnByNext" + std::to_string(eventId)}; }

} // namespace

// Sees enabled markers only, and gives the one enabled first if two share an event.
PremiumTripMarkerCharacterManager* PremiumTripMarkerCharacterManager::find(int eventId) {
    const auto found = std::ranges::find(liveMarkers, eventId, &PremiumTripMarkerCharacterManager::premiumTripEventId);
    return found == liveMarkers.end() ? nullptr : *found;
}

// With nothing saved the first passenger comes. With three passengers, a saved 0 gives 1, and a
// saved 2 gives 3, which is past the end and goes back to 0. The result is saved for the intro and
// the loader to read.
int PremiumTripMarkerCharacterManager::nextPassenger(int eventId, int levelNo, int count) {
    const SavedAt<int> saved{TripLoader::keyOf("premiumtripcharcters", eventId, levelNo)};
    int index = saved.exists() ? saved.get() + 1 : 0;
    if (index < 0 || index >= count) index = 0;
    saved = index;
    return index;
}

// For a caller that has moved the saved level on already: the next EnableMarker() keeps that level
// and its passenger instead of skipping one.
void PremiumTripMarkerCharacterManager::movedOnByNext(int eventId) { movedOnNote(eventId) = 1; }

SpecialEventMarker& PremiumTripMarkerCharacterManager::marker() {
    if (!specialEventMarker) specialEventMarker = object().require<SpecialEventMarker>();
    return *specialEventMarker;
}

void PremiumTripMarkerCharacterManager::onEnable() {
    // Leaves before joining the list, so find() never gives a marker that is about to be
    // destroyed.
    if (IsOpenOwrldEventRunning()) return object().destroy();
    liveMarkers.push_back(this);
    EnableMarker();
}

void PremiumTripMarkerCharacterManager::onDisable() { std::erase(liveMarkers, this); }

void PremiumTripMarkerCharacterManager::EnableMarker() {
    const bool movedOn = movedOnNote(premiumTripEventId).get() == 1;
    // Used up at once, so that it holds for one showing and the next takes its own step again.
    if (movedOn) movedOnNote(premiumTripEventId).erase();
    const int levelNo = movedOn
                            ? PremiumTripSpecialEventLoader::savedLevel(premiumTripEventId)
                            : PremiumTripSpecialEventLoader::EventIterator(premiumTripEventId, kPremiumTripLevelKey);
    // EventIterator() stores this number itself, while savedLevel() only reads, so this way round
    // it has to be done here.
    if (movedOn) tripsState().PremiumTripLevelNo = levelNo;
    if (auto* trigger = object().get<BoxCollider>()) trigger->setEnabled(true);
    setActiveIfAny(marker().markerrenderer, true);
    const auto* level = premiumRideLevel(premiumTripEventId, levelNo);
    if (!level) {
        Log::warn("The marker {} has no premium ride {}", object().name(), premiumTripEventId);
        return;
    }
    const int count = static_cast<int>(level->passengers.size());
    // After a move by the caller the saved passenger stays; otherwise the next in line takes the
    // place.
    const int passenger = movedOn ? TripLoader::savedIndex("premiumtripcharcters", premiumTripEventId, levelNo, count)
                                  : nextPassenger(premiumTripEventId, levelNo, count);
    InstantiateCharacter(premiumRider(premiumTripEventId, *level, level->passengers[passenger]));
}

void PremiumTripMarkerCharacterManager::InstantiateCharacter(const std::string& passenger) {
    if (currentCharacter) currentCharacter->destroy();
    Object& spot = spawnPoint ? *spawnPoint : object();
    Object* made = makeWaitingPassenger ? makeWaitingPassenger(passenger, spot) : nullptr;
    if (!made) return Log::warn("The marker {} has no figure for {}", object().name(), passenger);
    currentCharacter = made;
    // Still for a moment, as it lands in its place.
    for (Animator* animator : made->getAllInChildren<Animator>()) animator->setEnabled(false);
    // Asks for currentCharacter again when the time is up instead of keeping the pointer made
    // here, since the figure may be gone or replaced by then.
    invoke("Animate", kAnimateAfter, [this] {
        if (!currentCharacter) return;
        for (Animator* animator : currentCharacter->getAllInChildren<Animator>()) animator->setEnabled(true);
    });
    if (!made->get<LookAtCar>()) {
        made->add<LookAtCar>();
        if (made->childCount() > 0) made->child(0).setLocalRotation({});
    }
}

void PremiumTripMarkerCharacterManager::onTriggerStay(Collider& other) {
    // Once a visit; during an ad break the gate only hides the marker, used or not.
    if (alreadyReached(premiumTripEventId).get() != 0 && !links::isAdBreakShowing()) return;
    // Reached with the visit used only during an ad break. The gate's answer is dropped, so no
    // second intro opens.
    if (alreadyReached(premiumTripEventId).get() != 0) {
        MarkerGate::stoppedIn(marker(), object(), other);
        return;
    }
    if (!MarkerGate::stoppedIn(marker(), object(), other)) return;
    MarkerGate::freeze(marker(), object(), MarkerGate::Used::ComesBack);
    specialEventState().makerType = 3;
    tripsState().currentPremiumTripToLoad = premiumTripEventId;
    // The source changes twice: the intro opens under "ow_premium_trip_marker", and after the
    // delay FreezeTheGame() puts in the name that the loader's start report looks for before it
    // adds the city.
    invoke("FreezeTheGame", MarkerGate::kOfferDelay, [this] { FreezeTheGame(); });
    // Set before the intro opens, so that a further call while the car still stands in the trigger
    // finds the visit used.
    alreadyReached(premiumTripEventId) = 1;
    SavedAt<int>{"isplayingaSpecialPassengerevent"} = 1;
    specialEventState().MarkerSource = "ow_premium_trip_marker";
    PremiumTripIntro::show(premiumTripEventId, PremiumTripSpecialEventLoader::savedLevel(premiumTripEventId));
}

// Stops nothing itself; it only sets the source and city for later reports. Each city other than
// city_1 is reported as "city_2".
void PremiumTripMarkerCharacterManager::FreezeTheGame() {
    specialEventState().MarkerSource = "ingame_special_event_marker";
    specialEventState().eventCitySource = cityType == city::city_1 ? "city_1" : "city_2";
}

void offerDrawnPremiumRide() {
    const auto drawn = PremiumTripSpecialEventRegisterManager::instance().GetRandomLevel();
    // An id of 0 means that the pool has no levels, and then no intro opens.
    if (drawn.id != 0) PremiumTripIntro::show(drawn.id, drawn.level);
}

void TapPlayNowNotificationPremiumTrip() {
    tapPlayNowOnToast();
    links::pauseAdBreakTimer(true);
    offerDrawnPremiumRide();
}

} // namespace kb
