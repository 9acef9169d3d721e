/*
 * Drives one safari mission from placing the car to paying for it. The level calls the overrides,
 * and timed steps run as routines on the level, so a call returns while its waits go on. A
 * marker's trigger and the quick win both lead into reachDestination, which picks the intermediate
 * or the final stop from a flag kept in safariState. That shared state also holds the destination
 * names and the markers found for them, so arrangeMarkers has to fill it before Continue reads it.
 * The final stop switches the level to its won state, and the rewards are then booked once, before
 * the results open. The closing function hooks these flows, their intros and their remote values
 * into the rest of the game.
 */
#include "game/events/safari/zoo_mission_flow.hpp"
#include "game/events/core/event_kinds.hpp"
#include "game/events/core/event_records.hpp"
#include "game/events/core/intro_over_drive.hpp"
#include "game/events/safari/safari_kinds.hpp"
#include "game/events/safari/safari_map_flow.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/text.hpp"
#include "game/content/map_loading_panel.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/remote_keys.hpp"
#include "game/data/run_state.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/text_values.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/menus/drill_down.hpp"
#include "game/events/core/menus/drill_down_menu.hpp"
#include "game/events/core/menus/event_panels.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/events/core/screens/special_event_revive.hpp"
#include "game/events/safari/safari_state.hpp"
#include "game/events/safari/zoo_mission_screens.hpp"
#include "game/events/safari/zoo_missions.hpp"
#include "game/hud/intro_analytics.hpp"
#include "game/level/characters/in_game_character_settings.hpp"
#include "game/level/characters/vehicle_character_settings.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/safari/safari_objects_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/open_world/minimap/minimap_ui_handler.hpp"
#include "game/open_world/navigation/navigation_manager.hpp"
#include "game/results/revive_popup.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/event_parameters.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "game/vehicle/car_containers.hpp"
#include "game/vehicle/my_car_control.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;
using State = GameManager::AllGameStates;

