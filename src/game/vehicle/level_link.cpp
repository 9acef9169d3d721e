#include "game/vehicle/level_link.hpp"

#include "engine/core/strings.hpp"
#include "game/data/screens.hpp"
#include "game/vehicle/cars.hpp"

namespace kb::LevelLink {

bool inLevel() { return false; } // TODO(level): GameManager::gameManager exists

Cars* currentCar() { return Cars::instance.get(); } // TODO(level): in a level, GameManager's curCar

VehicleControl* currentVehicle() { // TODO(level): in a level, GameManager's myCar
    return currentCar() ? currentCar()->myCar.get() : nullptr;
}

std::string currentCarId() { return inLevel() && currentCar() ? toLower(currentCar()->carName) : std::string{}; }

bool isWaitingOrDriving() { return false; } // TODO(level): the state is WAITING or INGAME
bool isRevivingOrWon() { return false; }    // TODO(level): the state is REVIVE or GAMEWIN
bool steersByWheel() { return false; }      // TODO(level): currentDriveLocal is STEERING
void noteCarContact() {}                    // TODO(level): clear GameManager's ignoredRule
void beginDriving() {}                      // TODO(level): the state becomes INGAME
bool isParkingBox(const Object&) { return false; } // TODO(level): the object has a ParkCheck

bool hasHud() { return isScreenUp(GameScreen::InLevel); }
bool engineStarted() { return false; }   // TODO(level_ui): UIManager's engineStarted
void showDrivingPanel() {}               // TODO(level_ui): ToggleOnScreenUIPanel(true)
void showCarName(const std::string&) {}  // TODO(level_ui): write it into UIManager's carName text, if any
void toggleCustomCameraEditor() {}       // TODO(level_ui): OnCLickCustomCameraButton()
void hideCustomCameraEditor() {}         // TODO(level_ui): hide customCameraUI
void showCustomCameraHint(bool) {}       // TODO(level_ui): show or hide customCameraftueUI
bool isOpenWorldGameOverShown() { return false; } // TODO(level_ui): gameOverOpenWorld is showing

bool hasCharacterSettings() { return false; } // TODO(level): VehicleCharacterSettings::instance exists
int boardingSide() { return 0; } // TODO(level): CharacterManager's parking Entry_Exit_side, else its StartVehicleSide

} // namespace kb::LevelLink
