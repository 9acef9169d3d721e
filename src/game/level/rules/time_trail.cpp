/*
 * Keeps one car of a list under the player's control while the others stand by. A switch parks the
 * others first, then readies the chosen car and reports it to the level, and finally points the
 * follow camera at it. The level manager must already exist at the start, since it is used without
 * a check.
 */
#include "game/level/rules/time_trail.hpp"

#include "engine/input/input.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/data/game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/vehicle/cameras/car_cameras.hpp"

namespace kb {
namespace {

constexpr float kDrivenMass = 3000;

CarCameras* followCamera() { return Camera::main() ? Camera::main()->object().get<CarCameras>() : nullptr; }

} // namespace

void TimeTrail::onStart() {
    carchanging(0);
    GameManager::gameManager->maxDamage = kHealth;
}

void TimeTrail::onUpdate() {
    // Taking over the current car again also sets the level's timer back to 0.
    if (Input::keyDown(Key::R)) carchanging(carCounter);
    HudLink::showCarCount(carCounter, static_cast<int>(cars.size()));
}

void TimeTrail::carchanging(int i) {
    // An index outside the list changes nothing, so `carCounter` keeps naming the last car taken
    // over; with three cars, 3 is ignored.
    if (i < 0 || i >= std::ssize(cars)) return;
    carCounter = i;
    for (const Ref<Object>& car : cars)
        if (car != cars[i]) standBy(*car);
    takeOver(*cars[i]);
    aimCamera(*cars[i]);
}

void TimeTrail::takeOver(Object& car) {
    car.setActive(true);
    car.require<RigidBody>().mass = kDrivenMass;
    auto& vehicle = car.require<VehicleControl>();
    vehicle.setEnabled(true);
    vehicle.StartVehicle();
    auto& model = car.require<Cars>();
    model.setEnabled(true);
    model.currentCamPosmain = Cars::allCamPos::normal;

    GameManager& level = *GameManager::gameManager;
    level.chagecarfortimetrial(car);
    level.curCar = model;
    level.timer = 0;
}

void TimeTrail::standBy(Object& car) {
    auto& model = car.require<Cars>();
    model.OnCameraChanged(CarViews::DEFAULT);
    model.setEnabled(false);
    // Pinned, since springs that are tuned for a car would sink under a mass too great to push.
    auto& vehicle = car.require<VehicleControl>();
    vehicle.ResetCar();
    vehicle.StopVehicle();
}

void TimeTrail::aimCamera(Object& car) {
    GameConstants::camCounter = 0;
    // With no camera held yet there was no earlier hand-over to recover from, so the delayed
    // release is skipped.
    const bool isFirst = !cam;
    cam = followCamera();
    if (!cam) return GameManager::gameManager->SetPlayerCamera();
    cam->target = car;
    cam->yawAngle = 0;
    cam->RefreshVehicle();
    if (!isFirst) run(startupdatingin());
}

Routine TimeTrail::startupdatingin() {
    co_await seconds(time);
    // The camera may have gone during the wait.
    if (cam) cam->stopCameraUpdate = false;
}

} // namespace kb
