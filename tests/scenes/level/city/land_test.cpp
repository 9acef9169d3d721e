#include "scenes/level/city/city_plan.hpp"

#include "art/city/markings.hpp"
#include "support/game_data_test.hpp"
#include "support/rays.hpp"

namespace kb::scenes {
namespace {

struct Edge {
    Vec3 from, to;
};

std::vector<Edge> edgesOf(const Mesh& mesh) {
    std::vector<Edge> edges;
    for (const Mesh::Indices& indices : mesh.subMeshes) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            for (size_t k = 0; k < 3; ++k) {
                edges.push_back(
                    {mesh.vertices[indices[i + k]].position, mesh.vertices[indices[i + (k + 1) % 3]].position});
            }
        }
    }
    return edges;
}

int trianglesOf(const Mesh& mesh) {
    int triangles = 0;
    for (const Mesh::Indices& indices : mesh.subMeshes) triangles += static_cast<int>(indices.size() / 3);
    return triangles;
}

/// The ground's area seen from above, by slot.
std::vector<double> areaBySlot(const Mesh& mesh) {
    std::vector<double> areas(mesh.subMeshes.size());
    for (size_t slot = 0; slot < mesh.subMeshes.size(); ++slot) {
        const Mesh::Indices& indices = mesh.subMeshes[slot];
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vec3 a = mesh.vertices[indices[i]].position, b = mesh.vertices[indices[i + 1]].position,
                       c = mesh.vertices[indices[i + 2]].position;
            areas[slot] += glm::cross(b - a, c - a).y / 2;
        }
    }
    return areas;
}

/// Whether `point` lies on the edge between its ends, but at neither.
bool liesWithin(Vec3 point, const Edge& edge) {
    constexpr float kSlack = 1e-3f; // m
    const Vec3 along = edge.to - edge.from;
    const float t = glm::dot(point - edge.from, along) / glm::dot(along, along);
    const bool atAnEnd = glm::distance(point, edge.from) < kSlack || glm::distance(point, edge.to) < kSlack;
    return t > 0 && t < 1 && !atAnEnd && glm::distance(edge.from + along * t, point) < kSlack;
}

/// The tint of a slot's faces of a tile under a point, as their triangles blend their corners there.
std::optional<Color> toneUnder(const Mesh& tile, int slot, Vec3 at) {
    if (tile.subMeshes.size() <= size_t(slot)) return std::nullopt;
    const Mesh::Indices& faces = tile.subMeshes[size_t(slot)];
    for (size_t i = 0; i + 2 < faces.size(); i += 3) {
        const Vertex &a = tile.vertices[faces[i]], &b = tile.vertices[faces[i + 1]], &c = tile.vertices[faces[i + 2]];
        const Vec2 p{at.x, at.z}, pa{a.position.x, a.position.z}, pb{b.position.x, b.position.z},
            pc{c.position.x, c.position.z};
        const auto cross = [](Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; };
        const float area = cross(pb - pa, pc - pa);
        if (std::abs(area) < 1e-6f) continue;
        const float wb = cross(p - pa, pc - pa) / area, wc = cross(pb - pa, p - pa) / area;
        if (wb < -1e-4f || wc < -1e-4f || wb + wc > 1 + 1e-4f) continue;
        const Vec4 blend = a.color.rgba() * (1 - wb - wc) + b.color.rgba() * wb + c.color.rgba() * wc;
        return Color{blend.x, blend.y, blend.z};
    }
    return std::nullopt;
}

class Land : public GameDataTest {
protected:
    void SetUp() override {
        // The land is only drawn: once an earlier test in the same run has drawn it, the card alone holds its vertices.
        for (const TerrainTile& tile : CityPlan::shipped().terrain) {
            if (tile.near->vertices.empty()) GTEST_SKIP() << "the shipped land was drawn before this test";
        }
    }
};

/// The length of every triangle's sides: the rasteriser shades in part each block of pixels that a side crosses.
double sidesOf(const Mesh& mesh) {
    double length = 0;
    for (const Edge& edge : edgesOf(mesh)) length += glm::distance(edge.from, edge.to);
    return length;
}

