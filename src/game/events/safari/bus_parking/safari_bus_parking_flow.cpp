/*
 * Runs a safari bus-parking level on top of the shared timed-parking flow and ties the event into
 * the menus, reports and headlights. The car is placed at the mission's start point, begin takes
 * the event's bays as the level's checkpoints, and the intro waits until the loading panel is
 * gone. A booked win moves the saved level position on, so a later Next opens the intro of the
 * level after it. The panels themselves are filled by SafariBusParkingEnd.
 * registerSafariBusParking has to run before the flow and its intros can be found under the
 * event's name.
 */
#include "game/events/safari/bus_parking/safari_bus_parking_flow.hpp"
#include "game/events/core/event_kinds.hpp"
#include "game/events/core/event_records.hpp"
#include "game/events/core/parking/parking_state.hpp"
#include "game/events/safari/safari_kinds.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "game/content/map_loading_panel.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/menus/drill_down.hpp"
#include "game/events/core/menus/event_hosts.hpp"
#include "game/events/core/parking/special_event_intro.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/events/core/screens/special_event_revive.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_data.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_end.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_intro.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_loader.hpp"
#include "game/events/safari/safari_map_flow.hpp"
#include "game/events/safari/safari_state.hpp"
#include "game/events/safari/zoo_mission_screens.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/parking/main_parker.hpp"
#include "game/level/safari/safari_map_loader.hpp"
#include "game/level/safari/safari_objects_manager.hpp"
#include "game/results/revive_popup.hpp"
#include "game/services/analytics/event_parameters.hpp"
#include "game/vehicle/car_containers.hpp"
#include "game/vehicle/level_link.hpp"
#include "kits/roads/road_map.hpp"

#include <optional>

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr auto kParkRoads = "safari";
// Seconds.
constexpr float kJeepsOffAfter = 2;

/// Whether the running level is at night, by its own record: the headlights follow it from the start.
std::optional<bool> headlightsByTheLevel() {
    // Another event gets no answer here. Within this event the answer is definite: a missing level
    // gives false, the same as day.
    if (!isZooSafariBusParking()) return std::nullopt;
    const SafariBusParkingEventData::Level* level = SafariBusParkingEventLoader::runningLevel();
    return level && level->lightMode == LightMode::Night;
}

/// The park switches off what only free driving has while a mission runs, and the jobs' and tours' stops: the level
/// parks in bays of its own.
void switchOffTheOpenWorld(const SafariObjectsManager& registry) {
    // begin calls this before InitCheckpoints, so switching the stops off cannot undo what the
    // checkpoints' setup does.
    for (const Ref<Object>& object : registry.safariOpenWorldObjects) setActiveIfAny(object, false);
    for (const Ref<MarkerIdentifier>& marker : registry.EndPointParkers)
        if (marker) marker->object().setActive(false);
}

} // namespace

// Looks up the mission's start point by name among the park's road places and takes its kerbside
// pose. An unknown name is logged and gives no pose, and spawnCar then leaves the car where it
// stands.
std::optional<Pose> SafariBusParkingFlow::startingPose() {
    const Place* place = RoadMap::named(kParkRoads).findPlace(safariState().ZooPassengerMissionStartPoint);
    if (!place) {
        Log::warn("the safari park has no place \"{}\" to start bus parking from",
                  safariState().ZooPassengerMissionStartPoint);
        return std::nullopt;
    }
    return place->kerbside.pose();
}

void SafariBusParkingFlow::spawnCar() {
    const std::optional<Pose> start = startingPose();
    // Only the first car is moved, and before the base class spawns, so the spawn already finds it
    // at the start point.
    if (start && level_.carsContainer && !level_.carsContainer->allCars.empty())
        level_.carsContainer->allCars.front()->setPose(*start);
    TimedParkingFlow::spawnCar();
}

