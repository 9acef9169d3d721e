/*
 * Runs a parked-bus level from its opening to its win. The opening routine waits out the loading
 * screen, shows the controls and starts the level; the first start publishes the kind's clock
 * rules and loads the clock's scene beside the level. After that the clock is reached through
 * BusParkingTimer::instance, which can be null, so each use here checks it. A win books stars and
 * coins into the shared run state at once, while the results wait for the clock's closing
 * animation.
 */
#include "game/events/core/parking/timed_parking_flow.hpp"

#include "engine/core/scene.hpp"
#include "game/data/constants.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/event_base.hpp"
#include "game/events/core/parking/parking_state.hpp"
#include "game/hud/intro_analytics.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;

void TimedParkingFlow::spawnCar() {
    level_.InstantiateVehicle(specialEventState().CarToLoad.empty() ? std::string(defaultBus)
                                                                    : specialEventState().CarToLoad);
}

void TimedParkingFlow::intro() { level_.run(openingDrive()); }

Routine TimedParkingFlow::openingDrive() {
    constexpr float kAfterLoading = 0.5f;
    while (LoadingScene::IsActive) co_await nextFrame();
    co_await seconds(kAfterLoading);
    UIManager* hud = UIManager::ui.get();
    // Without a HUD the routine ends here, before the level is marked as in play or started.
    if (!hud) co_return;
    if (isInstructionsShown)
        hud->ToggleOnScreenUIPanel(true);
    else
        hud->run(hud->ShowInstructionPanelDelayed(0));
    level_.currentGameState = GameManager::AllGameStates::INGAME;
    hud->isLevelStarted = true;
    hud->ActivateOrbitalControls(true);
    // The event's own "start_level" stands for the level's start, in place of a drive of the map's.
    IntroAnalytics::firstStart(level_.thisLevelNumber);
    reportStart();
    level_.StartLevel();
}

void TimedParkingFlow::start() {
    LevelFlow::start();
    // The base start runs on every call, the rest once: a second pass would load another clock
    // scene.
    if (std::exchange(started_, true)) return;
    onFirstStart();
    // Written before the clock's scene is requested, so that nothing in that scene can run ahead
    // of its rules.
    parkingState().clockRules = clockRules();
    SceneManager::loadAdditive(BusParkingTimer::kSceneName);
}

void TimedParkingFlow::pauseTimers() {
    if (BusParkingTimer::instance) BusParkingTimer::instance->PauseTimer(true);
}

void TimedParkingFlow::resumed() {
    BusParkingTimer* clock = BusParkingTimer::instance.get();
    if (!clock || won_ || HudLink::isRevivePanelActive()) return;
    clock->object().setActive(true);
    setActiveIfAny(clock->busParkingTimerToast, false);
}

/// Booked once, as the bus comes to rest in its bay; the screen follows the clock's flourish.
void TimedParkingFlow::whileWon() {
    if (std::exchange(won_, true)) return;
    level_.currentGameState = GameManager::AllGameStates::OTHER;
    parkingState().busParkingLevelWon = true;
    if (level_.myCar) level_.myCar->activeControl = false;
    IEventResult& rules = result();
    // The stars come first because both rewards and the booking take them; the base reward is
    // called before the total, so keep this order.
    const int stars = rules.CalculateStars();
    rules.CalculateBaseReward(stars);
    bookEventStars(stars);
    rewardedCoinsEarned = rules.CalculateTotalReward(stars);
    bonusCoinsEarned = 1;
    Level_win_lose = true;
    onWinBooked();
    HudLink::showWin();
    BusParkingTimer* clock = BusParkingTimer::instance.get();
    // The animation's return value is the delay in seconds; with no clock the results follow after
    // one second.
    level_.run(showWinAfter(clock ? clock->DisplayTimerFinalAnimation() : 1));
}

Routine TimedParkingFlow::showWinAfter(float delay) {
    co_await seconds(delay);
    showResults();
}

void linkTimedParking() {
    links::isEventClockToastShowing = [] {
        return BusParkingTimer::instance && BusParkingTimer::instance->IsShowingTimerToast();
    };
    links::parkingBayFilled = [] { parkingState().isBusParkingLevelFinishedForCheat = true; };
}

} // namespace kb