namespace {

// Seconds: before the route shows; the 360 hint's stay; the toast's wait before Continue; the exit's and the last
// toast's wait before the win panel.
constexpr float kRouteDelay = 2;
constexpr float kHintSeconds = 3;
// Counted from the moment the hint goes, not from the stop itself: Continue appears 3 + 3 = 6
// seconds after the first stop is reached.
constexpr float kContinueAfter = 3;
constexpr float kExitDelay = 3;
// Has to stay longer than kHintSeconds: at the last stop the hint goes after 3 seconds and the win
// state follows at 5.
constexpr float kLastToastDelay = 5;
// Seconds: the bus waits before the passenger sets off; the walk to the door; getting in and sitting down.
constexpr float kBeforeBoarding = 2;
// The camera call is due 0.3 seconds after the walk begins, while its 1.2 seconds are still
// running.
constexpr float kCameraAfter = 0.3f;
constexpr float kWalkToDoor = 1.2f;
constexpr float kGettingIn = 3.5f;

// Can be null, so the callers here check it before they use the park.
SafariObjectsManager* registry() { return SafariObjectsManager::Instance(); }

// Null stands for both a missing park and an unknown name. Either way the name is logged here, so
// callers just have to stop.
MarkerIdentifier* destinationMarker(const std::string& name) {
    SafariObjectsManager* park = registry();
    MarkerIdentifier* marker = park ? park->GetEndPointMarker(name) : nullptr;
    if (!marker) Log::warn("The park has no destination marker \"{}\"", name);
    return marker;
}

/// The marker's trigger and its visual, together.
void light(MarkerIdentifier& marker, bool on) {
    // The marker's own object stays as active as it was; arrangeMarkers decides that separately.
    // With the collider off, a car driving through is not noticed.
    if (auto* trigger = marker.object().get<Collider>()) trigger->setEnabled(on);
    // The visual is taken to be the first child. A marker without children has just its trigger
    // switched.
    if (marker.object().childCount() > 0) marker.object().child(0).setActive(on);
}

// Each part is skipped if its object is absent. After an intermediate stop,
// ContinueToNextDestination brings back the panel and the car, and navigateTo brings back the
// route and the minimap marker.
void stopTheCar(GameManager& level) {
    if (level.myCar) level.myCar->StopVehicle();
    if (UIManager* hud = UIManager::ui.get()) hud->ToggleOnScreenUIPanel(false);
    if (DynamicNavigationManager::instance) DynamicNavigationManager::instance->StopNavigation();
    if (MinimapUIHandler::instance) MinimapUIHandler::instance->RemoveMarker(false);
}

/// What the look-around hint's report says the mission pays, whatever its fares.
constexpr int kFareShownWithTheHint = 500;

// Shows the hint but does not take it down: both stops that call this must hide it themselves
// after kHintSeconds.
void lookAround() {
    if (MyCarCamera::instance) MyCarCamera::instance->ChangeCamera(CarViews::DEFAULT, true);
    if (ZooMissionHud* hud = ZooMissionHud::get()) hud->show360Hint(true);
    using enum EventParameter;
    // The report's parameters are split into three lists because the balances, the car and the
    // coin count are added between them. Merging the lists would change the order in which the
    // report is filled.
    constexpr EventParameter kLevel[] = {RecordNumber};
    constexpr EventParameter kRide[] = {LevelType, RecordDestination, Gameplay};
    constexpr EventParameter kRider[] = {RecordName, RecordPassengerType};
    const LevelKind& kind = runningKind();
    const EventReport report{kind, kind.analytics.levelType, 0};
    AnalyticsEvent("display_ftue_360_camera_view")
        .comboTag()
        .chapter()
        .action("shown")
        .add(eventParameters(report, kLevel))
        .add("closing_coin_balance", ScoreManager::GetCoinBalance())
        .add("closing_bps_balance", ScoreManager::GetRBPBalance())
        .add("item_name", CurrentCar.get())
        .add(eventParameters(report, kRide))
        .add("count_earn_coins", kFareShownWithTheHint)
        .add(eventParameters(report, kRider))
        .send();
}

// Returns a reference, so an index past the end needs a string that outlives the call: the static
// empty one. With a single key in the list, index 0 gives that key and index 1 the empty string.
const std::string& destinationKey(std::size_t index) {
    static const std::string none;
    return index < safariState().zooPassengerMissionDestinationsLocalisation.size()
               ? safariState().zooPassengerMissionDestinationsLocalisation[index]
               : none;
}

} // namespace

// Compares first, because another flow may have taken over `running` in its spawnCar before this
// one is destroyed. Clearing it blindly would cut that mission off from its markers.
ZooMissionFlow::~ZooMissionFlow() {
    if (running == this) running = nullptr;
}

// Works without a start marker too: the level's own starting point takes its place, and the
// vehicle is asked for even if neither is found.
void ZooMissionFlow::spawnCar() {
    running = this;
    SafariObjectsManager* park = registry();
    MarkerIdentifier* start = park ? park->GetStartPointMarker(safariState().ZooPassengerMissionStartPoint) : nullptr;
    if (!start) Log::warn("The park has no start marker \"{}\"", safariState().ZooPassengerMissionStartPoint);
    const Object* point = start ? &start->object() : startingPoint();
    // Stored even when null, so a start marker from an earlier mission does not linger in the
    // shared state.
    safariState().zooPassengerStartPoint = start;
    // The first car of the container is moved to the start before the vehicle is instantiated. The
    // other entries keep their poses.
    if (point && level_.carsContainer && !level_.carsContainer->allCars.empty())
        level_.carsContainer->allCars.front()->setPose(point->pose());
    level_.InstantiateVehicle(specialEventState().CarToLoad);
}

