#include "engine/render/gl/shadow_pass.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <utility>
#include <vector>

namespace kb::gl {
namespace {

/// The corners of a slab 3 by 8 m and 2.5 m deep, raised half a metre off the ground, turned as given.
CasterShadows::Corners raisedSlab(const Mat4& toWorld) {
    CasterShadows::Corners corners;
    for (std::size_t i = 0; i < corners.size(); ++i)
        corners[i] = Vec3(toWorld * Vec4(i & 1 ? 1.5f : -1.5f, i & 2 ? 3.0f : 0.5f, i & 4 ? 4.0f : -4.0f, 1));
    return corners;
}

/// The corners of an upright box from its lowest corner and its size.
CasterShadows::Corners boxCorners(Vec3 at, Vec3 size) {
    CasterShadows::Corners corners;
    for (std::size_t i = 0; i < corners.size(); ++i)
        corners[i] = at + Vec3(i & 1 ? size.x : 0, i & 2 ? size.y : 0, i & 4 ? size.z : 0);
    return corners;
}

/// Boxes of one size on the ground in rows of `perRow` from a corner, `apart` metres from one box's corner to the next.
std::vector<CasterShadows::Corners> boxRows(int count, int perRow, Vec2 from, float apart, Vec3 size) {
    std::vector<CasterShadows::Corners> boxes;
    for (int i = 0; i < count; ++i) {
        const Vec2 place = from + apart * Vec2(static_cast<float>(i % perRow), static_cast<float>(i / perRow));
        boxes.push_back(boxCorners({place.x, 0, place.y}, size));
    }
    return boxes;
}

TEST(ShadowFootprint, KeepsWhatShadowsASurfaceInViewAndLeavesOutWhatCannot) {
    const View view = View::looking({0, 2, 0}, kForward, kUp, perspectiveProjection(60, 16.0f / 9, 0.3f, 1000));
    const Vec3 toSun = normalized(Vec3(-1, 1, 0.2f)); // low, from the left
    const ShadowVolume volume({0, 2, 25}, 35, toSun, 1024);
    DrawItem ground;
    ground.receiveShadows = true;
    ground.bounds = {{-40, 0, -10}, {40, 0.1f, 60}};
    const std::vector<TriangleSieve::Limit> lines = readFootprint(volume, view, {ground});

    const auto onMap = [&](Vec3 point) { return volume.worldToClip * Vec4(point, 1); };
    const auto beyond = [&](Vec3 point) {
        const Vec4 clip = onMap(point);
        return std::ranges::any_of(lines,
                                   [&](Vec3 line) { return line.x * clip.x + line.y * clip.y + line.z * clip.w > 0; });
    };
    // A sign above the road ahead, and a roof out of sight to the left whose shadow falls in view.
    EXPECT_FALSE(beyond({0, 5, 20}));
    const Vec3 roof = Vec3(-18, 0, 20) + toSun * 12.0f;
    const Vec4 seen = view.worldToClip * Vec4(roof, 1);
    ASSERT_GT(std::abs(seen.x), seen.w) << "out of sight";
    EXPECT_FALSE(beyond(roof));
    // Beside the car to the right and behind it, on the map but out of sight, as are their shadows.
    for (const Vec3& point : {Vec3(25, 0.5f, 3), Vec3(0, 0.5f, -8)}) {
        const Vec4 clip = onMap(point);
        ASSERT_LT(std::max(std::abs(clip.x), std::abs(clip.y)), 1) << "on the map";
        EXPECT_TRUE(beyond(point));
    }
    EXPECT_TRUE(readFootprint(volume, view, {}).empty()) << "with nothing to read it, nothing is known";
    DrawItem endless = ground;
    endless.bounds.max.z = kInfinity;
    EXPECT_TRUE(readFootprint(volume, view, {endless}).empty()) << "nor with bounds that reach without end";
}

TEST(ShadowFootprint, LeavesOutWhatFallsOnTheMapBeyondWhereShadowsFadeOut) {
    const View view = View::looking({0, 7, -14}, normalized(Vec3(0, -0.3f, 1)), kUp,
                                    perspectiveProjection(55, 16.0f / 9, 0.3f, 2000));
    const Vec3 toSun = normalized(Vec3(-0.5f, 1, -0.3f));
    DrawItem ground;
    ground.receiveShadows = true;
    ground.bounds = {{-200, 0, -20}, {200, 0.1f, 400}};
    // A map of its own, and one kept wider than the sphere that it shows shadows in.
    const ShadowVolume own({0, 0, 11}, 35, toSun, 1280);
    for (const ShadowVolume& volume : {own, own.withMargin(0.25f)}) {
        const std::vector<TriangleSieve::Limit> lines = readFootprint(volume, view, {ground});
        const auto clipOf = [&](Vec3 point) { return volume.worldToClip * Vec4(point, 1); };
        const auto beyond = [&](Vec3 point) {
            const Vec4 clip = clipOf(point);
            return std::ranges::any_of(
                lines, [&](Vec3 line) { return line.x * clip.x + line.y * clip.y + line.z * clip.w > 0; });
        };
        // How far from the middle of the shown sphere a point falls on the map, in its radii.
        const Vec2 middle(clipOf(volume.shownCentre));
        const auto fromMiddle = [&](Vec3 point) {
            return glm::length(Vec2(clipOf(point)) - middle) * volume.radius / volume.shownRadius;
        };
        // Points down the road and off to its side, in view and on the map: those in its corners, beyond the shown
        // sphere, are left out.
        int onMapBeyond = 0;
        for (float x = -60; x <= 60; x += 2) {
            for (float z = 0; z <= 90; z += 2) {
                const Vec3 point{x, 1, z};
                const Vec4 seen = view.worldToClip * Vec4(point, 1);
                const Vec4 clip = clipOf(point);
                if (std::abs(seen.x) > seen.w || std::max(std::abs(clip.x), std::abs(clip.y)) > 1) continue;
                if (fromMiddle(point) < 0.97f) {
                    EXPECT_FALSE(beyond(point)) << x << ", " << z;
                } else if (fromMiddle(point) > 1.12f) {
                    EXPECT_TRUE(beyond(point)) << x << ", " << z;
                    ++onMapBeyond;
                }
            }
        }
        EXPECT_GT(onMapBeyond, 10) << "the map reaches past the shown sphere in its corners";
    }
}

TEST(ShadowFootprint, CopiesBackFewRectanglesThatHoldAllThatMovedAndLittleElse) {
    const auto inside = [](const Area& in, const Area& out) {
        return in.x >= out.x && in.y >= out.y && in.x + in.width <= out.x + out.width &&
               in.y + in.height <= out.y + out.height;
    };
    const auto texels = [](std::span<const Area> areas) {
        std::int64_t sum = 0;
        for (const Area& area : areas) sum += std::int64_t{area.width} * area.height;
        return sum;
    };
    // A bus of overlapping parts at one end of the map, a car at the other, and people strewn along the road between.
    std::vector<Area> moved;
    for (int part = 0; part < 10; ++part) moved.push_back({40 + 7 * part, 60, 30, 20 + part});
    for (int part = 0; part < 6; ++part) moved.push_back({1100 + 3 * part, 1000, 25, 12});
    for (int person = 0; person < 20; ++person) moved.push_back({150 + 45 * person, 100 + 40 * person, 6, 6});
    moved.push_back({500, 500, 0, 40}); // covers nothing

    for (const std::size_t most : {std::size_t{1}, std::size_t{4}, std::size_t{12}}) {
        const std::vector<Area> copied = fewAreasHolding(moved, most);
        ASSERT_LE(copied.size(), most);
        for (const Area& area : moved) {
            if (area.width == 0) continue;
            EXPECT_TRUE(std::ranges::any_of(copied, [&](const Area& out) { return inside(area, out); }))
                << "most " << most << ": the texels at " << area.x << ", " << area.y << " would keep what moved";
        }
        for (std::size_t i = 0; i < copied.size(); ++i) {
            for (std::size_t j = i + 1; j < copied.size(); ++j) {
                const Area &a = copied[i], &b = copied[j];
                EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height)
                    << "no texel is copied twice";
            }
        }
        if (most == 12) {
            EXPECT_LT(texels(copied), texels(fewAreasHolding(moved, 1)) / 20) << "far less than the whole";
        }
    }
    EXPECT_TRUE(fewAreasHolding({}, 12).empty());
}

// A bus's box, 3 m wide, 3 m tall and 8 m long, turned, moved and lifted as a caster may stand: what its shadow may
// reach on ground within a box is its column along the sun's way round its own outline on the map, cut at the
// ground's levels. Its whole shadow on either level lies within that column's ring there, by more than the look-up's
// reach, and the ring is little more than that shadow, wherever the bus is turned. A small triangle of the ground may
// be shaded wherever the shadow falls on it, and is told apart from the caster where it lies beyond the ring.
TEST(CasterShadows, ACasterTurnedOrMovedHasItsWholeShadowWithinItsReach) {
    const Vec3 toSun = normalized(Vec3(-0.6f, 1, 0.35f));
    const ShadowVolume volume({0, 0, 0}, 25, toSun, 1024);
    const float texel = 2 * volume.radius / static_cast<float>(volume.mapSize);
    const Bounds ground{{-30, -0.5f, -30}, {30, 1.5f, 30}};
    const Bounds bus{{-1.5f, 0, -4}, {1.5f, 3, 4}};
    struct Case {
        const char* name;
        float turn; ///< about the upright, in degrees
        Vec3 at;
        float tilt = 0; ///< about its length, in degrees
    };
    const Case cases[] = {
        {"along the world's axes", 0, {0, 0, 0}},
        {"turned a little", 20, {6, 0, -3}},
        {"turned across the axes", 45, {-8, 0.5f, 5}},
        {"turned past a right angle", 115, {3, -0.5f, 9}},
        {"lifted on a ramp and leaning", 250, {-4, 2, -10}, 12},
    };
    // Where a point's shadow falls at a level, and how far a point on the ground lies inside a ring, on the ground.
    const auto shadowAt = [&](Vec3 point, float level) { return point - toSun * ((point.y - level) / toSun.y); };
    const auto inside = [](const std::array<Vec3, CasterShadows::kMostSides>& ring, std::size_t sides, Vec3 point) {
        float area = 0;
        for (std::size_t i = 0; i < sides; ++i) {
            const Vec3 a = ring[i], b = ring[(i + 1) % sides];
            area += a.x * b.z - b.x * a.z;
        }
        float least = kInfinity;
        for (std::size_t i = 0; i < sides; ++i) {
            const Vec2 a(ring[i].x, ring[i].z), along = Vec2(ring[(i + 1) % sides].x, ring[(i + 1) % sides].z) - a;
            const Vec2 inwards = normalized(area > 0 ? Vec2(-along.y, along.x) : Vec2(along.y, -along.x));
            least = std::min(least, glm::dot(Vec2(point.x, point.z) - a, inwards));
        }
        return least;
    };
    const auto areaOf = [](std::vector<Vec2> points) {
        std::ranges::sort(points, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
        std::vector<Vec2> hull;
        for (int pass = 0; pass < 2; ++pass) {
            const std::size_t start = hull.size();
            for (const Vec2& point : points) {
                while (hull.size() >= start + 2) {
                    const Vec2 a = hull[hull.size() - 2], b = hull.back();
                    if ((b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x) > 0) break;
                    hull.pop_back();
                }
                hull.push_back(point);
            }
            hull.pop_back();
            std::ranges::reverse(points);
        }
        float area = 0;
        for (std::size_t i = 0; i < hull.size(); ++i) {
            const Vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
            area += a.x * b.y - b.x * a.y;
        }
        return std::abs(area) / 2;
    };
    for (const Case& test : cases) {
        const Mat4 toWorld = glm::translate(Mat4(1), test.at) *
                             glm::rotate(Mat4(1), glm::radians(test.turn), Vec3(0, 1, 0)) *
                             glm::rotate(Mat4(1), glm::radians(test.tilt), Vec3(0, 0, 1));
        CasterShadows::Corners corners;
        for (std::size_t i = 0; i < corners.size(); ++i)
            corners[i] = Vec3(toWorld * Vec4(i & 1 ? bus.max.x : bus.min.x, i & 2 ? bus.max.y : bus.min.y,
                                             i & 4 ? bus.max.z : bus.min.z, 1));
        const CasterShadows casters(volume, std::span(&corners, 1));
        std::vector<CasterShadows::Column> reach;
        ASSERT_TRUE(casters.reachWithin(ground, reach, 4)) << test.name;
        ASSERT_EQ(reach.size(), 1u) << test.name;
        const CasterShadows::Column& column = reach[0];
        const std::array levels{std::pair(&column.low, ground.min.y), std::pair(&column.high, ground.max.y)};
        for (const auto& [ring, level] : levels) {
            std::vector<Vec2> shadow;
            for (std::size_t i = 0; i < corners.size(); ++i) {
                // The box's corners and points along its edges, each edge's end the corner one bit away.
                for (const std::size_t along : {1u, 2u, 4u}) {
                    for (float share = 0; share <= 1; share += 0.25f) {
                        const Vec3 point = shadowAt(glm::mix(corners[i], corners[i ^ along], share), level);
                        EXPECT_GT(inside(*ring, column.sides, point), 4 * texel)
                            << test.name << ": a shadow at " << point.x << ", " << point.z << " on level " << level;
                        EXPECT_TRUE(casters.mayShade({point, point + Vec3(0.1f, 0, 0), point + Vec3(0, 0, 0.1f)}))
                            << test.name << ": a shadow at " << point.x << ", " << point.z << " on level " << level;
                        shadow.emplace_back(point.x, point.z);
                    }
                }
            }
            std::vector<Vec2> reached;
            for (std::size_t i = 0; i < column.sides; ++i) reached.emplace_back((*ring)[i].x, (*ring)[i].z);
            EXPECT_LT(areaOf(reached), 1.3f * areaOf(shadow)) << test.name << " on level " << level;
        }
        int toldApart = 0;
        for (float x = -25; x <= 25; x += 0.5f) {
            for (float z = -25; z <= 25; z += 0.5f) {
                const Vec3 point{x, ground.min.y, z};
                const bool shades = casters.mayShade({point, point + Vec3(0.1f, 0, 0), point + Vec3(0, 0, 0.1f)});
                if (inside(column.low, column.sides, point) < -0.2f) {
                    EXPECT_FALSE(shades) << test.name << ": beyond its reach at " << x << ", " << z;
                    toldApart += !shades;
                }
            }
        }
        EXPECT_GT(toldApart, 9000) << test.name;
    }
}

// A caster past the first hundred and more of a crowd, whose shadow a long triangle of the ground reaches at one end
// alone, at either end and along either of the map's ways or across both: the triangle may be shaded there, and moved
// clear of the shadow's reach, not, though it still lies across as many of the map's squares.
TEST(CasterShadows, ALongTriangleReachingOneCastersShadowAtEitherEndMayBeShaded) {
    const Vec3 toSun = normalized(Vec3(-0.5f, 1, 0.3f));
    const ShadowVolume volume({0, 0, 0}, 60, toSun, 1024);
    // walkers, well away to one side
    std::vector<CasterShadows::Corners> boxes = boxRows(130, 13, {-50, -50}, 2.5f, {0.6f, 1.8f, 0.6f});
    const Vec3 at{20, 0, 20};
    boxes.push_back(boxCorners(at, {1, 2, 1}));
    const CasterShadows casters(volume, boxes);
    // Where the shadow of the middle of the box, a metre up, falls on the ground: inside its shadow.
    const Vec3 inShadow = at + Vec3(0.5f, 0, 0.5f) - toSun / toSun.y;
    const std::array ways{Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1), Vec2(1, 1), Vec2(-1, -1), Vec2(1, -1)};
    for (const Vec2& way : ways) {
        const Vec3 along = Vec3(way.x, 0, way.y) / glm::length(way), aside{-along.z, 0, along.x};
        const auto from = [&](Vec3 start) {
            return std::array<Vec3, 3>{start, start + 30.f * along, start + 30.f * along + 0.5f * aside};
        };
        EXPECT_TRUE(casters.mayShade(from(inShadow))) << "reaching the shadow along " << way.x << ", " << way.y;
        EXPECT_TRUE(casters.mayShade(from(inShadow - 15.f * along)))
            << "across it, no corner within, along " << way.x << ", " << way.y;
        EXPECT_FALSE(casters.mayShade(from(inShadow + 5.f * along))) << "clear of it along " << way.x << ", " << way.y;
    }
}

// The outlines of casters that stand as they stood are taken from the frame before; one that moved, or any under a sun
// that moved, is worked out again: the shadow is found where it falls now, and not where it fell.
TEST(CasterShadows, OutlinesTakenFromTheFrameBeforeFollowACasterOrTheSunThatMoved) {
    const Vec3 toSun = normalized(Vec3(-0.5f, 1, 0.3f));
    const ShadowVolume volume({0, 0, 0}, 60, toSun, 1024);
    const auto boxAt = [](Vec3 at) { return boxCorners(at, {1, 2, 1}); };
    std::vector<CasterShadows::Corners> boxes = boxRows(70, 10, {-50, -50}, 3, {1, 2, 1});
    const Vec3 was{20, 0, 20}, now{20, 0, 30};
    boxes.push_back(boxAt(was));
    const CasterShadows before(volume, boxes);
    boxes.back() = boxAt(now);
    const CasterShadows after(volume, boxes, &before);
    const auto under = [](const ShadowVolume& sun, Vec3 at) {
        const Vec3 point = at + Vec3(0.5f, 0, 0.5f) - sun.toSun / sun.toSun.y;
        return std::array<Vec3, 3>{point, point + Vec3(0.1f, 0, 0), point + Vec3(0, 0, 0.1f)};
    };
    EXPECT_TRUE(before.mayShade(under(volume, was)));
    EXPECT_TRUE(after.mayShade(under(volume, now)));
    EXPECT_FALSE(after.mayShade(under(volume, was)));
    // Under another sun, every outline anew: the same as those worked out with no frame before, over the ground.
    const ShadowVolume turned({0, 0, 0}, 60, normalized(Vec3(0.6f, 1, -0.2f)), 1024);
    const CasterShadows kept(turned, boxes, &after), fresh(turned, boxes);
    EXPECT_TRUE(kept.mayShade(under(turned, now)));
    int differ = 0, shaded = 0;
    for (float x = -55; x < 35; x += 0.5f) {
        for (float z = -55; z < 35; z += 0.5f) {
            const std::array<Vec3, 3> triangle{Vec3(x, 0, z), Vec3(x + 0.4f, 0, z), Vec3(x, 0, z + 0.4f)};
            shaded += fresh.mayShade(triangle);
            differ += kept.mayShade(triangle) != fresh.mayShade(triangle);
        }
    }
    EXPECT_GT(shaded, 70);
    EXPECT_EQ(differ, 0);
}

/// How far apart two shapes on the ground lie, each in order round it: the widest gap across a side of the first
/// between it and the other, negative where they overlap across every side.
float gapAcross(std::span<const Vec2> sides, std::span<const Vec2> other) {
    float widest = -kInfinity;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const Vec2 along = sides[(i + 1) % sides.size()] - sides[i];
        const Vec2 across = Vec2(along.y, -along.x) / glm::length(along);
        float low = kInfinity, high = -kInfinity, otherLow = kInfinity, otherHigh = -kInfinity;
        for (const Vec2& point : sides)
            low = std::min(low, glm::dot(across, point)), high = std::max(high, glm::dot(across, point));
        for (const Vec2& point : other)
            otherLow = std::min(otherLow, glm::dot(across, point)),
            otherHigh = std::max(otherHigh, glm::dot(across, point));
        widest = std::max({widest, otherLow - high, low - otherHigh});
    }
    return widest;
}

