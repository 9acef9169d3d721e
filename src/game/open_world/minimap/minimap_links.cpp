/*
 * Fills the hooks of MapLink and links with the minimap's own functions, so that callers can use
 * the map without including its headers. The hooks that act on a map object look up its current
 * instance at each call and do nothing without one, so linkMinimap can run before any map exists.
 */
#include "game/level/game_manager.hpp"
#include "game/level/map_link.hpp"
#include "game/open_world/minimap/minimap_parts.hpp"
#include "game/open_world/minimap/minimap_tutorial.hpp"
#include "game/open_world/minimap/minimap_ui_handler.hpp"
#include "game/open_world/minimap/minimap_variables.hpp"
#include "game/services/service_links.hpp"

namespace kb {
namespace {

// False tells the caller that there was no map to attach to. The car is moved to its start first,
// so the map begins to follow it from there.
bool followCar(Object& car) {
    if (!bl_MiniMap::instance) return false;
    MinimapController::UpdateVehiclePosition();
    MinimapController::SetMinimapTarget(car);
    // The ad break's clock stands still while the map fills the screen.
    if (GameManager::gameManager)
        bl_MiniMap::instance->AddFullscreenListener(*GameManager::gameManager,
                                                    [](bool fullScreen) { links::pauseAdBreakTimer(fullScreen); });
    return true;
}

void showSmallMap(bool shown) {
    MinimapUIHandler* screen = MinimapUIHandler::instance.get();
    if (!screen) return;
    if (shown)
        screen->ShowMap(0);
    else
        screen->HideMap(0);
}

} // namespace

// Calling this again just stores the same functions anew.
void linkMinimap() {
    MapLink::followCar = followCar;
    MapLink::showSmallMap = showSmallMap;
    MapLink::isFullScreen = [] { return MiniMapVariables::isFullScreen; };
    MapLink::showSecondAnimalHint = [](bool shown) {
        if (MinimapTutorialManager* steps = MinimapTutorialManager::instance.get())
            steps->EnableSecondAnimalFTUE(shown);
    };
    MapLink::openFullScreenMap = [] {
        if (MinimapUIHandler::instance) MinimapUIHandler::instance->FullScreenMap();
    };
    MapLink::closeFullScreenMap = [] {
        if (MinimapUIHandler::instance) MinimapUIHandler::instance->CloseFullScreenMap();
    };
    links::minimapChoice = [] {
        return links::MinimapChoice{.destination = MiniMapVariables::Destination,
                                    .isIconPressed = MiniMapVariables::isIconPressed};
    };
}

} // namespace kb