// Far off, the plain's level ground is drawn in fewer triangles with shorter sides between them, over the same
// ground of each kind and facing up as the near one does with the grass under the tar.
TEST_F(Land, ALevelTileIsDrawnFromAfarInFewerTrianglesOverTheSameGround) {
    int level = 0;
    double nearSides = 0, farSides = 0;
    for (const TerrainTile& tile : CityPlan::shipped().terrain) {
        if (!tile.far) continue;
        ++level;
        const Mesh &near = *tile.near, &far = *tile.far;
        EXPECT_LT(trianglesOf(far) * 3, trianglesOf(near) * 2);
        nearSides += sidesOf(near);
        farSides += sidesOf(far);
        std::vector<double> nearAreas = areaBySlot(near);
        const std::vector<double> farAreas = areaBySlot(far);
        ASSERT_EQ(nearAreas.size(), farAreas.size());
        // With the grass under the tar, which the near ground leaves out.
        for (const TerrainTile::UnderRoads& under : tile.underRoads) {
            const std::vector<double> areas = areaBySlot(*under.mesh);
            for (size_t slot = 0; slot < areas.size() && slot < nearAreas.size(); ++slot)
                nearAreas[slot] += areas[slot];
        }
        for (size_t slot = 0; slot < nearAreas.size(); ++slot) {
            EXPECT_NEAR(farAreas[slot], nearAreas[slot], 1 + nearAreas[slot] * 1e-5) << "slot " << slot;
        }
        for (const Vertex& vertex : far.vertices) EXPECT_EQ(vertex.normal, kUp);
    }
    EXPECT_GE(level, 6);
    EXPECT_LT(farSides, nearSides * 0.75);
}

// A level tile is drawn from afar once its middle is some way off, while its nearer side may still lie along the road:
// its lawn keeps corners a field or two apart, each of its own tone, where as one face a tile it read as one gradient.
TEST_F(Land, ALevelTileDrawnFromAfarKeepsItsLawnsTonesAFieldOrTwoApart) {
    const auto brightness = [](Color c) { return (c.r + c.g + c.b) / 3; };
    int tiles = 0;
    for (const TerrainTile& tile : CityPlan::shipped().terrain) {
        if (!tile.far || tile.far->subMeshes.size() <= size_t(art::slot::Grass)) continue;
        ++tiles;
        float longest = 0, palest = 0, deepest = 1;
        const Mesh::Indices& grass = tile.far->subMeshes[art::slot::Grass];
        for (size_t i = 0; i + 2 < grass.size(); i += 3) {
            for (size_t k = 0; k < 3; ++k) {
                const Vertex &a = tile.far->vertices[grass[i + k]], &b = tile.far->vertices[grass[i + (k + 1) % 3]];
                longest = std::max(longest, glm::distance(a.position, b.position));
                palest = std::max(palest, brightness(a.color));
                deepest = std::min(deepest, brightness(a.color));
            }
        }
        EXPECT_LT(longest, 380) << "a far face's side, in m";
        EXPECT_GT(palest - deepest, 0.12f) << "the spread of a far tile's lawn's tones";
    }
    EXPECT_GE(tiles, 6);
}

// Out in the country, away from the town's districts, the plain's lawn lies in fields 252 m across, each of its own
// tint to a straight edge along the lines that both the near and the far ground keep: seen across the country from the
// road its tone only swelled, and the far fields read as one green.
TEST_F(Land, TheCountrysLawnLiesInFieldsOfTheirOwnTints) {
    const Scenery& scenery = CityPlan::shipped().scenery;
    constexpr float kField = 252; // m
    const auto apart = [&](Vec2 point, float reach) {
        return std::ranges::none_of(scenery.districts, [&](const Scenery::District& district) {
            return glm::distance(point, glm::clamp(point, district.area.min, district.area.max)) < reach;
        });
    };
    const auto tone = [&](Vec2 point, bool far) -> std::optional<Color> {
        for (const TerrainTile& tile : CityPlan::shipped().terrain) {
            const MeshPtr& mesh = far ? tile.far : tile.near;
            if (!mesh) continue;
            if (const auto found = toneUnder(*mesh, art::slot::Grass, art::onGround(point))) return found;
        }
        return std::nullopt;
    };
    const auto differs = [](Color a, Color b) {
        return std::max({std::abs(a.r / b.r - 1), std::abs(a.g / b.g - 1), std::abs(a.b / b.b - 1)}) > 0.05f;
    };
    // Across each field's edge, and across the lines a third and two thirds of the way over it, which the near ground
    // keeps but its tint runs on over.
    for (const bool far : {false, true}) {
        for (const float offset : {0.f, kField / 3, kField * 2 / 3}) {
            SCOPED_TRACE(testing::Message() << (far ? "far" : "near") << ", " << offset << " m into a field");
            int country = 0, edged = 0;
            for (float x = scenery.plain.min.x + kField + offset; x < scenery.plain.max.x; x += kField) {
                for (float z = scenery.plain.min.y + 10; z < scenery.plain.max.y; z += 10) {
                    const auto a = tone({x - 0.5f, z}, far), b = tone({x + 0.5f, z}, far);
                    if (!a || !b || !apart({x, z}, 80)) continue;
                    ++country;
                    edged += differs(*a, *b);
                }
            }
            ASSERT_GT(country, 20);
            if (offset == 0)
                EXPECT_GT(edged, country / 2) << "of " << country << " points along the fields' edges";
            else
                EXPECT_LT(edged, country / 20) << "of " << country << " points inside the fields";
        }
    }
}