// The car makes no difference: the kind's damage limit is the health. openRevive reads the same
// value for the number of lives lost.
int ZooMissionFlow::healthOf(const _DynamicCarProperties& /*car*/) const { return kind_.maxDamage->get(); }

// The default bus standing in for the mission's car starts at the mission's own health, full.
int ZooMissionFlow::fallbackHealthOf(const _DynamicCarProperties& car) const { return healthOf(car); }

void ZooMissionFlow::begin() {
    SafariMapFlow::begin();
    // Comes before the route, so that the first marker is already lit when the car is guided to
    // it.
    arrangeMarkers();
    if (!safariState().zooPassengerMissionDestinations.empty())
        level_.run(navigateTo(safariState().zooPassengerMissionDestinations.front(), kRouteDelay));
}

// Goes over the park's markers first, then over the mission's names, since the two can differ: the
// park holds markers of other missions, and a name may have no marker.
void ZooMissionFlow::arrangeMarkers() {
    SafariObjectsManager* park = registry();
    if (!park) return Log::warn("The park has no registry of its markers");
    // Emptied first because it outlives this flow; names left from an earlier mission would shift
    // the index that Continue uses.
    safariState().currentDestinationMarkers.clear();
    for (const Ref<MarkerIdentifier>& marker : park->EndPointParkers) {
        if (!marker) continue;
        // The position in the mission's list decides both switches. With destinations A and B,
        // marker A is active and lit, B is active but unlit, and a marker C that the mission does
        // not name is inactive.
        const auto named = std::ranges::find(safariState().zooPassengerMissionDestinations, marker->markerPositionName);
        marker->object().setActive(named != safariState().zooPassengerMissionDestinations.end());
        // The stops come in order: only the first is lit until Continue.
        light(*marker, named == safariState().zooPassengerMissionDestinations.begin());
    }
    // Keeps the mission's order rather than the park's, and leaves out names without a marker. The
    // result can therefore be shorter than the mission's list, which is why Continue checks its
    // size.
    for (const std::string& name : safariState().zooPassengerMissionDestinations)
        if (destinationMarker(name)) safariState().currentDestinationMarkers.push_back(name);
    // Null when the mission names no destination or its first one has no marker, so an earlier
    // mission's destination is not kept.
    safariState().zooPassengerDestination =
        safariState().zooPassengerMissionDestinations.empty()
            ? nullptr
            : destinationMarker(safariState().zooPassengerMissionDestinations.front());
    // Passengers are shown only where both the type and the event id match. Two missions with the
    // same passenger type are told apart by the id.
    const ZooPassengerTypes type = zooPassengerTypeOf(kind_.sub);
    for (const Ref<ZooPassengerStagingManager>& staging : park->stagingManagers)
        if (staging)
            staging->object().setActive(staging->zoopassengerType == type &&
                                        staging->eventId == specialEventState().currentZooPassngerEventId);
}

void ZooMissionFlow::intro() { level_.run(boarding()); }

// The level becomes INGAME only near the end of this routine. Until then arrived and quickWin
// ignore their calls, so the mission cannot advance while the passenger is boarding.
Routine ZooMissionFlow::boarding() {
    while (LoadingScene::IsActive || MapLoadingPanel::isActive()) co_await nextFrame();
    // Done after the loading screens have gone, so the driving controls stay hidden during the
    // boarding scene.
    if (UIManager* hud = UIManager::ui.get()) hud->ToggleOnScreenUIPanel(false);
    co_await seconds(kBeforeBoarding);
    VehicleCharacterSettings* seats = VehicleCharacterSettings::instance.get();
    // Without the seats or their character group there is no boarding scene and no wait for one:
    // the level starts right after the first 2 seconds.
    if (InGameCharacterSettings* group = seats ? seats->_characterManager.get() : nullptr) {
        group->invoke("StartCharacterCamera", kCameraAfter, [group] { group->StartCharacterCamera(); });
        // Started but not awaited: the walk runs beside this routine, and the fixed wait that
        // follows has to cover it.
        group->run(group->VehicleEnter(kWalkToDoor));
        // 1.2 + 3.5 = 4.7 seconds, which makes 6.7 from the end of loading until the controls
        // appear. If the boarding animation changes length, these constants must follow.
        co_await seconds(kWalkToDoor + kGettingIn);
    }
    // From here on the destination markers and the quick win count.
    level_.currentGameState = State::INGAME;
    IntroAnalytics::levelStarted(level_.thisLevelNumber);
    if (UIManager* hud = UIManager::ui.get()) {
        hud->isLevelStarted = true;
        hud->ToggleOnScreenUIPanel(true);
        hud->ActivateOrbitalControls(true);
    }
    level_.StartLevel();
}

