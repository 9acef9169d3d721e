/*
 * Decides which of a car's lamp objects are visible. The headlights follow a three-state cycle,
 * set on enabling and again at each lighting change. Tail lights, flare and blinkers are refreshed
 * through updateLamps in the physics step, so the brake lamp value from SwitchHeadlight lasts only
 * until that next runs.
 */
#include "engine/core/scene.hpp"
#include "game/data/light_mode.hpp"
#include "game/data/screens.hpp"
#include "game/vehicle/level_link.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {
namespace {

void showAll(const ObjectList& lamps, bool shown) {
    for (const Ref<Object>& lamp : lamps) setActiveIfAny(lamp, shown);
}

bool isNight() { return LevelLighting::Mode == LightMode::Night; }

} // namespace

void VehicleControl::onEnable() {
    LevelLighting::onLightingChanged.subscribe(this, &VehicleControl::SwitchHeadlight);
    SwitchHeadlight();
    showAll(rightBlinker, false);
    showAll(leftBlinker, false);
}

void VehicleControl::onDisable() { LevelLighting::onLightingChanged.unsubscribe(this); }

void VehicleControl::SwitchHeadlight() {
    const std::optional<bool> byEvent = LevelLink::eventHeadlights();
    // An event's value wins even on a display vehicle; without one, night alone is not enough.
    const bool wanted = byEvent ? *byEvent : !isDisplayVehicle && LevelLink::isWaitingOrDriving() && isNight();
    headlightState = wanted ? HeadlightState::Off : HeadlightState::Dipper; // the state before the one wanted
    ToggleUpperDipper();
    // Has to follow the toggle, which would hide headLights again. headlightState stays as the
    // toggle left it.
    if (SceneManager::active().name() == "Garage") {
        showAll(headLights, true);
        showAll(headLightsProjector, false);
    }
    SetTailLightRender(wanted);
}

VehicleControl::HeadlightState VehicleControl::ToggleUpperDipper() {
    // Runs Off, Upper, Dipper and round again: from Dipper, (2 + 1) % 3 gives 0, Off.
    headlightState = static_cast<HeadlightState>((static_cast<int>(headlightState) + 1) % 3);
    showAll(headLights, headlightState == HeadlightState::Upper);
    setActiveIfAny(dipperLights, headlightState == HeadlightState::Dipper);
    return headlightState;
}

void VehicleControl::SetAsDisplayVehicle() {
    isDisplayVehicle = true;
    headlightState = HeadlightState::Dipper;
    ToggleUpperDipper();
}

// By day outside a level neither branch touches the flare, so it keeps its last state.
void VehicleControl::SetTailLights(bool on) {
    SetTailLightRender(on);
    setActiveIfAny(tailLightsGlow, on && isNight() && LevelLink::inLevel());
    if (LevelLink::inLevel())
        setActiveIfAny(brakeLightsFlare, on && isNight() && accelBack != 0);
    else if (isNight())
        setActiveIfAny(brakeLightsFlare, on);
}

void VehicleControl::SetReverseLights(bool on) { showAll(reverseLights, on); }
void VehicleControl::SetTailLightRender(bool on) { showAll(brakeLightsObj, on); }

void VehicleControl::StartRightBlinker(bool start) {
    isRightBlinkerOn = start;
    showAll(rightBlinker, start);
    if (start) showAll(leftBlinker, false);
}

void VehicleControl::StartLeftBlinker(bool start) {
    isLeftBlinkerOn = start;
    showAll(leftBlinker, start);
    if (start) showAll(rightBlinker, false);
}

void VehicleControl::updateLamps() {
    const bool onShow = !LevelLink::inLevel() || isScreenUp(GameScreen::GameOver);
    SetTailLights(onShow || isNight() || accelBack != 0);
    // In play the blinkers stay as StartLeftBlinker and StartRightBlinker left them; on show both
    // are lit at every call.
    if (!onShow) return;
    showAll(rightBlinker, true);
    showAll(leftBlinker, true);
}

} // namespace kb
