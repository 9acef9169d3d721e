#include "game/events/bus_parking/bus_parking_intro.hpp"

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/tables.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/bus_parking/bus_parking_kind.hpp"
#include "game/events/bus_parking/bus_parking_loader.hpp"
#include "game/events/bus_parking/bus_parking_state.hpp"
#include "game/events/core/event_loading.hpp"
#include "game/events/core/intro_host.hpp"
#include "game/events/core/intro_over_drive.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/analytics/special_event_parameters.hpp"

namespace kb {

using namespace ZivGameConstants;
using Host = SpecialEventIntro::Host;

namespace {

constexpr Saved<int> kLastPlayed{"last_played_busparking", 0};

const BusParkingEventData* eventOf(int eventId) { return BusParkingEventDataCollection::shipped().GetData(eventId); }

/// Started from the event button, an event list or the list that opens by itself, the drive being played ends.
void leaveTheLevel() {
    const bool fromIcon = SpecialEventIntro::isFromEventIcon();
    if (!fromIcon && specialEventState().MarkerSource != "auto") return;
    if (fromIcon) startLevelSource = ZivFirebaseEventsManager::EventIconSource();
    SpecialEventIntro::closeTheDrive("playnow_intro_busparkng");
}

/// The city's bus parking on the intro.
class BusParkingOffer final : public IntroOffer {
public:
    std::string_view kind() const override { return BusParkingKind::name; }

    void report(const SpecialEventIntro& intro, const std::string& buttonName) const override {
        const Host host = intro.host();
        const BusParkingEventData* event = eventOf(intro.eventId());
        const auto* level = event ? event->GetSpecialEventIndex(1) : nullptr;
        // Served for a run of levels, the intro names the event as its own levels do, with the marker's source.
        const bool runsIntro = host == Host::Popup && IntroHosts::serving();
        AnalyticsEvent shown("display_level_intro");
        shown.comboTag();
        switch (host) {
        case Host::Home:
            // The home's own panel names the home, or the first visit while its onboarding is still to be done.
            shown.source(OnetimeLevelSelect ? "home" : kFirstTimeIntro).chapter();
            break;
        case Host::Popup:
            // The popup stands for the open world it leads to; a run's, for the place it was opened from.
            shown.source(IntroHosts::reportSource(intro.source()));
            if (runsIntro)
                shown.chapter();
            else
                shown.add("content_name", "freedrive");
            break;
        case Host::Level:
            // Over a level, the event button and the event list name their icon; everything else the home screen.
            shown
                .source(SpecialEventIntro::isFromEventIcon() ? ZivFirebaseEventsManager::EventIconSource()
                                                             : std::string("home_screen"))
                .chapter();
            break;
        }
        shown.add("event_level_type", "ow_schlbus_prkng")
            .add("source_type", host == Host::Popup && !runsIntro ? intro.source() : specialEventState().MarkerSource)
            .add("time_bonus", Bus_Parkg_Timer_Bonus.get())
            .add("time", BusParkingEventLoader::ReturnLevelTimeForBusParking(intro.eventId()))
            .add("level_name", host == Host::Popup && !runsIntro && level ? level->levelToLoad
                               : event                                    ? event->levelType
                                                                          : std::string())
            // The home's own panel names its later button with a capital.
            .shownOrTapped(buttonName == "shown"                         ? std::string()
                           : buttonName == "later" && host == Host::Home ? std::string("Later")
                                                                         : buttonName);
        if (host != Host::Popup && level) shown.add("item_name", level->carNameToLoad).add("item_category", "bus");
        shown.send();
    }

    bool play(SpecialEventIntro& intro) const override {
        const Host host = intro.host();
        const std::string& source = intro.source();
        // Offline without the pass the loader refuses the level, and says why: the drive under way goes on, with
        // nothing reported or kept of a start that did not happen.
        const bool mayStart = canStartEvent();
        if (mayStart && host == Host::Level) leaveTheLevel();
        report(intro, "lets_go");
        intro.CloseUI();
        if (mayStart) {
            // The first intro plays the first of the order, so Next goes on to the second.
            if (source == kFirstTimeIntro && busParkingLevelsOrderIndex < 0 &&
                intro.eventId() == busParkingLevelsOrder.front())
                busParkingLevelsOrderIndex = 0;
            OnetimeLevelSelect = true;
            if (host != Host::Home)
                specialEventState().sPECIAL_EVENT_TYPE = IntroHosts::typeToPlay(SPECIAL_EVENT_TYPE::OPEN_WORLD_EVENT);
        }
        const bool started = BusParkingEventLoader::LoadEvent(intro.eventId(), 1, source);
        // Refused, offline, over the car that the marker or the toast held: the car goes back to the player, as on
        // Later.
        if (!started && (source == kMarkerSource || source == kToastSource)) RejectBusParkingEvent();
        return started;
    }

    bool laterGivesCarBack(const SpecialEventIntro& intro) const override {
        return intro.source() == kMarkerSource || intro.source() == kToastSource;
    }
};

const BusParkingOffer kOffer;

} // namespace

void ShowBusParkingIntro(int eventId, const std::string& source, Host host, std::function<void(bool)> closed) {
    SpecialEventIntro* intro = SpecialEventIntro::ready();
    if (!intro) return;
    const BusParkingEventData* event = eventOf(eventId);
    const auto* level = event ? event->GetSpecialEventIndex(1) : nullptr;
    if (!level) {
        Log::warn("The intro has no bus-parking event {}", eventId);
        return;
    }
    busParkingState().eventIdToLoadForBusParkingIntro = eventId;
    intro->open(kOffer, eventId, source, host, std::move(closed), host == Host::Home);
    if (host == Host::Home) {
        // The home's panel readies free drive before the player chooses, and Later leaves it so: the home's doors
        // each choose their own mode, and what is told of the home meanwhile speaks of free drive.
        gameState = GameStates::GAME_PLAY;
        gameMode = GameMode::FREE_DRIVE;
    }
    // The home's panel and the driving view's intro remember the event they offered; the menus' popup does not.
    if (host != Host::Popup) kLastPlayed = eventId;

    BusParkingIntroUI& lines = intro->busParking;
    const EventReward reward = BusParkingEventResult::reward();
    if (lines.vehicleToLoad)
        lines.vehicleToLoad->sprite = Resources::find<Texture>("CarsImage/" + level->carNameToLoad + "_Image");
    if (intro->header) intro->header->setKey(level->levelNameLocalisarionKey);
    if (intro->description) intro->description->setKey(level->introTextLocalisationKey);
    if (lines.busParkingLivesText)
        lines.busParkingLivesText->setKey("BusParking.Intro.Lives", {std::to_string(reward.lives)});
    if (lines.busParkingEarnUptoText) lines.busParkingEarnUptoText->setNumber(reward.total(3, reward.lives, true));
    if (lines.busParkingtimerBonus) lines.busParkingtimerBonus->setNumber(reward.timeBonus);
    intro->reveal();
}

} // namespace kb
