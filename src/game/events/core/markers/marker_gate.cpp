/*
 * Judges whether a stop in an event marker counts, then takes the driving from the player.
 * `stoppedIn` goes through the ad break, the tag, the game state, other events and the marker's
 * switch before it looks at the speed; `freeze` is the step after it has said yes.
 */
#include "game/events/core/markers/marker_gate.hpp"

#include "engine/physics/collider.hpp"
#include "game/data/constants.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/service_links.hpp"
#include "game/vehicle/vehicle_control.hpp"

#include <algorithm>
#include <cmath>

namespace kb {

bool MarkerGate::isSlowEnough(float speed, float maxSpeed) {
    const auto rounded = static_cast<float>(std::nearbyint(speed)); // the default rounding takes a half to even
    // With a top speed of 60, 10.5 rounds to 10 and passes, while 10.6 rounds to 11 and fails. A
    // negative speed passes, and so does any speed of a car whose top speed is 10 or less.
    return rounded < 0 || std::min(maxSpeed, rounded) <= static_cast<float>(kMaxSpeed);
}

using namespace ZivGameConstants;

bool MarkerGate::offersEvents() {
    return !IsOpenOwrldEventRunning() && !specialEventState().IsBackToOpenWEorld &&
           !specialEventState().nextspecialEventChoosen;
}

bool MarkerGate::stoppedIn(SpecialEventMarker& marker, Object& markerObject, const Collider& other) {
    const bool isCar = other.hasTag(PLAYER_TAG);
    if (links::isAdBreakShowing()) {
        if (isCar) marker.hideMarker = true;
        return false;
    }
    if (!isCar || !GameManager::isIn(GameManager::AllGameStates::INGAME)) return false;
    if (!offersEvents()) return false;
    if (!UIManager::isMarkerEnabled(markerObject)) return false;
    const VehicleControl* car = GameManager::gameManager->myCar.get();
    return car && isSlowEnough(car->speed, car->maxSpeed);
}

void MarkerGate::freeze(SpecialEventMarker& marker, Object& markerObject, Used used) {
    UIManager* hud = UIManager::ui.get();
    if (hud) hud->ToggleOnScreenUIPanel(false);
    marker.hideMarker = true;
    if (hud) hud->DisableMarker(markerObject, used == Used::ComesBack);
    if (GameManager* level = GameManager::gameManager.get(); level && level->myCar) level->myCar->StopVehicle();
    // Without a HUD the marker is still marked used and the car still stopped.
    if (!hud) return;
    hud->Accelerator(0);
    hud->Brake(0);
    hud->ResetBackward();
}

} // namespace kb
