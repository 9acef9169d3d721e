/*
 * Runs the level's side of an event scene. As the level starts, its traffic lights and traffic are
 * loaded by routines that wait frame by frame, and the traffic is unloaded when the component is
 * disabled. Another routine moves the player's car to the spawn point in steps, stopping it first
 * and starting it again once it is placed. The page dots follow how far their list has scrolled.
 */
#include "game/events/core/event_levels.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/element.hpp"
#include "game/data/saved_garage.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/traffic/traffic_spawner.hpp"

namespace kb {
namespace {

constexpr float kBeforeTheTraffic = 0.2f; // seconds of game time
constexpr float kCameraAway = 1;          // seconds of real time

// Either of the two lowest bits is enough: 1, 2 or 3 gives true, while 4 alone gives false.
bool hasVehiclesOrPedestrians(Traffic::TrafficType type) { return (static_cast<int>(type) & 3) != 0; }

} // namespace

void EventLevelManager::onStart() {
    // The level's own traffic and lights, as its document asks.
    LoadITSForEvents();
    if (trafficType != Traffic::TrafficType::NONE) run(LoadITS(kTrafficScene));
}

Routine EventLevelManager::SetCompasstarget(Ref<Object> target) {
    co_await endOfFrame();
    if (target) SetTargetForCheckpointArrow(*target);
}

void EventLevelManager::SetTargetForCheckpointArrow(Object& target) {
    if (GameManager* level = GameManager::gameManager.get()) level->currentParkingspot = target;
}

void EventLevelManager::LoadITSForEvents() {
    if (isTrafficSignalEnable) {
        AttemptToLoadITS(true);
        run(LoadTrafficLight());
        return;
    }
    AttemptToLoadITS(hasVehiclesOrPedestrians(trafficType));
}

void EventLevelManager::AttemptToLoadITS(bool isOn) { Log::debug("AttemptToLoadITS:{}", isOn); }

void EventLevelManager::AttemptToLoadTrafficLight(bool isOn) {
    if (isOn) run(LoadTrafficLight());
}

Routine EventLevelManager::LoadTrafficLight() {
    const auto loading = SceneManager::loadAdditive(kTrafficLightScene);
    while (!loading->isDone) co_await nextFrame();
}

Routine EventLevelManager::LoadITS(std::string sceneName) {
    // The old traffic scene must be fully gone first, or a spawner still in it would pass the
    // check below and end the routine without a fresh load.
    if (SceneManager::isLoaded(sceneName)) {
        const auto unloading = SceneManager::unload(sceneName);
        while (!unloading->isDone) co_await nextFrame();
    }
    Traffic::SetTrafficType(trafficType);
    co_await seconds(kBeforeTheTraffic);
    // A spawner present after the wait already serves the level, so loading the scene as well
    // would bring in a second one.
    if (findOfType<TrafficSpawner>()) {
        co_await nextFrame();
        co_return;
    }
    const auto loading = SceneManager::loadAdditive(sceneName);
    while (!loading->isDone) co_await nextFrame();
}

void EventLevelManager::UnloadITS(const std::string& sceneName) {
    Log::debug("Unload ITS");
    if (SceneManager::isLoaded(sceneName)) SceneManager::unload(sceneName);
}

void InitializeCarPosition::AttemptToSetCarPosition(std::function<void()> onCarPositionSet) {
    run(place(std::move(onCarPositionSet)));
}

// Without a level or a car the routine ends early, and onCarPositionSet is then not called.
Routine InitializeCarPosition::place(std::function<void()> onCarPositionSet) {
    GameManager* level = GameManager::gameManager.get();
    Ref<VehicleControl> car = level ? level->myCar : Ref<VehicleControl>();
    if (!car) co_return;
    MyCarCamera* camera = MyCarCamera::instance.get();
    if (camera) {
        camera->ToggleCameraStates(false);
        camera->ChangeCamera(CarViews::TOP);
    }
    car->StopVehicle();
    car->ResetCar();
    co_await realSeconds(kCameraAway);
    // The car may have gone during the wait, so it is tested again after each one before it is
    // used.
    if (!car) co_return;
    // With no spawn point the car is not moved here, but it is still restarted and the callback
    // still runs.
    if (SpawnPoint) {
        car->object().setPosition(SpawnPoint->position());
        car->object().setLocalEulerAngles(SpawnPoint->localEulerAngles());
    }
    if (camera) camera->ToggleCameraStates(true);
    co_await nextFrame();
    if (!car) co_return;
    car->StartVehicle();
    car->ResetCar();
    if (onCarPositionSet) onCarPositionSet();
}

void EventListPageNation::onUpdate() {
    if (!scrollViewContent) return;
    // At exactly -230 the first dot is still lit; -231 lights the second.
    const bool second = scrollViewContent->anchoredPosition().x < kSecondPageFrom;
    setActiveIfAny(pageNationHiglights[0], !second);
    setActiveIfAny(pageNationHiglights[1], second);
}

} // namespace kb
