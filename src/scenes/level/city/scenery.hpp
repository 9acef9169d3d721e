#pragma once

#include "art/city/model.hpp"
#include "kits/roads/road_map.hpp"

namespace kb::scenes {

/// What lines a district's streets and fills its blocks.
enum class DistrictStyle { Houses, Shops, Terraces, CityShops, Flats, Offices, Works, Park, Promenade, Country };

/// What stands between a map's roads, as its document says. Areas are rectangles of (x, z).
struct Scenery {
    struct District {
        DistrictStyle style;
        Rect area;
    };
    struct Landmark {
        const art::Model* model;
        RoadPose pose;
    };
    /// How a lot is fitted out.
    struct Yard {
        const Lot* lot;
        std::string parked; ///< "cars", "none", or the body shape of the large vehicles that wait there
        enum class Gate { None, Barrier, Swing } gate;
    };

    /// The level ground that can be driven on; hills rise beyond it.
    Rect plain;
    /// The ground of each town, in the order of the map's regions; the rest is the country.
    std::vector<Rect> towns;
    /// A river runs the length of the map between these two x.
    Vec2 riverBanks;
    /// The first that holds a point counts.
    std::vector<District> districts;
    std::vector<Rect> paved;
    std::vector<Landmark> landmarks;
    std::vector<Yard> yards;
    bool isWinter = false;

    /// Throws `DocumentError` if the document is wrong.
    static Scenery read(const Json& document, const RoadMap& map);

    DistrictStyle styleAt(Vec3 position) const;
    /// An index into `towns`, or its size for the country.
    int regionAt(Vec3 position) const;
    bool isPaved(Vec3 position) const;
};

inline Vec2 fromAbove(Vec3 position) { return {position.x, position.z}; }

} // namespace kb::scenes
