/*
 * Puts the player's car into the level and makes it the one that is driven. The chosen name is
 * looked up in the catalogue and leads to a shipped car, a content pack or the default bus, and
 * all three end in spawn. A pack reports back through callbacks, so code after the request can't
 * count on a car being there. Levels with several cars use SwitchCar instead, which takes over a
 * car that already exists.
 */
#include "engine/core/faults.hpp"
#include "engine/core/strings.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/renderer.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/constants.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_progress.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/level_flow.hpp"
#include "game/level/level_run_state.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/level/map_link.hpp"
#include "game/level/rules/time_trail.hpp"
#include "game/vehicle/car_containers.hpp"
#include "game/vehicle/car_sound_settings.hpp"
#include "game/vehicle/cars.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

/// The empty record for a car that the catalogue lacks.
_DynamicCarProperties recordOf(const std::string& car) {
    return CarDynamicData::carDynamicData ? CarDynamicData::carDynamicData->GetCarProperties(car)
                                          : _DynamicCarProperties{};
}

Template shippedCar(const std::string& car) { return Template::load("CarsPrefab/" + car); }

} // namespace

void GameManager::InstantiateCar() {
    CarSoundSettings::SetIsMyCar();
    // A level with several parkings gets no car here; SwitchCar takes one from the TimeTrail
    // fleet.
    if (!multiParkingLevel) flow_->spawnCar();
    run(CheckDirectionlLights());
}

// Outside a test drive SetCachedVehicle runs before the name is read for the result, so CurrentCar
// must not be read earlier and reused.
std::string GameManager::selectedVehicle() {
    if (CurrentCar.get().empty()) CurrentCar = defaultBus;
    if (!isTestDriving) SetCachedVehicle();
    return CurrentCar;
}

void GameManager::InstantiateCurrentSelectedVehicle() { InstantiateVehicle(selectedVehicle()); }

void GameManager::InstantiateVehicle(const std::string& carName) {
    const _DynamicCarProperties record = recordOf(carName);
    // An empty name is how the catalogue's answer says that it lacks the car; it is also what
    // comes back when there is no catalogue.
    if (record._CarName.empty()) return InstantiateDefaultVehicle();
    if (record._IsAssetBundle) return spawnFromPack(record._CarName);
    spawn(shippedCar(record._CarName), record, flow_->healthOf(record));
}

void GameManager::spawnFromPack(const std::string& carName) {
    // The loaded callback receives only the template, so the name is kept here for
    // InstantiateAssetBundleCar to find the record.
    packCar_ = carName;
    // The callbacks hold a Ref and test it, since the level may be gone by the time the load ends.
    const Ref<GameManager> level = this;
    const auto loaded = [level](const Template& car) {
        if (level) level->InstantiateAssetBundleCar(car);
    };
    const auto failed = [level] {
        if (level) level->InstantiateDefaultVehicle();
    };
    AssetBundleDownloadManager::LoadCarAsset(carName, loaded, failed);
}

void GameManager::InstantiateAssetBundleCar(const Template& carGO) {
    if (!carGO) return;
    playerCarPrefabFromBundleGOForCopBusting = carGO;
    levelRunState().isCacheingFromGame = false;
    // Without a name from spawnFromPack, the current car's record is used.
    const _DynamicCarProperties record = recordOf(packCar_.empty() ? CurrentCar.get() : packCar_);
    spawn(carGO, record, flow_->fallbackHealthOf(record));
}

void GameManager::InstantiateDefaultVehicle() {
    // Changes the selection itself, so later readers of CurrentCar also see the default bus.
    CurrentCar = defaultBus;
    const _DynamicCarProperties record = recordOf(defaultBus);
    spawn(shippedCar(defaultBus), record, flow_->fallbackHealthOf(record));
}

// Needs a container with at least one entry, whose pose is the start. The order matters: the car's
// parts are found and checked before its speed and health are set, and the flow hears of the car
// only after that. If a part is missing, the new object stays in the scene but the setup ends
// there.
void GameManager::spawn(const Template& car, const _DynamicCarProperties& record, int health) {
    if (!carsContainer || carsContainer->allCars.empty())
        return Faults::report(Fault::Kind::Unwired, object().path() + " has nowhere to put the car");
    Pose start = carsContainer->allCars.front()->pose();
    // A start at height 2 puts the car down at 2.55.
    start.position.y += kSpawnLift;
    Object& spawned = car.instantiate(start, &carsContainer->object());
    willMove(spawned);
    spawned.setActive(true);
    chagecarfortimetrial(spawned);
    curCar = spawned.get<Cars>();
    if (!myCar || !myCarRigidbody || !curCar)
        return Faults::report(Fault::Kind::Unwired, spawned.path() + " is not a drivable car");
    myCar->maxSpeed = static_cast<float>(record._Speed());
    currentCarProperties = recordOf(curCar->carName);

    // The maximum must be set before refillHealth, which fills up to it.
    maxDamage = health;
    refillHealth();
    HudLink::showHealth(false);
    // Attached to the car so that the rain travels with it.
    if (Object* rain = isRaining ? findObject("Rain") : nullptr) rain->setParent(&spawned, false);
    flow_->onCarSpawned();
    run(ConfigureMiniMap());
    SetPlayerCamera();
}

// Asks the map once a frame to follow the car until it agrees. The car is tested before each try,
// so the wait also ends if the car goes away.
Routine GameManager::ConfigureMiniMap() {
    co_await nextFrame();
    // Every chapter's lessons have the map, and so follow the car on it as free drive does.
    const bool onAMap = gameMode == GameMode::FREE_DRIVE || gameMode == GameMode::Safari ||
                        std::ranges::count(kLessonChapters, gameMode.get()) > 0;
    // A zoo mission's own flow leads to its destination.
    if (!onAMap || !MapLoader::IsMiniMapEnabled) co_return;
    while (curCar && !MapLink::followCar(curCar->object())) co_await nextFrame();
}

void GameManager::SetPlayerCamera() {
    if (curCar) curCar->AddMyCarCamera();
}

// Works down through all descendants, so a check of the tag on any part of the car finds the
// player.
void GameManager::SetPlayerTagToVehicle(Object& playerVehicle) {
    playerVehicle.setTag(PlayerTag);
    for (Object* child : playerVehicle.children()) SetPlayerTagToVehicle(*child);
}

// Either handle becomes null if the object lacks that component, which is why spawn tests both
// afterwards. It leaves curCar alone.
void GameManager::chagecarfortimetrial(Object& car) {
    myCar = car.get<VehicleControl>();
    myCarRigidbody = car.get<RigidBody>();
}

void GameManager::SwitchCar(int num) {
    const TimeTrail* fleet = object().get<TimeTrail>();
    // With three cars in the fleet, 0 to 2 are accepted and other numbers leave the current car as
    // it is.
    if (!fleet || !carsContainer || num < 0 || num >= std::ssize(fleet->cars)) return;
    Object& car = *fleet->cars[num];
    car.setParent(&carsContainer->object());
    car.setActive(true);
    car.setLocalScale(Vec3{1});
    chagecarfortimetrial(car);
}

} // namespace kb
