#pragma once

#include <string>

namespace kb {

class Cars;
class Object;
class VehicleControl;

/// All that the vehicles and their cameras ask of the running level and its HUD. Each is safe to
/// call outside a level, where cars stand in menus and showrooms.
namespace LevelLink {

bool inLevel();
/// The car being driven; outside a level, the first car there is.
Cars* currentCar();
VehicleControl* currentVehicle();
/// The lower-case id of the level's car; empty outside a level.
std::string currentCarId();
bool isWaitingOrDriving();
bool isRevivingOrWon();
bool steersByWheel();
void noteCarContact();
void beginDriving();
bool isParkingBox(const Object& object);

bool hasHud();
bool engineStarted();
void showDrivingPanel();
void showCarName(const std::string& text);
void toggleCustomCameraEditor();
void hideCustomCameraEditor();
void showCustomCameraHint(bool show);
bool isOpenWorldGameOverShown();

/// Whether the car carries passengers' settings.
bool hasCharacterSettings();
/// Where the passengers get in or out next: 1 on the right, -1 on the left, 0 if there are none.
float boardingSide();

} // namespace LevelLink
} // namespace kb
