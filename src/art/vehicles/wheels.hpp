#pragma once

#include <string_view>

#include "art/vehicles/vehicle_model.hpp"

// Wheels turn about x, with the hub at the origin and their outer face towards +x. They use the body's slots.
namespace kb::art::vehicles {

/// `roundTolerance` as `MeshBuilder::roundWithin` takes it, for a version seen from afar.
MeshPtr makeTyre(const WheelLayout& wheels, float roundTolerance = 0);
/// Its lip lies at x = 0. Throws std::invalid_argument for an unknown style.
MeshPtr makeRim(std::string_view style, float radius, float roundTolerance = 0);

/// The rims that the garage offers, one unit in radius, to be scaled to a vehicle's.
inline constexpr int kRimPresetCount = 4;
MeshPtr makeRimPreset(int number);
/// A brake disc and its caliper, seen through the rim: the caliper on the disc's top rear quarter.
MeshPtr makeBrakes(const WheelLayout& wheels, bool leftSide);
/// Tyre and both hub caps in one slot and a few dozen triangles, the caps in the colour of the rims of that style.
MeshPtr makeSimpleWheel(const WheelLayout& wheels, std::string_view rims = "spokes", float roundTolerance = 0);

} // namespace kb::art::vehicles
