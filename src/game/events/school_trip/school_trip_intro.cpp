/*
 * Shows the offer of one school trip over the running game and carries out the player's answer.
 * `show` makes the single instance when there is none and fills the panel; from there `Play` hands
 * the trip to the loader and `Later` turns it down. Both answers empty `closed_` before they call
 * it, so a callback runs once and may itself open another intro. The trip on offer is kept in the
 * intro's own fields for the reports and in shared state, from which `Play` takes the level
 * number.
 */
#include "game/events/school_trip/school_trip_intro.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/text.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/intro_host.hpp"
#include "game/events/markers/bus_parking_marker.hpp"
#include "game/events/premium_trip/premium_trip_intro.hpp"
#include "game/events/premium_trip/premium_trip_loader.hpp"
#include "game/events/school_trip.hpp"
#include "game/events/school_trip/school_trip_loader.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/back_key.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr Saved<int> kIntrosShown{"nooftimeschooltripintrodisplayed", 0};
constexpr Saved<int> kRidesStarted{"nooftimespremiumplayed", 0};
constexpr Saved<std::string> kHandShown{"schooltriphandanim", ""};

// Null when either the trip or the level within it is unknown, so callers need one test for both.
const SchoolTripSpecialEventData::Level* levelOf(int eventId, int levelNo) {
    const SchoolTripSpecialEventData* event = SchoolTripSpecialEventlDataCollection::shipped().GetData(eventId);
    return event ? event->GetSpecialEventIndex(levelNo) : nullptr;
}

} // namespace

void SchoolTripIntro::onAwake() {
    instance = this;
    // The back key answers as Later does, and the first function limits that to the time the panel
    // is up.
    ZivBackButtonHelper::closes(
        BackLayer::EventIntro, *this, [this] { return panel && panel->activeInHierarchy(); }, [this] { Later(); });
}

void SchoolTripIntro::onDestroy() {
    if (instance.get() == this) instance = {};
}

// Instantiating the template runs `onAwake`, which sets `instance`. The new callback replaces one
// that an earlier opening left unanswered, without calling it.
void SchoolTripIntro::show(int eventId, int levelNo, std::function<void(bool)> closed) {
    if (!instance) Template::load(kTemplate).instantiate();
    if (!instance) return;
    instance->closed_ = std::move(closed);
    instance->DisplaySchoolSpecialEventIntroPopupDetails(eventId, levelNo);
}

bool SchoolTripIntro::isShowing() { return instance && instance->panel && instance->panel->activeInHierarchy(); }

// The lookup comes before the first write here, so an unknown trip or level leaves a panel that is
// already up with its former trip.
void SchoolTripIntro::DisplaySchoolSpecialEventIntroPopupDetails(int schoolTripEventId, int levelNo) {
    const SchoolTripSpecialEventData::Level* level = levelOf(schoolTripEventId, levelNo);
    if (!level) {
        Log::warn("The intro has no school trip {} with a level {}", schoolTripEventId, levelNo);
        return;
    }
    // Each opening sets the one trip that Play starts, so an intro shown again never starts two.
    eventId_ = schoolTripEventId;
    levelNo_ = levelNo;
    // The flag is spent here. `LoadRandomSpecialSchoolTripEvent` raises it to keep the button name
    // already stored; an intro opened otherwise gets the default name.
    if (!std::exchange(nextpassengerChooseForFirebase, false)) loadEventButtonName = "intro_lets_go_ow_school";
    notInterestedSource = "intro_not_interested_ow_school";
    if (GameManager* running = GameManager::gameManager.get(); running && running->myCar)
        running->myCar->ToggleVehicleAudio(false, false);
    kIntrosShown = kIntrosShown.exists() ? kIntrosShown.get() + 1 : 1;
    // The hand is shown on the first intro only: the key is written at once, so the next opening
    // finds it.
    const bool firstTime = !kHandShown.exists();
    if (firstTime) kHandShown = std::string("yes");
    setActiveIfAny(schooltripHandAnimation, firstTime);
    rejectedSpecialEventType = "school";
    SchoolTripEventId = schoolTripEventId;
    SchoolTripLevelNo = levelNo;

    if (schooltripPassengersCountText) schooltripPassengersCountText->setNumber(level->passengersCount);
    if (schooltripStopsCountText) schooltripStopsCountText->setNumber(level->stopsCount);
    if (schoolTripSpecialeventIntroDescription)
        schoolTripSpecialeventIntroDescription->setKey(level->eventDescriptionLocalisation);
    if (schoolTripSpecialeventIntroDestination)
        schoolTripSpecialeventIntroDestination->setKey(level->destinationLocalisation);
    // The figure for three stars, without the bonus and before any damage is taken off.
    if (earnUpTo) earnUpTo->setNumber(SchoolTripSpecialEventResult::CalculateBaseReward(3));
    setActiveIfAny(noInternetPopup, false);
    setActiveIfAny(panel, true);
    links::pauseAdBreakTimer(true);
    // Comes last, since the report reads the trip, the button name and the counter that were set
    // above.
    report("shown");
}