// Of a caster's outline, told four sides at a time: a small triangle just beyond the middle of any side, within the
// reach of every other, lies apart from it, and one just within, not; and small triangles strewn round it, near its
// corners, meet it or lie apart from it as the plain test of two shapes says. Boxes turned so that their outlines have
// from four sides to the most, so that every side of every four is asked.
TEST(CasterShadows, ATriangleJustBeyondAnySideOfAnOutlineIsToldApartFromItAndOneJustWithinIsNot) {
    const Vec3 toSun = normalized(Vec3(-0.6f, 1, 0.35f));
    const ShadowVolume volume({0, 0, 0}, 25, toSun, 1024);
    const Bounds ground{{-30, 0, -30}, {30, 0.5f, 30}};
    std::size_t mostSides = 0;
    std::array<int, 2> asked{}; // triangles meeting the outline, and apart from it
    for (const float turn : {0.0f, 17.0f, 45.0f, 80.0f, 133.0f}) {
        for (const float tilt : {0.0f, 25.0f, 60.0f}) {
            const Mat4 toWorld = glm::rotate(Mat4(1), glm::radians(turn), Vec3(0, 1, 0)) *
                                 glm::rotate(Mat4(1), glm::radians(tilt), Vec3(1, 0, 1));
            CasterShadows::Corners corners = raisedSlab(toWorld);
            const CasterShadows casters(volume, std::span(&corners, 1));
            std::vector<CasterShadows::Column> reach;
            ASSERT_TRUE(casters.reachWithin(ground, reach, 1));
            ASSERT_EQ(reach.size(), 1u);
            const CasterShadows::Column& column = reach[0];
            mostSides = std::max(mostSides, column.sides);
            // The ring where the outline meets the ground's lowest level, and which way round it goes.
            float area = 0;
            for (std::size_t i = 0; i < column.sides; ++i) {
                const Vec3 a = column.low[i], b = column.low[(i + 1) % column.sides];
                area += a.x * b.z - b.x * a.z;
            }
            for (std::size_t side = 0; side < column.sides; ++side) {
                const Vec3 a = column.low[side], b = column.low[(side + 1) % column.sides];
                const Vec3 along = normalized(b - a);
                const Vec3 outwards = area > 0 ? Vec3(along.z, 0, -along.x) : Vec3(-along.z, 0, along.x);
                for (const float beyond : {0.05f, -0.05f}) {
                    const Vec3 at = (a + b) / 2.0f + outwards * beyond;
                    const std::array<Vec3, 3> triangle{at, at + along * 0.01f,
                                                       at + outwards * (beyond > 0 ? 0.01f : -0.01f)};
                    EXPECT_EQ(casters.mayShade(triangle), beyond < 0)
                        << "turned " << turn << ", tilted " << tilt << ": side " << side << " of " << column.sides
                        << (beyond > 0 ? ", beyond it" : ", within it");
                }
            }
            // Small triangles strewn round the outline, most near its corners, each against the plain test of two
            // shapes on the ground: apart where a side of either parts them by a centimetre, meeting where none
            // comes within one. The sun's map is a plane's image of the ground, so what parts them there parts them
            // on it.
            std::vector<Vec2> ring;
            for (std::size_t i = 0; i < column.sides; ++i) ring.emplace_back(column.low[i].x, column.low[i].z);
            std::mt19937 random(static_cast<unsigned>(turn * 10 + tilt));
            std::uniform_real_distribution<float> offset(-1, 1);
            for (int i = 0; i < 4000; ++i) {
                const Vec2 near = ring[static_cast<std::size_t>(i) % ring.size()];
                const Vec2 at = near + Vec2(offset(random), offset(random)) * 0.6f;
                const std::array<Vec2, 3> flat{at, at + Vec2(offset(random), offset(random)) * 0.4f,
                                               at + Vec2(offset(random), offset(random)) * 0.4f};
                const float gap = std::max(gapAcross(ring, flat), gapAcross(flat, ring));
                if (std::abs(gap) < 0.01f) continue;
                const std::array<Vec3, 3> triangle{Vec3(flat[0].x, 0, flat[0].y), Vec3(flat[1].x, 0, flat[1].y),
                                                   Vec3(flat[2].x, 0, flat[2].y)};
                ++asked[gap > 0];
                EXPECT_EQ(casters.mayShade(triangle), gap < 0)
                    << "turned " << turn << ", tilted " << tilt << ": a triangle at " << at.x << ", " << at.y
                    << (gap > 0 ? " apart from it" : " meeting it");
            }
        }
    }
    EXPECT_GT(mostSides, 8u) << "no outline had sides in a third four";
    EXPECT_GT(asked[0], 1000);
    EXPECT_GT(asked[1], 1000);
}

