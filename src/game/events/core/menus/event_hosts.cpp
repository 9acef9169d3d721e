/*
 * Tells which screen is up by asking for the two scenes first, then the garage and the level, so
 * an earlier match hides later ones.
 */
#include "game/events/core/menus/event_hosts.hpp"

#include "engine/core/scene.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/level_ui/ui_manager.hpp"

namespace kb {

EventHosts::Host EventHosts::current() {
    if (SceneManager::isLoaded("ChapterSelect")) return Host::Home;
    if (SceneManager::isLoaded("LevelSelect")) return Host::LevelSelect;
    if (BaseGarage::_inst) return Host::Garage;
    if (UIManager::ui) return Host::Level;
    return Host::None;
}

} // namespace kb
