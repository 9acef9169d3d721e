#pragma once

#include "scenes/level/city/city_plan.hpp"

#include <span>

namespace kb::scenes {

/// Draws placements as one mesh for each block of the map and level of detail. A mesh is put together when it is
/// first seen, so the parts of the map that a lesson never visits cost neither time nor memory, and let go of once the
/// camera has left it far behind, so that those it has passed cost none either.
void addSceneryBatches(Object& parent, std::span<const Placement> placements);

/// Whether it is tall enough to be seen from the other town.
bool isOnSkyline(const Placement& placement);

} // namespace kb::scenes
