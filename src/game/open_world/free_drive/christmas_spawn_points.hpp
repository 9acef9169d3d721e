#pragma once

#include "engine/core/object.hpp"

#include <string>
#include <vector>

namespace kb {

/// Where the drive from the home's Christmas banner starts: beside the marker of its kind.
class ChristmasEventMarkerSpawnPoints : public Component {
public:
    /// The kind's name, "TRINKETS" to "FREEBIEBOXES".
    std::string levelType;

    /// The first of `points` whose kind is not won yet; with every kind won, one at random. Null for none.
    static ChristmasEventMarkerSpawnPoints* choose(const std::vector<ChristmasEventMarkerSpawnPoints*>& points);
};

} // namespace kb
