#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/json.hpp"
#include "engine/render/image.hpp"

namespace kb::scenes {

/// Defines the templates "CarsPrefab/<id>" (to drive) and "CarsShowpiece/<id>" (to look at) and the `Texture`
/// "CarsImage/<id>_Image" from a vehicle's description. Its meshes are made when either is first used, and shared by
/// its copies until the last is gone; or tried now when asked, as for one that has come from outside. A faulty
/// description throws a `DocumentError`, now or then.
enum class MeshesMade { WhenUsed, Now };
void defineVehicle(const std::string& id, Json description, MeshesMade made = MeshesMade::WhenUsed);

/// Makes the meshes of these vehicles on a thread of the fleet's own, unless they are about already, and holds them
/// for as long as the answer lasts: a screen that shows one vehicle after another asks for the next ones while one is
/// on show, so that showing one takes no making. A copy made before they are done waits for them, or makes them
/// itself if the thread has not begun on them. Ids of no vehicle are passed over.
std::shared_ptr<const void> vehiclesAhead(std::span<const std::string> ids);
/// Whether that vehicle's meshes are about, on show or made ahead and done, so that a copy of it made now waits for
/// no making.
bool vehicleMade(std::string_view id);

/// The kept picture (`art::KeptPicture`) that "CarsImage/<id>_Image" is read from where the build painted it: a
/// portrait first shown in the middle of a drive, painted there, would take its scene, its shadow map and the driver's
/// compiler's code on top of all that the drive holds.
std::string keptPortraitName(std::string_view id);
/// That vehicle's portrait painted now, as the card holds it (its colour multiplied by its opacity), whether or not one
/// is kept: what the build keeps. Throws `std::out_of_range` for an id of no vehicle.
Image paintPortrait(std::string_view id);

/// Defines every vehicle of assets/vehicles.
void registerFleet();

} // namespace kb::scenes
