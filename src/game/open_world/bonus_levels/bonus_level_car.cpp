/*
 * Stages the start and end of a bonus level and, separately, looks for a bonus level to announce.
 * At the start the car plays an opening shot on its camera rig, waits for as long as the shot
 * lasts, then switches the rig off, starts the vehicle, brings up the on-screen panel and records
 * the save point. Whether the current level has collectibles picks the shot and its hold. The end
 * shot uses the same rig but hands nothing back. The checker walks the unlocked chapters, lights
 * its icon at the first level that is ready and reports it.
 */
#include "game/open_world/bonus_levels/bonus_level_car.hpp"

#include "engine/core/scene.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/constants.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/unlocks.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/rules/respawn.hpp"
#include "game/level/traffic/level_ai_cars.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/open_world/bonus_levels/bonus_level_handler.hpp"
#include "game/open_world/bonus_levels/bonus_level_hud.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/camera_rig/virtual_camera.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

// The answer is also false with no current bonus level, so the racing shot is the fallback.
bool hasCollectibles() {
    const auto& level = BonusLevelHandler::Instance().CurrentBonusLeveData();
    return level && level->isCollectibleAvailableInThisLevel;
}

// Seconds that each opening shot holds before the player may drive.
constexpr float kHuntHold = 4;
constexpr float kRaceHold = 5;

} // namespace

void BonusCameraRig::play(std::string_view trigger) {
    // Two swings at once would both write the camera's turn and offset, so a new shot ends the one
    // in progress.
    stopAllRoutines();
    // Degrees round the car from behind it, metres from it, and how high.
    if (trigger == normalBonusLevelAnimatorTriggerName) run(swing(160, 0, 9, 11, 3.2f, kHuntHold));
    if (trigger == racingBonusLevelAnimatorTriggerName) run(swing(-120, 0, 14, 11, 4, kRaceHold));
    if (trigger == endBonusLevelAnimatorTriggerName) run(swing(0, 70, 10, 16, 6, 3));
}

Routine BonusCameraRig::swing(float fromTurn, float toTurn, float fromDistance, float toDistance, float height,
                              float length) {
    if (!shotCamera || !shotCamera->follow) co_return;
    for (float elapsed = 0; elapsed <= length; elapsed += Time::deltaTime()) {
        // The easing starts and ends slowly. Halfway through the hunt shot, at 2 s, t is 0.5: the
        // turn is 80 degrees and the distance 10 m, so the offset is 3.2 up and 10 behind.
        const float t = smoothStep(0.0f, 1.0f, elapsed / length);
        shotCamera->follow->turn = fromTurn + (toTurn - fromTurn) * t;
        shotCamera->follow->offset = {0, height, -(fromDistance + (toDistance - fromDistance) * t)};
        co_await nextFrame();
    }
}

BonusLevelCar* BonusLevelCar::find() { return findOfType<BonusLevelCar>(); }

void BonusLevelCar::onEnable() {
    if (!isActualCar || !animateCameraObject) return;
    BonusLevelAnimator = animateCameraObject->get<BonusCameraRig>();
    // The rig rides on the car, and looks at it.
    if (BonusLevelAnimator && BonusLevelAnimator->shotCamera && object().parent()) {
        BonusLevelAnimator->shotCamera->followTarget = object().parent();
        BonusLevelAnimator->shotCamera->lookAtTarget = object().parent();
    }
    animateCameraObject->setActive(false);
}

void BonusLevelCar::onStart() {
    if (AIController* traffic = findOfType<AIController>()) traffic->setEnabled(false);
}

void BonusLevelCar::StartBonusCameraAnimation() {
    if (animateCameraObject) animateCameraObject->setActive(true);
    if (!isActualCar || !isPlayingBonusLevel || !BonusLevelAnimator) return;
    const bool isHunt = hasCollectibles();
    BonusLevelAnimator->play(isHunt ? normalBonusLevelAnimatorTriggerName : racingBonusLevelAnimatorTriggerName);
    // The wait takes the same constant as the swing, so the rig is not switched off in mid-shot.
    run(handOver(isHunt ? kHuntHold : kRaceHold));
}

Routine BonusLevelCar::handOver(float hold) {
    co_await seconds(hold);
    if (animateCameraObject) animateCameraObject->setActive(false);
    StartGame();
    if (UIManager::ui) UIManager::ui->ToggleOnScreenUIPanel(true);
    recordSavePoint();
}

void BonusLevelCar::StartGame() {
    if (auto* vehicle = object().get<VehicleControl>()) {
        vehicle->reverseGearActive = false;
        vehicle->StartVehicle();
    }
    run(showHud());
}

// The highlight comes at once; the panel follows 2 s later, and only for a level with
// collectibles, which is read after the wait.
Routine BonusLevelCar::showHud() {
    constexpr float kSettle = 2;
    if (isPlayingBonusLevel && BonusLevelHud::instance) BonusLevelHud::instance->ShowBonusLevelHighlight();
    co_await seconds(kSettle);
    if (UIManager::ui && hasCollectibles()) UIManager::ui->ToggleOnScreenUIPanel(true);
}

void BonusLevelCar::StartBonusLevelEndCameraAnimation() {
    if (!isPlayingBonusLevel) return;
    if (animateCameraObject) animateCameraObject->setActive(true);
    if (BonusLevelAnimator) BonusLevelAnimator->play(endBonusLevelAnimatorTriggerName);
}

void BonusLevelCar::recordSavePoint() const {
    SavePointRespawn* respawn = SavePointRespawn::instance.get();
    const GameManager* level = GameManager::gameManager.get();
    if (!respawn || !level || !level->myCar) return;
    const Object& car = level->myCar->object();
    // The last position and the rotation come from the level's car, the save point's position from
    // this object.
    respawn->CarLastPosition = car.position();
    respawn->SavePointRotation = car.eulerAngles();
    respawn->SavePointPosition = object().position();
}

void BonusLevelChecker::onStart() {
    sentNotif = false;
    check();
}

void BonusLevelChecker::check() {
    const BonusLevelHandler& handler = BonusLevelHandler::Instance();
    for (const GameMode mode : {GameMode::Field, GameMode::School, GameMode::Teacher, GameMode::VIP}) {
        if (!IsChapterUnlocked(mode)) continue;
        const auto& levels = handler.GetChapterBonusLevelsByChapter(mode).bonusLevelData;
        // Levels are numbered from 1 for the handler but stored from 0, so level 3 is levels[2].
        for (int index = 1; index <= std::ssize(levels); ++index) {
            if (!handler.IsBonusLevelReadyToPlay(mode, index)) continue;
            bonusLevelIndex = index;
            bonusLevelName = levels[index - 1].bonusLevelName;
            setActiveIfAny(notificationIcon, true);
            sentNotif = true;
            // The home reports its bonus door's dot as it lights.
            SendFirebaseEvents();
            // The first ready level wins, in the order of the chapters above, so one check reports
            // at most one level.
            return;
        }
    }
    setActiveIfAny(notificationIcon, false);
}

// Reads the name and index that check stores, so it must be called after they are set.
void BonusLevelChecker::SendFirebaseEvents() const {
    AnalyticsEvent("display_bonus_level_indicator")
        .add("content_name", GetCurrentChapterName())
        .add("level", currentLevelNo)
        .add("action", "shown")
        .add("text", "Bonus_Level_Chapter_Select")
        .add("bonus_name", bonusLevelName)
        .add("bonus_level", bonusLevelIndex)
        .add("source", "home_screen")
        .send();
}

} // namespace kb
