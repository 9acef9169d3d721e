/*
 * Puts a safari bus-parking event on the shared intro screen and starts its first level when the
 * player accepts. ShowSafariBusParking opens the intro with kOffer and fills in its texts; from
 * there the offer's play closes the screen, settles where the start came from and hands over to
 * SafariBusParkingEventLoader::LoadEvent. ShowDrawnSafariBusParking first takes an event id out of
 * the shared SafariBusParkingLevels list, then goes through the same opening. The sources and the
 * event type travel through shared state, so play writes them before it calls the loader.
 */
#include "game/events/safari/bus_parking/safari_bus_parking_intro.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/event_loading.hpp"
#include "game/events/core/intro_host.hpp"
#include "game/events/core/intro_over_drive.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_data.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_loader.hpp"
#include "game/events/safari/safari_kinds.hpp"
#include "game/events/safari/safari_state.hpp"
#include "game/events/safari/zoo_missions.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/service_links.hpp"

namespace kb {

using namespace ZivGameConstants;
using Host = SpecialEventIntro::Host;

namespace {

using Level = SafariBusParkingEventData::Level;

// Null has three causes: the collection is not loaded, it has no data for the id, or the event has
// no level 1. The pointer leads into the collection's own data, so callers use it at once and
// don't keep it.
const Level* firstLevel(int eventId) {
    const auto collection = SafariBusParkingEventlDataCollection::loaded();
    const SafariBusParkingEventData* event = collection ? collection->GetData(eventId) : nullptr;
    return event ? event->GetSpecialEventIndex(1) : nullptr;
}

/// The drive under way on the park ends when the park's event list, the event button or the list that opens by
/// itself led here: the way in that the level is started by.
std::string leaveTheParksDrive(const std::string& own) {
    // Two values of the source mean an event list. The event button and the list that opens by
    // itself are recognised by other state, so a start can count as both list and button; the list
    // then takes precedence below.
    const bool fromList = own == "safari_eventlist" || own == "ow_eventlist";
    const bool fromIcon = SpecialEventIntro::isFromEventIcon();
    if (!fromList && !fromIcon && specialEventState().MarkerSource != "auto") return own;
    // Offline without the pass the level refuses to start, and the drive goes on.
    if (!canStartEvent()) return own;
    // From a list, the source handed on is replaced by the event icon's, and the marker's source
    // is kept apart in zoosafarisource. With own "ow_eventlist" and MarkerSource "auto",
    // zoosafarisource becomes "auto" and the result is EventIconSource().
    std::string source = own;
    if (fromList) {
        // An empty marker source must not wipe out a zoosafarisource that was set earlier.
        if (!specialEventState().MarkerSource.empty())
            specialEventState().zoosafarisource = specialEventState().MarkerSource;
        source = startLevelSource = ZivFirebaseEventsManager::EventIconSource();
    } else {
        // Here the caller's source is returned as it came; just startLevelSource changes, and only
        // for the event button.
        specialEventState().zoosafarisource = specialEventState().MarkerSource;
        if (fromIcon) startLevelSource = ZivFirebaseEventsManager::EventIconSource();
    }
    SpecialEventIntro::closeTheDrive("playnow_intro_safaribusparkg");
    return source;
}

/// The safari park's bus parking on the intro.
class SafariBusParkingOffer final : public IntroOffer {
public:
    std::string_view kind() const override { return SafariBusParkingKind::name; }

    // The caller passes "shown" for the display itself and a button's name for a tap. "shown" is
    // turned into an empty name in both forms of the report, so it never goes out as a button.
    void report(const SpecialEventIntro& intro, const std::string& buttonName) const override {
        const int eventId = intro.eventId();
        // May be null, so each field taken from it below has a fallback: an empty text, or 1 for
        // the level number.
        const Level* level = firstLevel(eventId);
        AnalyticsEvent shown("display_level_intro");
        if (IntroHosts::serving()) {
            // Served for a run, the intro reports the run's row.
            beginParkIntroRunReport(shown, "safari_bus_parking", eventId,
                                    buttonName == "shown" ? std::string() : buttonName, true);
            shown.add("time_bonus", Safari_Bus_Parkg_Timer_Bonus.get())
                .add("time", SafariBusParkingEventLoader::ReturnLevelTimeForBusParkingForIntro(eventId))
                .add("item_name", level ? level->carToLoad : std::string())
                .add("level_name", level ? level->levelName : std::string())
                .send();
            return;
        }
        shown.comboTag()
            .add("content_name", "safari")
            .add("level_no", level ? level->levelNo : 1)
            .add("event_level_type", "safari_bus_parking")
            .shownOrTapped(buttonName == "shown" ? std::string() : buttonName)
            .source(IntroHosts::reportSource(intro.source()))
            .add("source_type", intro.source())
            .add("destination", level && !level->destinations.empty() ? level->destinations.front() : std::string())
            .add("passenger_type", level ? level->PassengerTypeString() : std::string())
            .add("item_name", level ? level->carToLoad : std::string())
            .add("time_bonus", Safari_Bus_Parkg_Timer_Bonus.get())
            .add("time", SafariBusParkingEventLoader::ReturnLevelTimeForBusParkingForIntro(eventId))
            .add("level_name", level ? level->levelName : std::string())
            .send();
    }

