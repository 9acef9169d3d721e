/*
 * Fills a `VehicleDesign` from a JSON document, with defaults for some absent fields, and looks up
 * extras by exact name.
 */
#include "art/vehicles/vehicle_design.hpp"

#include <algorithm>

#include "engine/core/json.hpp"

namespace kb::art::vehicles {

VehicleDesign VehicleDesign::read(const Json& document) {
    document.allowOnly({"shape", "face", "rims", "paint", "accent", "extras", "lettering", "lettering_color", "sign",
                        "plate", "engine", "top_speed"});
    VehicleDesign design;
    design.shape = document["shape"].asText();
    design.face = document["face"].asText(design.face);
    design.rims = document["rims"].asText(design.rims);
    design.paint = document["paint"].asColor();
    design.accent = document["accent"].asColor(design.accent);
    // The document's order and any duplicates are kept, and `buildCoachwork` fits the extras in
    // that order.
    for (const Json& extra : document["extras"].items()) design.extras.push_back(extra.asText());
    design.lettering = document["lettering"].asText("");
    // Falls back on the accent, which must therefore be read first.
    design.letteringColor = document["lettering_color"].asColor(design.accent);
    design.sign = document["sign"].asText("");
    design.plate = document["plate"].asText();
    // The choice's position in this list is cast straight to the enum, so both must keep one
    // order: "diesel", at 2, becomes `Diesel`.
    design.engine = EngineKind(document["engine"].asOneOf({"car", "sport", "diesel"}));
    design.topSpeed = document["top_speed"].asFloat();
    if (design.topSpeed <= 0) document["top_speed"].fail("must be above 0");
    return design;
}

bool VehicleDesign::has(std::string_view extra) const { return std::ranges::find(extras, extra) != extras.end(); }

} // namespace kb::art::vehicles
