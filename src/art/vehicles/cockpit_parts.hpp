#pragma once

#include "art/vehicles/vehicle_model.hpp"

// What the driver sees and touches. Meshes use the body's slots unless said otherwise.
namespace kb::art::vehicles {

/// Centred on its hub and facing the driver at -z, so that it turns about z.
MeshPtr makeSteeringWheel(float radius);
/// Air vents, switches and radio, in the vehicle's space.
MeshPtr makeDashboardDetails(const Cockpit& cockpit);
/// The seated driver with the wheel in their hands, as seen from outside, in the vehicle's space.
MeshPtr makeDriver(const Cockpit& cockpit, Color shirt);

enum class Gauge { Speed, Revs };
/// A round dial facing -z, in one slot.
MeshPtr makeDial(float radius);
const MaterialPtr& dialMaterial(Gauge gauge);
/// It points at the dial's zero, and sweeps the scale in 220 degrees clockwise. One slot, in vertex colours.
MeshPtr makeNeedle(float radius);

} // namespace kb::art::vehicles
