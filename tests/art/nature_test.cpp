#include "art/city/nature.hpp"
#include "kits/camera_rig/virtual_camera.hpp"

#include <gtest/gtest.h>

#include <set>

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
        // The clumps, and the cards that stand out of them.
        for (const int leafSlot : {slot::Foliage, slot::LeafCard}) {
            const Mesh::Indices& leaves = model.near->subMeshes.at(leafSlot);
            if (leafSlot == slot::Foliage) {
                ASSERT_FALSE(leaves.empty());
            }
            for (const std::uint32_t index : leaves) {
                const Vec3 leaf = model.near->vertices[index].position;
                ASSERT_TRUE(std::ranges::any_of(crowns, [&](const Bounds& crown) { return crown.contains(leaf); }))
                    << leafSlot << ": " << leaf.x << " " << leaf.y << " " << leaf.z;
            }
        }
    }
}

// A crown is hundreds of small lumps in every near batch of the town: each corner is kept once, for all the facets
// that meet there, not once for each.
TEST(Trees, LeavesShareTheirCorners) {
    for (int kind = 0; kind < static_cast<int>(Tree::Count); ++kind) {
        SCOPED_TRACE(kind);
        for (const MeshPtr& mesh : {tree(static_cast<Tree>(kind)).near, tree(static_cast<Tree>(kind)).far}) {
            const Mesh::Indices& leaves = mesh->subMeshes.at(slot::Foliage);
            const std::set<std::uint32_t> corners(leaves.begin(), leaves.end());
            EXPECT_LT(corners.size() * 2, leaves.size());
        }
    }
}

} // namespace
} // namespace kb::art
