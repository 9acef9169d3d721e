/*
 * Decides when the player's car is parked or has passed a checkpoint. The trigger boxes count the
 * car in and out through `checks`, and the entry that completes the count starts a routine, held
 * in `watch_`, that polls the car and reports to the level manager. Spots with a direction rule
 * can also be judged from a single box, on each physics step that the car stays in it. During a
 * cop bust the boxes ignore the player, exits included.
 */
#include "game/level/parking/main_parker.hpp"

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "game/data/constants.hpp"
#include "game/data/links.hpp"
#include "game/data/special_event_state.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/vehicle/cameras/camera_obstacles.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr int kBoxesOfABay = 4;
/// Metres a second.
constexpr float kSlowEnough = 0.4f;
// Both limits are themselves refused: 190 is the middle of the range, while exactly 100 or 280
// counts as the wrong way.
constexpr float kMinHeading = 100;
constexpr float kMaxHeading = 280;

// Seconds.
constexpr float kPollInterval = 0.1f;
constexpr float kWarningInterval = 2;
constexpr float kRivalWinDelay = 1.8f;
constexpr float kTickMarkTime = 2;
/// How long a car may stand part of the way into a bay before the player is told to go on in.
constexpr float kPartlyInPatience = 2;

constexpr auto kRearCameraHint = "reverse cam anim";

const RigidBody* playerCar() {
    return GameManager::gameManager ? GameManager::gameManager->myCarRigidbody.get() : nullptr;
}

// False without a level or a car, so nothing counts as parked until both exist.
bool isCarSlow() { return playerCar() && playerCar()->speed() < kSlowEnough; }

} // namespace

void MainParker::onAwake() {
    myCheckPoint = object().findChild("CheckPoint");
    // onUpdate turns a checkpoint's marker by hand, and a running animator could overwrite that
    // rotation.
    if (auto* animator = _checkpoint && myCheckPoint ? myCheckPoint->get<Animator>() : nullptr)
        animator->setEnabled(false);
}

void MainParker::onDisable() {
    // The boxes of a hidden spot get no exit, and count the car anew when they are shown.
    if (!object().activeInHierarchy()) checks = 0;
}

void MainParker::onUpdate() {
    if (!_checkpoint || !myCheckPoint || !Camera::main() || specialEventState().isCopBustingStarted) return;
    // Only the heading is used, so the marker turns towards the camera but stays upright.
    myCheckPoint->setEulerAngles(headingOf(Camera::main()->object().position() - myCheckPoint->position()) * kUp);
}

void MainParker::carEnteredBox() {
    ++checks;
    // The first box starts the patience clock, the second and third leave it running, and the
    // fourth replaces it with fullParked.
    if (checks == 1 && isPlainBay()) {
        watch_.stop();
        watch_ = run(partlyIn());
    }
    // This passes on each arrival at the full count: a car that backs out of one box of a bay (4
    // to 3) and returns (3 to 4) gets a new watch.
    if (checks != (_checkpoint ? 1 : kBoxesOfABay)) return;
    if (!_checkpoint) links::parkingBayFilled();
    watch_.stop();
    watch_ = run(_checkpoint ? passCheckpoint() : fullParked());
}

bool MainParker::isPlainBay() const { return !_checkpoint && !CheckDirection && !checkDirection2 && !checkDirection3; }

Routine MainParker::partlyIn() {
    float standing = 0;
    while (checks > 0 && checks < kBoxesOfABay) {
        // Any movement sets the clock back to zero, so the hint needs about 20 slow polls of 0.1 s
        // in a row.
        standing = isCarSlow() ? standing + kPollInterval : 0;
        if (standing >= kPartlyInPatience) co_return warn(Localisation::text("Park.FurtherIn"));
        co_await seconds(kPollInterval);
    }
}

Routine MainParker::fullParked() {
    // carLeftBox lowers the count, which ends this loop at its next poll.
    while (checks == kBoxesOfABay) {
        noVelo = isCarSlow();
        // The warning ends this watch. The next one starts when the car completes the count again.
        if (noVelo && facesTheWrongWay()) co_return warn(Localisation::text("ReversePark.Only"));
        // The flag is cleared with each report, and the report is repeated at each poll for as
        // long as the car stands in all four boxes.
        if (std::exchange(noVelo, false)) {
            if (isPlainBay()) animateCameraButton(kRearCameraHint);
            report(false);
        }
        co_await seconds(kPollInterval);
    }
}

