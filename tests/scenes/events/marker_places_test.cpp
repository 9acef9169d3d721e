#include "engine/core/assets.hpp"
#include "engine/core/json.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/events/core/markers.hpp"
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kb {
namespace {

using scenes::MarkerSpot;
using scenes::markerSpotAt;

/// A marker's trigger is 14 m long and a bus about 12: nearer than this along one lane, a car that stands at
/// the one spot stands in the other.
constexpr float kClear = 15;

struct Spot {
    std::string what;
    MarkerSpot at;
};

/// Every marker of assets/events/markers.json, where the town's scene puts it.
std::vector<Spot> markerSpots(const RoadMap& map) {
    std::vector<Spot> spots;
    const Json markers = Assets::json("events/markers.json");
    for (const char* kind : {"bus_parking", "academy", "cop_bust", "premium", "school_trip", "zoo"})
        for (const Json& where : markers[kind].items()) spots.push_back({kind, markerSpotAt(map, where)});
    for (const char* kind : {"stunt", "christmas"})
        for (const Json& entry : markers[kind].items()) spots.push_back({kind, markerSpotAt(map, entry["at"])});
    return spots;
}

bool tooNear(const MarkerSpot& a, const MarkerSpot& b) {
    return a.lane == b.lane && std::abs(a.along - b.along) < kClear;
}

TEST(MarkerPlaces, NoFreeDriveStartsInAMarkerAndNoMarkerStandsInAnother) {
    // A car that starts in a marker is offered its event before it has driven a metre; one that stops in two
    // is offered one of them at random.
    const RoadMap& map = RoadMap::named();
    const std::vector<Spot> markers = markerSpots(map);
    ASSERT_GT(markers.size(), 40u);
    int starts = 0;
    for (const std::string& file : Assets::names("open_world/spawns/"))
        for (const Json& point : Assets::json(file)["points"].items()) {
            ++starts;
            const MarkerSpot start = markerSpotAt(map, point);
            for (const Spot& marker : markers)
                EXPECT_FALSE(tooNear(start, marker.at))
                    << file << " starts at " << start.name << ", in the " << marker.what << " marker at "
                    << marker.at.name << ", " << std::abs(start.along - marker.at.along) << " m apart";
        }
    EXPECT_EQ(starts, 18);
    for (size_t a = 0; a < markers.size(); ++a)
        for (size_t b = a + 1; b < markers.size(); ++b)
            EXPECT_FALSE(tooNear(markers[a].at, markers[b].at))
                << markers[a].what << " at " << markers[a].at.name << ", " << markers[b].what << " at "
                << markers[b].at.name;
}

} // namespace
} // namespace kb
