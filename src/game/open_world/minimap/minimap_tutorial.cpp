/*
 * Leads a new player through the map step by step, each step swapping one overlay and its hints
 * for the next. A saved key, one for the safari and one for other modes, records that the lesson
 * is over; the earlier steps test it, and the fifth step or the delayed end writes it. The fifth
 * step also starts the drive, by closing the map where the player already roams or by leaving the
 * running level for the open world.
 */
#include "game/open_world/minimap/minimap_tutorial.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/canvas.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/open_world/minimap/minimap_ui_handler.hpp"
#include "game/open_world/minimap/minimap_variables.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "kits/tween/tween.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr auto kOnboardingEvent = "tap_ftue_minimap";

// Takes pointers because an initializer list of references would copy each one.
void showAll(std::initializer_list<const Ref<Object>*> objects, bool shown) {
    for (const Ref<Object>* object : objects) setActiveIfAny(*object, shown);
}

constexpr auto kSafariOnboardingEvent = "display_ftue_minimap_wildlife_safari";

} // namespace

// Callers test whether the key exists, not its value, so saving any value ends the lesson.
const Saved<int>& mapOnboardingKey() {
    return gameMode == GameMode::Safari ? kSafariMinimapOnboarding : kMinimapOnboarding;
}

// In the safari the given name is dropped, so different steps share one event name and are told
// apart by their button.
std::string mapOnboardingEvent(const std::string& cityEvent) {
    return gameMode == GameMode::Safari ? kSafariOnboardingEvent : cityEvent;
}

void DistableMinimapFTUE::DisableFTUE() { run(DisableWithDelay()); }

Routine DistableMinimapFTUE::DisableWithDelay() {
    co_await seconds(kDelay);
    // The mode is read after the wait, since it may have changed in those seconds and it also
    // chooses the key.
    if (gameMode == GameMode::FREE_DRIVE || gameMode == GameMode::Safari) mapOnboardingKey() = 1;
}

bool MinimapTutorialManager::isDue() {
    return (gameMode == GameMode::FREE_DRIVE || gameMode == GameMode::Safari) && !mapOnboardingKey().exists();
}

void MinimapTutorialManager::DisableTutorial() {
    for (const Ref<Object>& shown : tutorialObjects) setActiveIfAny(shown, false);
}

void MinimapTutorialManager::EnableSecondAnimalFTUE(bool enable) {
    // Without this a repeated call would restart the pulse.
    if (enable == isSecondAnimalFTUEActive) return;
    isSecondAnimalFTUEActive = enable;
    if (!secondAnimalFTUEPanel) return;
    constexpr float kPulse = 0.08f, kPulseSeconds = 0.9f;
    Object& panel = *secondAnimalFTUEPanel;
    // The pulse loops without end, so it has to be stopped here, and it may stop at any size:
    // hence the reset of scale and opacity before the panel is shown or hidden.
    tween::killAll(panel);
    panel.setLocalScale(Vec3(1));
    if (auto* group = panel.get<ui::CanvasGroup>()) group->alpha = 1;
    panel.setActive(enable);
    if (enable) tween::punch(panel, kPulse, kPulseSeconds).loops(-1);
}

void MinimapTutorialManager::EnableMinimapOnboarding() {
    if (isDue() && minimapAnimator) minimapAnimator->setEnabled(true);
}

void MinimapTutorialManager::EnableMinimapOnboarding_secondStep() {
    if (mapOnboardingKey().exists()) return;
    // A countdown left running would save the key in the middle of the lesson, and the third step
    // would then do nothing.
    if (minimapAnimEventScript) minimapAnimEventScript->Cancel();
    showAll({&overlay1, &tapObject}, false);
    showAll({&overlay2, &buttonsObject, &youAreHereText, &markDestinationHand}, true);
    AnalyticsEvent(mapOnboardingEvent(kOnboardingEvent)).button("minimap").leavePending();
}

void MinimapTutorialManager::EnableMinimapOnboarding_thirdStep() {
    if (!isDue()) return;
    if (minimapAnimEventScript) minimapAnimEventScript->Cancel();
    showAll({&overlay2, &buttonsObject}, false);
    showAll({&overlay3, &markerTutorialHand}, true);
}

void MinimapTutorialManager::EnableMinimapOnboarding_fourthStep() {
    // Marking may come before the hint to mark has shown, or after the lesson is over.
    if (!mapOnboardingKey().exists() || (overlay3 && overlay3->activeSelf())) {
        // Reached with the key already saved if the third overlay is still up, which would
        // otherwise go on dimming the map.
        showAll({&overlay3, &markerTutorialHand}, false);
        showAll({&buttonsObject, &startDrivingHand}, true);
    }
}

void MinimapTutorialManager::EnableMinimapOnboarding_fifthStep() {
    if (!mapOnboardingKey().exists())
        AnalyticsEvent(mapOnboardingEvent(kOnboardingEvent)).button("start_driving").leavePending();
    showAll({&buttonsObject, &youAreHereText}, false);
    // Saved after the test above, which needs the key absent, and before the open world is loaded,
    // since the current game mode chooses the key.
    mapOnboardingKey() = 1;
    MinimapUIHandler* screen = MinimapUIHandler::instance.get();
    if (!screen) return;
    if (runningKind().own().roams()) {
        screen->CloseFullScreen("start_driving");
        return;
    }
    // A lesson or an event is given up for the map's free drive, where the destination is marked again.
    const std::string source = ZivFirebaseEventsManager::LevelOrEventName() + "_minimap";
    // The reports go out before LoadOpenWorld, while the level being given up is still the one
    // they describe.
    ZivFirebaseEventsManager::DisplayMinimap("tap", "start_driving");
    ZivFirebaseEventsManager::LogBreakableEvent();
    ZivFireBaseHelper::GetEndLevelControlsFirebaseEvent("abandon_minimap");
    ZivFirebaseEventsManager::EndLevel(source, "start_driving", "abandon_minimap");
    startLevelSource = source;
    screen->LoadOpenWorld();
    // Left for the map that loads next, which is to draw the route to the destination as it
    // starts.
    MiniMapVariables::DrawNavigationOnStart = true;
}

// A name without a template leaves the scene with no map. The new map is handed to this object's
// scene, so it belongs there.
void MinimapSpawner::onAwake() {
    const Template map = Template::load("Minimap/" + minimapAsset);
    if (!map) return;
    object().scene().adopt(map.instantiate());
}

} // namespace kb
