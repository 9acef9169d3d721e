#pragma once

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/render/fwd.hpp"
#include "kits/roads/polyline.hpp"

#include <vector>

namespace kb {
struct RoadMap;
}

namespace kb::scenes {

/// The map's colours: the theme's, darkened into a night-blue town.
namespace map_colors {
/// Beyond the level ground: the hills, and the rise at their foot.
inline constexpr Color kHills = Color::hex(0x15233D);
inline constexpr Color kFoothills = Color::hex(0x192B48);
inline constexpr Color kContour = Color::hex(0x18294A);
/// The level ground between and around the towns.
inline constexpr Color kCountry = Color::hex(0x1E3A4E);
inline constexpr Color kTown = Color::hex(0x22365F);
inline constexpr Color kBuilding = Color::hex(0x2E4676);
inline constexpr Color kPark = Color::hex(0x2B6A55);
inline constexpr Color kPaved = Color::hex(0x2C4470);
inline constexpr Color kWater = Color::hex(0x2466B0);
inline constexpr Color kLot = Color::hex(0x3A5586);
inline constexpr Color kCasing = Color::hex(0x111D38);
inline constexpr Color kRoad = Color::hex(0xA9BAD9);
inline constexpr Color kAvenue = Color::hex(0xE3C877);
inline constexpr Color kRail = Color::hex(0x7183A8);
} // namespace map_colors

/// One region of the road map, flat, as the minimap's camera sees it.
struct MinimapRegion {
    /// Squares of the map, so that the camera draws only what it sees.
    std::vector<MeshPtr> tiles;
    /// Where a tap marks a destination: the roads and their pavements, the junctions and the lots.
    std::vector<Vec3> groundVertices;
    std::vector<std::uint32_t> groundIndices;
};

/// The shipped map's regions, in the road map's order; made on first use.
const std::vector<MinimapRegion>& minimapRegions();

/// A flat shape under the roads of a map of its own: a fan round its first point, or a band along a line.
struct MinimapShape {
    std::vector<Vec3> outline;
    Polyline line;
    float halfWidth = 0;
    Color color;
};

/// One region of another map: its ground, the shapes in order over it, then its roads, junctions and lots.
MinimapRegion minimapRegionOf(const RoadMap& map, int region, const Rect& ground, Color groundColor,
                              const std::vector<MinimapShape>& shapes);

} // namespace kb::scenes