Routine MainParker::passCheckpoint() {
    if (!isEndSpot) {
        if (auto* tick = tickMark ? tickMark->get<TickmarkScript>() : nullptr) tick->showTickMark();
        animateCameraButton("pingpong2");
        co_return report(true);
    }
    // At an end spot, driving through is not enough: leaving the box before slowing down ends the
    // loop with no report.
    while (checks == 1) {
        if (isCarSlow()) report(true);
        co_await seconds(kPollInterval);
    }
}

// Runs for each box that holds the car. CheckDirection takes precedence over checkDirection2; it
// warns a car that faces the wrong way even while it moves, but accepts one only when slow. A spot
// with neither flag, checkDirection3 included, just gets the camera hint here and is judged by
// fullParked.
void MainParker::SingleColliderPark() {
    if (CheckDirection) {
        if (facesTheWrongWay())
            warn(Localisation::text("ReversePark.Text"));
        else if (isCarSlow())
            report(false);
    } else if (checkDirection2) {
        if (isCarSlow()) report(true);
    } else {
        animateCameraButton(kRearCameraHint);
    }
}

bool MainParker::facesTheWrongWay() const {
    if (!playerCar()) return false;
    const Vec3 forward = playerCar()->object().forward();
    // The dot product is the cosine of the angle between the two axes: -1, straight against the
    // spot's right axis, passes, while 0, at a right angle to it, is already wrong.
    if (CheckDirection) return glm::dot(object().right(), forward) >= 0;
    if (checkDirection2 || !checkDirection3) return false;
    return headingOf(forward) <= kMinHeading || headingOf(forward) >= kMaxHeading;
}

void MainParker::report(bool asCheckpoint) {
    if (!GameManager::gameManager) return;
    // Set before the call, so that this spot's duration is in place when Parked runs.
    GameManager::gameManager->notificationTime = notificationTimer;
    GameManager::gameManager->Parked(myParkingNumber, notificationText, asCheckpoint);
}

void MainParker::warn(const std::string& message) {
    // The boxes ask on every physics step, and each notice starts its animation anew.
    if (isInvoking("Quiet") || !GameManager::gameManager) return;
    // An empty call serves as a timer: while it is pending, isInvoking above drops further
    // warnings, whatever their text.
    invoke("Quiet", kWarningInterval, [] {});
    GameManager::gameManager->notificationTime = notificationTimer;
    HudLink::praise(message);
}

void MainParker::animateCameraButton(std::string_view animation) {
    auto* animator = cameraBtn ? cameraBtn->get<Animator>() : nullptr;
    // SingleColliderPark asks on every physics step, and playing the animation again each time
    // would hold it at its start.
    if (!animator || animator->isIn(animation)) return;
    animator->setEnabled(true);
    animator->play(animation);
    if (auto* stopper = cameraBtn->get<CamAutoStop>()) stopper->StartIenumeratoe();
}

void MainParker::showTexts(bool show) {
    for (const Ref<Object>& text : ParkingSpotTexts) setActiveIfAny(text, show);
}

void MainParker::AIwin() {
    // The call comes 1.8 s after the rival arrives, and a level that has ended by then must not
    // turn into a loss.
    if (GameManager::gameManager && !GameManager::levelEnd)
        GameManager::gameManager->currentGameState = GameManager::AllGameStates::GAMELOSE;
}

MainParker* ParkCheck::spotFor(const Collider& other) const {
    return other.hasTag(PLAYER_TAG) && !specialEventState().isCopBustingStarted ? object().getInParent<MainParker>()
                                                                                : nullptr;
}

void ParkCheck::onTriggerEnter(Collider& other) {
    if (MainParker* spot = spotFor(other)) return spot->carEnteredBox();
    // The increment comes last, so only a rival that passes the other tests is counted. The first
    // sees 0 and goes on; later ones, in whichever box, stop here because the count is shared.
    if (!checkForAi || !other.hasTag("Obstacles") || specialEventState().isCopBustingStarted || count++ > 0) return;
    if (auto* spot = object().getInParent<MainParker>())
        spot->invoke("AIwin", kRivalWinDelay, [spot] { spot->AIwin(); });
}

void ParkCheck::onTriggerStay(Collider& other) {
    if (MainParker* spot = spotFor(other); spot && !spot->_checkpoint) spot->SingleColliderPark();
}

void ParkCheck::onTriggerExit(Collider& other) {
    if (MainParker* spot = spotFor(other)) spot->carLeftBox();
}

void TickmarkScript::showTickMark() {
    object().setActive(true);
    // Drops the hide left from an earlier pass, which would cut the new two seconds short.
    cancelInvoke();
    invoke("Hide", kTickMarkTime, [this] { object().setActive(false); });
}

} // namespace kb
