#pragma once

#include "engine/core/component.hpp"
#include "game/data/links.hpp"

#include <functional>
#include <string>

namespace kb {

namespace links {
/// Turns the garage's showcase cameras to a won car, where they exist.
inline Link<void()> enableVipCarCamera{"links::enableVipCarCamera"};
/// With the level-end screen up, drives on from it in the won car, and answers true.
inline Link<bool(const std::string& car)> driveCrateCarOnLevelEnd{"links::driveCrateCarOnLevelEnd"};
} // namespace links

inline namespace CrateSystem {

/// What shows a won car somewhere.
class ISpawnVehicle {
public:
    virtual ~ISpawnVehicle() = default;
    virtual void InstantiateVehiclePrefab(const std::string& name, std::function<void(Object&)> onCarSpawned) = 0;
};

/// Puts a car won from a crate on show, holds it still, and turns the garage's cameras to it where they exist.
class InstantiateVehicleForCrate : public Component, public ISpawnVehicle {
public:
    /// Where the car stands; the component's own object without one.
    Ref<Object> spawnpoint;
    std::function<void(Object&)> OnCarSpawned;

    /// `onCarSpawned` is not used: the spawner always hands the car to its own handler.
    void InstantiateVehiclePrefab(const std::string& name, std::function<void(Object&)> onCarSpawned) override;
    void InstantiateVehicleObject(Object& carPrefab);
    void SetCrateCamera();
    Routine FreezeCar(Ref<Object> carObject);

    /// The car last put on show.
    Ref<Object> car;

private:
    void spawned(Object& car);
};

/// Goes on playing in a car just won: the next lesson of the chapter, home after its last, or the open world when
/// the player came from there. False when the device is offline and the lesson needs it.
namespace DriveNextLevelForCrate {
bool LoadNextLevel(Component& host);
void OpenFreeDrive(Component& host);
} // namespace DriveNextLevelForCrate

/// A car won from a VIP crate, shown outside the crate popups: it is given to the player, who may drive it now.
class VIPCarReward : public Component {
public:
    Ref<Object> vipCrateAnimation;
    std::string unlockedCarName;

    void unlockVIPCar(const std::string& carName);
    void DriveNow();
    void Later();
    void Back();

private:
    void DriveNextLevel();
    void display_car_congratulations_popup_EVENT(const std::string& action);
    void unlock_item_EVENT();
    void hide();
};

} // namespace CrateSystem
} // namespace kb
