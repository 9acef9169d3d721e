/*
 * Hides its object at start when the game mode is free drive, and otherwise leaves it alone.
 */
#include "game/open_world/free_drive/road_signs.hpp"

#include "engine/core/object.hpp"
#include "game/data/ziv_game_constants.hpp"

namespace kb {

void freeDriveRoadsignsDisable::onStart() {
    if (ZivGameConstants::gameMode == GameMode::FREE_DRIVE) object().setActive(false);
}

} // namespace kb