// An action other than "shown" is reported as the later button, with the trip's bus as the item.
// `level_no` carries the trip's id, not the level within the trip.
void SchoolTripIntro::report(const std::string& action) const {
    const SchoolTripSpecialEventData::Level* level = levelOf(eventId_, levelNo_);
    if (!level) return;
    AnalyticsEvent("display_level_intro")
        .comboTag()
        .add("content_name", "free_drive")
        .add("level", static_cast<int>(FreeDriveStart::lightMode()))
        // The intro names the car being driven; the later button names the trip's own.
        .add("item_name", action == "shown" ? CurrentCar.get() : level->carToLoad)
        .add("item_category", CurrentCarCategory.get())
        .action(action)
        .add("event_level_type", "ow_school_trip")
        .add("count_session_gameplay", kRidesStarted.get())
        .add("count_session_openworld", FreeDriveCount.get())
        .add("destination", level->destination)
        .add("level_name", level->sceneToLoad)
        .add("passenger_type", std::string(nameOf(level->passengerType)))
        .add("level_no", eventId_)
        .add("passengers_count", level->passengersCount)
        .add("stops", level->stopsCount)
        .add("button_name", action == "shown" ? loadEventButtonName : std::string("later"))
        .add("counter", kIntrosShown.get())
        .add("source_type", MarkerSource)
        .source(IntroHosts::reportSource(startLevelSource))
        .send();
}

void SchoolTripIntro::Play() {
    if (!isInternetAvailable() && !AllAccessPassOwned) {
        // The panel stays up and `closed_` is kept, so Play can be pressed again once there is a
        // connection.
        setActiveIfAny(noInternetPopup, true);
        return;
    }
    setActiveIfAny(panel, false);
    sPECIAL_EVENT_TYPE = IntroHosts::typeToPlay(SPECIAL_EVENT_TYPE::OPEN_WORLD_EVENT);
    const bool started = SchoolTripSpecialEventLoader::LoadEvent(eventId_, SchoolTripLevelNo);
    if (const auto closed = std::exchange(closed_, {})) closed(started);
}

void SchoolTripIntro::Later() {
    setActiveIfAny(panel, false);
    // Read before the callback and the HUD act, so that nothing they do changes which way the rest
    // goes.
    const bool inTrip = IsOpenOwrldEventRunning();
    report("tap");
    if (const auto closed = std::exchange(closed_, {})) closed(false);
    // A host that takes the answer ends it here: no HUD rejection, no mark, no way back to the
    // premium trip.
    if (IntroHosts::takeLater()) return;
    if (UIManager* hud = UIManager::ui.get()) hud->RejectEvent();
    if (!inTrip) {
        // Put off from the map: the trip is marked turned down, and the car is the player's again.
        if (const SchoolTripSpecialEventData* event =
                SchoolTripSpecialEventlDataCollection::shipped().GetData(eventId_)) {
            auto turnedDown = std::make_shared<SchoolTripSpecialEventManager>(
                *event, std::make_shared<EventResultOf<SchoolTripSpecialEventResult>>());
            turnedDown->Rejected();
            SchoolTripSpecialEventLoader::schoolTripSpecialEventManager = turnedDown;
        }
        RejectBusParkingEvent();
    }
    // Spent on use, so the premium trip comes back once after it gave way to a school trip.
    if (std::exchange(isSchoolTripShownFromPremiumIntro, false))
        PremiumTripSpecialEventLoader::LoadEventFromSpecialEventPopupOrNextEvent(PremiumTripEventId,
                                                                                 PremiumTripLevelNo);
}

void LoadRandomSpecialSchoolTripEvent() {
    if (PremiumTripIntro::isShowing()) isSchoolTripShownFromPremiumIntro = true;
    if (GameManager* running = GameManager::gameManager.get(); running && running->myCar)
        running->myCar->StartVehicle();
    if (UIManager* hud = UIManager::ui.get()) hud->ToggleOnScreenUIPanel(true);
    const auto [id, level] = SchoolTripSpecialEventRegisterManager::instance().GetRandomLevel();
    // Ids start at 1, so 0 means that no trip was drawn. The test comes before the flag is raised,
    // or a failed draw would leave it set for the next intro.
    if (id == 0) return Log::warn("There is no school trip to offer");
    nextpassengerChooseForFirebase = true;
    SchoolTripIntro::show(id, level);
}

} // namespace kb
