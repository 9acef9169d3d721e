#pragma once

#include "kits/roads/road_map.hpp"

namespace kb {

/// Works out the arms, kerbs, lanes, connectors, junction zebras and pavements of a map that has
/// only its junctions and roads, and cuts each road's centre line back to the junctions' mouths.
void layOutRoads(RoadMap& map);

/// A crossing over a road, so far along its centre line.
Crossing crossingOver(const RoadMap& map, int road, float along);

} // namespace kb
