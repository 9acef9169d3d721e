#pragma once

#include <span>

#include "art/vehicles/coachwork.hpp"

namespace kb::art::vehicles {

/// Something a design can add to any shape, by name.
struct Extra {
    std::string_view name;
    void (*fit)(Coachwork& work); ///< null for an option that the shapes look for themselves
};

/// Stripes and patterns, painted in the accent colour.
std::span<const Extra> liveries();
/// Racks, bars, wings and lamps.
std::span<const Extra> accessories();

} // namespace kb::art::vehicles
