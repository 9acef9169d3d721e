#pragma once

#include <array>
#include <vector>

#include "art/vehicles/vehicle_model.hpp"
#include "engine/core/ref.hpp"

namespace kb {
class Object;
}

namespace kb::scenes {

/// The visible objects of a vehicle, before anything drives it.
struct VehicleParts {
    Ref<Object> body, driver;
    std::array<Ref<Object>, 2> doors;  ///< left, right
    std::array<Ref<Object>, 4> wheels; ///< front right, front left, back right, back left
    std::vector<Ref<Object>> extraWheels;
    /// Hidden until lit. The beacons are empty on a vehicle that has none.
    std::array<Ref<Object>, art::kLampCount> lamps;
    /// Hidden until the driver's-eye view is chosen.
    Ref<Object> interior;
    Ref<Object> steeringWheel, speedNeedle, revsNeedle;
};

/// Adds a vehicle's meshes under `root`, with materials of its own. On its own this makes a showpiece.
VehicleParts assembleVehicle(Object& root, const art::VehicleDesign& design, const art::VehicleModel& model);

} // namespace kb::scenes
