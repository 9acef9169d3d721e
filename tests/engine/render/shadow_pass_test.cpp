#include "engine/render/gl/shadow_pass.hpp"

#include <gtest/gtest.h>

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

} // namespace
} // namespace kb::gl
