#pragma once

#include <vector>

#include "art/vehicles/vehicle_model.hpp"

namespace kb::art::vehicles {

/// One material for each `BodySlot`. The paint, the lettering and the stop sign are this vehicle's own.
std::vector<MaterialPtr> makeBodyMaterials(Color paint, const std::vector<Label>& labels);
/// The lettering that a stand-in wears, mipmapped: for what is seen from afar as often as close by.
MaterialPtr makeFarLettering(const std::vector<Label>& labels);
/// Glow and lens, for `VehicleModel::litLamps`.
const std::vector<MaterialPtr>& litLampMaterials();
/// For `makeContactShadow`: the soft darkness under a vehicle.
const MaterialPtr& contactShadowMaterial();
/// Level on the road under a vehicle of that size: dark under it and fading out half a metre beyond its sides.
MeshPtr makeContactShadow(Vec3 vehicleSize);
/// Rubber laid on the road by a sliding tyre, as dark as the vertices' alpha.
const MaterialPtr& skidMarkMaterial();
/// For `makeGroundPatch`: neon light on the road.
MaterialPtr makeUnderglowMaterial(Color color);
/// A level rectangle whose texture fades out `spread` metres beyond a vehicle of that size.
MeshPtr makeGroundPatch(Vec3 vehicleSize, float spread);

} // namespace kb::art::vehicles
