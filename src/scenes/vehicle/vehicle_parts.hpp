#pragma once

#include <array>
#include <vector>

#include "art/vehicles/vehicle_model.hpp"
#include "engine/core/ref.hpp"

namespace kb {
class Object;
}

namespace kb::scenes {

namespace vehicles = art::vehicles;

/// The visible objects of a vehicle, before anything drives it.
struct VehicleParts {
    Ref<Object> body, driver, shadow;
    std::array<Ref<Object>, 2> doors;  ///< left, right
    std::array<Ref<Object>, 4> wheels; ///< front right, front left, back right, back left
    std::vector<Ref<Object>> extraWheels;
    /// Hidden until lit. The beacons are empty on a vehicle that has none.
    std::array<Ref<Object>, vehicles::kLampCount> lamps;
    /// Hidden until the driver's-eye view is chosen.
    Ref<Object> interior;
    Ref<Object> steeringWheel, speedNeedle, revsNeedle;
};

/// Adds a vehicle's meshes under `root`, with materials of its own. On its own this makes a showpiece.
VehicleParts assembleVehicle(Object& root, const vehicles::VehicleDesign& design, const vehicles::VehicleModel& model);

/// Has the model's stand-in cast the vehicle's shadow, which looks the same for a fraction of the triangles, and show
/// in place of its parts from afar. Call it once the wheels have all their parts.
void addStandIn(Object& root, const vehicles::VehicleModel& model, const VehicleParts& parts);

} // namespace kb::scenes
