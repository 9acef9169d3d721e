#pragma once

#include "scenes/events/safari/safari_park.hpp"
#include "scenes/level/city/city_plan.hpp"

namespace kb::scenes {

/// A box that keeps vehicles out: a fence, the river's banks.
struct ParkWall {
    Vec3 centre{};
    Vec3 size{};
    float heading = 0;
};

/// Everything that is drawn of a park, worked out once so that loading it only makes objects.
struct ParkPlan {
    /// Land, water, roads and paint, each a square of the map, in world space; from `firstLandTile` on, the land's
    /// own, its grass of `art::parkLandMaterials`.
    std::vector<MeshPtr> tiles;
    std::size_t firstLandTile = 0;
    std::vector<Placement> placements;
    std::vector<ParkWall> walls;
    /// The tarred roads and their junctions, a marker of what the wheels roll on: the rest of the park is sand and
    /// earth.
    Surface tarmac;
    /// Where lamps stand, for the night.
    std::vector<Vec3> lamps;
    /// The land, whole at `kGroundLevel` over all of this, under what lies on it, in tiles of `tiles` each of whose
    /// ground lies within `landTileRadius` of the middle of its bounds.
    Rect land;
    float landTileRadius = 0;
    /// How near the eye the land is drawn in its tiles' near forms alone, in a straight line, and so with no seam:
    /// farther off, a tile's far form's wider cells meet the narrower cells beside them halfway along a side, where a
    /// pixel between them may be left undrawn.
    float landNearFormWithin = 0;

    /// The plan of the loaded park, made on first use; the last park's goes as the next comes.
    static const ParkPlan& of(const SafariPark& park);
    /// Lets the plan go, for when no part of the park is loaded; the next `of` makes it again.
    static void letGo();
};

} // namespace kb::scenes
