#include "game/events/core/special_event_intro.hpp"

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/tables.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/bus_parking/bus_parking_loader.hpp"
#include "game/events/core/event_loading.hpp"
#include "game/events/core/intro_host.hpp"
#include "game/events/core/intro_over_drive.hpp"
#include "game/events/core/menus/drill_down.hpp"
#include "game/events/core/menus/event_hosts.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/events/trips/premium_trip_intro.hpp"
#include "game/events/trips/school_trip_intro.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/results/revive_popup.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/analytics/special_event_parameters.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/back_key.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr Saved<int> kHandPointerShown{"PlayNowBusParkingHandPointer", 0};
constexpr Saved<int> kLastPlayed{"last_played_busparking", 0};

} // namespace

void SpecialEventIntro::onAwake() {
    instance = this;
    // Over the driving view the intro holds the car and the clock of the ad break, and only its own buttons
    // give them back: there the key is taken and changes nothing, while the menus' intro closes quietly.
    ZivBackButtonHelper::add(BackLayer::EventIntro, *this, [this] {
        if (!isShowing()) return false;
        if (host_ != Host::Level) CloseUI();
        return true;
    });
}

void SpecialEventIntro::onDestroy() {
    if (instance.get() == this) instance = {};
}

void SpecialEventIntro::ShowBusParking(int eventId, const std::string& source, Host host,
                                       std::function<void(bool)> closed) {
    const BusParkingEventData* event = BusParkingEventDataCollection::shipped().GetData(eventId);
    const auto* level = event ? event->GetSpecialEventIndex(1) : nullptr;
    if (!level) {
        Log::warn("The intro has no bus-parking event {}", eventId);
        return;
    }
    eventIdToLoadForBusParkingIntro = eventId;
    safari_ = false;
    open(eventId, source, host, std::move(closed));
    if (host == Host::Home) {
        // The home's panel readies free drive before the player chooses, and Later leaves it so: the home's doors
        // each choose their own mode, and what is told of the home meanwhile speaks of free drive.
        gameState = GameStates::GAME_PLAY;
        gameMode = GameMode::FREE_DRIVE;
    }
    // The home's panel and the driving view's intro remember the event they offered; the menus' popup does not.
    if (host != Host::Popup) kLastPlayed = eventId;
    setActiveIfAny(modesButton, host == Host::Home);

    if (parts) parts->DisplayRequiredUis(SPECIAL_EVENT_SUB_TYPE::BUS_PARKING, INTRO);
    const EventReward reward = BusParkingEventResult::reward();
    if (busParking.vehicleToLoad)
        busParking.vehicleToLoad->sprite = Resources::find<Texture>("CarsImage/" + level->carNameToLoad + "_Image");
    if (header) header->setKey(level->levelNameLocalisarionKey);
    if (description) description->setKey(level->introTextLocalisationKey);
    if (busParking.busParkingLivesText)
        busParking.busParkingLivesText->setKey("BusParking.Intro.Lives", {std::to_string(reward.lives)});
    if (busParking.busParkingEarnUptoText)
        busParking.busParkingEarnUptoText->setNumber(reward.total(3, reward.lives, true));
    if (busParking.busParkingtimerBonus) busParking.busParkingtimerBonus->setNumber(reward.timeBonus);
    setActiveIfAny(panel, true);
    links::pauseAdBreakTimer(true);
    report("shown");
}

void SpecialEventIntro::open(int eventId, const std::string& source, Host host, std::function<void(bool)> closed) {
    eventId_ = eventId;
    source_ = source;
    host_ = host;
    if (closed) CloseAction = std::move(closed);
    rejectedSpecialEventType = "busparking";
    const bool firstTime = !kHandPointerShown.exists();
    if (firstTime) kHandPointerShown = 1;
    setActiveIfAny(busParking.busParkingIntroHandPointer, firstTime);
    setActiveIfAny(busParking.busParkingIcon, !safari_);
    setActiveIfAny(busParking.safariBusParkingIcon, safari_);
}

void SpecialEventIntro::report(const std::string& buttonName) const {
    if (safari_) return reportSafari(buttonName);
    const BusParkingEventData* event = BusParkingEventDataCollection::shipped().GetData(eventId_);
    const auto* level = event ? event->GetSpecialEventIndex(1) : nullptr;
    // Served for a run of levels, the intro names the event as its own levels do, with the marker's source.
    const bool runsIntro = host_ == Host::Popup && IntroHosts::serving();
    AnalyticsEvent intro("display_level_intro");
    intro.comboTag();
    switch (host_) {
    case Host::Home:
        // The home's own panel names the home, or the first visit while its onboarding is still to be done.
        intro.source(OnetimeLevelSelect ? "home" : kFirstTimeIntro).chapter();
        break;
    case Host::Popup:
        // The popup stands for the open world it leads to; a run's, for the place it was opened from.
        intro.source(IntroHosts::reportSource(source_));
        if (runsIntro)
            intro.chapter();
        else
            intro.add("content_name", "freedrive");
        break;
    case Host::Level:
        // Over a level, the event button and the event list name their icon; everything else the home screen.
        intro.source(isFromEventIcon() ? ZivFirebaseEventsManager::EventIconSource() : std::string("home_screen"))
            .chapter();
        break;
    }
    intro.add("event_level_type", "ow_schlbus_prkng")
        .add("source_type", host_ == Host::Popup && !runsIntro ? source_ : MarkerSource)
        .add("time_bonus", Bus_Parkg_Timer_Bonus.get())
        .add("time", BusParkingEventLoader::ReturnLevelTimeForBusParking(eventId_))
        .add("level_name", host_ == Host::Popup && !runsIntro && level ? level->levelToLoad
                           : event                                     ? event->levelType
                                                                       : std::string())
        // The home's own panel names its later button with a capital.
        .shownOrTapped(buttonName == "shown"                          ? std::string()
                       : buttonName == "later" && host_ == Host::Home ? std::string("Later")
                                                                      : buttonName);
    if (host_ != Host::Popup && level) intro.add("item_name", level->carNameToLoad).add("item_category", "bus");
    intro.send();
}

