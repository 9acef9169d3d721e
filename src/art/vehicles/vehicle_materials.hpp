#pragma once

#include <vector>

#include "art/vehicles/vehicle_model.hpp"

namespace kb::art {

/// One material for each `BodySlot`. The paint, the lettering and the stop sign are this vehicle's own.
std::vector<MaterialPtr> makeBodyMaterials(Color paint, const std::vector<Label>& labels);
/// Lens and glow, for `VehicleModel::litLamps`.
const std::vector<MaterialPtr>& litLampMaterials();
/// Where the lettering texture holds a vehicle's label of that index.
Rect labelArea(int index, float aspect);

} // namespace kb::art