/// The event's bays are the level's spots, in order; the park's other checkpoints stay off.
void SafariBusParkingFlow::begin() {
    // Once the park's traffic is in, as a mission's start settles.
    level_.invoke("SwitchOffTheParksJeeps", kJeepsOffAfter, switchOffTheParksJeeps);
    if (SafariObjectsManager* registry = SafariObjectsManager::Instance()) {
        switchOffTheOpenWorld(*registry);
        // Null means that the registry has no bays for this event. allParkings then keeps what it
        // had, and the check below goes by that.
        if (const auto* bays =
                registry->GetCheckPoints(ZooPassengerTypes::BUS_PARKING, specialEventState().currentZooPassngerEventId))
            level_.allParkings = *bays;
    }
    // Without bays the checkpoints are not set up, but the HUD and the minimap are still loaded.
    if (level_.allParkings.empty())
        Log::warn("the safari park has no bays for bus-parking event {}",
                  specialEventState().currentZooPassngerEventId);
    else
        level_.InitCheckpoints();
    level_.LoadHUDScene();
    SafariMapLoader::LoadMiniMap();
}

// Waiting takes a number of frames, so this only starts a routine; the base class's intro runs
// later, from inside it.
void SafariBusParkingFlow::intro() { level_.run(afterTheLoadingPanel()); }

/// The park's loading panel stays until its minimap is in; the clock and the controls wait for it.
Routine SafariBusParkingFlow::afterTheLoadingPanel() {
    while (MapLoadingPanel::isActive()) co_await nextFrame();
    // The panel is checked once a frame. If none is up, this is reached without waiting.
    TimedParkingFlow::intro();
}

BusParkingTimer::Rules SafariBusParkingFlow::clockRules() const {
    // The level supplies only the name here and may be null. The time limit comes from
    // parkingState, which must already hold this level's value.
    const SafariBusParkingEventData::Level* level = SafariBusParkingEventLoader::runningLevel();
    return {.seconds = parkingState().busParkingTimerValue,
            .timeBonus = Safari_Bus_Parkg_Timer_Bonus,
            .eventLevelType = "safari_bus_parking",
            .levelName = level ? level->levelName : std::string()};
}

IEventResult& SafariBusParkingFlow::result() const {
    // One rules object, made at the first call, serves every flow, so it must not carry anything
    // over from one level to the next.
    static EventResultOf<SafariBusParkingEventResult> rules;
    return rules;
}

// The position moves as the win is booked, not when Next is tapped, so a player who leaves another
// way keeps the progress.
void SafariBusParkingFlow::onWinBooked() { moveOnToTheNextSafariBusParkingLevel(); }

void SafariBusParkingFlow::showResults() {
    // A level that was not won gets no interim screen; the revive panel has its own way in through
    // openRevive.
    if (!hasWon()) return;
    if (SpecialEventInterimScreen* screen = SpecialEventInterimScreen::show(kSafariInterimScreen))
        SafariBusParkingEnd::showWin(*screen);
}

void SafariBusParkingFlow::openRevive() { SafariBusParkingEnd::showRevive(); }

/// Replay plays the level again; next offers the level now at "last_played_sfbp" on its intro.
LevelFlow::OnwardBy SafariBusParkingFlow::goOnward(Onward way) {
    // Read before any other screen opens, because both Next and Replay need it for their report
    // and for the source they pass on.
    const bool fromRevive = RevivePopup::IsActive();
    switch (way) {
    case Onward::LevelList: return listTheEvents();
    case Onward::Next:
        // The interstitial and the revive's report come before the intro is opened. If the intro
        // does not open, Stay is returned in place of Taken.
        ZooMissionEnd::ShowIntrestitialForNextJobsTour();
        if (fromRevive) SafariBusParkingEnd::reportRevive("next_level");
        return EventIntros::open(SafariBusParkingKind::name, fromRevive ? "revive_screen" : "interim_screen")
                   ? OnwardBy::Taken
                   : OnwardBy::Stay;
    case Onward::Replay: break;
    }
    if (fromRevive) SafariBusParkingEnd::reportRevive("safari_replay");
    const bool fromPause = SceneManager::isLoaded("Pause");
    // Pause takes precedence over the revive: with both up the source is "pause_replay", and with
    // neither it is "interim_screen".
    const std::string source = fromPause ? "pause_replay" : fromRevive ? "safari_revive" : "interim_screen";
    return ZooMissionEnd::PlayZooPassengerMissionAgain(source) ? OnwardBy::Taken : OnwardBy::Stay;
}