// A triangle with a corner in one of the map's squares that lie wholly within a caster's outline is told at once that
// the caster may shade it. Tiny triangles a few centimetres apart over the whole of the outline's rectangle, each in
// one square or another, meet the outline or lie apart from it as the plain test of two shapes says: a square taken
// as within where only a part of it is, one further along a row or a row further up than the outline reaches, would
// shade the triangles beyond the outline in it.
TEST(CasterShadows, ATriangleWithACornerInASquareWithinAnOutlineMeetsItAndOnlyThere) {
    const Vec3 toSun = normalized(Vec3(-0.6f, 1, 0.35f));
    const ShadowVolume volume({0, 0, 0}, 25, toSun, 1024); // squares of some 0.39 m
    const Bounds ground{{-30, 0, -30}, {30, 0.5f, 30}};
    std::array<int, 2> asked{}; // meeting the outline, and apart from it
    for (const float turn : {0.0f, 30.0f, 71.0f}) {
        const Mat4 toWorld = glm::rotate(Mat4(1), glm::radians(turn), Vec3(0, 1, 0));
        CasterShadows::Corners corners = raisedSlab(toWorld);
        const CasterShadows casters(volume, std::span(&corners, 1));
        std::vector<CasterShadows::Column> reach;
        ASSERT_TRUE(casters.reachWithin(ground, reach, 1));
        ASSERT_EQ(reach.size(), 1u);
        std::vector<Vec2> ring;
        Vec2 low{kInfinity}, high{-kInfinity};
        for (std::size_t i = 0; i < reach[0].sides; ++i) {
            ring.emplace_back(reach[0].low[i].x, reach[0].low[i].z);
            low = glm::min(low, ring.back()), high = glm::max(high, ring.back());
        }
        for (float x = low.x - 0.5f; x < high.x + 0.5f; x += 0.037f) {
            for (float z = low.y - 0.5f; z < high.y + 0.5f; z += 0.037f) {
                const std::array<Vec2, 3> flat{Vec2(x, z), Vec2(x + 0.002f, z), Vec2(x, z + 0.002f)};
                const float gap = std::max(gapAcross(ring, flat), gapAcross(flat, ring));
                if (std::abs(gap) < 0.005f) continue;
                ++asked[gap > 0];
                const std::array<Vec3, 3> triangle{Vec3(flat[0].x, 0, flat[0].y), Vec3(flat[1].x, 0, flat[1].y),
                                                   Vec3(flat[2].x, 0, flat[2].y)};
                EXPECT_EQ(casters.mayShade(triangle), gap < 0)
                    << "turned " << turn << ": a triangle at " << x << ", " << z
                    << (gap > 0 ? " apart from the outline" : " meeting it");
            }
        }
    }
    EXPECT_GT(asked[0], 20000);
    EXPECT_GT(asked[1], 20000);
}

