#include "game/events/trips/trip_intro.hpp"

#include "engine/core/log.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/intro_host.hpp"
#include "game/events/core/intro_over_drive.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/back_key.hpp"
#include "game/vehicle/vehicle_control.hpp"

#include <utility>

namespace kb {

using namespace ZivGameConstants;

namespace TripIntroHosts {

TripIntroHost of(TripIntroHost asked) { return IntroHosts::serving() ? TripIntroHost::Run : asked; }

void begin(AnalyticsEvent& report, bool namesEvent, const char* contentName) {
    if (namesEvent) report.comboTag();
    if (contentName)
        report.add("content_name", contentName);
    else
        report.chapter();
}

} // namespace TripIntroHosts

namespace {

/// When the intro's Play reports its tap, by where it was opened: not at all over the open world (the trip's start
/// reports it), after the start in the menus' popup, and before it for a run.
enum class PlayReport { None, AfterStart, BeforeStart };
constexpr PlayReport kPlayReports[] = {PlayReport::None, PlayReport::AfterStart, PlayReport::BeforeStart};

} // namespace

void TripIntro::onAwake() {
    ZivBackButtonHelper::closes(
        BackLayer::EventIntro, *this, [this] { return isUp(); },
        [this] {
            // The menus' popup only hides on the back key: it reports nothing, and its
            // caller hears nothing.
            if (host_ == Host::Menus) return setActiveIfAny(panel, false);
            Later();
        });
}

bool TripIntro::counted() const { return host_ == Host::OpenWorld; }

void TripIntro::open(int eventId, int levelNo, std::function<void(bool)> closed, Host host, std::string source) {
    if (!hasLevel(eventId, levelNo)) {
        Log::warn("The intro has no {} {} with a level {}", variant_.name, eventId, levelNo);
        return;
    }
    // Each opening sets the one level that Play starts, so an intro shown again never starts two.
    eventId_ = eventId;
    levelNo_ = levelNo;
    closed_ = std::move(closed);
    host_ = TripIntroHosts::of(host);
    source_ = std::move(source);
    if (!std::exchange(specialEventState().nextpassengerChooseForFirebase, false))
        specialEventState().loadEventButtonName = variant_.letsGoButton;
    specialEventState().notInterestedSource = variant_.notInterestedSource;
    if (GameManager* level = GameManager::gameManager.get(); level && level->myCar)
        level->myCar->ToggleVehicleAudio(false, false);
    // The open world's intro counts its showings and points at Play the first time; the menus' and a run's do neither.
    if (counted()) variant_.introsShown = variant_.introsShown.exists() ? variant_.introsShown.get() + 1 : 1;
    const bool firstTime = counted() && !variant_.handShown.exists();
    if (firstTime) variant_.handShown = std::string("yes");
    setActiveIfAny(handAnimation(), firstTime);
    specialEventState().rejectedSpecialEventType = variant_.rejectedType;
    fill();
    setActiveIfAny(panel, true);
    links::pauseAdBreakTimer(true);
    report({});
}

void TripIntro::Play() {
    if (!isInternetAvailable() && !AllAccessPassOwned) {
        setActiveIfAny(noInternetPopup, true);
        return;
    }
    beforePlay();
    setActiveIfAny(panel, false);
    const PlayReport play = kPlayReports[static_cast<int>(host_)];
    if (play == PlayReport::BeforeStart) report("lets_go");
    specialEventState().sPECIAL_EVENT_TYPE = IntroHosts::typeToPlay(SPECIAL_EVENT_TYPE::OPEN_WORLD_EVENT);
    const bool started = start();
    if (play == PlayReport::AfterStart) report("lets_go");
    if (const auto closed = std::exchange(closed_, {})) closed(started);
}

void TripIntro::Later() {
    setActiveIfAny(panel, false);
    const bool inTrip = IsOpenOwrldEventRunning();
    report("later");
    if (const auto closed = std::exchange(closed_, {})) closed(false);
    // The menus' popup only closes: no car was held for it.
    if (host_ == Host::Menus || IntroHosts::takeLater()) return;
    if (UIManager* hud = UIManager::ui.get()) hud->RejectEvent();
    if (!inTrip) {
        // Put off from the map: the level is marked turned down, and the car is the player's again.
        turnDown();
        RejectBusParkingEvent();
    }
    afterLater();
}

} // namespace kb