// The town's lawns are tended and the country's grass rough: the corners of the plain in a district hold back the
// swells' patches of clover, dry turf and thicker grass by their alpha, and those out in the country lay them whole.
// Every corner held them all, and a garden read as rough as a field.
TEST_F(Land, TheTownsLawnsShowLessOfTheSwellsThanTheCountrys) {
    const Scenery& scenery = CityPlan::shipped().scenery;
    const auto fromTown = [&](Vec2 point) {
        float nearest = kInfinity;
        for (const Scenery::District& district : scenery.districts)
            nearest = std::min(nearest, glm::distance(point, glm::clamp(point, district.area.min, district.area.max)));
        return nearest;
    };
    int town = 0, country = 0;
    float townMost = 0, countryLeast = 1;
    for (const TerrainTile& tile : CityPlan::shipped().terrain) {
        const Mesh& mesh = *tile.near;
        if (mesh.subMeshes.size() <= size_t(art::slot::Grass)) continue;
        for (const std::uint32_t index : mesh.subMeshes[size_t(art::slot::Grass)]) {
            const Vertex& corner = mesh.vertices[index];
            const float apart = fromTown({corner.position.x, corner.position.z});
            if (apart == 0) ++town, townMost = std::max(townMost, corner.color.a);
            if (apart > 60) ++country, countryLeast = std::min(countryLeast, corner.color.a);
        }
    }
    ASSERT_GT(town, 50);
    ASSERT_GT(country, 50);
    EXPECT_LT(townMost, 0.8f) << "of the swells at a corner of a district's lawn";
    EXPECT_GT(countryLeast, 0.99f) << "of the swells at a corner out in the country";
}

// The hills' grass, seen from the road 100 to 500 m off, lies in patches of rough and bare turf from one corner to the
// next: a slope was one smooth wash between its folds, its corners' tones changing only with the broad patches and
// the folds of the land.
TEST_F(Land, AHillsGrassLiesInPatchesFromCornerToCorner) {
    const auto brightness = [](Color c) { return (c.r + c.g + c.b) / 3; };
    double apart = 0;
    int edges = 0;
    for (const TerrainTile& tile : CityPlan::shipped().terrain) {
        const Mesh& mesh = *tile.near;
        if (mesh.subMeshes.size() <= size_t(art::slot::Grass)) continue;
        const Mesh::Indices& grass = mesh.subMeshes[art::slot::Grass];
        for (size_t i = 0; i + 2 < grass.size(); i += 3) {
            for (size_t k = 0; k < 3; ++k) {
                const Vertex &a = mesh.vertices[grass[i + k]], &b = mesh.vertices[grass[i + (k + 1) % 3]];
                if (a.position.y < 40 || b.position.y < 40) continue;
                apart += std::abs(brightness(a.color) - brightness(b.color)) /
                         ((brightness(a.color) + brightness(b.color)) / 2);
                ++edges;
            }
        }
    }
    ASSERT_GT(edges, 100);
    // From one corner to the next on the hills, as a share of their brightness: 0.024 with the patches and folds alone.
    EXPECT_GT(apart / edges, 0.03);
}