// The name is taken by value because the routine outlives the call, while the lists that callers
// take it from are shared and can be refilled during the wait.
Routine ZooMissionFlow::navigateTo(std::string destination, float delay) {
    co_await seconds(delay);
    // Happens before the marker lookup, so the jeeps go off even if the destination turns out to
    // be missing.
    switchOffTheParksJeeps();
    MarkerIdentifier* marker = destinationMarker(destination);
    if (!marker) co_return;
    // Makes this stop the current one in the shared state; after Continue it replaces the first
    // destination.
    safariState().zooPassengerDestination = marker;
    while (!level_.myCar) co_await nextFrame();
    DynamicNavigationManager& navigation = DynamicNavigationManager::Instance();
    // Set up once: the route to a second stop finds the navigation initialised and goes straight
    // to StartNavigation.
    if (!navigation.IsInitialised) navigation.Init(true, false, DynamicNavigationManager::DynamicPathViewType::ARROW);
    auto* car = level_.myCar->object().get<MyCarControl>();
    // The route starts from the car's ground transform if it has a MyCarControl, otherwise from
    // the car object itself.
    Ref<Object> from = car ? &car->CarGroundTransform() : &level_.myCar->object();
    navigation.StartNavigation(from, &marker->object(), {});
    if (MinimapUIHandler::instance) MinimapUIHandler::instance->PlceMarker(marker->object().position());
}

// Ignores a marker before boarding is over and after the win, when the state is no longer INGAME
// or won_ is set.
void ZooMissionFlow::arrived(MarkerIdentifier& marker) {
    if (level_.currentGameState != State::INGAME || won_) return;
    // Put out before the stop is handled. If the trigger stayed on, entering the same marker again
    // would count as the next stop, since FirstDestinationReached would by then be true.
    light(marker, false);
    reachDestination();
}

// No marker was reached, so none is put out.
void ZooMissionFlow::quickWin() {
    // Applies the same conditions as arrived, so it cannot skip the boarding or end a mission
    // twice once it is won.
    if (level_.currentGameState == State::INGAME && !won_) reachDestination();
}

// With two destinations, the first call finds the flag false and runs the intermediate stop, and
// the second finds it true and runs the final one. With one destination, the first call is already
// the final stop.
void ZooMissionFlow::reachDestination() {
    if (MinimapUIHandler::instance) MinimapUIHandler::instance->RemoveMarker(false);
    if (safariState().zooPassengerMissionDestinations.size() >= 2 && !safariState().FirstDestinationReached) {
        // Set before the routine starts, and kept in the shared state rather than in this flow. It
        // survives the flow unless something resets it, as EndLevel does.
        safariState().FirstDestinationReached = true;
        level_.run(intermediateStop());
        return;
    }
    level_.run(finalStop());
}

// At 0 seconds the car stops and the toast and hint appear, at 3 the hint goes, at 6 Continue
// shows. The routine then ends: nothing drives on until the player presses Continue.
Routine ZooMissionFlow::intermediateStop() {
    stopTheCar(level_);
    lookAround();
    ZooMissionHud* hud = ZooMissionHud::get();
    if (hud) hud->showToast(destinationKey(0));
    co_await seconds(kHintSeconds);
    if (hud) hud->show360Hint(false);
    co_await seconds(kContinueAfter);
    if (hud) hud->showNextDestination();
}

