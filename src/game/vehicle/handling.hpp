#pragma once

#include "engine/core/math.hpp"

namespace kb {

class VehicleControl;

/// All that a vehicle's handling is worked out from.
struct HandlingSpec {
    /// Width, height and length in metres.
    Vec3 size;
    float wheelRadius = 0.4f;
    /// In speed units, as in the catalogue.
    float topSpeed = 60;
};

/// Sets mass, balance, suspension, engine, gears, brakes, steering lock and speed limits. Call it
/// before the car wakes, once its wheel models and its `CarSoundSettings` are in place. The car's
/// origin is on the ground; it gets a `RigidBody` if it has none.
void applyHandling(VehicleControl& car, const HandlingSpec& vehicle);

} // namespace kb
