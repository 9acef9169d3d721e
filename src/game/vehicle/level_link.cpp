#include "game/vehicle/level_link.hpp"

#include "engine/core/strings.hpp"
#include "engine/ui/text.hpp"
#include "game/data/screens.hpp"
#include "game/level/characters/character_manager.hpp"
#include "game/level/characters/vehicle_character_settings.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/parking/main_parker.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/vehicle/cars.hpp"

namespace kb::LevelLink {

namespace {

using enum GameManager::AllGameStates;

GameManager* level() { return GameManager::gameManager.get(); }
UIManager* hud() { return UIManager::ui.get(); }

} // namespace

bool inLevel() { return level() != nullptr; }
Cars* currentCar() { return level() && level()->curCar ? level()->curCar.get() : Cars::instance.get(); }

VehicleControl* currentVehicle() {
    if (level()) return level()->myCar.get();
    return Cars::instance ? Cars::instance->myCar.get() : nullptr;
}

std::string currentCarId() { return level() && level()->curCar ? toLower(level()->curCar->carName) : std::string{}; }
bool isWaitingOrDriving() { return GameManager::isIn(WAITING) || GameManager::isIn(INGAME); }
bool isRevivingOrWon() { return GameManager::isIn(REVIVE) || GameManager::isIn(GAMEWIN); }
bool steersByWheel() { return level() && level()->currentDriveLocal == GameManager::allDrivesLocal::STEERING; }

void noteCarContact() {
    if (level()) level()->ignoredRule = false;
}

void beginDriving() {
    if (level()) level()->currentGameState = INGAME;
}

bool isParkingBox(const Object& object) { return object.get<ParkCheck>() != nullptr; }

bool hasHud() { return isScreenUp(GameScreen::InLevel); }
bool engineStarted() { return hud() && hud()->engineStarted; }

void showDrivingPanel() {
    if (hud()) hud()->ToggleOnScreenUIPanel(true);
}

void showCarName(const std::string& text) {
    if (hud() && hud()->carName) hud()->carName->setText(text);
}

void toggleCustomCameraEditor() {
    if (hud()) hud()->OnCLickCustomCameraButton();
}

void hideCustomCameraEditor() {
    if (hud()) hud()->customCameraUI->setActive(false);
}

void showCustomCameraHint(bool show) {
    if (hud()) hud()->customCameraftueUI->setActive(show);
}

bool isOpenWorldGameOverShown() { return false; } // TODO(open_world): the HUD's gameOverOpenWorld is showing

bool hasCharacterSettings() { return static_cast<bool>(VehicleCharacterSettings::instance); }

float boardingSide() {
    const CharacterManager* characters = CharacterManager::instance.get();
    if (!characters) return 0;
    const auto& stop = characters->currentSettingsFromParking;
    return signOf(stop ? stop->Entry_Exit_side : characters->StartVehicleSide);
}

} // namespace kb::LevelLink