// The toast goes and the controls return even if there is no second marker. The car is started
// again only once that marker is found.
void ZooMissionFlow::ContinueToNextDestination() {
    if (ZooMissionHud* hud = ZooMissionHud::get()) hud->hideToast();
    if (UIManager* hud = UIManager::ui.get()) hud->ToggleOnScreenUIPanel(true);
    // Counts the markers found in the park, not the names in the mission, so index 1 below is
    // valid.
    if (safariState().currentDestinationMarkers.size() < 2)
        return Log::warn("The mission has no second destination to go on to");
    MarkerIdentifier* next = destinationMarker(safariState().currentDestinationMarkers[1]);
    if (!next) return;
    // Its trigger was off until now, so driving through the second stop early did not count.
    light(*next, true);
    if (level_.myCar) level_.myCar->StartVehicle();
    // No delay this time: unlike at the start of the mission, the player is already waiting to
    // drive.
    level_.run(navigateTo(safariState().currentDestinationMarkers[1], 0));
}

Routine ZooMissionFlow::finalStop() {
    stopTheCar(level_);
    // The key is the passenger type followed directly by the event id: type "Abc" with event 2 is
    // saved under "Abc2". This record is separate from the played key that ShowWinInterim writes.
    SavedAt<std::string>{safariState().zooPassengerType +
                         std::to_string(specialEventState().currentZooPassngerEventId)} = std::string("completed");
    float delay = kExitDelay;
    // The exit animation replaces the look-around, the toast and the hint, and needs the shorter
    // wait of 3 seconds. A mission marked for it but without character settings takes the other
    // branch.
    if (safariState().zooPassengerMissionHasExitAnim && VehicleCharacterSettings::instance) {
        VehicleCharacterSettings::instance->StartCharacterExitAnim();
    } else {
        lookAround();
        // A single localisation key belongs to the only stop, so index 0 is used; otherwise the
        // last stop is the second, index 1. For an empty list destinationKey returns an empty
        // string.
        if (ZooMissionHud* hud = ZooMissionHud::get())
            hud->showToast(
                destinationKey(safariState().zooPassengerMissionDestinationsLocalisation.size() == 1 ? 0 : 1));
        delay = kLastToastDelay;
        // Runs beside the win's 5-second wait instead of adding its 3 seconds to it. The lambda
        // must not capture anything: it is a temporary, destroyed while the routine still waits,
        // and captures would go with it.
        level_.run([]() -> Routine {
            co_await seconds(kHintSeconds);
            if (ZooMissionHud::instance) ZooMissionHud::instance->show360Hint(false);
        }());
    }
    level_.run(ShowWinInterim(delay));
    co_return;
}

/// Once a mission: the stars and coins are booked and the panel opens after `timeDealy`.
Routine ZooMissionFlow::ShowWinInterim(float timeDealy) {
    if (level_.myCar) level_.myCar->StopVehicle();
    co_await seconds(timeDealy);
    // Recorded after the wait and before the state changes; pickZooMissionOfType then passes over
    // this mission when it looks for one not yet played.
    zooMissionPlayedKey(safariState().zooPassengerType, specialEventState().currentZooPassngerEventId) = 1;
    // Leaving INGAME also closes the mission to further markers and quick wins, even before
    // whileWon sets won_.
    level_.currentGameState = State::GAMEWIN;
}