// Whichever of its neighbours are drawn near or far, no corner of one lies halfway along the side of another, where
// the rasteriser would leave stray pixels of the sky between them.
TEST_F(Land, NoCornerOfTheLandLiesHalfwayAlongAnotherFacesSide) {
    struct Corner {
        Vec3 at;
        const MeshPtr* mesh; // a tile's near or far mesh, never drawn with its other one
        const TerrainTile* tile;
    };
    const auto isLevel = [](Vec3 point) { return std::abs(point.y - kGroundLevel) < 1e-3f; };
    std::vector<Corner> corners;
    for (const TerrainTile& tile : CityPlan::shipped().terrain) {
        for (const MeshPtr* mesh : {&tile.near, &tile.far}) {
            if (!*mesh) continue;
            for (const Vertex& vertex : (*mesh)->vertices)
                if (isLevel(vertex.position)) corners.push_back({vertex.position, mesh, &tile});
        }
    }
    std::ranges::sort(corners, {}, [](const Corner& corner) { return corner.at.x; });
    int within = 0, edges = 0;
    for (const TerrainTile& tile : CityPlan::shipped().terrain) {
        for (const MeshPtr* mesh : {&tile.near, &tile.far}) {
            if (!*mesh) continue;
            for (const Edge& edge : edgesOf(**mesh)) {
                if (!isLevel(edge.from) || !isLevel(edge.to)) continue;
                ++edges;
                const auto [low, high] = std::minmax(edge.from.x, edge.to.x);
                auto corner =
                    std::ranges::lower_bound(corners, low - 1e-3f, {}, [](const Corner& c) { return c.at.x; });
                for (; corner != corners.end() && corner->at.x <= high + 1e-3f; ++corner) {
                    const bool drawnTogether = corner->tile != &tile || corner->mesh == mesh;
                    within += drawnTogether && liesWithin(corner->at, edge);
                }
            }
        }
    }
    EXPECT_GT(edges, 1000);
    EXPECT_EQ(within, 0);
}

// Looked at across the river from any distance, the step between the water and the land under each bank is closed by
// a face of the land drawn from afar, along the land's whole length: the quays that stand over it are drawn only
// within their batches' range, and beyond it the haze showed through in a line along the far bank.
TEST_F(Land, TheStepUnderEachBankIsClosedFromAfar) {
    const CityPlan& plan = CityPlan::shipped();
    const Vec2 banks = plan.scenery.riverBanks;
    const Rect& plain = plan.scenery.plain;
    // Whether a ray along x at `height` and `z`, from the river's middle out to `x` and a metre past, meets a face
    // that looks back at it, as the rasteriser keeps it.
    const auto meets = [&](const Mesh& mesh, float z, float height, float x) {
        const Vec3 from{(banks.x + banks.y) / 2, height, z};
        return crosses(mesh, {}, from, {x > from.x ? 1.f : -1.f, 0, 0}, std::abs(x - from.x) + 1, true);
    };
    int rays = 0, open = 0;
    for (float z = plain.min.y - 400; z <= plain.max.y + 400; z += 37) {
        for (const float bank : {banks.x, banks.y}) {
            for (const float height : {kGroundLevel - 0.1f, kGroundLevel - 0.8f, kGroundLevel - 1.5f}) {
                ++rays;
                const bool closed = std::ranges::any_of(plan.terrain, [&](const TerrainTile& tile) {
                    return meets(tile.far ? *tile.far : *tile.near, z, height, bank);
                });
                open += !closed;
            }
        }
    }
    EXPECT_GT(rays, 100);
    EXPECT_EQ(open, 0) << "of " << rays;
}

// The road's paint is old: each line's corners, a metre apart along it, keep a share of its paint that wanders along
// the line, worn thin and greyed in stretches and through to the tar here and there, so that a line a few car lengths
// off, where the paint's picture has melted into one tone, is not a ruled stripe. Most of the paint is left. The wear
// swells and fades over several of a long line's corners, 6 m apart: as a new share at each, an edge line a pixel or
// two wide, dimmer in one stretch and brighter in the next, read as wavering in width.
TEST_F(GameDataTest, TheRoadsPaintIsWornAlongEachLine) {
    int white = 0, worn = 0, wornThrough = 0, stretches = 0;
    float changes = 0;
    // The white paint as it is left, a share of its own colour; the rest is yellow, tar and iron.
    const auto leftOf = [](Color color) -> std::optional<float> {
        const float left = color.r / art::kRoadPaint.r;
        if (std::abs(color.g / art::kRoadPaint.g - left) > 0.02f ||
            std::abs(color.b / art::kRoadPaint.b - left) > 0.02f)
            return std::nullopt;
        return left;
    };
    for (const RegionPlan& region : CityPlan::shipped().regions) {
        for (const MeshPtr& tile : region.tiles) {
            if (tile->vertices.empty()) GTEST_SKIP() << "the shipped tiles were drawn before this test";
            const Mesh::Indices& paint = tile->subMeshes[art::slot::Marking];
            for (const std::uint32_t index : paint) {
                const std::optional<float> left = leftOf(tile->vertices[index].color);
                if (!left) continue;
                ++white;
                // Worn, but never so far that a line stops reading as white paint a few car lengths off.
                worn += *left < 0.97f;
                wornThrough += *left < 0.8f;
                EXPECT_GT(*left, 0.6f);
            }
            // Between the corners of a long line's stretch, 4 m or more apart along it.
            for (size_t i = 0; i + 2 < paint.size(); i += 3) {
                for (size_t k = 0; k < 3; ++k) {
                    const Vertex &a = tile->vertices[paint[i + k]], &b = tile->vertices[paint[i + (k + 1) % 3]];
                    const std::optional<float> from = leftOf(a.color), to = leftOf(b.color);
                    if (!from || !to || glm::distance(a.position, b.position) < 4) continue;
                    ++stretches;
                    changes += std::abs(*to - *from);
                }
            }
        }
    }
    // Stop lines, zebras and arrows are shapes of whole paint, with their wear in the paint's picture.
    ASSERT_GT(white, 1000);
    EXPECT_GT(worn, white / 10) << wornThrough << " of " << white;
    EXPECT_LT(worn, white / 2);
    EXPECT_GT(wornThrough, white / 200);
    EXPECT_LT(wornThrough, white / 10);
    ASSERT_GT(stretches, 1000);
    EXPECT_LT(changes / static_cast<float>(stretches), 0.04f) << "the share's change from one corner to the next";
}

