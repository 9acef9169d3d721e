#include "game/level/level_flow.hpp"

#include "game/data/car_rules.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/level/characters/character_manager.hpp"
#include "game/level/characters/in_game_character_settings.hpp"
#include "game/level/characters/vehicle_character_settings.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/services/analytics/ziv_firebase_helper.hpp"
#include "game/vehicle/cars.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

InGameCharacterSettings* passengers() {
    return VehicleCharacterSettings::instance ? VehicleCharacterSettings::instance->_characterManager.get() : nullptr;
}

} // namespace

std::unique_ptr<LevelFlow> LevelFlow::forCurrentRun(GameManager& level) {
    // TODO(events): the flow of the running `sPECIAL_EVENT_SUB_TYPE`, and that of the safari map
    // TODO(open_world): the flows of free drive and of a bonus level
    return std::make_unique<LevelFlow>(level);
}

void LevelFlow::prepare() {
    if (LevelDataManager::instance) LevelDataManager::instance->LoadTrafficLightScene();
}

void LevelFlow::spawnCar() { level_.InstantiateCurrentSelectedVehicle(); }

int LevelFlow::healthOf(const _DynamicCarProperties& car) const {
    return gameMode == GameMode::School ? SchoolDutyMaxDamage.get() : car._Health();
}

void LevelFlow::onCarSpawned() { VehicleCharacterSettings::InstantiateCharacter(); }

void LevelFlow::begin() {
    level_.InitCheckpoints();
    // TODO(open_world): start the navigation arrow after 2 s, and point the minimap at the car
    level_.LoadHUDScene();
    MapLoader::LoadMiniMap();
    ZivFireBaseHelper::UserProperty(nameOf(gameMode.get()), std::to_string(level_.thisLevelNumber));
}

void LevelFlow::whileWon() { level_.bookLessonWin(); }

void LevelFlow::whileLost() { level_.offerRevive(); }

void LevelFlow::openRevive() { HudLink::showRevivePanel(); }

void LevelFlow::sendPassengersTo(PSCharacterAnimationSettings& stop) {
    InGameCharacterSettings* group = passengers();
    if (!group) return;
    if (stop.isSecondEntrySpot) group->returnToInitialPositions();
    group->setEntryPositionFromParking(stop.EntryExitPos());
}

void LevelFlow::pickUpPassengers() {
    if (VehicleCharacterSettings::instance) VehicleCharacterSettings::instance->StartCharacterParkingEntryAnim();
}

void LevelFlow::dropOffPassengers() {
    if (VehicleCharacterSettings::instance) VehicleCharacterSettings::instance->StartCharacterExitAnim();
}

bool LevelFlow::isWonAtLastSpot() const {
    const bool isBus = level_.curCar && IsNewSoundChangesEnabledForCurrentCar(level_.curCar->carName);
    return !isBus || !passengers() || passengers()->exitCompleted;
}

void LevelFlow::showHit() { HudLink::playDamageAnimation(); }

} // namespace kb
