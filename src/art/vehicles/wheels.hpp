#pragma once

#include <string_view>

#include "art/vehicles/vehicle_model.hpp"

// Wheels turn about x, with the hub at the origin and their outer face towards +x. They use the body's slots.
namespace kb::art::vehicles {

MeshPtr makeTyre(const WheelLayout& wheels);
/// Its lip lies at x = 0. Throws std::invalid_argument for an unknown style.
MeshPtr makeRim(std::string_view style, float radius);
/// Tyre and both hub caps in one slot and a few dozen triangles.
MeshPtr makeSimpleWheel(const WheelLayout& wheels);

} // namespace kb::art::vehicles
