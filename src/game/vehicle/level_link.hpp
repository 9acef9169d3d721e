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

inline Link<bool()> inLevel;
/// The car being driven; outside a level, the first car there is.
Cars* currentCar();
VehicleControl* currentVehicle();
/// The lower-case id of the level's car; empty outside a level.
std::string currentCarId();
inline Link<bool()> isWaitingOrDriving;
inline Link<bool()> isRevivingOrWon;
inline Link<bool()> steersByWheel;
inline Link<void()> noteCarContact;
inline Link<void()> beginDriving;
inline Link<bool(const Object& object)> isParkingBox;
/// Whether the car carries passengers' settings.
inline Link<bool()> hasCharacterSettings;
/// The player's car, which has a door sound, has opened its door.
inline Link<void()> carDoorOpened;
/// Where the passengers get in or out next: 1 on the right, -1 on the left, 0 if there are none.
inline Link<float()> boardingSide;

/// The running event's own say on the headlights, from the moment the car appears; empty where it has none.
inline Link<std::optional<bool>()> eventHeadlights;

/// The level's car and the vehicle driven in it, which may be null while the level is there.
inline Link<Cars*()> levelCar;
inline Link<VehicleControl*()> levelVehicle;

// The HUD's.

bool hasHud();
inline Link<bool()> engineStarted;
inline Link<void()> showDrivingPanel;
inline Link<void(const std::string& text)> showCarName;
inline Link<void()> toggleCustomCameraEditor;
inline Link<void()> hideCustomCameraEditor;
inline Link<void(bool show)> showCustomCameraHint;
/// The HUD's game-over panel of the open world is showing.
inline Link<bool()> isOpenWorldGameOverShown;

} // namespace LevelLink
} // namespace kb
