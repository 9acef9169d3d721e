/*
 * Fills the callbacks of LevelLink with lambdas that read or change the running level. Those that
 * go through level() look it up afresh on each call, so one call of linkVehicles serves level
 * after level. While there is no level they answer null or false, or do nothing.
 */
#include "game/level/characters/character_manager.hpp"
#include "game/level/characters/vehicle_character_settings.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_links.hpp"
#include "game/level/parking/main_parker.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/level_link.hpp"

namespace kb {
namespace {

using enum GameManager::AllGameStates;

GameManager* level() { return GameManager::gameManager.get(); }

} // namespace

void linkVehicles() {
    LevelLink::inLevel = [] { return level() != nullptr; };
    // Both steps are checked, since a level can be there before it has a current car.
    LevelLink::levelCar = []() -> Cars* { return level() && level()->curCar ? level()->curCar.get() : nullptr; };
    LevelLink::levelVehicle = []() -> VehicleControl* { return level() ? level()->myCar.get() : nullptr; };
    LevelLink::isWaitingOrDriving = [] { return GameManager::isIn(WAITING) || GameManager::isIn(INGAME); };
    LevelLink::isRevivingOrWon = [] { return GameManager::isIn(REVIVE) || GameManager::isIn(GAMEWIN); };
    LevelLink::steersByWheel = [] {
        return level() && level()->currentDriveLocal == GameManager::allDrivesLocal::STEERING;
    };
    LevelLink::noteCarContact = [] {
        if (level()) level()->ignoredRule = false;
    };
    LevelLink::beginDriving = [] {
        if (level()) level()->currentGameState = INGAME;
    };
    LevelLink::isParkingBox = [](const Object& object) { return object.get<ParkCheck>() != nullptr; };
    LevelLink::hasCharacterSettings = [] { return static_cast<bool>(VehicleCharacterSettings::instance); };
    // The settings of the parking stop win over the characters' StartVehicleSide. Only the sign
    // goes out, so the size of the stored side has no effect here; 0 stands for no character
    // manager.
    LevelLink::boardingSide = [] {
        const CharacterManager* characters = CharacterManager::instance.get();
        if (!characters) return 0.0f;
        const auto& stop = characters->currentSettingsFromParking;
        return signOf(stop ? stop->Entry_Exit_side : characters->StartVehicleSide);
    };
}

} // namespace kb
