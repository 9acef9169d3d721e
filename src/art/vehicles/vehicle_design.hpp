#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.hpp"

namespace kb {
class Json;
}

namespace kb::art::vehicles {

enum class EngineKind { Car, Sport, Diesel };

/// The short description from which a vehicle is built: one document of assets/vehicles.
struct VehicleDesign {
    std::string shape;          ///< a row of the car or bus shapes
    std::string face = "swept"; ///< the style of lamps, grille and bumpers
    std::string rims = "spokes";
    Color paint{1, 1, 1, 1};
    Color accent{1, 1, 1, 1}; ///< stripes, liveries and contrasting roofs
    std::vector<std::string> extras;
    std::string lettering; ///< written along both sides
    Color letteringColor{1, 1, 1, 1};
    std::string sign; ///< a bus's destination, or the board over a school bus's windscreen
    std::string plate;
    EngineKind engine = EngineKind::Car;
    float topSpeed = 0; ///< in the catalogue's speed units

    /// Throws `DocumentError`.
    static VehicleDesign read(const Json& document);
    bool has(std::string_view extra) const;
};

} // namespace kb::art::vehicles
