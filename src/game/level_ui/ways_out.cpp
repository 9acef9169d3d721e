#include "game/level_ui/ways_out.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/time.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/test_drive.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/loading/map_music.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/shell/audio/music_playlist.hpp"
#include "game/vehicle/car_sound_settings.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using enum ExitStep;
using enum ExitScreen;
using enum Way;

// clang-format off
constexpr WayOut kWaysOut[] = {
    // The results of a won level. The reward is claimed before any of these. As the level-end screen does, they
    // count a test drive's play, since they may be taken in place of it. Replay's own step reports it, and its
    // way on restarts the level.
    {.screen = Results, .way = Replay,
     .steps = {CountTestDrive, StartSource, Own, Tap, Controls, EndLevel, Interstitial, Route},
     .button = "replay", .endButton = "replay", .adButton = "endscreen_replay", .startSource = "interim_replay"},
    {.screen = Results, .way = Home, .steps = {CountTestDrive, Tap, Controls, EndLevel, AdStatus, Interstitial, Leave},
     .button = "home", .tapsEndReason = true, .endButton = "home", .adButton = "endscreen_home",
     .resetsEvents = true, .state = GameStates::CHAPTER_SELECT, .scene = "ChapterSelect"},
    // Its way on is the garage's door, which tells the garage that it was left for the end of a level.
    {.screen = Results, .way = Garage,
     .steps = {CountTestDrive, Controls, EndLevel, Tap, StartSource, AdStatus, Interstitial, EndBonusLevel,
               Route},
     .button = "garage", .tapsEndReason = true, .endButton = "garage", .adButton = "endscreen_garage",
     .startSource = "garage"},
    {.screen = Results, .way = LevelList, .steps = {CountTestDrive, Tap, Controls, EndLevel, Interstitial, Leave},
     .button = "level_select", .endButton = "levelselect", .adButton = "endscreen_levelselect",
     .state = GameStates::LEVEL_SELECT, .scene = "LevelSelect"},
    // Its own step chooses the level, and its way on starts it, for the row's start source.
    {.screen = Results, .way = Next, .steps = {CountTestDrive, Tap, EndLevel, Own, Interstitial, Route},
     .button = "next", .endButton = "nextlevel", .adButton = "endscreen_next", .startSource = "interim_next"},

    // On to the level-end screen, which counts the test drive itself.
    {.screen = Results, .way = More, .steps = {Tap, Route}, .button = "more"},

    // The results of a won special event: its way on is the event's own. The level list and the next event's
    // intro open over the screen, so they wait for the ad.
    {.screen = EventResults, .way = Replay, .steps = {Controls, EndLevel, Tap, AdStatus, Interstitial, StartSource, Route},
     .button = "replay", .tapsEndReason = true, .endButton = "replay", .adButton = "endscreen_replay",
     .startSource = "interim_replay"},
    {.screen = EventResults, .way = LevelList, .steps = {Controls, EndLevel, Tap, AdStatus, Interstitial, RouteAfterAd},
     .button = "level_select", .tapsEndReason = true, .endButton = "levelselect", .adButton = "endscreen_levelselect"},
    {.screen = EventResults, .way = Next,
     .steps = {Controls, EndLevel, Tap, AdStatus, Interstitial, StartSource, RouteAfterAd},
     .button = "next", .tapsEndReason = true, .endButton = "nextlevel", .adButton = "endscreen_next",
     .startSource = "interim_next"},

    // Giving a lost level up on the revive popup. Where the revive's buttons lead depends on the kind of level;
    // an event's list and its next intro open over it.
    {.screen = Revive, .way = Next,
     .steps = {EndTestDrive, Controls, EndLevel, Tap, StartSource, AdStatus, Interstitial, RouteAfterAd},
     .button = "next", .endButton = "revive_nextlevel", .controlsReason = "revive_nextlevel",
     .adButton = "revive_next", .startSource = "revive_next"},
    {.screen = Revive, .way = Replay,
     .steps = {EndTestDrive, Controls, EndLevel, Tap, StartSource, AdStatus, Interstitial, Route},
     .button = "replay", .endButton = "revive_replay", .controlsReason = "revive_replay",
     .adButton = "revive_replay", .startSource = "revive_replay"},
    {.screen = Revive, .way = LevelList,
     .steps = {EndTestDrive, Controls, EndLevel, Tap, AdStatus, Interstitial, RouteAfterAd},
     .button = "level_select", .endButton = "revive_levelselect", .controlsReason = "revive_levelselect",
     .adButton = "revive_levelselect", .realTime = true, .state = GameStates::LEVEL_SELECT, .scene = "LevelSelect"},
    // The same, for a lost level. The garage's way back looks for the event that was lost.
    {.screen = Revive, .way = Garage,
     .steps = {EndTestDrive, Controls, EndLevel, Tap, StartSource, AdStatus, Interstitial, Leave, Route},
     .button = "garage", .endButton = "revive_garage", .controlsReason = "revive_garage",
     .adButton = "revive_garage", .startSource = "garage", .realTime = true, .remembersEvent = true},
    {.screen = Revive, .way = Home, .steps = {EndTestDrive, Controls, EndLevel, Tap, AdStatus, Interstitial, Leave},
     .button = "home", .endButton = "revive_home", .controlsReason = "revive_home", .adButton = "revive_home",
     .realTime = true, .resetsEvents = true, .state = GameStates::CHAPTER_SELECT, .scene = "ChapterSelect"},

    // The level-end screen, whose start-up has reported the end of the level. Its ways on are its own.
    {.screen = GameOver, .way = Next, .steps = {Own, Route}},
    {.screen = GameOver, .way = Replay, .steps = {Own, Tap, Route}, .button = "restart"},
    {.screen = GameOver, .way = LevelList, .steps = {Tap, Leave}, .button = "level_select",
     .state = GameStates::LEVEL_SELECT, .scene = "LevelSelect"},
    // The level list of a bonus level chosen at home is the home's list of bonus levels.
    {.screen = GameOver, .way = BonusLevels, .steps = {Tap, Leave}, .button = "level_select",
     .listsBonusLevels = true, .state = GameStates::CHAPTER_SELECT, .scene = "ChapterSelect"},
    {.screen = GameOver, .way = Home, .steps = {Tap, Leave}, .button = "home",
     .state = GameStates::CHAPTER_SELECT, .scene = "ChapterSelect"},
    {.screen = GameOver, .way = OpenWorld, .steps = {Own, Route}},

    // Quitting from the pause screen, once the player has confirmed it.
    {.screen = Pause, .way = Home, .steps = {Tap, Controls, Breakable, EndLevel, Silence, Leave},
     .button = "home_yes", .endReason = "abondon_pause_home",
     .endsEvent = true, .endsBonusFromHome = true, .state = GameStates::CHAPTER_SELECT, .scene = "ChapterSelect"},
    {.screen = Pause, .way = Garage, .steps = {Tap, Controls, Breakable, EndLevel, Silence, EndBonusLevel, Leave},
     .button = "garage_yes", .endReason = "abondon_pause_garage",
     .endsEvent = true, .endsBonusFromHome = true, .garageFromPause = true, .state = GameStates::GARAGE,
     .scene = "Garage"},
    // Its way on sends a bonus level that was chosen at home back there.
    {.screen = Pause, .way = LevelList, .steps = {EndBonusLevel, Tap, Controls, Breakable, EndLevel, Route},
     .button = "level_select", .endReason = "abondon_pause_level_select",
     .endsEvent = true, .endsBonusFromHome = true, .state = GameStates::LEVEL_SELECT, .scene = "LevelSelect"},
    {.screen = Pause, .way = BonusLevels, .steps = {Leave},
     .endsBonusFromHome = true, .listsBonusLevels = true, .state = GameStates::CHAPTER_SELECT, .scene = "ChapterSelect"},
    // Its way on enters the open world, or opens the pass on the home screen.
    {.screen = Pause, .way = OpenWorld, .steps = {Breakable, Controls, EndLevel, Silence, Route},
     .endReason = "abondon_pause_ow_button"},
    // An event on the safari park given up for the park: its end reason names the event.
    {.screen = Pause, .way = Park, .steps = {Breakable, Controls, EndLevel, Silence, Route}},
    {.screen = Pause, .way = Replay,
     .steps = {StartSource, Tap, ControlsUnlessBonus, Breakable, EndLevel, Silence, Route},
     .button = "replay_yes", .tap = TapForm::Screen, .endReason = "abondon_pause_replay",
     .controlsReason = "abondon_pause_restart", .startSource = "replay_pause"},

    // The buttons of the driving view. Each reports its tap in a form of its own; the garage's own step
    // opens the garage in analytics.
    // Leaving a bonus level for the garage ends it, so that the garage's way back is not taken as one.
    // Its end reason is the screen's: it is left from the driving view or from the city's event list over it.
    {.screen = Hud, .way = Garage, .steps = {Tap, Own, Breakable, Controls, EndLevel, EndBonusLevel, Leave},
     .button = "garage", .tap = TapForm::Screen,
     .remembersEvent = true, .endsEvent = true, .garageFromLevel = true, .scene = "Garage"},
    {.screen = Hud, .way = Home, .steps = {Controls, EndLevel, Tap, Leave},
     .button = "home", .tap = TapForm::Screen,
     .resetsEvents = true, .state = GameStates::CHAPTER_SELECT, .scene = "ChapterSelect"},
};
// clang-format on

