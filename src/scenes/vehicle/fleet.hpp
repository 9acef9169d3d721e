#pragma once

#include <string>

#include "engine/core/json.hpp"

namespace kb::scenes {

/// Defines the templates "CarsPrefab/<id>" (to drive) and "CarsShowpiece/<id>" (to look at) and the `Texture`
/// "CarsImage/<id>_Image" from a vehicle's description. Its meshes are made when either is first used, and shared by
/// its copies until the last is gone; or tried now when asked, as for one that has come from outside. A faulty
/// description throws a `DocumentError`, now or then.
enum class MeshesMade { WhenUsed, Now };
void defineVehicle(const std::string& id, Json description, MeshesMade made = MeshesMade::WhenUsed);

/// Defines every vehicle of assets/vehicles.
void registerFleet();

} // namespace kb::scenes
