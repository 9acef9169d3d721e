#include "game/garage/customisation/disable_caliber_in_game.hpp"

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"

namespace kb {

// Decided each time it is shown: a garage that opens later changes nothing already shown.
void DisableCaliberInGame::onEnable() {
    if (CaliberObject) CaliberObject->setActive(SceneManager::isLoaded("Garage"));
}

} // namespace kb
