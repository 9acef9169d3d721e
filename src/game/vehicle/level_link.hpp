#pragma once

#include "game/data/links.hpp"

#include <optional>
#include <string>

namespace kb {

class Cars;
class Object;
class VehicleControl;

/// All that the vehicles and their cameras ask of the running level and its HUD, which assign the links when they
/// are registered. Each is safe to call outside a level, where cars stand in menus and showrooms.
namespace LevelLink {

// The level's.

inline Link<bool()> inLevel{"LevelLink::inLevel"};
/// The car being driven; outside a level, the first car there is.
Cars* currentCar();
VehicleControl* currentVehicle();
/// The lower-case id of the level's car; empty outside a level.
std::string currentCarId();
inline Link<bool()> isWaitingOrDriving{"LevelLink::isWaitingOrDriving"};
inline Link<bool()> isRevivingOrWon{"LevelLink::isRevivingOrWon"};
inline Link<bool()> steersByWheel{"LevelLink::steersByWheel"};
inline Link<void()> noteCarContact{"LevelLink::noteCarContact"};
inline Link<void()> beginDriving{"LevelLink::beginDriving"};
inline Link<bool(const Object& object)> isParkingBox{"LevelLink::isParkingBox"};
/// Whether the car carries passengers' settings.
inline Link<bool()> hasCharacterSettings{"LevelLink::hasCharacterSettings"};
/// The player's car, which has a door sound, has opened its door.
inline Link<void()> carDoorOpened{"LevelLink::carDoorOpened"};
/// Where the passengers get in or out next: 1 on the right, -1 on the left, 0 if there are none.
inline Link<float()> boardingSide{"LevelLink::boardingSide"};

/// The running event's own say on the headlights, from the moment the car appears; empty where it has none.
inline Link<std::optional<bool>()> eventHeadlights{"LevelLink::eventHeadlights"};

/// The level's car and the vehicle driven in it, which may be null while the level is there.
inline Link<Cars*()> levelCar{"LevelLink::levelCar"};
inline Link<VehicleControl*()> levelVehicle{"LevelLink::levelVehicle"};

// The HUD's.

bool hasHud();
inline Link<bool()> engineStarted{"LevelLink::engineStarted"};
inline Link<void()> showDrivingPanel{"LevelLink::showDrivingPanel"};
inline Link<void(const std::string& text)> showCarName{"LevelLink::showCarName"};
inline Link<void()> toggleCustomCameraEditor{"LevelLink::toggleCustomCameraEditor"};
inline Link<void()> hideCustomCameraEditor{"LevelLink::hideCustomCameraEditor"};
inline Link<void(bool show)> showCustomCameraHint{"LevelLink::showCustomCameraHint"};
/// The HUD's game-over panel of the open world is showing.
inline Link<bool()> isOpenWorldGameOverShown{"LevelLink::isOpenWorldGameOverShown"};

} // namespace LevelLink
} // namespace kb
