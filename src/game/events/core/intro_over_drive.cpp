/*
 * Gathers the showing checks that event kinds register and answers from them, after the common
 * intro, whether any intro is up. `linkEventMarkers` hands that answer to the HUD.
 */
#include "game/events/core/intro_over_drive.hpp"

#include "engine/core/time.hpp"
#include "game/events/core/parking/special_event_intro.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/service_links.hpp"
#include "game/vehicle/vehicle_control.hpp"

#include <algorithm>
#include <vector>

namespace kb {
namespace {

std::vector<bool (*)()>& ownIntros() {
    static std::vector<bool (*)()> all;
    return all;
}

} // namespace

void addOwnEventIntro(bool (*isShowing)()) {
    // Compared by function address, so a kind that registers twice is still asked once.
    if (std::ranges::find(ownIntros(), isShowing) == ownIntros().end()) ownIntros().push_back(isShowing);
}

bool anyEventIntroUp() {
    return SpecialEventIntro::showing() ||
           std::ranges::any_of(ownIntros(), [](bool (*isShowing)()) { return isShowing(); });
}

void linkEventMarkers() { UIManager::isEventIntroUp = anyEventIntroUp; }

void RejectBusParkingEvent() {
    links::pauseAdBreakTimer(false);
    Time::setScale(1);
    // Level, car and HUD are checked separately, so a missing one does not keep the others from
    // being given back.
    GameManager* level = GameManager::gameManager.get();
    if (level && level->myCar) level->myCar->ToggleVehicleAudio(true, false);
    if (UIManager* hud = UIManager::ui.get()) hud->run(hud->RejectRestartVehicle());
}

} // namespace kb