// The squares within the outlines of the casters that stand as they stood, from the first on, are taken from the frame
// before: where one of those moves, or comes back, the squares follow it, and every frame's answers over the ground are
// those of casters read afresh.
TEST(CasterShadows, SquaresWithinTheOutlinesOfStillCastersFollowOneThatMoved) {
    const Vec3 toSun = normalized(Vec3(-0.5f, 1, 0.3f));
    const ShadowVolume volume({0, 0, 0}, 60, toSun, 1024);
    const auto boxAt = [](Vec3 at) { return boxCorners(at, {6, 8, 6}); };
    std::vector<CasterShadows::Corners> boxes = boxRows(30, 6, {-40, -40}, 12, {6, 8, 6});
    // The first stands still, moves well away from the rest, stays there, and comes back.
    const std::array<Vec3, 5> firstAt{Vec3(-40, 0, -40), Vec3(-40, 0, -40), Vec3(25, 0, 25), Vec3(25, 0, 25),
                                      Vec3(-40, 0, -40)};
    std::vector<CasterShadows> frames;
    frames.reserve(firstAt.size());
    for (std::size_t frame = 0; frame < firstAt.size(); ++frame) {
        boxes.front() = boxAt(firstAt[frame]);
        frames.emplace_back(volume, boxes, frame > 0 ? &frames.back() : nullptr);
        const CasterShadows fresh(volume, boxes);
        int differ = 0, shaded = 0;
        for (float x = -45; x < 40; x += 0.45f) {
            for (float z = -45; z < 40; z += 0.45f) {
                const std::array<Vec3, 3> triangle{Vec3(x, 0, z), Vec3(x + 0.05f, 0, z), Vec3(x, 0, z + 0.05f)};
                shaded += fresh.mayShade(triangle);
                differ += frames.back().mayShade(triangle) != fresh.mayShade(triangle);
            }
        }
        EXPECT_GT(shaded, 2000) << "frame " << frame;
        EXPECT_EQ(differ, 0) << "frame " << frame;
    }
}

