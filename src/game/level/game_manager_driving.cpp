/*
 * Advances the level by one step a frame, as currentGameState directs. While the level is driven,
 * control passes from the steering to the speed display and, in a timed level, to the clock, which
 * can end in the revive offer. The other states hand over to the level's flow, let the car come to
 * rest or do nothing. Driving and stopping share the rigid body's drag: stopping leaves it high,
 * and driving sets it back to zero.
 */
#include "engine/input/input.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/tables.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/level_flow.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/map_link.hpp"
#include "game/shell/back_key.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/steering.hpp"

namespace kb {
namespace {

/// Degrees that the cabin's wheel turns at full lock.
constexpr float kCabinWheelTurn = -200;
constexpr float kCabinWheelTurnWithButtons = -270;
constexpr float kTiltGain = 2;

// Both the drag that stopCar sets at once and the level at which brakeToStandstill stops adding
// more.
constexpr float kStandstillDrag = 250;
constexpr float kStandstillAngularDrag = 200;
constexpr float kDragGainPerSecond = 100;

// Scales all three ways of steering. The saved step is clamped to the list, so with three steps a
// saved 7 reads the last one; the list must hold at least one.
float steeringSensitivity() {
    const FloatList& steps = ZivGameConstants::sensitivity;
    return steps[std::clamp<int>(ZivGameConstants::tiltSensitivity, 0, static_cast<int>(steps.size()) - 1)];
}

} // namespace

void GameManager::onUpdate() {
    // Whatever breaks a rule after the win, a won level stays won.
    if (levelEnd && currentGameState == AllGameStates::GAMELOSE)
        currentGameState = starsBooked_ ? AllGameStates::OTHER : AllGameStates::GAMEWIN;

    switch (currentGameState) {
    case AllGameStates::WAITING: return flow_->whileWaiting();
    case AllGameStates::INGAME: return drive();
    case AllGameStates::GAMEWIN: ZivGameConstants::isSchoolTripLevelEndTestDRive = false; return flow_->whileWon();
    case AllGameStates::GAMELOSE: return flow_->whileLost();
    case AllGameStates::REVIVE: Time::setScale(1); return brakeToStandstill();
    case AllGameStates::OTHER: return brakeToStandstill();
    case AllGameStates::PAUSED:
    case AllGameStates::COPBUSTING: return;
    }
}

void GameManager::drive() {
    if (Input::keyDown(Key::Escape) && !ZivBackButtonHelper::tookThePress() && !LoadingScene::isLoadingSceneAdditive &&
        !links::isSeatUpgradePopupUp())
        HudLink::pauseByBackKey();
    if (myCar) {
        steerCar();
        HudLink::showSpeed(roundToInt(myCar->speed));
    }
    // Undoes the drag that a stop left behind; without this the car would stay held once driving
    // resumes.
    if (myCarRigidbody) myCarRigidbody->drag = myCarRigidbody->angularDrag = 0;
    if (Input::keyDown(Key::LeftShift)) return Winthegame();

    if (!isTimetrial) return;
    settimer();
    HudLink::showTimeLeft(timeRemaining);
    if (timeRemaining <= 0 && !revived) offerRevive();
}

// The cast drops the fraction, so the count reaches zero only when the full time has passed: of 60
// seconds, 59.9 elapsed still leaves 1. It goes below zero if the clock runs on.
void GameManager::settimer() {
    if (timerStarted) timer += Time::deltaTime();
    timeRemaining = maxTimeInSeconds - static_cast<int>(timer);
}

void GameManager::steerCar() {
    switch (currentDriveLocal) {
    case allDrivesLocal::STEERING:
        if (!steer) steer = HudLink::steeringWheel();
        if (steer) myCar->steerAmount = steer->GetAngle() * steeringSensitivity();
        break;
    case allDrivesLocal::ACCELEROMETER: {
        // Multiplying by the absolute value squares the tilt but keeps its sign: 0.1 gives 0.02
        // and -0.5 gives -0.5 before the sensitivity, so small tilts steer gently.
        const float tilt = Input::acceleration().x;
        myCar->steerAmount = tilt * std::abs(tilt) * kTiltGain * steeringSensitivity();
        break;
    }
    case allDrivesLocal::BUTTONS: myCar->steerAmount = rampedButtonSteering() * steeringSensitivity(); break;
    }

    if (!curCar || !curCar->steeringWheel) return;
    const float fullLock = currentDriveLocal == allDrivesLocal::BUTTONS ? kCabinWheelTurnWithButtons : kCabinWheelTurn;
    const Vec3 angles = curCar->steeringWheel->localEulerAngles();
    // Follows the car's actual steer value, not the requested steerAmount: a steer of 0.5 turns
    // the wheel to -100 degrees, or -135 with buttons.
    curCar->steeringWheel->setLocalEulerAngles({angles.x, angles.y, myCar->steer * fullLock});
}

// Any change of the button value restarts the ramp at 0, and holding it raises the factor by 1 a
// second up to 1. A button held at -1 for a quarter of a second thus gives about -0.25, and
// releasing it gives 0 at once.
float GameManager::rampedButtonSteering() {
    turnFactor = buttonSensitivity == currentSensitivity ? clamp01(turnFactor + Time::deltaTime()) : 0;
    currentSensitivity = buttonSensitivity;
    return buttonSensitivity * turnFactor;
}

void GameManager::offerRevive() {
    oldCoinsBalance = ScoreManager::GetCoinBalance();
    reviveStartTimer = Time::sinceLevelLoad();
    Time::setScale(1);
    stopCar();
    if (MapLink::isFullScreen()) MapLink::closeFullScreenMap();
    if (!HudLink::isRevivePanelActive()) flow_->openRevive();
    // Leaving INGAME keeps drive from running the clock and making the offer again on the next
    // frame.
    currentGameState = AllGameStates::REVIVE;
    HudLink::hideNotice();
}

void GameManager::stopCar() {
    if (!myCarRigidbody || !myCar) return;
    myCarRigidbody->setVelocity({});
    myCarRigidbody->setAngularVelocity({});
    myCarRigidbody->drag = kStandstillDrag;
    myCarRigidbody->angularDrag = kStandstillAngularDrag;
    myCar->CarAccelForward(0);
    myCar->CarAccelBack(0);
}

// Adds 100 a second, so a car with no drag takes about 2.5 seconds to reach the limit. After
// stopCar the drag is already there and this does nothing.
void GameManager::brakeToStandstill() {
    if (!myCarRigidbody || myCarRigidbody->drag >= kStandstillDrag) return;
    const float gain = kDragGainPerSecond * Time::deltaTime();
    myCarRigidbody->drag += gain;
    myCarRigidbody->angularDrag += gain;
}

} // namespace kb
