/*
 * Swaps the gameplay cameras for a cut-scene's objects, then restores them through `complete`,
 * whether the time runs out or the player skips. The length comes from `duration` alone, not from
 * the animation's own end.
 */
#include "game/level/safari/cutscene_controller.hpp"

#include "engine/animation/animator.hpp"
#include "engine/render/camera.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"

namespace kb {
namespace {

void setCarCameraActive(bool active) {
    if (MyCarCamera::instance) MyCarCamera::instance->object().setActive(active);
}

} // namespace

void CutsceneController::PlayCutscene() { playRoutine_ = run(play()); }

Routine CutsceneController::play() {
    playing_ = true;
    // Remembered before it is switched off, so that `complete` can switch the same object on
    // again.
    if (Camera* camera = Camera::main()) mainCam = camera->object();
    setActiveIfAny(mainCam, false);
    setCarCameraActive(false);
    setActiveIfAny(cutsceneGroup, true);
    co_await endOfFrame();
    if (director) director->play(directorState);
    durationRoutine_ = run(completeAfterDuration());
}

Routine CutsceneController::completeAfterDuration() {
    co_await seconds(duration);
    complete();
}

void CutsceneController::complete() {
    playing_ = false;
    setActiveIfAny(cutsceneGroup, false);
    setCarCameraActive(true);
    setActiveIfAny(mainCam, true);
    // Called last, so the callback finds the cameras back and `isPlaying` false.
    if (onComplete) onComplete();
}

void CutsceneController::SkipCutscene() {
    // Both routines are stopped first, or the timer could call `complete` a second time.
    playRoutine_.stop();
    durationRoutine_.stop();
    complete();
    AnalyticsEvent("tap_screen_button")
        .comboTag()
        .chapter()
        .source("ingame_screen")
        .add("button_name", "skip_" + ZivGameConstants::currentContentName())
        .send();
}

} // namespace kb
