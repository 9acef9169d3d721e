/*
 * Ties a bus-parking level to the shared level flow: how it starts, which clock and reward it
 * uses, and where its win and revive screens lead. The flow works from values that the loader
 * wrote to shared state before the level came up, such as the played event's id and its time
 * limit. Screens, replay and next are handed on to BusParkingEnd. Registration stores callbacks
 * under the kind's name, so the next event and the time bonus are looked up when a callback runs,
 * not when it is registered.
 */
#include "game/events/bus_parking/bus_parking_flow.hpp"
#include "game/events/bus_parking/bus_parking_kind.hpp"
#include "game/events/bus_parking/bus_parking_marker.hpp"
#include "game/events/bus_parking/bus_parking_state.hpp"
#include "game/events/core/event_kinds.hpp"
#include "game/events/core/event_records.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/core/menus/event_hosts.hpp"
#include "game/events/core/parking/parking_state.hpp"

#include "engine/core/scene.hpp"
#include "game/data/constants.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/unlocks.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/bus_parking/bus_parking_end.hpp"
#include "game/events/bus_parking/bus_parking_intro.hpp"
#include "game/events/bus_parking/bus_parking_loader.hpp"
#include "game/events/core/menus/drill_down.hpp"
#include "game/events/core/parking/bus_parking_timer.hpp"
#include "game/events/core/parking/special_event_intro.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/events/core/screens/special_event_revive.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/results/revive_popup.hpp"
#include "game/services/analytics/event_parameters.hpp"
#include "game/services/service_links.hpp"

