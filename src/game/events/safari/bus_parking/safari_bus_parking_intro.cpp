#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/template.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/intro_host.hpp"
#include "game/events/core/intro_over_drive.hpp"
#include "game/events/core/special_event_intro.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_loader.hpp"
#include "game/events/safari/zoo_missions.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/service_links.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

using Level = SafariBusParkingEventData::Level;

const Level* firstLevel(int eventId) {
    const auto collection = SafariBusParkingEventlDataCollection::loaded();
    const SafariBusParkingEventData* event = collection ? collection->GetData(eventId) : nullptr;
    return event ? event->GetSpecialEventIndex(1) : nullptr;
}

} // namespace

bool SpecialEventIntro::showSafariBusParking(int eventId, const std::string& source, Host host,
                                             std::function<void(bool)> closed) {
    if (!instance) Template::load(kTemplate).instantiate();
    return instance && instance->ShowSafariBusParking(eventId, source, host, std::move(closed));
}

bool SpecialEventIntro::ShowSafariBusParking(int eventId, const std::string& source, Host host,
                                             std::function<void(bool)> closed) {
    const Level* level = firstLevel(eventId);
    if (!level) {
        Log::warn("The intro has no safari bus-parking event {}", eventId);
        return false;
    }
    safari_ = true;
    open(eventId, source, host, std::move(closed));
    zooPassengereventIdGoingToload = eventId;
    zooPassengereventIdGoingToloadSource = source;
    lastTourPassengerIntroShown = level->PassengerTypeString();
    setActiveIfAny(modesButton, false);

    if (parts) parts->DisplayRequiredUis(SPECIAL_EVENT_SUB_TYPE::SAFARI_BUS_PARKING, INTRO);
    const EventReward reward = SafariBusParkingEventResult::reward();
    if (busParking.vehicleToLoad)
        busParking.vehicleToLoad->sprite = Resources::find<Texture>("CarsImage/" + level->carToLoadImage);
    if (header && !level->destinationlocalisation.empty()) header->setKey(level->destinationlocalisation.front());
    if (description) description->setKey("SafariBusParking.Intro.Text");
    if (busParking.busParkingLivesText)
        busParking.busParkingLivesText->setKey("BusParking.Intro.Lives", {std::to_string(reward.lives)});
    if (busParking.busParkingEarnUptoText)
        busParking.busParkingEarnUptoText->setText(EarnUptoForSafarBusParking::words());
    if (busParking.busParkingtimerBonus) busParking.busParkingtimerBonus->setNumber(reward.timeBonus);
    setActiveIfAny(panel, true);
    links::pauseAdBreakTimer(true);
    reportSafari("shown");
    return true;
}

void SpecialEventIntro::playSafari() {
    // Over the park's drive the loader reports the start; the home's popup and a run's intro report their own.
    if (host_ != Host::Level || IntroHosts::serving()) reportSafari("lets_go");
    setActiveIfAny(panel, false);
    // Over the park's drive, the drive ends first when an event list or the event button led here; the home's way in
    // is the home's.
    std::string source = source_;
    if (host_ == Host::Level) {
        source = leaveTheParksDrive();
    } else {
        AnalyticsEvent("select_chapter").comboTag().add("content_name", "safari").source("home").send();
        zoosafarisource = "home";
        if (UIManager* hud = UIManager::ui.get()) hud->zoosafariConfirmationPopupSource = "home";
    }
    OnetimeLevelSelect = true;
    sPECIAL_EVENT_TYPE = IntroHosts::typeToPlay(SPECIAL_EVENT_TYPE::SAFARI_EVENT);
    const bool started = SafariBusParkingEventLoader::LoadEvent(eventId_, 1, source);
    if (!started) sPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::NONE;
    // Refused, offline, over the car that the park's marker held: the car goes back to the player, as on Later.
    if (std::exchange(isZooPassengerFromMarker, false) && !started) RejectBusParkingEvent();
    if (CloseAction) CloseAction(started);
}

void SpecialEventIntro::reportSafari(const std::string& buttonName) const {
    const Level* level = firstLevel(eventId_);
    AnalyticsEvent intro("display_level_intro");
    if (IntroHosts::serving()) {
        // Served for a run, the intro reports the run's row.
        beginParkIntroRunReport(intro, "safari_bus_parking", eventId_,
                                buttonName == "shown" ? std::string() : buttonName, true);
        intro.add("time_bonus", Safari_Bus_Parkg_Timer_Bonus.get())
            .add("time", SafariBusParkingEventLoader::ReturnLevelTimeForBusParkingForIntro(eventId_))
            .add("item_name", level ? level->carToLoad : std::string())
            .add("level_name", level ? level->levelName : std::string())
            .send();
        return;
    }
    intro.comboTag()
        .add("content_name", "safari")
        .add("level_no", level ? level->levelNo : 1)
        .add("event_level_type", "safari_bus_parking")
        .shownOrTapped(buttonName == "shown" ? std::string() : buttonName)
        .source(IntroHosts::reportSource(source_))
        .add("source_type", source_)
        .add("destination", level && !level->destinations.empty() ? level->destinations.front() : std::string())
        .add("passenger_type", level ? level->PassengerTypeString() : std::string())
        .add("item_name", level ? level->carToLoad : std::string())
        .add("time_bonus", Safari_Bus_Parkg_Timer_Bonus.get())
        .add("time", SafariBusParkingEventLoader::ReturnLevelTimeForBusParkingForIntro(eventId_))
        .add("level_name", level ? level->levelName : std::string())
        .send();
}

} // namespace kb
