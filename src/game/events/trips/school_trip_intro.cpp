/*
 * Offers one school trip in a popup, reports what the player does there, and starts, rejects or
 * puts off the trip. `fill` puts the level's texts and numbers on the popup and stores the event
 * and level in shared state, from which `start` takes the level again. `report` chooses its fields
 * from a table, by the place where the intro was opened. `LoadRandomSpecialSchoolTripEvent` opens
 * the popup over a drive; when the premium ride's intro is up at that moment, a flag in
 * `tripsState()` lets `afterLater` bring the ride back.
 */
#include "game/events/trips/school_trip_intro.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/intro_host.hpp"
#include "game/events/core/intro_over_drive.hpp"
#include "game/events/trips/premium_trip_intro.hpp"
#include "game/events/trips/premium_trip_loader.hpp"
#include "game/events/trips/school_trip_loader.hpp"
#include "game/events/trips/school_trip_state.hpp"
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
// The intro's reports send this as `count_session_gameplay`.
constexpr Saved<int> kRidesStarted{"nooftimespremiumplayed", 0};
constexpr Saved<std::string> kHandShown{"schooltriphandanim", ""};

// Null for an unknown event as well as for a level that the event lacks, so one test covers both.
const SchoolTripSpecialEventData::Level* levelOf(int eventId, int levelNo) {
    const SchoolTripSpecialEventData* event = SchoolTripSpecialEventlDataCollection::shipped().GetData(eventId);
    return event ? event->GetSpecialEventIndex(levelNo) : nullptr;
}

constexpr TripIntroVariant kVariant{.name = "school trip",
                                    .introsShown = kIntrosShown,
                                    .handShown = kHandShown,
                                    .letsGoButton = "intro_lets_go_ow_school",
                                    .notInterestedSource = "intro_not_interested_ow_school",
                                    .rejectedType = "school"};

/// What the intro's reports say, by where it was opened.
struct ReportRow {
    /// "content_name"; the chapter's when null.
    const char* contentName;
    /// "spl_event_name" of the seasonal or combo event, while one runs.
    bool namesEvent;
    /// "level", the light, on the taps as well as on the shown report.
    bool levelOnTaps;
    /// "item_name" of the shown report is the driven car rather than the trip's.
    bool drivenCarShown;
    /// "item_category" is the driven car's rather than the trip's car's in the catalogue.
    bool drivenCarCategory;
    // The key under which the number of passengers is sent, not the number: the last row says
    // `passenger_count`, the other two `passengers_count`.
    const char* passengersName;
};

// `report` uses `host_` as the index, so the rows must keep the order of the `Host` values. A new
// host needs a row here, or the lookup would read past the end.
constexpr ReportRow kRows[] = {
    {.contentName = "free_drive",
     .namesEvent = true,
     .levelOnTaps = true,
     .drivenCarShown = true,
     .drivenCarCategory = true,
     .passengersName = "passengers_count"},
    {.contentName = "freedrive",
     .namesEvent = false,
     .levelOnTaps = false,
     .drivenCarShown = false,
     .drivenCarCategory = false,
     .passengersName = "passengers_count"},
    {.contentName = nullptr,
     .namesEvent = true,
     .levelOnTaps = false,
     .drivenCarShown = false,
     .drivenCarCategory = true,
     .passengersName = "passenger_count"},
};

} // namespace

SchoolTripIntro::SchoolTripIntro() : TripIntroOf(kVariant) {}

bool SchoolTripIntro::hasLevel(int eventId, int levelNo) const { return levelOf(eventId, levelNo) != nullptr; }

// The level is used without a test for null, so this may run only for an event and level that
// `hasLevel` accepts.
void SchoolTripIntro::fill() {
    const SchoolTripSpecialEventData::Level* level = levelOf(eventId_, levelNo_);
    specialEventState().SchoolTripEventId = eventId_;
    tripsState().SchoolTripLevelNo = levelNo_;
    if (schooltripPassengersCountText) schooltripPassengersCountText->setNumber(level->passengersCount);
    if (schooltripStopsCountText) schooltripStopsCountText->setNumber(level->stopsCount);
    if (schoolTripSpecialeventIntroDescription)
        schoolTripSpecialeventIntroDescription->setKey(level->eventDescriptionLocalisation);
    if (schoolTripSpecialeventIntroDestination)
        schoolTripSpecialeventIntroDestination->setKey(level->destinationLocalisation);
    // The reward for three stars, from the same function that gives the fare line on the results,
    // so the offer and the payout stay in step.
    if (earnUpTo) earnUpTo->setNumber(SchoolTripSpecialEventResult::CalculateBaseReward(3));
    setActiveIfAny(noInternetPopup, false);
}

