/*
 * Shows a car won from a crate and lets the player keep it and drive off in it. The spawner loads
 * the model from an asset bundle or from the built-in prefabs, and both ways meet in
 * InstantiateVehicleObject, which places the car and hands it to the spawner's own handler to be
 * held still and framed. The VIP panel must first be given its car by unlockVIPCar, because
 * driving on and the analytics read the name stored there. Driving on tries the linked screens
 * first and falls back to the next level or free drive.
 */
#include "game/rewards/crates/crate_car.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/template.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/model_view.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/chapters.hpp"
#include "game/data/profile.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/screens.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/level_ui/level_end.hpp"
#include "game/rewards/crates/crate_system_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/service_links.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {
inline namespace CrateSystem {

using namespace ZivGameConstants;

// The car on show.

void InstantiateVehicleForCrate::InstantiateVehiclePrefab(const std::string& name,
                                                          std::function<void(Object&)> /*onCarSpawned*/) {
    // Set before either loading path starts, since InstantiateVehicleObject calls whatever handler
    // is stored when the model is ready.
    OnCarSpawned = [this](Object& made) { spawned(made); };
    const _DynamicCarProperties& record = CarDynamicData::find(name);
    if (record._IsAssetBundle) {
        // The bundle may arrive after this component is gone, so the callback holds a Ref and
        // gives up when it is empty. The failure callback copies the name for the same reason: it
        // needs nothing from the component.
        AssetBundleDownloadManager::LoadCarAsset(
            name,
            [spawner = Ref<std::remove_pointer_t<decltype(this)>>(this)](const Template& prefab) {
                if (!spawner) return;
                Object& made = prefab.instantiate();
                Log::info("ASSETBUNDLE-->  InstantiateVehicleObject Car {}", made.name());
                spawner->InstantiateVehicleObject(made);
            },
            [name] { Log::warn("The won car {} could not be loaded to show", name); });
        return;
    }
    const Template prefab = Template::load("CarsPrefab/" + name);
    if (!prefab) return Log::warn("There is no model of the won car {}", name);
    InstantiateVehicleObject(prefab.instantiate());
}

// The car is parented without keeping its world placement and its local position and rotation are
// cleared, so it stands exactly where its parent does. The handler runs last and therefore sees
// the car in its final place.
void InstantiateVehicleForCrate::InstantiateVehicleObject(Object& made) {
    Object& parent = spawnpoint ? *spawnpoint : object();
    made.setParent(&parent, false);
    made.setLocalPosition({});
    made.setLocalRotation({});
    if (OnCarSpawned) OnCarSpawned(made);
}

void InstantiateVehicleForCrate::spawned(Object& made) {
    car = made;
    // It stands on show: nothing drives it and nothing drops it.
    if (auto* body = made.get<RigidBody>()) body->setKinematic(true);
    if (auto* control = made.get<VehicleControl>()) control->silence();
    // The view is looked up on the same object that the car was parented to: the spawnpoint, or
    // this component's own object without one.
    if (auto* view = (spawnpoint ? *spawnpoint : object()).get<ui::ModelView>()) view->show(made);
    SetCrateCamera();
    run(FreezeCar(made));
}

void InstantiateVehicleForCrate::SetCrateCamera() { links::enableVipCarCamera(); }

// The control is looked up before the wait and kept as a Ref, so a car destroyed within the two
// seconds is simply skipped. This stop comes on top of the silencing that spawned does at once.
Routine InstantiateVehicleForCrate::FreezeCar(Ref<Object> carObject) {
    const Ref<VehicleControl> control = carObject ? carObject->get<VehicleControl>() : nullptr;
    co_await seconds(2);
    if (control) control->StopVehicle();
}

// Drive now.

bool DriveNextLevelForCrate::LoadNextLevel(Component& host) {
    // A player in free drive stays in free drive. The answer is true here in either case, because
    // OpenFreeDrive shows the no-internet popup itself.
    if (gameMode.get() == GameMode::FREE_DRIVE) {
        OpenFreeDrive(host);
        return true;
    }
    // The choice comes first, then nextLevelNo takes over currentLevelNo, and only then is the
    // start tried. A refused start ends in the popup and false, with the choice already made.
    LevelEnd::chooseNextLevel();
    nextLevelNo = currentLevelNo;
    if (LevelEnd::startChosenLevel("endscreen")) return true;
    ShowNoInternetPopup();
    return false;
}

void DriveNextLevelForCrate::OpenFreeDrive(Component& host) {
    // The online check precedes any change, so an offline player keeps the current game mode and
    // no choice is reported.
    if (!mayPlayOnlineContent()) return ShowNoInternetPopup();
    gameMode = GameMode::FREE_DRIVE;
    FreeDriveStart::reportChoice(FreeDriveModes::Day, "end_screen");
    host.run(FreeDriveStart::drive({.light = FreeDriveModes::Day}));
}

// The VIP car's panel.

namespace {

// Names the crate's origin in lower case for the events and for startLevelSource. Without a crate
// manager it counts as the level select.
std::string crateSource() {
    const CrateSystemManager* crates = Crates::Manager();
    return toLower(nameOf(crates ? crates->Source : CrateSource::LEVELSELECT));
}

} // namespace

// Gives the car to the player and reports it. Call it once for each car won, because CarsOwned
// goes up by one on every call. The name must be stored before the two events, which look the car
// up by it.
void VIPCarReward::unlockVIPCar(const std::string& carName) {
    SetMyCarOrder(carName);
    keys::testDriveUnlocked(carName) = false;
    UnlockCar(carName);
    Profile::CarsOwned = Profile::CarsOwned + 1;
    unlockedCarName = carName;
    display_car_congratulations_popup_EVENT("shown");
    unlock_item_EVENT();
}

void VIPCarReward::DriveNow() {
    SetCurrentVehicle(unlockedCarName);
    // The level-end screen gets the first chance to drive on; only when it answers false does the
    // panel find a level itself.
    if (!links::driveCrateCarOnLevelEnd(unlockedCarName)) DriveNextLevel();
    display_car_congratulations_popup_EVENT("drive");
    // Written last, so it stands over any source set while the drive was being started.
    startLevelSource = crateSource() + "_crate_vip";
}

void VIPCarReward::DriveNextLevel() {
    // An opened bonus level goes before the next regular one.
    if (links::playOpenedBonusLevel(*this)) return;
    DriveNextLevelForCrate::LoadNextLevel(*this);
}

// The animation is an object of its own, so turning off the panel does not hide it.
void VIPCarReward::hide() {
    object().setActive(false);
    if (vipCrateAnimation) vipCrateAnimation->setActive(false);
}

void VIPCarReward::Later() {
    hide();
    display_car_congratulations_popup_EVENT("later");
}

// Leaves the panel as Later does, but reports nothing.
void VIPCarReward::Back() { hide(); }

// The item type sent here differs from the one in unlock_item_EVENT; the two strings belong to
// separate events and are not interchangeable.
void VIPCarReward::display_car_congratulations_popup_EVENT(const std::string& action) {
    const _DynamicCarProperties& car = CarDynamicData::find(unlockedCarName);
    AnalyticsEvent("display_car_congratulations_popup")
        .chapter()
        .level()
        .action(action)
        .source(crateSource())
        .add("item_type", "rewards_crate_vip_car")
        .add("item_category", nameOf(car._CarCategory))
        .add("item_name", unlockedCarName)
        .add("item_no", car._CarNumbInGarage)
        .send();
}

void VIPCarReward::unlock_item_EVENT() {
    const _DynamicCarProperties& car = CarDynamicData::find(unlockedCarName);
    AnalyticsEvent("unlock_item")
        .comboTag()
        .chapter()
        .level()
        .source(crateSource())
        .add("item_category", nameOf(car._CarCategory))
        .add("item_type", "crate_reward_vip_car")
        .add("item_name", unlockedCarName)
        .add("item_no", car._CarNumbInGarage)
        .send();
}

} // namespace CrateSystem
} // namespace kb
