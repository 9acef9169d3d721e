/*
 * Adds to the vehicle what the player's car needs: events for a changed direction or headlight,
 * and a ground point made on first use. The direction is compared in onLateUpdate, which keeps the
 * last value it raised. CarSetup starts a scene's camera and driving through two timers, and
 * SetWheelCarForDemo gives a car its own gearbox figures and wheels.
 */
#include "game/vehicle/my_car_control.hpp"

#include "game/data/game_constants.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "game/vehicle/level_link.hpp"

namespace kb {

// NeutralGear is tested first because gear 0 stands for both neutral and reverse.
int MyCarControl::direction() const { return NeutralGear || currentGear < 0 ? 0 : currentGear == 0 ? -1 : 1; }

Object& MyCarControl::CarGroundTransform() {
    if (!carGroundTransform) carGroundTransform = object().addChild("CarGroundTransform", {0, 0.15f, 0});
    return *carGroundTransform;
}

VehicleControl::HeadlightState MyCarControl::ToggleUpperDipper() {
    const HeadlightState state = VehicleControl::ToggleUpperDipper();
    OnHeadlightChanged.raise(state);
    return state;
}

void MyCarControl::RefreshWheelColliders() { tuneWheels(wheels, carWheels.setting, carSetting); }

void MyCarControl::onLateUpdate() {
    // An automatic starts in the reverse gear, which says nothing about where it is going.
    hasMovedOff_ = hasMovedOff_ || direction() != -1 || (Backward && accel > 0);
    // The exchange stores the new direction and returns the old one, so a change is raised once.
    // As lastDirection begins at 1, first moving off forwards raises nothing.
    if (hasMovedOff_ && std::exchange(lastDirection, direction()) != direction()) OnDirectionChanged.raise(direction());
}

void CarSetup::onStart() {
    if (!carName.empty()) ZivGameConstants::CurrentCar = carName;
    invoke("SetCameraView", 0.1f, [this] { SetCameraView(); });
    invoke("EnableDrive", 1, [this] { EnableDrive(); });
}

void CarSetup::SetCameraView() {
    GameConstants::tempCamCounter = 0;
    if (MyCarCamera::instance) MyCarCamera::instance->ChangeCamera(CarViews::DEFAULT);
}

void CarSetup::EnableDrive() {
    LevelLink::showDrivingPanel();
    LevelLink::beginDriving();
}

void SetWheelCarForDemo::onAwake() {
    auto* car = object().get<VehicleControl>();
    if (!car) return;
    CarSetting& setting = car->carSetting;
    setting.shiftDownRPM = 500;
    setting.shiftUpRPM = 1000;
    setting.carPower = 150;
    setting.shiftPower = 500;
    // If the wheels can't be built, the set holds four entries with null colliders.
    wheels = buildWheels(object(), car->carWheels, setting).value_or(WheelSet{});
}

} // namespace kb
