#include "art/city/materials.hpp"
#include "art/city/nature.hpp"
#include "art/paint/kept_pictures.hpp"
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

Image keptSprays(const std::string& name) {
    for (const KeptPicture& picture : townPictures()) {
        if (picture.name == name) return picture.paint();
    }
    ADD_FAILURE() << "no picture " << name;
    return {};
}

// What a cut at half alpha keeps of each cell of the leaf cards' sprays, one a kind of leaves.
std::vector<float> keptShares(const Image& sprays) {
    const int cells = static_cast<int>(Leaves::Count), cell = sprays.width() / cells;
    std::vector<float> shares;
    for (int i = 0; i < cells; ++i) {
        int kept = 0;
        for (int y = 0; y < sprays.height(); ++y) {
            for (int x = i * cell; x < (i + 1) * cell; ++x) kept += sprays.at(x, y).a >= 128;
        }
        shares.push_back(static_cast<float>(kept) / static_cast<float>(cell * sprays.height()));
    }
    return shares;
}

// A card's cut follows its leaves: nothing of a spray is kept along its cell's edges, where the cut would be a
// straight line. And far off, as near, the cut keeps as much of each spray: averaged alone, the leaves' edges would
// fall under it and the cards thin away with distance.
TEST(LeafCards, SpraysEndInLeavesAndKeepThemFarOff) {
    for (const std::string season : {"", "_winter"}) {
        SCOPED_TRACE(season);
        const Image full = keptSprays("leaf_sprays" + season);
        const int cell = full.height();
        for (int x = 0; x < full.width(); ++x) {
            const bool isSide = x % cell == 0 || x % cell == cell - 1;
            for (int y = 0; y < cell; ++y) {
                if (!isSide && y != 0 && y != cell - 1) continue;
                ASSERT_LT(full.at(x, y).a, 128) << x << ", " << y;
            }
        }
        const std::vector<float> near = keptShares(full);
        for (int level = 1; level <= 4; ++level) {
            SCOPED_TRACE(level);
            const Image smaller = keptSprays("leaf_sprays_" + std::to_string(level) + season);
            EXPECT_EQ(smaller.width(), full.width() >> level);
            const std::vector<float> far = keptShares(smaller);
            for (size_t i = 0; i < near.size(); ++i) {
                EXPECT_GT(near[i], 0.15f) << i;
                EXPECT_NEAR(far[i], near[i], near[i] * 0.15f) << i;
            }
        }
    }
}

} // namespace
} // namespace kb::art