VehicleControl* playerCar() { return GameManager::gameManager ? GameManager::gameManager->myCar.get() : nullptr; }

void call(const std::function<void()>& action, const char* what) {
    if (!action) throw std::logic_error(fmt::format("A screen gave its way out no {}", what));
    action();
}

struct Taking {
    const WayOut& way;
    const ExitContext& context;

    std::string endReason() const { return way.endReason ? way.endReason : context.endReason; }
    std::string controlsReason() const { return way.controlsReason ? way.controlsReason : endReason(); }

    void tap() const {
        if (way.tap == TapForm::Screen) {
            if (!context.screenTap) throw std::logic_error("A screen gave its way out no form of tap");
            return context.screenTap(way.button);
        }
        AnalyticsParameters parameters = context.tapParameters;
        if (way.tapsEndReason) parameters.emplace_back("end_reason", endReason());
        ZivFirebaseEventsManager::TapScreenButton(way.button, context.tapSource, parameters);
    }

    void offerInterstitial() const {
        if (!context.keepsAdNames) {
            ZivAdHelper::buttonNameForTHisInterestitial = context.adButton ? context.adButton : way.adButton;
            ZivAdHelper::InterestitialVideoTypeForEvents = context.placement;
        }
        ZivAdHelper::CheckForInterstitial(context.placement);
    }

