#pragma once

#include "scenes/vehicle/vehicle_parts.hpp"

namespace kb::scenes {

/// Defines the parts that the garage mounts on cars ("CarRims/Rim_<n>", "CarRims/Stock_<style>",
/// "CarSpoilers/Spoiler_<n>") and their pictures ("CustomisationIcon/Rim_<n>", "CustomisationIcon/Spoiler_<n>").
void defineCustomisationParts();

/// Gives a player's car its `CarCustomisation`: what its catalogue record offers of the garage's paints and parts,
/// and the brakes that the garage shows behind its rims.
void fitCustomisation(Object& root, const std::string& id, const vehicles::VehicleDesign& design,
                      const vehicles::VehicleModel& model, const VehicleParts& parts);

} // namespace kb::scenes