void SpecialEventIntro::showBusParking(int eventId, const std::string& source, Host host,
                                       std::function<void(bool)> closed) {
    if (!instance) Template::load(kTemplate).instantiate();
    if (instance) instance->ShowBusParking(eventId, source, host, std::move(closed));
}

void SpecialEventIntro::Play() {
    if (safari_) return playSafari();
    // Offline without the pass the loader refuses the level, and says why: the drive under way goes on, with nothing
    // reported or kept of a start that did not happen.
    const bool mayStart = canStartEvent();
    if (mayStart && host_ == Host::Level) leaveTheLevel();
    report("lets_go");
    setActiveIfAny(panel, false);
    if (mayStart) {
        // The first intro plays the first of the order, so Next goes on to the second.
        if (source_ == kFirstTimeIntro && busParkingLevelsOrderIndex < 0 && eventId_ == busParkingLevelsOrder.front())
            busParkingLevelsOrderIndex = 0;
        OnetimeLevelSelect = true;
        if (host_ != Host::Home) sPECIAL_EVENT_TYPE = IntroHosts::typeToPlay(SPECIAL_EVENT_TYPE::OPEN_WORLD_EVENT);
    }
    const bool started = BusParkingEventLoader::LoadEvent(eventId_, 1, source_);
    // Refused, offline, over the car that the marker or the toast held: the car goes back to the player, as on Later.
    if (!started && (source_ == kMarkerSource || source_ == kToastSource)) RejectBusParkingEvent();
    if (CloseAction) CloseAction(started);
}

bool SpecialEventIntro::isFromEventIcon() {
    return MarkerSource == "special_event_in_game_button" || MarkerSource == "ingame_special_event_list_popup";
}

void SpecialEventIntro::leaveTheLevel() {
    // Started from the event button, an event list or the list that opens by itself, the drive being played ends.
    const bool fromIcon = isFromEventIcon();
    if (!fromIcon && MarkerSource != "auto") return;
    if (fromIcon) startLevelSource = ZivFirebaseEventsManager::EventIconSource();
    closeTheDrive("playnow_intro_busparkng");
}

std::string SpecialEventIntro::leaveTheParksDrive() const {
    const bool fromList = source_ == "safari_eventlist" || source_ == "ow_eventlist";
    const bool fromIcon = isFromEventIcon();
    if (!fromList && !fromIcon && MarkerSource != "auto") return source_;
    // Offline without the pass the level refuses to start, and the drive goes on.
    if (!canStartEvent()) return source_;
    std::string source = source_;
    if (fromList) {
        if (!MarkerSource.empty()) zoosafarisource = MarkerSource;
        source = startLevelSource = ZivFirebaseEventsManager::EventIconSource();
    } else {
        zoosafarisource = MarkerSource;
        if (fromIcon) startLevelSource = ZivFirebaseEventsManager::EventIconSource();
    }
    closeTheDrive("playnow_intro_safaribusparkg");
    return source;
}

void SpecialEventIntro::closeTheDrive(const char* reason) {
    const std::string why = SceneManager::isLoaded("Pause") ? MarkerSource : std::string(reason);
    ZivFirebaseEventsManager::LogBreakableEvent();
    ZivFireBaseHelper::GetEndLevelControlsFirebaseEvent(why);
    ZivFirebaseEventsManager::EndLevel(startLevelSource, {}, why);
}

void SpecialEventIntro::Later() {
    if (safari_ ? std::exchange(isZooPassengerFromMarker, false) : source_ == kMarkerSource || source_ == kToastSource)
        RejectBusParkingEvent();
    report("later");
    setActiveIfAny(panel, false);
    if (IntroHosts::takeLater()) return;
    if (CloseAction) CloseAction(false);
    // Opened from the end of an event's level, it leads back to free drive rather than to that end.
    UIManager* hud = UIManager::ui.get();
    if (hud && (SpecialEventInterimScreen::IsActive() || RevivePopup::IsActive()))
        hud->BackToOPenWorld("splevent_revive");
}

void SpecialEventIntro::CloseUI() { setActiveIfAny(panel, false); }

void SpecialEventIntro::OpenModes() {
    setActiveIfAny(panel, false);
    EventHosts::openBusParkingMenu(source_);
}

void SpecialEventIntro::ShowInfo() {
    if (parts)
        parts->ShowInfoPanels(safari_ ? SPECIAL_EVENT_SUB_TYPE::SAFARI_BUS_PARKING
                                      : SPECIAL_EVENT_SUB_TYPE::BUS_PARKING);
}

void SpecialEventIntro::CloseInfo() {
    setActiveIfAny(parts ? parts->levelScoreInfoPanels.busParkingLevelsinfo : Ref<Object>{}, false);
    if (parts) parts->CloseScoreInfoPanels();
}

bool SpecialEventIntro::isShowing() const { return panel && panel->activeInHierarchy(); }

bool EventIntros::isShowing() {
    return (SpecialEventIntro::instance && SpecialEventIntro::instance->isShowing()) || PremiumTripIntro::isShowing() ||
           SchoolTripIntro::isShowing();
}

} // namespace kb
