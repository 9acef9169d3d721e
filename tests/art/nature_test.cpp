#include "art/city/nature.hpp"
#include "kits/camera_rig/virtual_camera.hpp"

#include <gtest/gtest.h>

namespace kb::art {
namespace {

// A camera keeps its room from a crown's boxes, so that its near clip never reaches a leaf.
TEST(Trees, EveryLeafLiesWithinTheBoxesThatCamerasKeepOutOf) {
    constexpr float kNearClip = 0.3f;
    for (int kind = 0; kind < static_cast<int>(Tree::Count); ++kind) {
        SCOPED_TRACE(kind);
        const Model& model = tree(static_cast<Tree>(kind));
        std::vector<Bounds> crowns;
        for (const Solid& solid : model.solids) {
            if (!solid.sightOnly) continue;
            const Vec3 grown = solid.size / 2.f + (kCameraRoom - kNearClip);
            crowns.push_back({solid.centre - grown, solid.centre + grown});
        }
        ASSERT_FALSE(crowns.empty());
        const Mesh::Indices& leaves = model.near->subMeshes.at(slot::Foliage);
        ASSERT_FALSE(leaves.empty());
        for (const std::uint32_t index : leaves) {
            const Vec3 leaf = model.near->vertices[index].position;
            ASSERT_TRUE(std::ranges::any_of(crowns, [&](const Bounds& crown) { return crown.contains(leaf); }))
                << leaf.x << " " << leaf.y << " " << leaf.z;
        }
    }
}

} // namespace
} // namespace kb::art
