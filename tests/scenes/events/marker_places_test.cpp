#include "engine/core/assets.hpp"
#include "engine/core/json.hpp"
#include "engine/render/mesh.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/events/core/markers.hpp"
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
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

// A marker's bay lies by the kerb: its rim keeps to the road side of the kerb along its whole length, on a bend as on
// the straight, and its floor never folds over itself where it bends. A straight bay on a bend ran out over the kerb
// at its ends.
TEST(MarkerPlaces, EveryBayKeepsOffTheKerbAlongItsWholeLengthOnABend) {
    const RoadMap& map = RoadMap::named();
    int bent = 0;
    for (const Spot& marker : markerSpots(map)) {
        const Lane& lane = map.lanes[static_cast<size_t>(marker.at.lane)];
        const float bend = scenes::markerBend(map, marker.at.lane, marker.at.along);
        if (std::abs(bend) > 0.01f) ++bent;
        const MeshPtr pad = scenes::markerPad(bend);
        float furthest = -100;
        for (const Vertex& corner : pad->vertices) {
            if (corner.position.y != 0 || corner.color.a < 0.99f) continue; // the rim: not its halo or curtain
            const Vec3 at = marker.at.pose.toWorld(corner.position);
            furthest = std::max(furthest, lane.path.project(at, marker.at.along - 10, marker.at.along + 10).lateral);
        }
        EXPECT_LT(furthest, lane.toKerb + 0.05f)
            << marker.what << " at " << marker.at.name << ", bend " << bend << ": the rim is over the kerb";
        std::set<bool> facing;
        for (const Mesh::Indices& slot : pad->subMeshes) {
            for (size_t i = 0; i + 2 < slot.size(); i += 3) {
                const Vertex &a = pad->vertices[slot[i]], &b = pad->vertices[slot[i + 1]],
                             &c = pad->vertices[slot[i + 2]];
                if (std::abs(a.color.a - 0.34f) > 0.01f) continue; // the floor's
                const float up = glm::cross(b.position - a.position, c.position - a.position).y;
                if (std::abs(up) > 1e-4f) facing.insert(up > 0);
            }
        }
        EXPECT_EQ(facing.size(), 1u) << marker.what << " at " << marker.at.name << ": its floor folds";
    }
    EXPECT_GT(bent, 0) << "no marker stands on a bend to hold this";
}

// A bay is light laid on the road: its paint adds to what lies under it, and its curtain is brightest at its foot and
// fades fastest there, as light does, so that it reads as a glow rather than as a block of green. Blended over the
// road, with a curtain that faded evenly from its foot to its top, it read as green paint and a green wall.
TEST(MarkerPlaces, ABaysCurtainIsLightBrightestAtItsFootAndFadingUpwards) {
    EXPECT_EQ(scenes::glow(kWhite)->blend, Blend::Additive);
    std::map<float, float> lightAt; // the curtain's opacity at each height
    for (const Vertex& corner : scenes::markerPad()->vertices)
        if (corner.position.y > 0) lightAt[corner.position.y] = corner.color.a;
    lightAt[0] = 0;
    for (const Vertex& corner : scenes::markerPad()->vertices)
        if (corner.position.y == 0 && corner.color.a < 0.99f) lightAt[0] = std::max(lightAt[0], corner.color.a);
    ASSERT_GE(lightAt.size(), 3u) << "a curtain of one band fades evenly";
    float lastHeight = -1, lastLight = 1, lastFall = kInfinity;
    for (const auto& [height, light] : lightAt) {
        if (lastHeight >= 0) {
            const float fall = (lastLight - light) / (height - lastHeight);
            EXPECT_GT(fall, 0) << "at " << height << " m it does not fade";
            EXPECT_LT(fall, lastFall) << "at " << height << " m it fades faster than below";
            lastFall = fall;
        }
        lastHeight = height;
        lastLight = light;
    }
    EXPECT_EQ(lastLight, 0) << "its top is clear";
}

// Seen from either side, the nearest of a sign's board and its white rim at the board's middle is the board, in
// the board's colour: with the rim on one face, that face was all white, and a white glyph on it a blank board.
TEST(MarkerPlaces, ASignsBoardShowsItsColourOnBothFaces) {
    constexpr Color kBoard = Color::hex(0x3BA7F0);
    const MeshPtr sign = scenes::boardSign(kBoard, [](art::MeshBuilder&, float) {});
    // The depth of each face over the middle, by whether it is the board's colour.
    std::vector<std::pair<float, bool>> faces;
    for (const Mesh::Indices& slot : sign->subMeshes) {
        for (size_t i = 0; i + 2 < slot.size(); i += 3) {
            const Vertex& a = sign->vertices[slot[i]];
            const Vec3 p = a.position, q = sign->vertices[slot[i + 1]].position,
                       r = sign->vertices[slot[i + 2]].position;
            const auto side = [](Vec3 from, Vec3 to) { return (to.x - from.x) * -from.y - (to.y - from.y) * -from.x; };
            const float ab = side(p, q), bc = side(q, r), ca = side(r, p);
            if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0))
                faces.emplace_back(p.z, glm::distance(a.color.rgb(), kBoard.rgb()) < 0.01f);
        }
    }
    ASSERT_FALSE(faces.empty());
    EXPECT_TRUE(std::ranges::min(faces).second) << "the face towards -z";
    EXPECT_TRUE(std::ranges::max(faces).second) << "the face towards +z";
}

} // namespace
} // namespace kb
