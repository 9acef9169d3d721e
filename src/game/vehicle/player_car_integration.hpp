#pragma once

#include "engine/core/object.hpp"

namespace kb {

class Cars;
class VehicleControl;

/// Puts a new model into the working car on its object as that wakes: body, wheels, lamps and doors
/// are the new model's; physics, sounds and headlights stay. It then removes itself.
class PlayerCarIntegration : public Component {
public:
    Ref<Object> newCar;

    PlayerCarIntegration() { executionOrder = -1; } // before the vehicle builds its wheel colliders

private:
    void onAwake() override;
    bool swapModel(VehicleControl& vehicle, Cars& car);
    void DestroyWheels();
};

} // namespace kb
