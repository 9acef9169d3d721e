#pragma once

#include "scenes/vehicle/vehicle_parts.hpp"

namespace kb::scenes {

/// Makes `root` a car that the player can drive. Besides its parts, it has the children "DoorPoint" (on the ground
/// at the passengers' door, on the right), "Seats", "SpoilerAnchor", "Shadow" and "Underglow".
void buildPlayerVehicle(Object& root, const std::string& id, const vehicles::VehicleDesign& design,
                        const vehicles::VehicleModel& model);

} // namespace kb::scenes