bool SafariBusParkingFlow::backToMap() { return backToTheSafariPark(); }

void SafariBusParkingFlow::reportRespawn() {
    using enum EventParameter;
    constexpr EventParameter kMiddle[] = {LevelType, SafariTimeBonus, RecordTime, Gameplay};
    constexpr EventParameter kTail[] = {RecordName};
    reportParkMissionRespawn(kMiddle, kTail);
}

void moveOnToTheNextSafariBusParkingLevel() {
    // The list is filled first because the range check below and the property's setter both
    // measure it. Against an empty list the position would fall back to 0.
    fillSafariBusParkingLevels();
    // A saved position outside the list offered its first level, so the one after that comes next.
    const int index = LastPlayedSafariBusParkingIndex;
    const int played = index >= 0 && index < std::ssize(specialEventState().SafariBusParkingLevels) ? index : 0;
    // The setter wraps at the end of the list. With ten levels 3 becomes 4, while 9 gives 10 and
    // is stored as 0. A saved 12 is out of range, counts as 0 and leads to 1.
    LastPlayedSafariBusParkingIndex = played + 1;
}

void registerSafariBusParking() {
    EventKinds::add<SafariBusParkingKind>();
    registerSafariBusParkingData();
    defineEventRecords(SafariBusParkingKind::name, safariBusParkingEventLevel);
    // The bonus is read when a report asks for it, so a value tuned after registration is the one
    // sent.
    defineEventParameter(SafariTimeBonus, "time_bonus",
                         [](const EventReport&) -> AnalyticsValue { return Safari_Bus_Parkg_Timer_Bonus.get(); });
    // Each call makes a new flow for the level it is given, and the caller owns it.
    LevelFlow::define(SafariBusParkingKind::name,
                      [](GameManager& level) { return std::make_unique<SafariBusParkingFlow>(level); });
    LevelLink::eventHeadlights = headlightsByTheLevel;
    // The menus' way in: on the park, the intro of the level at "last_played_sfbp"; at home, the home's own; elsewhere
    // the park first, which offers it once it is in.
    EventIntros::define(
        SafariBusParkingKind::name,
        [](const std::string& source, auto closed) {
            const EventHosts::Host host = EventHosts::current();
            // A level as host is not enough, since it may be running in another game mode; the
            // mode must be the safari's too.
            const bool onThePark = gameMode == GameMode::Safari && host == EventHosts::Host::Level;
            // At home the intro also needs the event collection. While that is null, home takes
            // the same route as elsewhere and loads the park, and closed, if there is one, is told
            // at once whether loading began.
            if (!onThePark && !(host == EventHosts::Host::Home && SafariBusParkingEventlDataCollection::loaded())) {
                const bool loading = loadTheParkFor(SPECIAL_EVENT_SUB_TYPE::SAFARI_BUS_PARKING, source);
                if (closed) closed(loading);
                return;
            }
            ResetSpecialEventSubType();
            ShowSafariBusParking(nextSafariBusParkingEventId(), source,
                                 onThePark ? SpecialEventIntro::Host::Level : SpecialEventIntro::Host::Home,
                                 std::move(closed));
        },
        SpecialEventIntro::showing);
    // This intro opens for the event id it is given, whatever the saved position says, and it is
    // hosted as a popup. The second argument is not used.
    EventIntros::defineLevelIntro(SafariBusParkingKind::name,
                                  [](int eventId, int, const EventIntros::LevelIntroFrom& from) {
                                      return ShowSafariBusParking(eventId, from.source, SpecialEventIntro::Host::Popup);
                                  });
    EventIntros::defineOnHome(SafariBusParkingKind::name, ShowDrawnSafariBusParking);
}

} // namespace kb