void ZooMissionFlow::whileWon() {
    // The exchange lets the body run once however often this is called. A second pass would book
    // the stars again.
    if (std::exchange(won_, true)) return;
    ZooMissionResult result(kind_);
    // Worked out first because the reward is calculated from the stars.
    const int stars = result.CalculateStars();
    bookEventStars(stars);
    bonusCoinsEarned = 1;
    rewardedCoinsEarned = result.CalculateTotalReward(stars);
    Level_win_lose = true;
    if (level_.myCar) {
        level_.myCar->StopVehicle();
        level_.myCar->activeControl = false;
    }
    if (AudioManager::instance) AudioManager::instance->MuteSfx(true);
    if (ZooMissionHud* hud = ZooMissionHud::instance.get()) hud->hideToast();
    HudLink::showWin();
    // Must be set before showResults, which returns at once without it.
    winReady_ = true;
    showResults();
}

// Can be called again to show the panel anew: it books nothing, and it does nothing until whileWon
// has finished its booking.
void ZooMissionFlow::showResults() {
    if (!winReady_) return;
    SpecialEventInterimScreen* screen = SpecialEventInterimScreen::show(kSafariInterimScreen);
    if (!screen) return;
    ZooMissionResult result(kind_);
    const int stars = currentStarCount;
    TripWinUI& lines = screen->trip;
    setActiveIfAny(lines.lines, true);
    setActiveIfAny(lines.trafficRow, false);
    // One greeting is shown, the best first: 3 stars give index 0, 2 stars index 1, 1 star index
    // 2. No stars are treated as one, which keeps the index within the three.
    for (int index = 0; const Ref<Object>& greeting : lines.specialPassengerModeGreetings)
        setActiveIfAny(greeting, index++ == 3 - std::max(stars, 1));
    if (lines.finalFare) lines.finalFare->setNumber(rewardedCoinsEarned);
    if (lines.tripFare) lines.tripFare->setNumber(result.CalculateBaseReward(stars));
    // Each lost point of health is shown as 20 coins: 2 lost points give a penalty line of 40.
    if (lines.damagePenalty) lines.damagePenalty->setText(penaltyLine(20 * result.healthLost()));
    if (lines.damgePenaltyCountDescription)
        lines.damgePenaltyCountDescription->setKey("Openworld.Levelendscreen.Text2",
                                                   {std::to_string(result.healthLost())});
    // An empty button name makes the report say "shown" rather than "tap".
    ZooMissionEnd::DisplayLevelWinScreenZooSafariTriggerEvent("");
}

void ZooMissionFlow::openRevive() {
    SpecialEventRevivePanel* revive = SpecialEventRevivePanel::showForParkMission();
    if (!revive) return;
    // The panel opens when all the health is gone, so the mission's full health is the number
    // lost. A limit of 1 uses the singular text; 3 uses the plural with "3" filled in.
    const int lives = kind_.maxDamage->get();
    if (revive->lossText && lives == 1)
        revive->lossText->setKey("EventRevive.LifeLost");
    else if (revive->lossText)
        revive->lossText->setKey("EventRevive.LivesLost", {std::to_string(lives)});
    // Next offers another mission of the kind, not a skip past this one.
    if (revive->nextText) revive->nextText->setKey("Results.Next");
    setActiveIfAny(revive->timeLeft, false);
    if (revive->backToMapText) revive->backToMapText->setKey("Safari.Win.BackToPark");
    ZooMissionEnd::DisplayReviveScreenZooSafariTriggerEvent("");
}

// Next and Replay are handled here and answer Taken, while the level list has its own route.
// Replay leaves the switch and goes on below it.
LevelFlow::OnwardBy ZooMissionFlow::goOnward(Onward way) {
    const bool fromRevive = RevivePopup::IsActive();
    switch (way) {
    case Onward::LevelList: return listTheEvents();
    case Onward::Next:
        // The interstitial looks at which screen is up to choose its placement, so it comes before
        // the new intro opens.
        ZooMissionEnd::ShowIntrestitialForNextJobsTour();
        if (fromRevive) ZooMissionEnd::DisplayReviveScreenZooSafariTriggerEvent("next_level");
        ZooMissionIntro::ShowRandom(kind_.sub, fromRevive ? "revive_screen" : "interim_screen");
        return OnwardBy::Taken;
    case Onward::Replay: break;
    }
    if (fromRevive) ZooMissionEnd::DisplayReviveScreenZooSafariTriggerEvent("safari_replay");
    const bool fromPause = SceneManager::isLoaded("Pause");
    // Pause wins over the revive panel, and the interim screen is what remains when neither
    // applies.
    const std::string source = fromPause ? "pause_replay" : fromRevive ? "safari_revive" : "interim_screen";
    // If the mission cannot be loaded again, Stay leaves the player on the current screen.
    return ZooMissionEnd::PlayZooPassengerMissionAgain(source) ? OnwardBy::Taken : OnwardBy::Stay;
}

