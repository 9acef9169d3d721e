#pragma once

#include "game/data/game_enums.hpp"

#include <string>
#include <string_view>

// Leaving a screen for another, and starting the chapter's levels.
namespace kb::ZivGameConstants {

/// Sets the game's state and loads that screen's scene.
void goTo(GameStates state, std::string_view scene);
void goHome();
void goToLevelList();

/// Starts the level after the current one, or the current one again while that is locked. Goes to
/// the level list when the chapter is finished, and home when no level can be started.
void PlayNextLevel();
/// The same, for the furthest level that is open.
void PlayLastUnlockedLevel();
/// Makes the car current and starts the next level.
void DriveVehicle(const std::string& car);

} // namespace kb::ZivGameConstants
