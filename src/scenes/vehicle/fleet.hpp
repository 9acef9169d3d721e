#pragma once

#include <string>

#include "engine/core/json.hpp"

namespace kb::scenes {

/// Defines the templates "CarsPrefab/<id>" (to drive) and "CarsShowpiece/<id>" (to look at) and the `Texture`
/// "CarsImage/<id>_Image" from a vehicle's description. Its meshes are made when either is first used. A faulty
/// description throws a `DocumentError`, now or then.
void defineVehicle(const std::string& id, Json description);

/// Defines every vehicle of assets/vehicles.
void registerFleet();

} // namespace kb::scenes