void ZooMissionFlow::reportRespawn() {
    using enum EventParameter;
    constexpr EventParameter kMiddle[] = {LevelType, RecordDestination, Gameplay, RecordName};
    constexpr EventParameter kTail[] = {RecordPassengerType};
    reportParkMissionRespawn(kMiddle, kTail);
}

bool ZooMissionFlow::backToMap() { return backToTheSafariPark(); }

void ZooMissionFlow::end() {
    // Markers entered after this find no running mission and do nothing. The check protects a flow
    // that has already taken the place of this one.
    if (running == this) running = nullptr;
}

void ZooMissionFlow::EndLevel() {
    ResetSpecialEventSubType();
    // Without this the next mission with two stops would treat its first stop as the last.
    safariState().FirstDestinationReached = false;
    if (LevelDataManager::instance) LevelDataManager::instance->LoadSafari("cheat", LightMode::Day);
}

void SafariDestinationMarkerManager::onTriggerEnter(Collider& other) {
    // Searches upwards from the collider, so a collider on any part of a vehicle counts, while
    // people, animals and props do not.
    if (!other.object().getInParent<VehicleControl>()) return;
    auto* marker = object().get<MarkerIdentifier>();
    if (!marker) return Log::warn("{} is a destination without its marker", object().path());
    if (ZooMissionFlow::running) ZooMissionFlow::running->arrived(*marker);
}