// A patch where a road's tar was mended fades at its seam into the tar round it: the seam's outer corners take the
// tone that the road's strips give the tar there, wheel paths, lines and wear along it. In one tone for every patch,
// they met the road in an edge of their own, paler or darker than it, that read as an outline round the patch. A
// trench across a junction, which runs from its polished middle towards its paler rim, follows the junction's tones
// at every corner, the cut a little darker and the patch one batch paler or darker than the tar under it: in one
// tone it read by night as a seam across the road.
TEST_F(GameDataTest, AMendedPatchOfARoadOrAJunctionFadesIntoTheTarRoundIt) {
    const RoadMap& map = RoadMap::named();
    const auto brightness = [](Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
    struct Share {
        int patched = 0, matched = 0, batched = 0;
    };
    Share onRoads, onJunctions;
    for (const RegionPlan& region : CityPlan::shipped().regions) {
        for (const MeshPtr& tile : region.tiles) {
            if (tile->vertices.empty()) GTEST_SKIP() << "the shipped tiles were drawn before this test";
            if (tile->subMeshes.size() <= size_t(std::max(art::slot::Asphalt, art::slot::Marking))) continue;
            const auto tarUnder = [&](Vec3 at) { return toneUnder(*tile, art::slot::Asphalt, at); };
            for (const std::uint32_t index : tile->subMeshes[art::slot::Marking]) {
                const Vertex& corner = tile->vertices[index];
                // A repair lies under the manholes and the paint.
                if (std::abs(corner.position.y - art::kPaintLift / 4) > 1e-3f) continue;
                const bool onARoad = std::ranges::any_of(map.roads, [&](const Road& road) {
                    const Polyline::Projection at = road.centre.project(corner.position);
                    return road.rise == 0 && std::abs(at.lateral) < road.halfWidth() - 0.5f;
                });
                const auto apart = [&](const Junction& junction) {
                    return glm::distance(flattened(junction.position), flattened(corner.position));
                };
                const bool byAJunction =
                    std::ranges::any_of(map.junctions, [&](const Junction& j) { return apart(j) < 25; });
                // A trench lies within some 6 m of the middle of a junction of three arms or more, with no island.
                const bool inAJunction = std::ranges::any_of(map.junctions, [&](const Junction& j) {
                    return j.radius == 0 && j.arms.size() >= 3 && apart(j) < 6;
                });
                Share* share = inAJunction ? &onJunctions : onARoad && !byAJunction ? &onRoads : nullptr;
                const std::optional<Color> under = tarUnder(corner.position);
                if (!share || !under) continue;
                ++share->patched;
                const float ratio = brightness(corner.color) / brightness(kTarColor * *under);
                share->matched += std::abs(ratio - 1) < 0.01f;
                share->batched += ratio > 0.9f * 0.97f * 0.96f - 0.01f && ratio < 1.06f * 1.03f + 0.01f;
            }
        }
    }
    ASSERT_GT(onRoads.patched, 500);
    // Of each patch's corners, the seam's outer ones, some two in five, are the road's own tone (1,196 of 3,367 when
    // this was written); the patch and its seam inside take the tone at its middle, a little paler or darker, and a
    // patch on a wheel's path is as dark as the path, darker than the lines and the lane's middle under its edges.
    EXPECT_GT(onRoads.matched, onRoads.patched * 3 / 10) << onRoads.matched << " of " << onRoads.patched;
    // The trenches' corners, with any patch of a road's that reaches in so far: the seams' outer corners are the tar's
    // own tone (333 of 720 when this was written, 83 in one tone for every trench), and all but a few corners are
    // within a batch of the tar under it (711, 665 before; where a road's patch meets its gutter, the darker gutter
    // is what lies under it).
    ASSERT_GT(onJunctions.patched, 40);
    EXPECT_GT(onJunctions.matched, onJunctions.patched * 3 / 10)
        << onJunctions.matched << " of " << onJunctions.patched;
    EXPECT_GT(onJunctions.batched, onJunctions.patched * 49 / 50)
        << onJunctions.batched << " of " << onJunctions.patched;
}

// Now and then a stretch of a road was laid afresh, most often over one carriageway or lane: between straight joints a
// hand's breadth wide the tar steps to a darker tone, as a patch of new tar would, with the lanes' wear begun on it,
// the line still paler than the lane's polished middle, though less than on the old tar. Laid in the noise of the
// road's wear, with corners only every 25 m, such a stretch faded in and out over tens of metres and never read; laid
// from kerb to kerb in one even tone, its joints read as a seam where the lanes' wear stopped; and stepping down by a
// fifth or more at the lines, its joint still read as a seam across the carriageway from the driving seat.
TEST_F(GameDataTest, ARoadIsLaidAfreshInStretchesWithStraightJoints) {
    const RoadMap& map = RoadMap::named();
    const auto brightness = [](Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
    constexpr float kStep = 0.1f, kJoint = 0.3f; // m
    int stretches = 0, overOneSide = 0, overOneLane = 0, roads = 0;
    float freshWear = 0, oldWear = 0; // the line's tone over the wheels' band, summed over the stretches
    for (int index = 0; index < std::ssize(map.roads); ++index) {
        const Road& road = map.roads[static_cast<size_t>(index)];
        if (road.rise > 0) continue;
        ++roads;
        const float lane = road.medianHalfWidth();
        // The first lane's line and its middle, or the next lane's, on the given side of the middle.
        const auto tones = [&](float along, float side, float next = 0) {
            const RoadPose pose = road.centre.poseAt(along);
            const auto at = [&](float share) {
                const float across = lane + (next + share) * kLaneWidth;
                return brightness(tarWearAt(map, index, pose.toWorld({side * across, 0, 0})));
            };
            return Vec2{at(0.02f), at(0.5f)};
        };
        for (const float side : {-1.f, 1.f}) {
            float start = -1;
            Vec2 worn{0};
            for (float along = kJoint; along < road.centre.length() - kStep; along += kStep) {
                SCOPED_TRACE(testing::Message() << "road " << index << " at " << along << " m, side " << side);
                const Vec2 before = tones(along - kJoint, side), now = tones(along, side);
                // On a bend the joint crosses the line and the lane's middle a step apart.
                const Vec2 step = now / before, later = tones(along + kStep, side) / before;
                if (start < 0 && step.x < 0.95f && std::min(step.y, later.y) < 0.99f) {
                    start = along;
                    worn = before;
                    EXPECT_GT(std::min(step.x, step.y), 0.88f) << "newer tar, not a seam across the road";
                    const Vec2 across = tones(along, -side) / tones(along - kJoint, -side);
                    overOneSide += across.y > 0.97f;
                    if (road.kind == RoadKind::Dual) {
                        const Vec2 next = tones(along, side, 1) / tones(along - kJoint, side, 1);
                        overOneLane += next.y > 0.97f;
                    }
                } else if (start >= 0 && step.x > 1 / 0.95f && std::max(step.y, later.y) > 1 / 0.99f) {
                    EXPECT_GT(along - start, 10) << "a stretch laid afresh is a few car lengths at least";
                    const Vec2 fresh = tones((start + along) / 2, side);
                    freshWear += fresh.x / fresh.y;
                    oldWear += worn.x / worn.y;
                    ++stretches;
                    start = -1;
                }
            }
            EXPECT_LT(start, 0) << "a stretch ends where it began, in a joint as crisp (road " << index << ", side "
                                << side << ")";
        }
    }
    EXPECT_GT(stretches, roads / 2) << stretches << " stretches on " << roads << " roads";
    // Each tone wanders along the road its own way, so the wear is held on average: the lanes' wear begun on the new
    // tar, less than on the old.
    EXPECT_GT(freshWear / stretches, 1.05f);
    EXPECT_LT(freshWear / stretches, 0.95f * oldWear / stretches);
    // A stretch over the whole road is counted once on each side.
    EXPECT_GT(overOneSide, stretches / 3) << overOneSide << " of " << stretches << " over one carriageway";
    EXPECT_GT(overOneLane, 0) << "of a dual road's two lanes, some over the one nearer the middle only";
}

// A country road's pavement is slabs out to beyond its walking line, then a raised verge of grass, warmer and paler
// where it is worn along the slabs than at its outer edge. The town's full breadth of slabs ran on along the country
// roads, with no verge.
TEST_F(GameDataTest, ACountryRoadsPavementIsSlabsThenAWornGrassVerge) {
    const CityPlan& plan = CityPlan::shipped();
    const RoadMap& map = RoadMap::named();
    for (const RegionPlan& region : plan.regions) {
        for (const MeshPtr& tile : region.tiles) {
            if (tile->vertices.empty()) GTEST_SKIP() << "the shipped tiles were drawn before this test";
        }
    }
    const auto under = [&](int slot, Vec3 at) -> std::optional<Color> {
        for (const RegionPlan& region : plan.regions) {
            for (const MeshPtr& tile : region.tiles) {
                if (const auto tone = toneUnder(*tile, slot, at)) return tone;
            }
        }
        return std::nullopt;
    };
    const auto warmth = [](Color c) { return c.r / c.g; };
    int spots = 0, slabs = 0, verges = 0, worn = 0;
    for (const Road& road : map.roads) {
        if (road.region != static_cast<int>(MapConfig::OpenWorld) || road.rise > 0) continue;
        for (float along = 30; along < road.centre.length() - 30; along += 25) {
            for (const float side : {-1.f, 1.f}) {
                const RoadPose pose = road.centre.poseAt(along).turned(side > 0 ? 0 : 180);
                const auto out = [&](float metres) { return pose.toWorld({road.halfWidth() + metres, 0, 0}); };
                ++spots;
                slabs += under(art::slot::Paving, out(2.1f)).has_value();
                const std::optional<Color> inner = under(art::slot::Grass, out(2.7f)),
                                           outer = under(art::slot::Grass, out(3.5f));
                if (!inner || !outer) continue;
                ++verges;
                worn += warmth(*inner) > warmth(*outer) * 1.15f;
            }
        }
    }
    ASSERT_GT(spots, 30);
    EXPECT_EQ(slabs, spots);
    EXPECT_GT(verges, spots * 9 / 10) << verges << " of " << spots;
    EXPECT_EQ(worn, verges);
}

float crossOf(Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; }

bool liesIn(Vec2 point, const std::array<Vec2, 3>& t, float slack) {
    const float area = crossOf(t[1] - t[0], t[2] - t[0]);
    const float a = crossOf(t[1] - t[0], point - t[0]) / area, b = crossOf(t[2] - t[1], point - t[1]) / area,
                c = crossOf(t[0] - t[2], point - t[2]) / area;
    return a > slack && b > slack && c > slack;
}

// A patch of grass with a road's tar over a rectangle of it: laid round the rectangle, every point of the patch off
// the rectangle lies in one triangle, none on the rectangle, whichever side of the patch has corners of its
// neighbours along it; no triangle lies under the rectangle, and every one faces the way the patch does.
TEST(GrassUnderTheTar, IsLeftOutAndTheGroundRoundItFilledWithNoCrack) {
    const std::vector<Vec2> outline{{0, 0}, {0, 12}, {0, 30}, {25, 30}, {40, 30}, {40, 7}, {40, 0}, {18, 0}};
    for (const Rect& hole : {Rect{{5, 8}, {35, 14}}, Rect{{0.5f, 3}, {39.5f, 9}}, Rect{{10, 0.5f}, {16, 29.5f}}}) {
        const std::vector<std::array<Vec2, 3>> triangles = trianglesRound(outline, hole);
        ASSERT_FALSE(triangles.empty());
        const float turn = crossOf(outline[2] - outline[0], outline[4] - outline[0]); // the patch's own way round
        double area = 0;
        for (const auto& t : triangles) {
            const float twice = crossOf(t[1] - t[0], t[2] - t[0]);
            EXPECT_GT(twice * turn, 0) << "a triangle turned over, or flat";
            area += std::abs(twice) / 2;
            const Vec2 middle = (t[0] + t[1] + t[2]) / 3.f;
            EXPECT_FALSE(hole.contains(middle)) << "a triangle under the tar";
        }
        EXPECT_NEAR(area, 40 * 30 - hole.size().x * hole.size().y, 1e-2);
        // Covered once over: the areas add up, and no point off the rectangle is left out.
        for (float x = 0.13f; x < 40; x += 0.5f) {
            for (float y = 0.07f; y < 30; y += 0.5f) {
                const auto holds = [&](const auto& t) { return liesIn({x, y}, t, -1e-5f); };
                EXPECT_EQ(std::ranges::any_of(triangles, holds), !hole.contains({x, y})) << x << ", " << y;
            }
        }
        for (const auto& t : triangles) {
            for (const Vec2& corner : t) {
                const bool isOutline = std::ranges::find(outline, corner) != outline.end();
                const bool isHole = (corner.x == hole.min.x || corner.x == hole.max.x) &&
                                    (corner.y == hole.min.y || corner.y == hole.max.y);
                EXPECT_TRUE(isOutline || isHole) << "a corner of neither";
            }
        }
    }
    EXPECT_TRUE(trianglesRound(outline, {{-1, 8}, {35, 14}}).empty()) << "a rectangle reaching out of the patch";
}

// The grass that the near ground leaves out lies under the tar, kerbs and pavements of its region's tiles, at every
// point of it, so that wherever those tiles are drawn whole nothing shows through; and it is the grass of the town's
// streets, their pavements among them, and yards.
TEST_F(Land, TheGrassLeftOutUnderTheTarIsCoveredByItsRegionsTilesAtEveryPoint) {
    const CityPlan& plan = CityPlan::shipped();
    const auto triangles = [](const Mesh& mesh, int slot) {
        std::vector<std::array<Vec2, 3>> found;
        if (mesh.subMeshes.size() <= size_t(slot)) return found;
        const Mesh::Indices& indices = mesh.subMeshes[size_t(slot)];
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            found.push_back({fromAbove(mesh.vertices[indices[i]].position),
                             fromAbove(mesh.vertices[indices[i + 1]].position),
                             fromAbove(mesh.vertices[indices[i + 2]].position)});
        }
        return found;
    };
    const auto within = [](const std::vector<std::array<Vec2, 3>>& faces, Vec2 point) {
        return std::ranges::any_of(faces, [&](const auto& t) {
            return liesIn(point, t, -1e-4f) || liesIn(point, {t[0], t[2], t[1]}, -1e-4f);
        });
    };
    double area = 0;
    int points = 0, uncovered = 0, underPavements = 0;
    for (const TerrainTile& tile : plan.terrain) {
        for (const TerrainTile::UnderRoads& piece : tile.underRoads) {
            std::vector<std::array<Vec2, 3>> tar, kerbsAndPavements;
            for (const MeshPtr& road : plan.regions[size_t(piece.region)].tiles) {
                if (road->vertices.empty()) GTEST_SKIP() << "the shipped roads were drawn before this test";
                const Bounds &a = road->bounds(), &b = piece.mesh->bounds();
                if (a.max.x < b.min.x || b.max.x < a.min.x || a.max.z < b.min.z || b.max.z < a.min.z) continue;
                std::ranges::copy(triangles(*road, art::slot::Asphalt), std::back_inserter(tar));
                for (const int slot : {art::slot::Kerb, art::slot::Paving})
                    std::ranges::copy(triangles(*road, slot), std::back_inserter(kerbsAndPavements));
            }
            const Bounds& box = piece.mesh->bounds();
            for (const auto& grass : triangles(*piece.mesh, art::slot::Grass)) {
                area += std::abs(crossOf(grass[1] - grass[0], grass[2] - grass[0])) / 2;
                for (float x = box.min.x + 0.01f; x < box.max.x; x += 0.7f) {
                    for (float z = box.min.z + 0.01f; z < box.max.z; z += 0.7f) {
                        const Vec2 point{x, z};
                        if (!liesIn(point, grass, 1e-4f) && !liesIn(point, {grass[0], grass[2], grass[1]}, 1e-4f))
                            continue;
                        ++points;
                        const bool onTar = within(tar, point), onPavement = !onTar && within(kerbsAndPavements, point);
                        uncovered += !onTar && !onPavement;
                        underPavements += onPavement;
                    }
                }
            }
        }
    }
    EXPECT_GT(area, 20000) << "m² of grass left out";
    EXPECT_GT(points, 10000);
    EXPECT_EQ(uncovered, 0) << "points of the grass left out with neither tar nor a pavement over them";
    EXPECT_GT(underPavements, points / 10) << "the grass under the pavements is drawn";
}

} // namespace
} // namespace kb::scenes