// A caster standing at a side of the map whose outline reaches past it: its squares reach to the last one at that
// side, and a long triangle laid across its shadow, with no corner within it, may be shaded; laid clear of it, not.
TEST(CasterShadows, ACasterReachingPastASideOfTheMapShadesATriangleAcrossItsShadow) {
    const Vec3 toSun = normalized(Vec3(-0.5f, 1, 0.3f));
    const ShadowVolume volume({0, 0, 0}, 25, toSun, 1024);
    const Mat4 toWorld = glm::inverse(volume.worldToClip);
    // Where the sun's way through a point of the map meets the ground.
    const auto onGround = [&toWorld](Vec2 onMap) {
        const Vec4 near = toWorld * Vec4(onMap, -1, 1), far = toWorld * Vec4(onMap, 1, 1);
        const Vec3 from = Vec3(near) / near.w, to = Vec3(far) / far.w;
        return from + (to - from) * (-from.y / (to.y - from.y));
    };
    for (const Vec2& side : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)}) {
        const Vec2 at = side * 0.97f, along{side.y, side.x};
        const Vec3 middle = onGround(at);
        CasterShadows::Corners corners;
        for (std::size_t i = 0; i < corners.size(); ++i)
            corners[i] = middle + Vec3(i & 1 ? 3.0f : -3.0f, i & 2 ? 2.0f : 0.0f, i & 4 ? 3.0f : -3.0f);
        const CasterShadows casters(volume, std::span(&corners, 1));
        const auto across = [&](Vec2 from) {
            return std::array<Vec3, 3>{onGround(from - along * 0.4f), onGround(from + along * 0.4f),
                                       onGround(from + along * 0.4f - side * 0.01f)};
        };
        EXPECT_TRUE(casters.mayShade(across(at))) << "at the side " << side.x << ", " << side.y;
        EXPECT_FALSE(casters.mayShade(across(at + along * 0.9f))) << "clear of it, at " << side.x << ", " << side.y;
    }
}

} // namespace
} // namespace kb::gl