    void routeAfterAd() const {
        if (!ZivAdHelper::isInterstitalAdShowing) return call(context.route, "way on");
        if (!context.owner) throw std::logic_error("A screen gave its way out no owner to wait for the ad");
        ZivAdHelper::OnInterstialAdClosed.subscribe(context.owner, [route = context.route] { call(route, "way on"); });
    }

    void step(ExitStep step) const {
        switch (step) {
        case None: break;
        case EndTestDrive: ZivGameConstants::EndTestDrive(); break;
        case CountTestDrive: TestDrive::countLevelEnd(toLower(GetCurrentChapterName()), lastUnlockedLevel.get()); break;
        case EndBonusLevel: isPlayingBonusLevel = false; break;
        case Tap: tap(); break;
        case Controls:
            if (way.screen == Pause && runningKind().own().reportPauseEnd(controlsReason())) break;
            if (way.screen != Pause || runningKind().own().pauseQuitReports())
                ZivFireBaseHelper::GetEndLevelControlsFirebaseEvent(controlsReason());
            break;
        case ControlsUnlessBonus:
            if (way.screen == Pause && runningKind().own().reportPauseEnd(controlsReason())) break;
            if (!isPlayingBonusLevel) ZivFireBaseHelper::GetEndLevelControlsFirebaseEvent(controlsReason());
            break;
        case Breakable: ZivFirebaseEventsManager::LogBreakableEvent(); break;
        case EndLevel:
            if (way.screen == Pause && !runningKind().own().pauseQuitReports()) break;
            ZivFirebaseEventsManager::EndLevel(context.endSource.value_or(startLevelSource), way.endButton,
                                               endReason());
            break;
        case StartSource:
            startLevelSource = way.startSource;
            if (way.screen == EventResults && runningKind().own().startSourceNamesEnd())
                startLevelSource += "_" + endReason();
            break;
        case AdStatus: intPlacementIDForGetAdStatus = context.placement; break;
        case Interstitial: offerInterstitial(); break;
        case Silence: WaysOut::silenceLevel(); break;
        case Own: call(context.own, "own step"); break;
        case Leave: WaysOut::leave(way); break;
        case Route: call(context.route, "way on"); break;
        case RouteAfterAd: routeAfterAd(); break;
        }
    }
};

} // namespace

const WayOut& WaysOut::row(ExitScreen screen, Way way) {
    for (const WayOut& each : kWaysOut)
        if (each.screen == screen && each.way == way) return each;
    throw std::logic_error(
        fmt::format("No way out of screen {} leads to {}", static_cast<int>(screen), static_cast<int>(way)));
}

void WaysOut::take(const WayOut& way, const ExitContext& context) {
    const Taking taking{way, context};
    for (const ExitStep step : way.steps) taking.step(step);
}

void WaysOut::silenceLevel() {
    if (VehicleControl* car = playerCar()) car->ToggleVehicleAudio(false, false);
    if (CarSoundSettings::instance) CarSoundSettings::instance->DisableAudio();
    if (GameplayAudioLoopManager::instance) GameplayAudioLoopManager::instance->StopAudioMusics();
    MapMusic::DisableMusic.raise();
}

void WaysOut::leave(const WayOut& way) {
    if (way.realTime) Time::setScale(1);
    if (way.remembersEvent) CacheEventTypes();
    if (way.endsEvent) ResetSpecialEventSubType();
    if (way.endsBonusFromHome) isBonusLevelSelectedFromChapterUI = false;
    if (way.listsBonusLevels) autoDisplayBonusLevelList = true;
    if (way.resetsEvents) resetEventBothTypes = true;
    if (way.garageFromPause) GarageFromPause = true;
    if (way.garageFromLevel) GarageFromGameLose = GaragefromActualGameplay = true;
    if (way.state) gameState = *way.state;
    if (way.scene) SceneManager::load(way.scene);
}

} // namespace kb
