/*
 * Eases the start-up bar towards a target that the loading steps raise, then loads the next scene,
 * and runs the warm-up jobs one by one meanwhile. `onUpdate` drives it all: the bar starts the
 * warm-up on its way and stops itself when it is full and no notice is waiting for the player.
 * Both components outlive a scene change, and the bar destroys itself once the intro has loaded.
 */
#include "game/shell/startup/loading_circle.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/data/saved_settings.hpp"
#include "game/shell/consent/consent_handler.hpp"
#include "game/shell/logger.hpp"
#include "game/shell/popups/saved_game_notices.hpp"

namespace kb {
namespace {

constexpr float kEasePerSecond = 0.5f;
constexpr float kWarmUpAt = 0.3f;
constexpr float kDoneAt = 0.98f;

} // namespace

void LoadingCircle::onAwake() { claimPersistentInstance(instance, this); }

void LoadingCircle::onEnable() {
    UpdateLoadedTo();
    SceneManager::sceneLoaded.subscribe(this, [this](Scene& scene, LoadMode) {
        if (scene.name() == "Intro") object().destroy();
    });
}

void LoadingCircle::onStart() {
    Time::setScale(1);
    startLoadingAnim = true;
    GoogleCMPHandler::USE_DEBUG_MODE = false;
    Logger::DisableLog();
    waitsForPlayer_ = tellOfLostSave([bar = Ref<LoadingCircle>(this)] {
        if (bar) bar->waitsForPlayer_ = false;
    });
}

// With the default values, enabling the bar raises the target from 0.35 to 0.7, and one more step
// gives 1.05, held at 1. At 0.7 the bar could not reach `kDoneAt`.
void LoadingCircle::UpdateLoadedTo(std::string_view) { loadedTo = clamp01(loadedTo + loadIncrementValue); }

void LoadingCircle::onUpdate() {
    if (!startLoadingAnim) return;
    const float fill = clamp01(t);
    // At 30 frames a second each frame covers 1/60 of the remaining distance.
    t = lerp(t, loadedTo, clamp01(Time::deltaTime() * kEasePerSecond)); // a long frame lands, never overshoots
    startLoadingAnim = fill < kDoneAt || waitsForPlayer_;
    // The last step jumps from about 98% to 100%, as the easing alone would not get there.
    show(startLoadingAnim ? fill : 1);
    if (!startLoadingAnim) SceneManager::load(SceneToLoad);
    if (fill >= kWarmUpAt && !std::exchange(warmpUpShaderCalled, true) && WarmUpShaders::instance)
        WarmUpShaders::instance->StartPreloadingAsynch();
}

void LoadingCircle::show(float fill) {
    LoadingBarFill->value = fill;
    loadingPercentage->setText(fmt::format("{}%", static_cast<int>(fill * 100)));
}

void WarmUpShaders::onAwake() { claimPersistentInstance(instance, this); }

void WarmUpShaders::WarmUp(int index) {
    if (ZivGameConstants::QLevel < 1 || index < 0 || index >= std::ssize(warmupShaderCollections)) return;
    // Emptied before it runs, so a job called for again, by index or in turn, is not repeated.
    if (const auto warm = std::exchange(warmupShaderCollections[index], nullptr)) warm();
}

Routine WarmUpShaders::warmUpInTurn() {
    for (int index = 0; index < std::ssize(warmupShaderCollections); ++index) {
        WarmUp(index);
        co_await seconds(1);
    }
}

} // namespace kb