    bool play(SpecialEventIntro& intro) const override {
        // Taken before CloseUI, since the choice of report and of the way in both depend on it.
        // The source and the event id are still read from the intro after it closes, so closing
        // must leave those two in place.
        const Host host = intro.host();
        // Over the park's drive the loader reports the start; the home's popup and a run's intro report their own.
        if (host != Host::Level || IntroHosts::serving()) report(intro, "lets_go");
        intro.CloseUI();
        // Over the park's drive, the drive ends first when an event list or the event button led here; the home's
        // way in is the home's.
        std::string source = intro.source();
        if (host == Host::Level) {
            source = leaveTheParksDrive(source);
        } else {
            // Any host but Level is reported and recorded as "home" here, while the source that
            // the intro was opened with still goes on to LoadEvent.
            AnalyticsEvent("select_chapter").comboTag().add("content_name", "safari").source("home").send();
            specialEventState().zoosafarisource = "home";
            if (UIManager* hud = UIManager::ui.get()) hud->zoosafariConfirmationPopupSource = "home";
        }
        OnetimeLevelSelect = true;
        // Set ahead of the load and taken back to NONE on a refusal, so that a start that came to
        // nothing doesn't leave the game marked as being in a safari event.
        specialEventState().sPECIAL_EVENT_TYPE = IntroHosts::typeToPlay(SPECIAL_EVENT_TYPE::SAFARI_EVENT);
        const bool started = SafariBusParkingEventLoader::LoadEvent(intro.eventId(), 1, source);
        if (!started) specialEventState().sPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::NONE;
        // Refused, offline, over the car that the park's marker held: the car goes back to the player, as on Later.
        if (std::exchange(safariState().isZooPassengerFromMarker, false) && !started) RejectBusParkingEvent();
        return started;
    }

    // Asking also clears the flag, so the car is given back once: a second call answers false
    // until a marker sets the flag again.
    bool laterGivesCarBack(const SpecialEventIntro& /*intro*/) const override {
        return std::exchange(safariState().isZooPassengerFromMarker, false);
    }
};

// The offer has no state of its own, so one instance serves every event. It lasts as long as the
// program, which lets the intro go on using it after the function that opened it has returned.
const SafariBusParkingOffer kOffer;

} // namespace

// On false nothing has been opened or written, and `closed` has been neither kept nor called, so
// the caller must deal with that case itself.
bool ShowSafariBusParking(int eventId, const std::string& source, Host host, std::function<void(bool)> closed) {
    SpecialEventIntro* intro = SpecialEventIntro::ready();
    if (!intro) return false;
    // Looked up before open, so that an unknown event can't leave an empty intro on the screen.
    const Level* level = firstLevel(eventId);
    if (!level) {
        Log::warn("The intro has no safari bus-parking event {}", eventId);
        return false;
    }
    intro->open(kOffer, eventId, source, host, std::move(closed));
    // The event on offer is noted here, before the player decides; the running event's id is
    // written by LoadEvent once a start is accepted.
    safariState().zooPassengereventIdGoingToload = eventId;
    safariState().zooPassengereventIdGoingToloadSource = source;
    safariState().lastTourPassengerIntroShown = level->PassengerTypeString();

    BusParkingIntroUI& lines = intro->busParking;
    const EventReward reward = SafariBusParkingEventResult::reward();
    // Each widget of the intro is optional, so every one is tested before it is filled.
    if (lines.vehicleToLoad)
        lines.vehicleToLoad->sprite = Resources::find<Texture>("CarsImage/" + level->carToLoadImage);
    // A level may have several destinations; the header names the first. With none, the header
    // keeps the text it had.
    if (intro->header && !level->destinationlocalisation.empty())
        intro->header->setKey(level->destinationlocalisation.front());
    if (intro->description) intro->description->setKey("SafariBusParking.Intro.Text");
    if (lines.busParkingLivesText)
        lines.busParkingLivesText->setKey("BusParking.Intro.Lives", {std::to_string(reward.lives)});
    if (lines.busParkingEarnUptoText) lines.busParkingEarnUptoText->setText(EarnUptoForSafarBusParking::words());
    if (lines.busParkingtimerBonus) lines.busParkingtimerBonus->setNumber(reward.timeBonus);
    // Comes after the texts are set, so that the intro doesn't appear with those of an earlier
    // event.
    intro->reveal();
    return true;
}

namespace {

/// The home's draws of a safari bus-parking event, apart from every other draw of the game.
Random& safariDraws() {
    // The fixed seed gives the same sequence of draws each time the game starts, and other draws
    // in the game can't shift it.
    static Random random(11);
    return random;
}

} // namespace

// True means that the events have been read, not that an intro is up: an empty collection, or an
// intro that could not open, also gives true.
bool ShowDrawnSafariBusParking(const std::string& source) {
    if (!SafariBusParkingEventlDataCollection::loaded()) return false;
    // Refills the list only once it is used up. With three events, three calls empty it and the
    // fourth starts a new round.
    fillSafariBusParkingLevels();
    if (specialEventState().SafariBusParkingLevels.empty()) return true;
    // The upper bound must be exclusive, as the result is dereferenced: for a list of three the
    // offset is 0, 1 or 2.
    const auto drawn = specialEventState().SafariBusParkingLevels.begin() +
                       safariDraws().range(0, static_cast<int>(specialEventState().SafariBusParkingLevels.size()));
    // Copied out first, because erasing the entry invalidates the iterator.
    const int eventId = *drawn;
    specialEventState().SafariBusParkingLevels.erase(drawn);
    ShowSafariBusParking(eventId, source, SpecialEventIntro::Host::Home);
    return true;
}

} // namespace kb
