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
constexpr Saved<int> kRidesStarted{"nooftimespremiumplayed", 0};
constexpr Saved<std::string> kHandShown{"schooltriphandanim", ""};

const SchoolTripSpecialEventData::Level* levelOf(int eventId, int levelNo) {
    const SchoolTripSpecialEventData* event = SchoolTripSpecialEventlDataCollection::shipped().GetData(eventId);
    return event ? event->GetSpecialEventIndex(levelNo) : nullptr;
}

using PlayReport = TripIntroPlayReport;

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
    const char* passengersName;
    /// The shown report names the button that starts the trip, and every report carries the count of intros shown
    /// and the marker's source.
    bool counted;
    PlayReport play;
};

constexpr ReportRow kRows[] = {
    {.contentName = "free_drive",
     .namesEvent = true,
     .levelOnTaps = true,
     .drivenCarShown = true,
     .drivenCarCategory = true,
     .passengersName = "passengers_count",
     .counted = true,
     .play = PlayReport::None},
    {.contentName = "freedrive",
     .namesEvent = false,
     .levelOnTaps = false,
     .drivenCarShown = false,
     .drivenCarCategory = false,
     .passengersName = "passengers_count",
     .counted = false,
     .play = PlayReport::AfterStart},
    {.contentName = nullptr,
     .namesEvent = true,
     .levelOnTaps = false,
     .drivenCarShown = false,
     .drivenCarCategory = true,
     .passengersName = "passenger_count",
     .counted = false,
     .play = PlayReport::BeforeStart},
};

const ReportRow& rowOf(SchoolTripIntro::Host host) { return kRows[static_cast<int>(host)]; }

} // namespace

void SchoolTripIntro::onAwake() {
    instance = this;
    ZivBackButtonHelper::closes(
        BackLayer::EventIntro, *this, [this] { return panel && panel->activeInHierarchy(); },
        [this] {
            // The menus' popup only hides on the back key: it reports nothing, and its caller hears nothing.
            if (host_ == Host::Menus) return setActiveIfAny(panel, false);
            Later();
        });
}

void SchoolTripIntro::onDestroy() {
    if (instance.get() == this) instance = {};
}

void SchoolTripIntro::show(int eventId, int levelNo, std::function<void(bool)> closed, Host host, std::string source) {
    if (!instance) Template::load(kTemplate).instantiate();
    if (!instance) return;
    instance->closed_ = std::move(closed);
    instance->host_ = TripIntroHosts::of(host);
    instance->source_ = std::move(source);
    instance->DisplaySchoolSpecialEventIntroPopupDetails(eventId, levelNo);
}

bool SchoolTripIntro::isShowing() { return instance && instance->panel && instance->panel->activeInHierarchy(); }

void SchoolTripIntro::DisplaySchoolSpecialEventIntroPopupDetails(int schoolTripEventId, int levelNo) {
    const SchoolTripSpecialEventData::Level* level = levelOf(schoolTripEventId, levelNo);
    if (!level) {
        Log::warn("The intro has no school trip {} with a level {}", schoolTripEventId, levelNo);
        return;
    }
    // Each opening sets the one trip that Play starts, so an intro shown again never starts two.
    eventId_ = schoolTripEventId;
    levelNo_ = levelNo;
    if (!std::exchange(nextpassengerChooseForFirebase, false)) loadEventButtonName = "intro_lets_go_ow_school";
    notInterestedSource = "intro_not_interested_ow_school";
    if (GameManager* running = GameManager::gameManager.get(); running && running->myCar)
        running->myCar->ToggleVehicleAudio(false, false);
    // The open world's intro counts its showings and points at Play the first time; the menus' and a run's do neither.
    const bool counted = rowOf(host_).counted;
    if (counted) kIntrosShown = kIntrosShown.exists() ? kIntrosShown.get() + 1 : 1;
    const bool firstTime = counted && !kHandShown.exists();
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
    if (earnUpTo) earnUpTo->setNumber(SchoolTripSpecialEventResult::CalculateBaseReward(3));
    setActiveIfAny(noInternetPopup, false);
    setActiveIfAny(panel, true);
    links::pauseAdBreakTimer(true);
    report({});
}

void SchoolTripIntro::report(const std::string& buttonName) const {
    const SchoolTripSpecialEventData::Level* level = levelOf(eventId_, levelNo_);
    if (!level) return;
    const ReportRow& row = rowOf(host_);
    const bool shown = buttonName.empty();
    AnalyticsEvent intro("display_level_intro");
    TripIntroHosts::begin(intro, row.namesEvent, row.contentName);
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
    if (row.counted)
        intro.add("button_name", shown ? loadEventButtonName : buttonName)
            .add("counter", kIntrosShown.get())
            .add("source_type", MarkerSource);
    else
        intro.button(buttonName);
    intro.source(IntroHosts::reportSource(row.counted ? startLevelSource : source_)).send();
}

void SchoolTripIntro::Play() {
    if (!isInternetAvailable() && !AllAccessPassOwned) {
        setActiveIfAny(noInternetPopup, true);
        return;
    }
    setActiveIfAny(panel, false);
    const PlayReport play = rowOf(host_).play;
    if (play == PlayReport::BeforeStart) report("lets_go");
    sPECIAL_EVENT_TYPE = IntroHosts::typeToPlay(SPECIAL_EVENT_TYPE::OPEN_WORLD_EVENT);
    const bool started = SchoolTripSpecialEventLoader::LoadEvent(eventId_, SchoolTripLevelNo);
    if (play == PlayReport::AfterStart) report("lets_go");
    if (const auto closed = std::exchange(closed_, {})) closed(started);
}

void SchoolTripIntro::Later() {
    setActiveIfAny(panel, false);
    const bool inTrip = IsOpenOwrldEventRunning();
    report("later");
    if (const auto closed = std::exchange(closed_, {})) closed(false);
    // The menus' popup only closes: no car was held for it.
    if (host_ == Host::Menus || IntroHosts::takeLater()) return;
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
    if (id == 0) return Log::warn("There is no school trip to offer");
    nextpassengerChooseForFirebase = true;
    SchoolTripIntro::show(id, level);
}

} // namespace kb