// An empty name reports that the intro was shown; any other name reports a tap on that button.
// Nothing is sent for a level that can't be found.
void SchoolTripIntro::report(const std::string& buttonName) const {
    const SchoolTripSpecialEventData::Level* level = levelOf(eventId_, levelNo_);
    if (!level) return;
    const ReportRow& row = kRows[static_cast<int>(host_)];
    const bool shown = buttonName.empty();
    AnalyticsEvent intro("display_level_intro");
    TripIntroHosts::begin(intro, row.namesEvent, row.contentName);
    // The light is sent on each shown report, but on a tap only where the row asks for it. The
    // item name works differently: in the first row the shown report names the car being driven,
    // while a tap there names the trip's bus.
    intro.addIf(shown || row.levelOnTaps, "level", static_cast<int>(FreeDriveStart::lightMode()))
        .add("item_name", row.drivenCarShown && shown ? CurrentCar.get() : level->carToLoad)
        .add("item_category", row.drivenCarCategory
                                  ? CurrentCarCategory.get()
                                  : std::string(nameOf(CarDynamicData::find(level->carToLoad)._CarCategory)))
        .action(shown ? "shown" : "tap")
        .add("event_level_type", "ow_school_trip")
        .add("count_session_gameplay", kRidesStarted.get())
        .add("count_session_openworld", FreeDriveCount.get())
        .add("destination", level->destination)
        .add("level_name", level->sceneToLoad)
        .add("passenger_type", std::string(nameOf(level->passengerType)))
        .add("level_no", eventId_)
        .add(row.passengersName, level->passengersCount)
        .add("stops", level->stopsCount);
    // A counted opening sends a button name even on its shown report: the one stored in
    // `loadEventButtonName`, as nothing has been tapped in the intro yet. Other openings pass on
    // the name as it came, empty when shown.
    if (counted())
        intro.add("button_name", shown ? specialEventState().loadEventButtonName : buttonName)
            .add("counter", kIntrosShown.get())
            .add("source_type", specialEventState().MarkerSource);
    else
        intro.button(buttonName);
    intro.source(IntroHosts::reportSource(counted() ? startLevelSource : source_)).send();
}

// The level comes from the shared state and not from `levelNo_`, so `fill` must have run first.
bool SchoolTripIntro::start() {
    return SchoolTripSpecialEventLoader::LoadEvent(eventId_, tripsState().SchoolTripLevelNo);
}

void SchoolTripIntro::turnDown() {
    const SchoolTripSpecialEventData* event = SchoolTripSpecialEventlDataCollection::shipped().GetData(eventId_);
    if (!event) return;
    // Turning down needs a manager to take the rejection, so one is made here with a fresh result.
    // Storing it in `tripsState()` keeps it alive after this method returns.
    auto turnedDown = std::make_shared<SchoolTripSpecialEventManager>(
        *event, std::make_shared<EventResultOf<SchoolTripSpecialEventResult>>());
    turnedDown->Rejected();
    tripsState().schoolTripSpecialEventManager = turnedDown;
}

// The ride's intro comes back only after this opening is put off: a trip played leaves no call for a later Later.
void SchoolTripIntro::beforePlay() { tripsState().isSchoolTripShownFromPremiumIntro = false; }

void SchoolTripIntro::afterLater() {
    // The flag is read and cleared in one step, so the ride's intro comes back once and a further
    // Later finds nothing to reopen.
    if (std::exchange(tripsState().isSchoolTripShownFromPremiumIntro, false))
        PremiumTripSpecialEventLoader::LoadEventFromSpecialEventPopupOrNextEvent(tripsState().PremiumTripEventId,
                                                                                 tripsState().PremiumTripLevelNo);
}

void LoadRandomSpecialSchoolTripEvent() {
    // Asked before the school trip's intro opens, while the ride's intro can still be seen to be
    // up.
    if (PremiumTripIntro::isShowing()) tripsState().isSchoolTripShownFromPremiumIntro = true;
    // The bus and the HUD are seen to before a trip is looked for, so the drive can go on even
    // when the id is 0 and no intro opens.
    if (GameManager* running = GameManager::gameManager.get(); running && running->myCar)
        running->myCar->StartVehicle();
    if (UIManager* hud = UIManager::ui.get()) hud->ToggleOnScreenUIPanel(true);
    const auto [id, level] = SchoolTripSpecialEventRegisterManager::instance().GetRandomLevel();
    if (id == 0) return Log::warn("There is no school trip to offer");
    specialEventState().nextpassengerChooseForFirebase = true;
    SchoolTripIntro::show(id, level);
}

} // namespace kb
