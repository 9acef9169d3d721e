/*
 * Tells whether a car has slowed enough for a marker, and stops it there; without a HUD the marker
 * is still marked used and the car still stopped.
 */
#include "game/events/markers/marker_gate.hpp"

#include "game/events/markers/special_event_marker.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/vehicle/vehicle_control.hpp"

#include <algorithm>
#include <cmath>

namespace kb {

bool MarkerGate::isSlowEnough(float speed, float maxSpeed) {
    const auto rounded = static_cast<float>(std::nearbyint(speed)); // the default rounding takes a half to even
    // With kMaxSpeed at 10, a speed of 10.5 rounds to 10 and passes, while 10.6 becomes 11 and
    // fails unless maxSpeed is 10 or less.
    return rounded < 0 || std::min(maxSpeed, rounded) <= static_cast<float>(kMaxSpeed);
}

void MarkerGate::freeze(SpecialEventMarker& marker, Object& markerObject, const std::string& type) {
    UIManager* hud = UIManager::ui.get();
    if (hud) hud->ToggleOnScreenUIPanel(false);
    marker.hideMarker = true;
    if (hud) hud->DisableMarker(markerObject, type);
    if (GameManager* level = GameManager::gameManager.get(); level && level->myCar) level->myCar->StopVehicle();
    if (!hud) return;
    hud->Accelerator(0);
    hud->Brake(0);
    hud->ResetBackward();
}

} // namespace kb
