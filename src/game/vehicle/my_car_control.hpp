#pragma once

#include "engine/core/event.hpp"
#include "game/data/car_properties.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

class MyCarCamera;

/// The `VehicleControl` of the player's car.
class MyCarControl : public VehicleControl {
public:
    _DynamicCarProperties dynamicCarProperties;
    /// Set by the rig when it starts.
    Ref<MyCarCamera> Camera;
    Event<int> OnDirectionChanged;
    Event<HeadlightState> OnHeadlightChanged;

    /// 1 in a forward gear, 0 in neutral, -1 in reverse.
    int direction() const;
    /// Just above the road under the car: where a route starts.
    Object& CarGroundTransform();
    HeadlightState ToggleUpperDipper() override;
    /// Applies changed suspension and wheel settings.
    void RefreshWheelColliders();

private:
    void onLateUpdate() override;

    int lastDirection = 1;
    bool hasMovedOff_ = false;
    Ref<Object> carGroundTransform;
};

/// Makes a scene's car the current one, and starts the driving a second after the scene starts.
class CarSetup : public Component {
public:
    /// Empty keeps the current car.
    std::string carName;

    void SetCameraView();
    void EnableDrive();

private:
    void onStart() override;
};

/// Gives the demonstration car on its object a livelier gearbox and wheel colliders of its own.
class SetWheelCarForDemo : public Component {
public:
    WheelSet wheels;

private:
    void onAwake() override;
};

} // namespace kb