namespace kb {

using namespace ZivGameConstants;

// The same constant is the number of lives in BusParkingEventResult::reward(), so the flow and the
// coin sum start from one figure.
BusParkingFlow::BusParkingFlow(GameManager& level) : TimedParkingFlow(level, BusParkingEventMaxDamage) {}

void BusParkingFlow::reportStart() { BusParkingEnd::reportLevelStart(); }

// LoadEvent does not write this id, so a level started by replayOrNext() without an intro would
// leave it at the event offered before. recordedLevel() and ReturnLevelTimeForBusParking() both
// read it.
void BusParkingFlow::onFirstStart() { busParkingState().eventIdToLoadForBusParkingIntro = busParkingEventId; }

BusParkingTimer::Rules BusParkingFlow::clockRules() const {
    const BusParkingEventData* event = BusParkingEventDataCollection::shipped().GetData(busParkingEventId);
    // The seconds were worked out by LoadEvent and are only passed on here. An id that the
    // collection lacks gives an empty level name, not a failure.
    return {.seconds = parkingState().busParkingTimerValue,
            .timeBonus = Bus_Parkg_Timer_Bonus,
            .eventLevelType = "ow_schlbus_prkng",
            .levelName = event ? event->levelType : std::string()};
}

IEventResult& BusParkingFlow::result() const {
    // One object serves all flows. That works because the rules keep no values of their own: they
    // read the tuning and write their results to shared state.
    static EventResultOf<BusParkingEventResult> rules;
    return rules;
}

void BusParkingFlow::showResults() {
    if (SpecialEventInterimScreen* screen = SpecialEventInterimScreen::show(BusParkingWinUI::kTemplate))
        BusParkingEnd::showWin(*screen);
}

void BusParkingFlow::openRevive() { BusParkingEnd::showRevive(); }

std::string BusParkingFlow::openWorldReturnButton() const {
    const SpecialEventRevivePanel* revive = SpecialEventRevivePanel::instance.get();
    // The panel object can exist while hidden, so it counts only when active. Revive is asked
    // about before the win screen, and an empty string means that neither is up.
    if (revive && revive->panel && revive->panel->activeInHierarchy()) return "back_to_open_world_lose_bus_parking";
    if (SpecialEventInterimScreen::IsActive()) return "back_to_open_world_win_bus_parking";
    return {};
}

/// Replay starts the event again; next offers the next of the order on its intro, over the screen that asked.
LevelFlow::OnwardBy BusParkingFlow::goOnward(Onward way) {
    // Only Replay goes on past the switch; the other two ways return from inside it.
    switch (way) {
    case Onward::LevelList: return listTheEvents();
    case Onward::Next:
        BusParkingEnd::ShowBusParkingLevelsInOrder(RevivePopup::IsActive() ? "revive_screen" : "interim_screen");
        return OnwardBy::Taken;
    case Onward::Replay: break;
    }
    // Both are read before the replay is asked for: they choose its source, and fromRevive is
    // needed again afterwards, when the popup need not be up any more.
    const bool fromRevive = RevivePopup::IsActive();
    const bool fromPause = SceneManager::isLoaded("Pause");
    if (fromPause) {
        specialEventState().MarkerSource = "bus_parking_pause_replay";
        specialEventState().IsReplayingTheSpEventGame = true;
    }
    const bool started =
        BusParkingEnd::PlayBusParkingEventAgain(fromRevive || fromPause ? "revive_replay" : "interim_screen");
    // A replay from pause shares the "revive_replay" source but reports no revive tap, and neither
    // does a start that was refused.
    if (started && fromRevive) BusParkingEnd::DisplayReviveTapEventBusParking("try_again");
    return started ? OnwardBy::Taken : OnwardBy::Stay;
}

std::optional<links::EventLevel> busParkingEventLevel(int eventId) {
    const BusParkingEventData* event = BusParkingEventDataCollection::shipped().GetData(eventId);
    if (!event) return std::nullopt;
    return links::EventLevel{
        .number = 1, .name = event->levelType, .seconds = BusParkingEventLoader::ReturnLevelTimeForBusParking(eventId)};
}

void registerBusParking() {
    EventKinds::add<BusParkingKind>();
    registerBusParkingData();
    // The bonus is read for each report, so a value tuned after registration is the one sent.
    defineEventParameter(EventParameter::TimeBonus, "time_bonus",
                         [](const EventReport&) -> AnalyticsValue { return Bus_Parkg_Timer_Bonus.get(); });
    SpecialEventMarkerManager::addMarkers(SpecialEventMarkerManager::markersOfType<BusParkingMarkerManager>, false);
    defineEventRecords(BusParkingKind::name, busParkingEventLevel);
    LevelFlow::define(BusParkingKind::name, [](GameManager& level) { return std::make_unique<BusParkingFlow>(level); });
    // The menus' way in: the intro of the next event of the order, with no other event left running.
    EventIntros::define(
        BusParkingKind::name,
        [](const std::string& source, auto closed) {
            ResetSpecialEventSubType();
            // The host decides more than the look: over a level the intro remembers the event as
            // last played and may end the drive on play, while as a popup it does neither.
            const bool inLevel = EventHosts::current() == EventHosts::Host::Level;
            ShowBusParkingIntro(GetNextSchoolBusParkingEventId(), source,
                                inLevel ? SpecialEventIntro::Host::Level : SpecialEventIntro::Host::Popup,
                                std::move(closed));
        },
        SpecialEventIntro::showing);
    EventIntros::defineLevelIntro(BusParkingKind::name, [](int eventId, int, const EventIntros::LevelIntroFrom& from) {
        // The caller picks the event here, so the saved order is not consulted.
        // ShowBusParkingIntro returns nothing and shows nothing for an unknown id, hence the
        // separate question whether an intro is up.
        ShowBusParkingIntro(eventId, from.source, SpecialEventIntro::Host::Popup);
        return EventIntros::isShowing();
    });
    // The home's own button: the next event of the order on the home's panel.
    EventIntros::defineOnHome(BusParkingKind::name, [](const std::string& source) {
        ShowBusParkingIntro(GetNextSchoolBusParkingEventId(), source, SpecialEventIntro::Host::Home);
        return true;
    });
}

} // namespace kb
