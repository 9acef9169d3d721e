#include "engine/render/gl/shadow_pass.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>

namespace kb::gl {
namespace {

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

} // namespace
} // namespace kb::gl
