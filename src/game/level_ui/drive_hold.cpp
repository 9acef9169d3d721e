/*
 * Stops and restarts the level's car around an overlay. Both functions switch the ad timer before
 * they look for a car, so the timer follows even outside a level. Nothing here remembers how the
 * drive was held: release needs the same Controls that hold was given, or hidden controls stay
 * away.
 */
#include "game/level_ui/drive_hold.hpp"

#include "engine/core/routine.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/service_links.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb::DriveHold {
namespace {

VehicleControl* levelCar() { return GameManager::gameManager ? GameManager::gameManager->myCar.get() : nullptr; }

Routine controlsBackNextFrame() {
    co_await nextFrame();
    // Both are looked up again, since the level or its HUD may have gone during the wait.
    if (UIManager* hud = UIManager::ui.get(); hud && GameManager::gameManager) hud->ToggleOnScreenUIPanel(true);
}

} // namespace

void hold(Controls controls) {
    links::pauseAdBreakTimer(true);
    VehicleControl* car = levelCar();
    if (!car) return;
    car->StopVehicle();
    car->ToggleVehicleAudio(false, false);
    if (UIManager* hud = UIManager::ui.get()) {
        hud->Accelerator(0);
        hud->Brake(0);
        if (controls == Controls::Hidden) hud->HideOnScreenUI();
    }
}

void release(Controls controls) {
    links::pauseAdBreakTimer(false);
    VehicleControl* car = levelCar();
    if (!car) return;
    car->StartVehicle();
    car->ToggleVehicleAudio(true, false);
    if (UIManager* hud = UIManager::ui.get(); hud && controls == Controls::Hidden) hud->run(controlsBackNextFrame());
}

} // namespace kb::DriveHold