// The kinds are added before the flows, records and intros that are defined under their names.
void registerZooMissions() {
    EventKinds::add<SafariJobKind>();
    EventKinds::add<SafariTourKind>();
    // Read where they always were: after the special events' penalties and points, before the car catalogue's keys.
    remoteKeys::addToGeneral(remoteKeys::Place::before("interimscreencarpricerange"),
                             {
                                 {"Safari_Stdt_lvl_1_Reward", parseWideInt, Safari_Stdt_lvl_1_Reward},
                                 {"Safari_trst_lvl_1_Reward", parseWideInt, Safari_trst_lvl_1_Reward},
                                 {"Safari_teach_lvl_1_Reward", parseWideInt, Safari_teach_lvl_1_Reward},
                                 {"Safari_teach_lvl_2_Reward", parseWideInt, Safari_teach_lvl_2_Reward},
                                 {"Safari_Stdt_lvl_2_Reward", parseWideInt, Safari_Stdt_lvl_2_Reward},
                                 {"Safari_trst_lvl_2_Reward", parseWideInt, Safari_trst_lvl_2_Reward},
                                 {"Safari_trst_lvl_3_Reward", parseWideInt, Safari_trst_lvl_3_Reward},
                                 {"Safari_Stdt_lvl_3_Reward", parseWideInt, Safari_Stdt_lvl_3_Reward},
                                 {"Safari_Stdt_lvl_4_Reward", parseWideInt, Safari_Stdt_lvl_4_Reward},
                                 {"Safari_teach_lvl_3_Reward", parseWideInt, Safari_teach_lvl_3_Reward},
                                 {"Safari_ZooKp_lvl_1_Reward", parseWideInt, Safari_ZooKp_lvl_1_Reward},
                                 {"Safari_ZooKp_lvl_2_Reward", parseWideInt, Safari_ZooKp_lvl_2_Reward},
                                 {"Safari_vet_lvl_1_Reward", parseWideInt, Safari_vet_lvl_1_Reward},
                                 {"Safari_vet_lvl_2_Reward", parseWideInt, Safari_vet_lvl_2_Reward},
                                 {"Safari_Rangr_lvl_1_Reward", parseWideInt, Safari_Rangr_lvl_1_Reward},
                                 {"Safari_Rangr_lvl_2_Reward", parseWideInt, Safari_Rangr_lvl_2_Reward},
                                 {"Tour_Max_Reward", parseWideInt, Tour_Max_Reward},
                                 {"Tour_Min_Reward", parseWideInt, Tour_Min_Reward},
                                 {"Jobs_Max_Reward", parseWideInt, Jobs_Max_Reward},
                                 {"Jobs_Min_Reward", parseWideInt, Jobs_Min_Reward},
                                 {"Jobs_Mission_Damage", parseWideInt, Jobs_Mission_Damage},
                                 {"Tours_Mission_Damage", parseWideInt, Tours_Mission_Damage},
                             });
    addOwnEventIntro(ZooMissionIntro::isShowing);
    HudFullScreenUiManager::reportOffTheCity = ZooMissionEnd::reportSafariInfo;
    defineEventRecords(SafariJobKind::name,
                       [](int id) { return zooEventLevel(SPECIAL_EVENT_SUB_TYPE::SAFARI_JOB, id); });
    defineEventRecords(SafariTourKind::name,
                       [](int id) { return zooEventLevel(SPECIAL_EVENT_SUB_TYPE::SAFARI_TOURS, id); });
    // Uses the existing hud rather than get(), which would create one just to hide its hint.
    MinimapUIHandler::hideEventHints = [] {
        if (ZooMissionHud::instance) ZooMissionHud::instance->show360Hint(false);
    };
    UIManager::openSafariMissions = [](const std::string& source) {
        // Checked first, so that without a menu the car's sound and the ad break timer are left
        // alone.
        if (!DrillDownMenu::instance) return;
        if (GameManager* level = GameManager::gameManager.get(); level && level->myCar)
            level->myCar->ToggleVehicleAudio(false, true);
        links::pauseAdBreakTimer(true);
        DrillDownMenu::instance->SetDrillDownMenuType(DrillDownMenuType::SAFARI_CONTENT, source);
    };
    // The flow factory keeps a reference to each kind, and every flow made by it does too, so the
    // kinds must outlive them.
    for (const ZooMissionKind& kind : zooMissionKinds()) {
        LevelFlow::define(levelKind(kind.sub).name,
                          [&kind](GameManager& level) { return std::make_unique<ZooMissionFlow>(level, kind); });
        // The menus' way in: a mission of the kind drawn as the park's markers draw one.
        EventIntros::define(levelKind(kind.sub).name, [sub = kind.sub](const std::string& source, auto closed) {
            // Reports at once whether the intro opened or the park began loading; it does not wait
            // for the player to close the intro.
            const bool opened = ZooMissionIntro::open(sub, source);
            if (closed) closed(opened);
        });
        // Answers with what is really on screen, because ShowIntro returns without a word when the
        // level is not found.
        EventIntros::defineLevelIntro(levelKind(kind.sub).name,
                                      [sub = kind.sub](int eventId, int, const EventIntros::LevelIntroFrom& from) {
                                          ZooMissionIntro::ShowIntro(sub, eventId, from.source);
                                          // In a level the mission's intro stands among the level's screens, which a
                                          // run's list over the level covers: opened from that list, it stands on its
                                          // own, over it.
                                          if (from.overLevel && ZooMissionIntro::instance)
                                              ZooMissionIntro::instance->object().setParent(nullptr);
                                          return ZooMissionIntro::isShowing();
                                      });
    }
}

} // namespace kb
