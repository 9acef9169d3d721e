#include "art/city/landmarks.hpp"
#include "art/city/materials.hpp"
#include "art/city/nature.hpp"
#include "art/paint/kept_pictures.hpp"
#include "art/safari/park_art.hpp"
#include "engine/render/material.hpp"
#include "kits/camera_rig/virtual_camera.hpp"
#include "support/rays.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <ranges>
#include <set>

namespace kb::art {
namespace {

float brightness(Color color) { return 0.3f * color.r + 0.59f * color.g + 0.11f * color.b; }

/// The skins that the triangles of `leaves` make, each the corners that its facets join, by a corner of each.
std::map<size_t, std::set<std::uint32_t>> skinsOf(const Mesh& mesh, const Mesh::Indices& leaves) {
    std::vector<size_t> group(mesh.vertices.size());
    std::iota(group.begin(), group.end(), size_t{0});
    const auto root = [&](size_t i) {
        while (group[i] != i) i = group[i] = group[group[i]];
        return i;
    };
    for (size_t i = 0; i + 2 < leaves.size(); i += 3) {
        group[root(leaves[i + 1])] = root(leaves[i]);
        group[root(leaves[i + 2])] = root(leaves[i]);
    }
    std::map<size_t, std::set<std::uint32_t>> skins;
    for (const std::uint32_t index : leaves) skins[root(index)].insert(index);
    return skins;
}

// A camera keeps its room from a crown's boxes, so that its near clip never reaches a leaf.
TEST(Trees, EveryLeafLiesWithinTheBoxesThatCamerasKeepOutOf) {
    constexpr float kNearClip = 0.3f;
    for (int kind = 0; kind < static_cast<int>(Tree::Count) * kTreeBuilds; ++kind) {
        SCOPED_TRACE(kind);
        const Model& model = tree(static_cast<Tree>(kind / kTreeBuilds), kind % kTreeBuilds);
        std::vector<Bounds> crowns;
        for (const Solid& solid : model.solids) {
            if (!solid.sightOnly) continue;
            const Vec3 grown = solid.size / 2.f + (kCameraRoom - kNearClip);
            crowns.push_back({solid.centre - grown, solid.centre + grown});
        }
        ASSERT_FALSE(crowns.empty());
        // The clumps, a near crown's apart, and the cards that stand out of them.
        const MeshPtr near = model.near->whole();
        ASSERT_FALSE(near->subMeshes.at(slot::Foliage).empty() && near->subMeshes.at(slot::Crown).empty());
        for (const int leafSlot : {slot::Foliage, slot::Crown, slot::LeafCard}) {
            const Mesh::Indices& leaves = near->subMeshes.at(leafSlot);
            for (const std::uint32_t index : leaves) {
                const Vec3 leaf = near->vertices[index].position;
                ASSERT_TRUE(std::ranges::any_of(crowns, [&](const Bounds& crown) { return crown.contains(leaf); }))
                    << leafSlot << ": " << leaf.x << " " << leaf.y << " " << leaf.z;
            }
        }
    }
}

// A crown is hundreds of small lumps in every near batch of the town: each corner is kept once, for all the facets
// that meet there, not once for each. So is a wood's canopy on the hills, which is shaded smoothly over its crowns
// rather than facet by facet.
TEST(Trees, LeavesShareTheirCorners) {
    const auto expectShared = [](const Mesh::Indices& leaves) {
        ASSERT_FALSE(leaves.empty());
        const std::set<std::uint32_t> corners(leaves.begin(), leaves.end());
        EXPECT_LT(corners.size() * 2, leaves.size());
    };
    for (int kind = 0; kind < static_cast<int>(Tree::Count); ++kind) {
        SCOPED_TRACE(kind);
        const Model& model = tree(static_cast<Tree>(kind));
        expectShared(
            model.near->whole()->subMeshes.at(static_cast<Tree>(kind) == Tree::Pine ? slot::Foliage : slot::Crown));
        expectShared(model.far->whole()->subMeshes.at(slot::Foliage));
    }
    SCOPED_TRACE("wood");
    expectShared(wood().near->whole()->subMeshes.at(slot::Plain));
}

// A near crown's shadow: the shadow map's texels blurred its clusters' small lumps into one oval. They cast none, and
// flat lobes through the crown's middle, never seen, cast it for a fraction of their triangles (under a quarter of
// those that are drawn, those hidden inside the core left out), with a ragged edge: round its middle, the level lobes
// reach out to its rim and fall back to well inside it.
TEST(Trees, FlatLobesCastANearCrownsShadowInPlaceOfItsClusters) {
    const std::vector<MaterialPtr>& materials = cityMaterials();
    EXPECT_FALSE(materials[slot::Crown]->castsShadows);
    EXPECT_TRUE(materials[slot::CrownShadow]->castsShadows);
    EXPECT_TRUE(materials[slot::CrownShadow]->onlyCastsShadows);
    EXPECT_FALSE(materials[slot::Foliage]->onlyCastsShadows);
    EXPECT_EQ(materials[slot::Crown]->texture, materials[slot::Foliage]->texture);
    for (const Tree kind : {Tree::Oak, Tree::Lime, Tree::Maple, Tree::Cherry, Tree::Poplar}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const MeshPtr near = tree(kind).near->whole();
        const Mesh::Indices &clusters = near->subMeshes.at(slot::Crown), &lobes = near->subMeshes.at(slot::CrownShadow);
        ASSERT_FALSE(lobes.empty());
        EXPECT_LT(lobes.size() * 4, clusters.size());
        float middle = 0;
        for (const std::uint32_t index : lobes) middle += near->vertices[index].position.y;
        middle /= static_cast<float>(lobes.size());
        float nearest = 99, farthest = 0;
        for (const std::uint32_t index : lobes) {
            const Vec3 p = near->vertices[index].position;
            const float out = glm::length(Vec2{p.x, p.z});
            if (std::abs(p.y - middle) > 0.3f || out < 0.5f) continue;
            nearest = std::min(nearest, out), farthest = std::max(farthest, out);
        }
        ASSERT_GT(farthest, 0);
        EXPECT_GT(farthest, nearest * 1.4f);
    }
    EXPECT_TRUE(tree(Tree::Pine).near->whole()->subMeshes.at(slot::CrownShadow).empty());
    EXPECT_TRUE(tree(Tree::Oak).far->whole()->subMeshes.at(slot::CrownShadow).empty());
}

// Near by, every tree's outline is broken by leaf cards, a pine's tips as a crown's clusters; far off there are none.
// A card is made only where it stands out past its mass's side, and a pine's boughs, which droop below the middle of
// their tier, made none until its sprays were made straight out from the trunk.
TEST(Trees, NearByEveryKindCarriesLeafCardsAndFarOffNone) {
    for (int kind = 0; kind < static_cast<int>(Tree::Count); ++kind) {
        SCOPED_TRACE(kind);
        const Model& model = tree(static_cast<Tree>(kind));
        EXPECT_GE(model.near->whole()->subMeshes.at(slot::LeafCard).size(), 6u * 20);
        EXPECT_TRUE(model.far->whole()->subMeshes.at(slot::LeafCard).empty());
    }
}

// Lit as their crown's mass is, near clusters were flat plates of one tone with a polygon's outline, and far ones
// flat-shaded lumps. Each is now lighter where it faces out of its crown than round its rim, where it turns into the
// shade between it and the next, near by and far off.
TEST(Trees, ACrownsClustersAreLitOverTheirCapsAndShadedRoundTheirRims) {
    for (const auto& [kind, isNear] :
         {std::pair{Tree::Oak, true}, {Tree::Oak, false}, {Tree::Poplar, true}, {Tree::Poplar, false}}) {
        SCOPED_TRACE(static_cast<int>(kind) * 10 + isNear);
        const MeshPtr whole = (isNear ? tree(kind).near : tree(kind).far)->whole();
        const Mesh& mesh = *whole;
        const Mesh::Indices& leaves = mesh.subMeshes.at(isNear ? slot::Crown : slot::Foliage);
        // Each cluster is its own skin.
        const std::map<size_t, std::set<std::uint32_t>> clusters = skinsOf(mesh, leaves);
        Vec3 crown{0};
        for (const std::uint32_t index : leaves)
            crown += mesh.vertices[index].position / static_cast<float>(leaves.size());
        ASSERT_GE(clusters.size(), isNear ? 10u : 3u);
        float caps = 0, rims = 0;
        for (const auto& [_, corners] : clusters) {
            Vec3 middle{0};
            for (const std::uint32_t index : corners)
                middle += mesh.vertices[index].position / static_cast<float>(corners.size());
            const Vec3 out = glm::normalize(middle - crown);
            float cap = 0, rim = 0, capCount = 0, rimCount = 0;
            for (const std::uint32_t index : corners) {
                const Vertex& corner = mesh.vertices[index];
                const float facing = glm::dot(glm::normalize(corner.position - middle), out);
                if (facing > 0.6f) cap += brightness(corner.color), ++capCount;
                if (std::abs(facing) < 0.3f) rim += brightness(corner.color), ++rimCount;
            }
            if (capCount == 0 || rimCount == 0) continue;
            caps += cap / capCount, rims += rim / rimCount;
        }
        EXPECT_GT(caps, rims * 1.2f);
    }
}

// A near crown's underside, seen from the road between its lowest clusters, domes up into shade: its core, the
// largest skin in its clusters' slot, is much darker at its foot than over its top, not a flat cut as light as its
// sides.
TEST(Trees, ANearCrownsUndersideIsInShade) {
    for (const Tree kind : {Tree::Oak, Tree::Lime, Tree::Maple, Tree::Cherry, Tree::Poplar}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const MeshPtr whole = tree(kind).near->whole();
        const Mesh& mesh = *whole;
        const Mesh::Indices& leaves = mesh.subMeshes.at(slot::Crown);
        const std::map<size_t, std::set<std::uint32_t>> skins = skinsOf(mesh, leaves);
        const auto heightOf = [&](const std::set<std::uint32_t>& corners) {
            float low = 1e9f, high = -1e9f;
            for (const std::uint32_t index : corners) {
                low = std::min(low, mesh.vertices[index].position.y);
                high = std::max(high, mesh.vertices[index].position.y);
            }
            return high - low;
        };
        const auto core = std::ranges::max_element(skins, {}, [&](const auto& skin) { return heightOf(skin.second); });
        ASSERT_NE(core, skins.end());
        const auto byHeight = [&](std::uint32_t a, std::uint32_t b) {
            return mesh.vertices[a].position.y < mesh.vertices[b].position.y;
        };
        const auto [foot, top] = std::ranges::minmax_element(core->second, byHeight);
        EXPECT_LT(brightness(mesh.vertices[*foot].color), 0.7f * brightness(mesh.vertices[*top].color));
    }
}

/// Whether `p` lies inside the closed skin of `facets`, by how many of them a ray from it passes through.
bool liesInside(Vec3 p, const std::vector<std::array<Vec3, 3>>& facets) {
    const Vec3 way = glm::normalize(Vec3{0.31f, 0.87f, 0.38f});
    int crossed = 0;
    for (const auto& [a, b, c] : facets) {
        // Where the ray meets the facet's plane, and whether that lies within its three sides.
        const Vec3 normal = glm::cross(b - a, c - a);
        const float towards = glm::dot(normal, way);
        if (std::abs(towards) < 1e-9f) continue;
        const float along = glm::dot(normal, a - p) / towards;
        if (along <= 0) continue;
        const Vec3 hit = p + way * along;
        const bool within = glm::dot(glm::cross(b - a, hit - a), normal) >= 0 &&
                            glm::dot(glm::cross(c - b, hit - b), normal) >= 0 &&
                            glm::dot(glm::cross(a - c, hit - c), normal) >= 0;
        crossed += within ? 1 : 0;
    }
    return crossed % 2 == 1;
}

/// Expects the largest skin among `leaves`, a crown's or a bush's core, shut all round, more than `fewest` facets of
/// the others, and none of them with its corners and its middle inside it.
void expectNoFacetHiddenInItsCore(const Mesh& mesh, const Mesh::Indices& leaves, int fewest = 60) {
    const std::map<size_t, std::set<std::uint32_t>> skins = skinsOf(mesh, leaves);
    // The core is the skin that reaches highest over its foot.
    const auto heightOf = [&](const std::set<std::uint32_t>& corners) {
        const auto [low, high] = std::ranges::minmax(
            corners | std::views::transform([&](std::uint32_t i) { return mesh.vertices[i].position.y; }));
        return high - low;
    };
    const auto core = std::ranges::max_element(skins, {}, [&](const auto& skin) { return heightOf(skin.second); });
    ASSERT_NE(core, skins.end());
    std::vector<std::array<Vec3, 3>> coreFacets;
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
    int hidden = 0, facets = 0;
    for (size_t i = 0; i + 2 < leaves.size(); i += 3) {
        const std::array<std::uint32_t, 3> corners{leaves[i], leaves[i + 1], leaves[i + 2]};
        if (!core->second.contains(corners[0])) continue;
        coreFacets.push_back({mesh.vertices[corners[0]].position, mesh.vertices[corners[1]].position,
                              mesh.vertices[corners[2]].position});
        for (size_t k = 0; k < 3; ++k) ++edges[std::minmax(corners[k], corners[(k + 1) % 3])];
    }
    EXPECT_TRUE(std::ranges::all_of(edges, [](const auto& edge) { return edge.second == 2; }));
    for (size_t i = 0; i + 2 < leaves.size(); i += 3) {
        if (core->second.contains(leaves[i])) continue;
        const Vec3 a = mesh.vertices[leaves[i]].position, b = mesh.vertices[leaves[i + 1]].position,
                   c = mesh.vertices[leaves[i + 2]].position;
        ++facets;
        if (std::ranges::all_of(std::array{a, b, c, (a + b + c) / 3.f},
                                [&](Vec3 p) { return liesInside(p, coreFacets); }))
            ++hidden;
    }
    EXPECT_GT(facets, fewest);
    EXPECT_EQ(hidden, 0);
}

// A crown's clusters, near by and far off, and a bush's, stand out of its core, each sunk a little way into it: no eye
// outside sees what lies inside the core, so no facet of a cluster is sent to be drawn there. The core is whole, shut
// all round.
TEST(Trees, NoFacetOfACrownOrABushIsHiddenInsideItsCore) {
    for (const Tree kind : {Tree::Oak, Tree::Lime, Tree::Maple, Tree::Cherry, Tree::Poplar}) {
        for (int build = 0; build < kTreeBuilds; ++build) {
            SCOPED_TRACE(static_cast<int>(kind) * kTreeBuilds + build);
            const MeshPtr whole = tree(kind, build).near->whole();
            expectNoFacetHiddenInItsCore(*whole, whole->subMeshes.at(slot::Crown));
            const MeshPtr far = tree(kind, build).far->whole();
            expectNoFacetHiddenInItsCore(*far, far->subMeshes.at(slot::Foliage), 40);
        }
    }
    for (const int sides : {5, 6}) {
        SCOPED_TRACE(sides);
        MeshBuilder b;
        Random random(3);
        addBush(b, {0, 0.6f, 0}, {1.3f, 1.1f, 1.3f}, Leaves::Deep, random, sides);
        const Mesh& bush = b.mesh();
        expectNoFacetHiddenInItsCore(bush, bush.subMeshes.at(slot::Foliage));
    }
}

// Under a near crown, where its skin faces down, a cluster's upper half turns into the core and the clusters round
// it, and only its lower half is seen from the road: the upper half is drawn in a band of facets fewer, no more than
// half as many facets over the cluster's middle as under it.
TEST(Trees, ACrownsLowestClustersAreDrawnInFewerFacetsOverTheirMiddle) {
    for (const Tree kind : {Tree::Oak, Tree::Lime, Tree::Maple, Tree::Cherry}) {
        for (int build = 0; build < kTreeBuilds; ++build) {
            SCOPED_TRACE(static_cast<int>(kind) * kTreeBuilds + build);
            const MeshPtr whole = tree(kind, build).near->whole();
            const Mesh& mesh = *whole;
            const Mesh::Indices& leaves = mesh.subMeshes.at(slot::Crown);
            Bounds crown;
            for (const std::uint32_t index : leaves) crown.include(mesh.vertices[index].position);
            const Vec3 middle = crown.centre(), half = crown.size() / 2.f;
            std::map<size_t, Vec3> middles;
            const std::map<size_t, std::set<std::uint32_t>> skins = skinsOf(mesh, leaves);
            std::map<size_t, size_t> skinOf;
            for (const auto& [skin, corners] : skins) {
                Bounds box;
                for (const std::uint32_t index : corners) {
                    box.include(mesh.vertices[index].position);
                    skinOf[index] = skin;
                }
                middles[skin] = box.centre();
            }
            std::map<size_t, std::pair<int, int>> overUnder;
            for (size_t i = 0; i + 2 < leaves.size(); i += 3) {
                const size_t skin = skinOf.at(leaves[i]);
                const Vec3 at = (mesh.vertices[leaves[i]].position + mesh.vertices[leaves[i + 1]].position +
                                 mesh.vertices[leaves[i + 2]].position) /
                                3.f;
                auto& [over, under] = overUnder[skin];
                ++(at.y > middles[skin].y ? over : under);
            }
            int lowest = 0;
            for (const auto& [skin, counts] : overUnder) {
                // Well under the crown's middle, as the lowest clusters hang.
                if ((middles[skin].y - middle.y) / half.y > -0.35f) continue;
                ++lowest;
                EXPECT_LE(counts.first * 2, counts.second);
            }
            EXPECT_GE(lowest, 1);
        }
    }
}

// A near crown is not an opaque heap of clumps: round its sides, where it meets the sky seen from the road, the light
// breaks through between loose sprays of leaf cards. Seen from the side round its middle, the clumps' outline falls
// well inside the leaves' in many directions, where only sprays reach out.
TEST(Trees, LightBreaksThroughANearCrownsSides) {
    // Of 32 directions round each crown, on average over every build of every kind: a heap of clumps with two cards
    // on each, as the crowns were, is open in about four.
    constexpr int kWays = 32;
    int open = 0, crowns = 0;
    for (const Tree kind : {Tree::Oak, Tree::Lime, Tree::Maple, Tree::Cherry, Tree::Poplar}) {
        for (int build = 0; build < kTreeBuilds; ++build) {
            const MeshPtr whole = tree(kind, build).near->whole();
            const Mesh& near = *whole;
            Bounds crown;
            for (const std::uint32_t index : near.subMeshes.at(slot::Crown))
                crown.include(near.vertices[index].position);
            const Vec3 middle = crown.centre(), size = crown.size();
            // How far out the leaves of a slot reach in each direction, within a tenth of the crown's height of its
            // middle.
            const auto reachOf = [&](int leafSlot) {
                std::array<float, kWays> reach{};
                for (const std::uint32_t index : near.subMeshes.at(leafSlot)) {
                    const Vec3 p = near.vertices[index].position - middle;
                    if (std::abs(p.y) > size.y * 0.1f) continue;
                    const int way = static_cast<int>((std::atan2(p.z, p.x) + kPi) / (2 * kPi) * kWays);
                    float& out = reach[static_cast<size_t>(std::min(way, kWays - 1))];
                    out = std::max(out, glm::length(Vec2{p.x, p.z}));
                }
                return reach;
            };
            const auto clumps = reachOf(slot::Crown), cards = reachOf(slot::LeafCard);
            for (size_t way = 0; way < kWays; ++way) {
                const float leaves = std::max(clumps[way], cards[way]);
                if (leaves > 0 && clumps[way] < leaves * 0.75f) ++open;
            }
            ++crowns;
        }
    }
    EXPECT_GE(open, 6 * crowns);
}

// Round a near crown's sides, the sprays where no clump is lean back across its skin, so that they face out of it:
// a card in the upright plane through the crown's middle is seen edge on from in front, as a thin upright stroke.
TEST(Trees, ANearCrownsSidesHaveSpraysFacingOut) {
    for (const Tree kind : {Tree::Oak, Tree::Lime, Tree::Maple, Tree::Cherry, Tree::Poplar}) {
        for (int build = 0; build < kTreeBuilds; ++build) {
            SCOPED_TRACE(static_cast<int>(kind) * kTreeBuilds + build);
            const MeshPtr whole = tree(kind, build).near->whole();
            const Mesh& near = *whole;
            Bounds crown;
            for (const std::uint32_t index : near.subMeshes.at(slot::Crown))
                crown.include(near.vertices[index].position);
            const Vec3 middle = crown.centre();
            const Mesh::Indices& cards = near.subMeshes.at(slot::LeafCard);
            int facingOut = 0;
            for (size_t i = 0; i + 2 < cards.size(); i += 3) {
                std::array<Vec3, 3> p{};
                for (size_t k = 0; k < 3; ++k) p[k] = near.vertices[cards[i + k]].position;
                const Vec3 facing = normalized(glm::cross(p[1] - p[0], p[2] - p[0]));
                const Vec3 out = normalized((p[0] + p[1] + p[2]) / 3.f - middle);
                if (std::abs(glm::dot(facing, out)) < 0.5f || std::abs(out.y) > 0.6f) continue;
                ++facingOut;
            }
            EXPECT_GE(facingOut, 6);
        }
    }
}

// From afar a crown is a few large clusters over a core, and a pine the same tiers of fewer boughs, for a third of the
// near one's triangles at most (a quarter, before a near crown's sides were loose sprays of a fifth of the triangles
// of the clumps in their place; the far crowns are as they were), and a pine in 80: seen from the side, its outline
// reaches out about as far as the near one's leaves do in every direction, the cards that break it included, and not
// past them by more than a tenth of its size; and it keeps lumps, in and out round it, rather than a smooth oval or
// cone.
TEST(Trees, AFarCrownKeepsTheNearOutlineInAFewFaces) {
    const auto cornersOf = [](const Mesh& mesh, std::initializer_list<int> slots) {
        std::vector<Vec3> corners;
        size_t triangles = 0;
        for (const int leafSlot : slots) {
            for (const std::uint32_t index : mesh.subMeshes.at(leafSlot))
                corners.push_back(mesh.vertices[index].position);
            triangles += mesh.subMeshes.at(leafSlot).size() / 3;
        }
        return std::pair{corners, triangles};
    };
    // How far out past `middle` the corners reach along `way`.
    const auto reach = [](const std::vector<Vec3>& corners, Vec3 middle, Vec3 way) {
        float out = 0;
        for (const Vec3& p : corners) out = std::max(out, glm::dot(p - middle, way));
        return out;
    };
    for (const Tree kind : {Tree::Oak, Tree::Lime, Tree::Maple, Tree::Cherry, Tree::Poplar, Tree::Pine}) {
        for (int build = 0; build < (kind == Tree::Pine ? 1 : kTreeBuilds); ++build) {
            SCOPED_TRACE(static_cast<int>(kind) * 10 + build);
            const Model& model = tree(kind, build);
            const int leaves = kind == Tree::Pine ? slot::Foliage : slot::Crown;
            const auto [near, nearTriangles] = cornersOf(*model.near->whole(), {leaves, slot::LeafCard});
            const auto [far, farTriangles] = cornersOf(*model.far->whole(), {slot::Foliage});
            ASSERT_FALSE(far.empty());
            EXPECT_LE(farTriangles * 3, nearTriangles);
            if (kind == Tree::Pine) {
                EXPECT_LE(farTriangles, 80u);
            }
            Bounds crown;
            for (const Vec3& p : near) crown.include(p);
            const Vec3 middle = crown.centre(), size = crown.size();
            // Round the upright plane that faces a camera looking along z, then along x, of the crown's size that
            // way: short of the near one's leaves by a tenth at most on the whole.
            float shortOfIt = 0;
            for (int i = 0; i < 32; ++i) {
                const float angle = 2 * kPi * static_cast<float>(i) / 32;
                for (const Vec3& way :
                     {Vec3{std::cos(angle), std::sin(angle), 0}, Vec3{0, std::sin(angle), std::cos(angle)}}) {
                    const float nearOut = reach(near, middle, way), farOut = reach(far, middle, way);
                    const float shortBy = (nearOut - farOut) / glm::length(size * way);
                    EXPECT_GT(shortBy, -0.1f) << i;
                    EXPECT_LT(shortBy, 0.25f) << i;
                    shortOfIt += shortBy / 64;
                }
            }
            EXPECT_LT(shortOfIt, 0.1f);
            // Lumps: the skin's corners lie at many distances out from the middle, not on one smooth oval.
            std::vector<float> outs;
            for (const Vec3& p : far) outs.push_back(glm::length((p - middle) / size));
            const auto [least, most] = std::ranges::minmax(outs);
            EXPECT_GT(most - least, 0.1f);
        }
    }
}

// A far broadleaf crown is shaded as one ball of leaves, as a painter shades it: its lumps' corners lean out from the
// crown's middle, so that where two lumps meet their light runs on across the crease, lit over the top and dark
// beneath. Each lump lit as a ball of its own read as a few cut gems.
TEST(Trees, AFarCrownIsLitAsOneMassOfLumps) {
    for (const Tree kind : {Tree::Oak, Tree::Lime, Tree::Maple, Tree::Cherry}) {
        for (int build = 0; build < kTreeBuilds; ++build) {
            SCOPED_TRACE(static_cast<int>(kind) * 10 + build);
            const Model model = tree(kind, build);
            const MeshPtr farMesh = model.far->whole();
            const Mesh& far = *farMesh;
            std::vector<const Vertex*> corners;
            Bounds box;
            for (const std::uint32_t index : far.subMeshes.at(slot::Foliage)) {
                corners.push_back(&far.vertices[index]);
                box.include(far.vertices[index].position);
            }
            const Vec3 middle = box.centre();
            const float size = std::max({box.size().x, box.size().y, box.size().z});
            // Corners of different lumps, or of one lump's facets, that lie close together turn their normals little
            // apart: lit each as its own ball, lumps meeting at a crease turned theirs by up to 60 degrees.
            float leastAlike = 1;
            int pairs = 0;
            for (size_t i = 0; i < corners.size(); ++i) {
                for (size_t j = i + 1; j < corners.size(); ++j) {
                    if (corners[i]->position == corners[j]->position ||
                        glm::distance(corners[i]->position, corners[j]->position) > size * 0.08f)
                        continue;
                    leastAlike = std::min(leastAlike, glm::dot(corners[i]->normal, corners[j]->normal));
                    ++pairs;
                }
            }
            ASSERT_GT(pairs, 20);
            EXPECT_GT(leastAlike, 0.94f);
            // Out from the crown's middle on the whole, and lit over its top, darker beneath.
            float outward = 0, topLight = 0, footLight = 0;
            int tops = 0, feet = 0;
            for (const Vertex* corner : corners) {
                outward += glm::dot(corner->normal, normalized(corner->position - middle)) /
                           static_cast<float>(corners.size());
                const float up = (corner->position.y - box.min.y) / box.size().y;
                if (up > 0.8f) topLight += brightness(corner->color), ++tops;
                if (up < 0.3f) footLight += brightness(corner->color), ++feet;
            }
            EXPECT_GT(outward, 0.9f);
            ASSERT_GT(tops * feet, 0);
            EXPECT_LT(footLight / static_cast<float>(feet), 0.9f * topLight / static_cast<float>(tops));
        }
    }
}

// Near by, dry scrub is twigs ending in tufts of leaf sprays, which cast no shadow, with a soft shade under it: its
// clumps were lumps on sticks whose shadow fell in blocks. Far off, where a spray is a pixel or two, the clumps stand
// in their place. A flower bed's plants are ringed with cards, so that each one's outline is leaves, not facets.
TEST(Bushes, ScrubIsTwigsAndSpraysNearAndClumpsFarAndBedsCarryCards) {
    Random random(4);
    Sketch scrub;
    addScrub(scrub, Vec3(0), {2, 1, 2}, Leaves::Gold, random, 5);
    const Model model = scrub.finish({Vec2(-2.5f), Vec2(2.5f)});
    const MeshPtr near = model.near->whole(), far = model.far->whole();
    EXPECT_TRUE(near->subMeshes.at(slot::Foliage).empty());
    EXPECT_GE(near->subMeshes.at(slot::LeafCard).size(), 10u * 3 * 6); // ten tufts of three cards
    EXPECT_FALSE(near->subMeshes.at(slot::Shade).empty());
    EXPECT_FALSE(cityMaterials()[slot::LeafCard]->castsShadows);
    EXPECT_GE(far->subMeshes.at(slot::Foliage).size(), 10u * 3 * 16);
    EXPECT_TRUE(far->subMeshes.at(slot::LeafCard).empty());
    EXPECT_FALSE(far->subMeshes.at(slot::Plain).empty()); // the twigs, at every distance
    // Every tuft stands within the bush, not off on its own.
    for (const std::uint32_t index : near->subMeshes.at(slot::LeafCard)) {
        const Vec3 p = near->vertices[index].position;
        EXPECT_LT(glm::length(Vec2{p.x, p.z}), 2.6f);
        EXPECT_LT(p.y, 2.6f);
    }

    MeshBuilder bed;
    addFlowerBed(bed, Vec3(0), 1.4f, random);
    const MeshPtr beds = bed.build(slot::Count);
    EXPECT_GE(beds->subMeshes.at(slot::LeafCard).size(), 6u * 3 * 6); // six plants or more, three cards each
}

// A pine's tiers read as boughs one over another, not as one cone: each tier is lit along its rim of tips and in the
// shade of the tier above over its top.
TEST(Trees, APinesTiersAreLitAtTheirRimsAndShadedAboveThem) {
    const MeshPtr whole = tree(Tree::Pine).near->whole();
    const Mesh& pine = *whole;
    std::vector<float> rims, tops;
    for (const std::uint32_t index : pine.subMeshes.at(slot::Foliage)) {
        const Vertex& corner = pine.vertices[index];
        const float out = glm::length(Vec2{corner.position.x, corner.position.z});
        // The lowest tier: its longer tips reach 2.4 m out and more, and its top, under the next tier's tips, lies
        // within 1.2 m, inside the shortest of them.
        if (corner.position.y < 1.6f && out > 2.3f) rims.push_back(brightness(corner.color));
        if (corner.position.y > 2.2f && corner.position.y < 3.2f && out < 1.2f && out > 0.5f)
            tops.push_back(brightness(corner.color));
    }
    ASSERT_FALSE(rims.empty());
    ASSERT_FALSE(tops.empty());
    EXPECT_GT(std::ranges::min(rims), std::ranges::max(tops) * 1.45f);
}

// How far out a model's leaves reach at each height, every 5 cm up from its foot, from where its triangles cross
// that height: its outline seen from the side.
std::vector<float> reachByHeight(const Mesh& mesh, float top) {
    std::vector<float> reach(static_cast<size_t>(top / 0.05f), 0);
    const Mesh::Indices& leaves = mesh.subMeshes.at(slot::Foliage);
    for (size_t i = 0; i + 2 < leaves.size(); i += 3) {
        for (int edge = 0; edge < 3; ++edge) {
            const Vec3 a = mesh.vertices[leaves[i + edge]].position,
                       b = mesh.vertices[leaves[i + (edge + 1) % 3]].position;
            for (size_t step = 0; step < reach.size(); ++step) {
                const float y = 0.05f * static_cast<float>(step);
                if ((a.y - y) * (b.y - y) > 0 || a.y == b.y) continue;
                const Vec3 p = glm::mix(a, b, (y - a.y) / (b.y - a.y));
                reach[step] = std::max(reach[step], glm::length(Vec2{p.x, p.z}));
            }
        }
    }
    return reach;
}

// A pine is tiers of boughs that stand out of each other, not a cone: seen from the side, its outline falls in under
// each tier's rim to well inside the rim of the tier over it, near by and far off alike, where four tiers far off read
// as a stack of cones.
TEST(Trees, APinesTiersStandOutOfEachOther) {
    for (const bool isNear : {true, false}) {
        SCOPED_TRACE(isNear);
        const Model& pine = tree(Tree::Pine);
        const std::vector<float> reach = reachByHeight(*(isNear ? pine.near : pine.far)->whole(), 9);
        // Heights at which the outline lies within 0.7 of where it reaches in the metre over it, a metre apart.
        int notches = 0;
        float last = -9;
        for (size_t i = 20; i + 20 < reach.size(); ++i) {
            const float over =
                *std::max_element(reach.begin() + static_cast<long>(i) + 1, reach.begin() + static_cast<long>(i) + 21);
            const float y = 0.05f * static_cast<float>(i);
            if (reach[i] > 0 && reach[i] < over * 0.7f && y - last > 1) ++notches, last = y;
        }
        EXPECT_GE(notches, 4);
    }
}

constexpr int kWaysRound = 72;

// How far out from the trunk, seen from above, the edges of a model's triangles of `leafSlot` that lie under `under` m
// reach in each of `kWaysRound` directions round it.
std::array<float, kWaysRound> reachRoundTrunk(const Mesh& mesh, int leafSlot, float under) {
    std::array<float, kWaysRound> reach{};
    const Mesh::Indices& leaves = mesh.subMeshes.at(leafSlot);
    for (size_t i = 0; i + 2 < leaves.size(); i += 3) {
        for (int edge = 0; edge < 3; ++edge) {
            const Vec3 a = mesh.vertices[leaves[i + edge]].position,
                       b = mesh.vertices[leaves[i + (edge + 1) % 3]].position;
            if (std::max(a.y, b.y) > under) continue;
            for (int step = 0; step <= 20; ++step) {
                const Vec3 p = glm::mix(a, b, static_cast<float>(step) / 20);
                const int way = static_cast<int>((std::atan2(p.z, p.x) + kPi) / (2 * kPi) * kWaysRound);
                float& out = reach[static_cast<size_t>(std::min(way, kWaysRound - 1))];
                out = std::max(out, glm::length(Vec2{p.x, p.z}));
            }
        }
    }
    return reach;
}

// Near by, a pine's lowest tier is a full skirt of drooping boughs, not a star of spikes: seen from above, round the
// trunk its boughs reach out on the whole to over 0.68 of the farthest tip (0.56 when seven boughs fell back between
// them to 0.38 of the tier's reach, in a star of spikes).
TEST(Trees, APinesLowestTierIsAFullSkirt) {
    const MeshPtr whole = tree(Tree::Pine).near->whole();
    // Under the next tier's drooping tips.
    const std::array<float, kWaysRound> reach = reachRoundTrunk(*whole, slot::Foliage, 2.3f);
    const float farthest = std::ranges::max(reach);
    const float mean = std::accumulate(reach.begin(), reach.end(), 0.f) / kWaysRound;
    EXPECT_GT(mean, farthest * 0.68f) << mean / farthest;
}

// Near by, a pine's tiers end in needles and not in bare points: seen from above, round its lowest tier, sprays of
// needles stand from each bough's tip and from between every two, and in half the directions in which they stand
// they reach 10 cm and more past its boughs (a single spray inside each tip before: nine directions, none past).
TEST(Trees, APinesTiersEndInSpraysOfNeedles) {
    const MeshPtr whole = tree(Tree::Pine).near->whole();
    // The lowest tier's boughs, under the next one's drooping tips, and the lower edges of its sprays, which stand
    // level out of it, under those of the next one's.
    const std::array<float, kWaysRound> boughs = reachRoundTrunk(*whole, slot::Foliage, 2.3f),
                                        sprays = reachRoundTrunk(*whole, slot::LeafCard, 1.6f);
    int ways = 0, past = 0;
    for (int way = 0; way < kWaysRound; ++way) {
        if (sprays[way] == 0) continue;
        ++ways;
        past += sprays[way] > boughs[way] + 0.1f;
    }
    EXPECT_GE(ways, 18);
    EXPECT_GE(past, ways / 2);
}

// Far off, a pine's lowest tier is forked boughs and not four even points: seen from above, round the trunk, the
// rim falls back between its tips to two depths, the cuts between two boughs deeper than those between a forked
// bough's tips by a quarter and more (all four to the same depth when each bough ended in one point).
TEST(Trees, AFarPinesLowestTierIsForkedBoughs) {
    const MeshPtr whole = tree(Tree::Pine).far->whole();
    const std::array<float, kWaysRound> reach = reachRoundTrunk(*whole, slot::Foliage, 2.3f);
    std::vector<float> notches;
    for (int way = 0; way < kWaysRound; ++way) {
        const float here = reach[static_cast<size_t>(way)];
        const float before = reach[static_cast<size_t>((way + kWaysRound - 1) % kWaysRound)],
                    after = reach[static_cast<size_t>((way + 1) % kWaysRound)];
        if (here > 0 && here < before && here <= after) notches.push_back(here);
    }
    ASSERT_GE(notches.size(), 4u);
    std::ranges::sort(notches);
    EXPECT_GT(notches[3], notches[0] * 1.25f) << notches[0] << " " << notches[3];
}

// A pine's tiers are drooping skirts of boughs with its dark trunk seen between them, not cones stacked into one
// another: near by and far off, at four heights a metre apart or more, half the level looks at the trunk from round
// it at least reach it under a tier's boughs, past every leaf, and the trunk runs up past the highest of them. The
// tiers that rose into the next one's underside hid the trunk over the lowest; far off the spike ended at 7 m.
TEST(Trees, APinesTrunkIsSeenBetweenItsTiers) {
    for (const bool isNear : {true, false}) {
        SCOPED_TRACE(isNear);
        const Model& pine = tree(Tree::Pine);
        const MeshPtr whole = (isNear ? pine.near : pine.far)->whole();
        float trunkTop = 0;
        for (const std::uint32_t index : whole->subMeshes.at(slot::Plain)) {
            const Vec3 p = whole->vertices[index].position;
            if (glm::length(Vec2{p.x, p.z}) < 0.3f) trunkTop = std::max(trunkTop, p.y);
        }
        int gaps = 0;
        float last = -9;
        constexpr int kLooks = 8;
        constexpr float kTrunk = 0.3f;            // m from the middle, where the trunk is at its thickest
        for (float y = 2; y < 8.5f; y += 0.05f) { // up to the spire, which narrows past the trunk
            int seen = 0;
            for (int look = 0; look < kLooks; ++look) {
                const float angle = 2 * kPi * (static_cast<float>(look) + 0.5f) / kLooks;
                const Vec3 towards{std::cos(angle), 0, std::sin(angle)};
                seen += !crosses(*whole, {slot::Foliage, slot::LeafCard}, Vec3{0, y, 0} + towards * 5.f, -towards,
                                 5 - kTrunk);
            }
            if (seen * 2 >= kLooks && y - last > 1) {
                ++gaps, last = y;
                EXPECT_GT(trunkTop, y) << "no trunk to be seen at " << y;
            }
        }
        EXPECT_GE(gaps, 4);
    }
}

// A wood on the far hills is seen only through the haze, whose pale blue grey its dark, bluish greens went to: its
// corners are warm greens, none bluer than half its green nor darker than a mid green. And its outline on the
// skyline is a run of crowns, not a mound: round each of its two outer rings the canopy rises to a crown and falls
// back to a gap between them again and again, its crowns rounded rather than spikes over the gaps, and the gaps'
// shade soft. Under the crowns its skirt, the wood's edge, is in the deep shade under the boughs and faces down, lit
// by the ground's light alone, darker than any gap, so that through the haze it stands dark at its foot (its skirt
// was as light as its gaps, and faced out and up).
TEST(Woods, AreGreenInTheHazeWithABrokenSkylineOfCrowns) {
    const MeshPtr whole = wood().near->whole();
    const Mesh& canopy = *whole;
    const Mesh::Indices& leaves = canopy.subMeshes.at(slot::Plain);
    ASSERT_FALSE(leaves.empty());
    std::map<int, std::vector<std::pair<float, float>>> rings; // m out, to each corner's angle and height
    float darkest = 1, lightest = 0, skirtLightest = 0;
    for (const std::uint32_t index : std::set(leaves.begin(), leaves.end())) {
        const Vertex& corner = canopy.vertices[index];
        EXPECT_LT(corner.color.b, corner.color.g * 0.5f);
        const Vec3 p = corner.position;
        if (glm::length(Vec2{p.x, p.z}) > 30) {
            EXPECT_LT(corner.normal.y, -0.6f);
            skirtLightest = std::max(skirtLightest, brightness(corner.color));
            continue;
        }
        EXPECT_GT(brightness(corner.color), 0.18f);
        darkest = std::min(darkest, brightness(corner.color)), lightest = std::max(lightest, brightness(corner.color));
        rings[roundToInt(glm::length(Vec2{p.x, p.z}))].emplace_back(std::atan2(p.z, p.x), p.y);
    }
    EXPECT_GT(skirtLightest, 0);
    EXPECT_LT(skirtLightest, darkest * 0.6f);
    for (const int out : {21, 28}) {
        SCOPED_TRACE(out);
        std::vector<std::pair<float, float>>& ring = rings[out];
        ASSERT_GE(ring.size(), 12u);
        std::ranges::sort(ring);
        // Corners that stand 2 m over both of their neighbours.
        int crowns = 0;
        float tallest = 0;
        for (size_t i = 0; i < ring.size(); ++i) {
            const float before = ring[(i + ring.size() - 1) % ring.size()].second,
                        after = ring[(i + 1) % ring.size()].second;
            if (ring[i].second > std::max(before, after) + 2) ++crowns;
            tallest = std::max(tallest, ring[i].second - std::max(before, after));
        }
        EXPECT_GE(crowns, 7);
        // Rounded over the gaps rather than a sawtooth of spikes: 14.6 m on the outer ring before.
        EXPECT_LT(tallest, 12.5f);
    }
    // The gaps' shade soft in the haze, not stark: 0.29 of the lightest top before.
    EXPECT_GT(darkest, lightest * 0.33f);
}

// A wood on the far hills is a canopy of crowns each in a green of its own, and not one green mound: the tops of the
// crowns round its outer rings come in three greens at least, as far apart as a yellow green and a fresh one (the
// wood of one broadleaf green and the pines' had two).
TEST(Woods, AreCrownsOfSeveralGreens) {
    const MeshPtr whole = wood().far->whole();
    ASSERT_FALSE(whole->subMeshes.at(slot::Plain).empty());
    std::map<int, std::vector<const Vertex*>> rings; // m out, to its corners in turn round it
    for (const std::uint32_t index :
         std::set(whole->subMeshes.at(slot::Plain).begin(), whole->subMeshes.at(slot::Plain).end())) {
        const Vertex& corner = whole->vertices[index];
        rings[roundToInt(glm::length(Vec2{corner.position.x, corner.position.z}))].push_back(&corner);
    }
    // Each crown's top, by how red its green is.
    std::vector<float> hues;
    for (const int out : {21, 28}) {
        std::vector<const Vertex*>& ring = rings[out];
        ASSERT_GE(ring.size(), 12u);
        std::ranges::sort(ring, {}, [](const Vertex* v) { return std::atan2(v->position.z, v->position.x); });
        for (size_t i = 0; i < ring.size(); ++i) {
            const float before = ring[(i + ring.size() - 1) % ring.size()]->position.y,
                        after = ring[(i + 1) % ring.size()]->position.y;
            if (ring[i]->position.y > std::max(before, after) + 2) hues.push_back(ring[i]->color.r / ring[i]->color.g);
        }
    }
    ASSERT_GE(hues.size(), 14u);
    std::ranges::sort(hues);
    int greens = 1;
    for (size_t i = 1; i < hues.size(); ++i) greens += hues[i] - hues[i - 1] > 0.04f;
    EXPECT_GE(greens, 3);
    EXPECT_GT(hues.back() - hues.front(), 0.2f);
}

// From the distance, where a wood's inner crowns are seen at a glancing angle behind its outer ones, its skin inside
// the two outer rings is coarser, in at most six sevenths of its faces; the corners that make its outline, of the two
// outer rings and the skirt, are where they are near by, at the same heights, in the same colours.
TEST(Woods, FromTheDistanceKeepTheirOutlineInFewerFaces) {
    ASSERT_TRUE(wood().distant);
    const MeshPtr far = wood().far->whole(), distant = wood().distant->whole();
    const Mesh::Indices &farLeaves = far->subMeshes.at(slot::Plain), &leaves = distant->subMeshes.at(slot::Plain);
    EXPECT_LE(leaves.size() * 7, farLeaves.size() * 6);
    size_t outline = 0;
    for (const std::uint32_t index : std::set(leaves.begin(), leaves.end())) {
        const Vertex& corner = distant->vertices[index];
        if (glm::length(Vec2{corner.position.x, corner.position.z}) < 20) continue;
        ++outline;
        const bool isKept = std::ranges::any_of(farLeaves, [&](std::uint32_t k) {
            const Vertex& near = far->vertices[k];
            return glm::distance(near.position, corner.position) < 0.01f &&
                   glm::distance(near.color.rgb(), corner.color.rgb()) < 0.01f;
        });
        EXPECT_TRUE(isKept) << corner.position.x << ", " << corner.position.z;
    }
    EXPECT_EQ(outline, 48u);
}

// From the distance (`kDistantFrom`), where a crown is 5 to 12 pixels across, a tree is a silhouette and a few
// tones: a broadleaf crown one lumpy ball in at most a quarter of the far crown's faces, filling the far crown's
// outline to a tenth of its size each way, its foot darker than its top; a pine three tiers that still stand out of
// each other, in under half of the far pine's faces. Whatever is built of trees keeps them so from the distance: the
// country hill's 26 trees.
TEST(Trees, FromTheDistanceACrownIsAFewFacesFillingItsFarOutline) {
    const auto leavesOf = [](const Mesh& mesh) {
        Bounds box;
        float low = 1, high = 0, lowY = kInfinity, highY = -kInfinity;
        const Mesh::Indices& leaves = mesh.subMeshes.at(slot::Foliage);
        for (const std::uint32_t index : leaves) {
            const Vertex& corner = mesh.vertices[index];
            box.include(corner.position);
            if (corner.position.y < lowY) lowY = corner.position.y, low = brightness(corner.color);
            if (corner.position.y > highY) highY = corner.position.y, high = brightness(corner.color);
        }
        return std::tuple{leaves.size() / 3, box, low, high};
    };
    for (const Tree kind : {Tree::Oak, Tree::Lime, Tree::Maple, Tree::Cherry, Tree::Poplar, Tree::Pine}) {
        for (int build = 0; build < (kind == Tree::Pine ? 1 : kTreeBuilds); ++build) {
            SCOPED_TRACE(static_cast<int>(kind) * 10 + build);
            const Model& model = tree(kind, build);
            ASSERT_TRUE(model.distant);
            const auto [farTriangles, farBox, farLow, farHigh] = leavesOf(*model.far->whole());
            const MeshPtr distant = model.distant->whole();
            const auto [triangles, box, low, high] = leavesOf(*distant);
            ASSERT_GT(triangles, 0u);
            if (kind == Tree::Pine) {
                EXPECT_LT(triangles * 2, farTriangles);
                // Its tiers' notches, as `APinesTiersStandOutOfEachOther` finds them.
                const std::vector<float> reach = reachByHeight(*distant, 9);
                int notches = 0;
                float last = -9;
                for (size_t i = 20; i + 20 < reach.size(); ++i) {
                    const float over = *std::max_element(reach.begin() + static_cast<long>(i) + 1,
                                                         reach.begin() + static_cast<long>(i) + 21);
                    const float y = 0.05f * static_cast<float>(i);
                    if (reach[i] > 0 && reach[i] < over * 0.7f && y - last > 1) ++notches, last = y;
                }
                EXPECT_GE(notches, 2);
                continue;
            }
            EXPECT_LE(triangles * 4, farTriangles);
            const Vec3 size = farBox.size();
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(box.min[axis], farBox.min[axis], size[axis] * 0.1f) << axis;
                EXPECT_NEAR(box.max[axis], farBox.max[axis], size[axis] * 0.1f) << axis;
            }
            EXPECT_LT(low, high * 0.85f);
        }
    }
    const Model hill = landmarks::hill();
    ASSERT_TRUE(hill.distant);
    const size_t far = hill.far->whole()->triangleCount(), distant = hill.distant->whole()->triangleCount();
    EXPECT_LT(distant * 2, far);
}

// A trunk is not a bare pole: a broadleaf's boughs fork from it out into its crown's underside, and every trunk's bark
// darkens towards its foot.
TEST(Trees, TrunksBranchIntoTheCrownAndDarkenTowardsTheirFoot) {
    for (int kind = 0; kind < static_cast<int>(Tree::Count); ++kind) {
        SCOPED_TRACE(kind);
        const MeshPtr near = tree(static_cast<Tree>(kind)).near->whole();
        float reach = 0, foot = 0, feet = 0, trunk = 0, trunks = 0;
        for (const std::uint32_t index : near->subMeshes.at(slot::Plain)) {
            const Vertex& corner = near->vertices[index];
            const Vec3 p = corner.position;
            const float out = glm::length(Vec2{p.x, p.z});
            if (p.y > 2.5f) reach = std::max(reach, out);
            if (p.y < 0.1f) foot += brightness(corner.color), ++feet;
            if (p.y > 1.5f && out < 0.4f) trunk += brightness(corner.color), ++trunks;
        }
        ASSERT_GT(feet, 0);
        ASSERT_GT(trunks, 0);
        EXPECT_LT(foot / feet, trunk / trunks * 0.8f);
        if (static_cast<Tree>(kind) != Tree::Pine) {
            EXPECT_GT(reach, 0.7f);
        }
    }
}

// A poplar's crown is a narrow column of many small, round clusters, not a heap of a few drawn out to its height as
// eggs: in every build, near by, twelve clumps at least (each a skin of its own corners; sprays of cards between
// them), as broad as they are tall within a fifth on the whole, and the column of them under 0.58 as broad as it is
// tall. Its clusters stood 1.36 to 1.43 times as tall as they were broad, in a crown 0.62 as broad as tall.
TEST(Trees, APoplarIsANarrowColumnOfSmallRoundClusters) {
    for (int build = 0; build < kTreeBuilds; ++build) {
        SCOPED_TRACE(build);
        const MeshPtr whole = tree(Tree::Poplar, build).near->whole();
        const Mesh::Indices& leaves = whole->subMeshes.at(slot::Crown);
        // The clusters, by the corners that their faces share.
        std::vector<std::uint32_t> group(whole->vertices.size());
        std::iota(group.begin(), group.end(), 0u);
        const auto root = [&](std::uint32_t i) {
            while (group[i] != i) i = group[i] = group[group[i]];
            return i;
        };
        for (size_t i = 0; i + 2 < leaves.size(); i += 3) {
            group[root(leaves[i + 1])] = root(leaves[i]);
            group[root(leaves[i + 2])] = root(leaves[i]);
        }
        std::map<std::uint32_t, Bounds> clusters;
        Bounds crown;
        for (const std::uint32_t index : leaves) {
            clusters[root(index)].include(whole->vertices[index].position);
            crown.include(whole->vertices[index].position);
        }
        // The largest is the core under them.
        std::vector<float> tall;
        for (const auto& [_, box] : clusters) {
            const Vec3 size = box.size();
            if (size.y < crown.size().y * 0.5f) tall.push_back(size.y / std::max(size.x, size.z));
        }
        ASSERT_GE(tall.size(), 12u);
        std::ranges::sort(tall);
        EXPECT_LT(tall[tall.size() / 2], 1.2f) << tall[tall.size() / 2];
        EXPECT_LT(std::max(crown.size().x, crown.size().z), crown.size().y * 0.58f);
    }
}

// A poplar's leaf cards lie on its column: none stands out past the clumps round it, as a loose card beside the crown
// seen against the road. Each card's corners reach no further from the trunk than 0.6 m past the farthest that a
// clump reaches within 0.6 m of their height and a fifth of a turn round them. Loose sprays low on the column, larger
// than its clumps and leaning out from its middle rather than its skin, stood out 0.77 to 1.24 m.
TEST(Trees, APoplarsLeafCardsLieOnItsColumn) {
    for (int build = 0; build < kTreeBuilds; ++build) {
        SCOPED_TRACE(build);
        const MeshPtr whole = tree(Tree::Poplar, build).near->whole();
        std::vector<Vec3> clumps;
        for (const std::uint32_t index : whole->subMeshes.at(slot::Crown))
            clumps.push_back(whole->vertices[index].position);
        const Mesh::Indices& cards = whole->subMeshes.at(slot::LeafCard);
        ASSERT_FALSE(cards.empty());
        float farthest = 0;
        for (const std::uint32_t index : cards) {
            const Vec3 card = whole->vertices[index].position;
            const Vec2 round{card.x, card.z};
            float reach = 0;
            for (const Vec3& clump : clumps) {
                const Vec2 clumpRound{clump.x, clump.z};
                if (std::abs(clump.y - card.y) <= 0.6f && glm::dot(normalized(clumpRound), normalized(round)) >= 0.8f)
                    reach = std::max(reach, glm::length(clumpRound));
            }
            farthest = std::max(farthest, glm::length(round) - reach);
        }
        EXPECT_LT(farthest, 0.6f);
    }
}

// A row of one kind is not one crown repeated: each build's clusters lie otherwise and its leaves are of another hue,
// none's box stands taller than the first build's, so that none rises nearer what a level sets over the street, and
// over the builds a kind has as many triangles near by as three of the first. Pines are of one build, and a row of
// trees draws on every build.
TEST(Trees, EachBuildOfAKindHasItsOwnCrown) {
    const auto leavesOf = [](const Model& model) {
        const MeshPtr near = model.near->whole();
        std::vector<Vec3> corners;
        Vec3 hue{0};
        for (const std::uint32_t index : near->subMeshes.at(slot::Crown)) {
            corners.push_back(near->vertices[index].position);
            hue += near->vertices[index].color.rgb();
        }
        return std::pair{corners, hue / static_cast<float>(std::max<size_t>(corners.size(), 1))};
    };
    // The top of the boxes that its leaves lie in.
    const auto topOf = [](const Model& model) {
        float top = 0;
        for (const Solid& solid : model.solids) top = std::max(top, solid.centre.y + solid.size.y / 2);
        return top;
    };
    const auto trianglesOf = [](const Model& model) {
        size_t triangles = 0;
        // Held here: the loop would read the lists of a mesh that its own line let go of.
        const MeshPtr whole = model.near->whole();
        for (const Mesh::Indices& indices : whole->subMeshes) triangles += indices.size() / 3;
        return triangles;
    };
    for (const Tree kind : {Tree::Oak, Tree::Lime, Tree::Maple, Tree::Cherry, Tree::Poplar}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const Model& first = tree(kind, 0);
        const auto [firstLeaves, firstHue] = leavesOf(first);
        size_t triangles = trianglesOf(first);
        for (int build = 1; build < kTreeBuilds; ++build) {
            const Model& other = tree(kind, build);
            const auto [leaves, hue] = leavesOf(other);
            ASSERT_FALSE(leaves.empty());
            EXPECT_NE(leaves, firstLeaves);
            EXPECT_GT(std::abs(hue.b / hue.g - firstHue.b / firstHue.g), 0.02f);
            EXPECT_LE(topOf(other), topOf(first) + 0.001f);
            triangles += trianglesOf(other);
        }
        EXPECT_NEAR(static_cast<float>(triangles) / kTreeBuilds, static_cast<float>(trianglesOf(first)),
                    trianglesOf(first) * 0.02f);
    }
    EXPECT_EQ(&tree(Tree::Pine, 2), &tree(Tree::Pine));
    std::set<const Model*> row;
    for (int i = 0; i < 12; ++i) row.insert(&tree(Tree::Lime, Vec2{static_cast<float>(i) * 19, 40}));
    EXPECT_EQ(row.size(), static_cast<size_t>(kTreeBuilds));
}

// An acacia's tier is a layer of leaves, not a smooth slab: its top is dappled in lit and shaded clumps, where the
// shade of its mass alone differed by a sixth at most over it.
TEST(Trees, AnAcaciasTierIsDappledOverItsTop) {
    constexpr Vec3 kCentre{0, 5, 0}, kRadii{2.5f, 0.5f, 2.2f};
    for (const int sides : {8, 18}) {
        SCOPED_TRACE(sides);
        MeshBuilder b;
        Random random(3);
        addLeafTier(b, kCentre, kRadii, Leaves::Deep, random, sides);
        float least = 9, most = 0;
        for (const Vertex& corner : b.mesh().vertices) {
            const Vec3 p = corner.position - kCentre;
            if (p.y < 0.1f || glm::length(Vec2{p.x, p.z} / Vec2{kRadii.x, kRadii.z}) < 0.4f) continue;
            least = std::min(least, brightness(corner.color)), most = std::max(most, brightness(corner.color));
        }
        ASSERT_GT(most, 0);
        EXPECT_GT(most, least * 1.2f);
    }
}

// A far acacia's tier swells in clusters over its top, so that seen from the side its outline is uneven rather than a
// thin lens: the corners of its dome lie over half its thickness apart in height, where without the clusters they
// lay within a fifth of it of one another. Its triangles are the lens's.
TEST(Trees, AFarAcaciasTierSwellsInClustersOverItsTop) {
    constexpr Vec3 kCentre{0, 5, 0}, kRadii{2.5f, 0.5f, 2.2f};
    struct Case {
        float lumps, leastSpread, mostSpread;
    };
    std::size_t triangles = 0;
    for (const Case& c : {Case{0, 0, 0.2f}, Case{0.6f, 0.5f, 2}}) {
        SCOPED_TRACE(c.lumps);
        MeshBuilder b;
        Random random(3);
        addLeafTier(b, kCentre, kRadii, Leaves::Lime, random, 8, kWhite, c.lumps);
        float lowest = kInfinity, highest = -kInfinity;
        for (const Vertex& corner : b.mesh().vertices) {
            const Vec3 p = corner.position - kCentre;
            const float out = glm::length(Vec2{p.x, p.z} / Vec2{kRadii.x, kRadii.z});
            if (out < 0.3f || out > 0.9f || p.y < 0.15f * kRadii.y) continue; // the dome's ring
            lowest = std::min(lowest, p.y), highest = std::max(highest, p.y);
        }
        EXPECT_GE((highest - lowest) / kRadii.y, c.leastSpread);
        EXPECT_LE((highest - lowest) / kRadii.y, c.mostSpread);
        const std::size_t made = b.mesh().subMeshes.at(slot::Foliage).size();
        if (triangles > 0) {
            EXPECT_EQ(made, triangles);
        }
        triangles = made;
    }
}

/// A colour's hue in degrees, red at 0, yellow at 60 and green at 120.
float hueOf(Color color) {
    const float most = std::max({color.r, color.g, color.b}), least = std::min({color.r, color.g, color.b});
    if (most - least < 1e-4f) return 0;
    const float span = most - least;
    float hue = most == color.r   ? (color.g - color.b) / span
                : most == color.g ? 2 + (color.b - color.r) / span
                                  : 4 + (color.r - color.g) / span;
    return std::fmod(hue * 60 + 360, 360.f);
}

// An acacia is an umbrella of olive to yellow-green, not a garden's green, near and far: each corner of its leaves,
// in the leaves' picture where it lies (the cell of its u, from shade to sun up its v), comes to a hue between a
// yellow-green and an olive. Its crowns were of the town's fresh and deep greens, at 110 to 130 degrees.
TEST(Trees, AnAcaciasLeavesAreOliveToYellowGreen) {
    for (int variant = 0; variant < 3; ++variant) {
        const Model& model = acacia(variant);
        for (const auto& [form, name] : {std::pair{model.near.get(), "near"},
                                         {model.far.get(), "far"},
                                         {model.distant.get(), "from the distance"}}) {
            SCOPED_TRACE(testing::Message() << variant << " " << name);
            ASSERT_NE(form, nullptr);
            const MeshPtr mesh = form->whole();
            const Mesh::Indices& leaves = mesh->subMeshes.at(slot::Foliage);
            ASSERT_FALSE(leaves.empty());
            Vec3 sum{0};
            for (const std::uint32_t index : leaves) {
                const Vertex& corner = mesh->vertices[index];
                const auto cell =
                    static_cast<Leaves>(static_cast<int>(corner.uv.x * static_cast<float>(Leaves::Count)));
                sum += leafColor(cell, corner.uv.y).rgb() * corner.color.rgb();
            }
            const Vec3 seen = sum / static_cast<float>(leaves.size());
            const float hue = hueOf(Color{seen.x, seen.y, seen.z, 1});
            EXPECT_GT(hue, 60);
            EXPECT_LT(hue, 90);
        }
    }
}

// The acacias on the hills round the park are seen from the distance: there an acacia is in under two thirds of the
// triangles of its far form, and its crown reaches as far round and as high to within a fifth of its size, so that on
// a hill's top it is the same umbrella a few pixels across.
TEST(Trees, AnAcaciaFromTheDistanceIsTheSameUmbrellaInFewerFaces) {
    const auto triangles = [](const MeshPtr& mesh) {
        std::size_t count = 0;
        for (const Mesh::Indices& indices : mesh->subMeshes) count += indices.size() / 3;
        return count;
    };
    const auto leavesBounds = [](const MeshPtr& mesh) {
        Bounds bounds;
        for (const std::uint32_t index : mesh->subMeshes.at(slot::Foliage))
            bounds.include(mesh->vertices[index].position);
        return bounds;
    };
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        ASSERT_NE(acacia(variant).distant, nullptr);
        const MeshPtr far = acacia(variant).far->whole(), distant = acacia(variant).distant->whole();
        EXPECT_LT(triangles(distant), triangles(far) * 2 / 3);
        const Bounds farCrown = leavesBounds(far), distantCrown = leavesBounds(distant);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(distantCrown.max[axis], farCrown.max[axis], 0.2f * farCrown.size()[axis]) << axis;
            EXPECT_NEAR(distantCrown.min[axis], farCrown.min[axis], 0.2f * farCrown.size()[axis]) << axis;
        }
    }
}

// An acacia's trunk leans and winds on its way up to where its limbs fork: the middle of its girth wanders from the
// straight line between its foot and the fork by more than its own radius, where it stood as one straight pole.
TEST(Trees, AnAcaciasTrunkWindsUpToItsFork) {
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        const MeshPtr mesh = acacia(variant).near->whole();
        // The trunk alone: the limbs leave it at the fork, over half its height.
        std::map<int, std::pair<Vec3, int>> bands; // by 0.4 m of height
        float top = 0;
        for (const std::uint32_t index : mesh->subMeshes.at(slot::Plain)) {
            const Vec3 p = mesh->vertices[index].position;
            if (p.y > 3.3f) continue;
            auto& [sum, count] = bands[static_cast<int>(p.y / 0.4f)];
            sum += p, ++count, top = std::max(top, p.y);
        }
        ASSERT_GE(bands.size(), 3u);
        const auto middle = [&](const std::pair<Vec3, int>& band) {
            return band.first / static_cast<float>(band.second);
        };
        const Vec3 foot = middle(bands.begin()->second), fork = middle(bands.rbegin()->second);
        float wandered = 0;
        for (const auto& [band, points] : bands) {
            const Vec3 p = middle(points);
            const Vec3 onLine =
                foot + (fork - foot) *
                           glm::clamp(glm::dot(p - foot, fork - foot) / glm::dot(fork - foot, fork - foot), 0.f, 1.f);
            wandered = std::max(wandered, glm::length(p - onLine));
        }
        EXPECT_GT(wandered, 0.2f);
    }
}

Image keptPicture(const std::string& name) {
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

// The texels that a cut at half alpha keeps with none kept beside them: each is a speck a pixel across, and a crown's
// outline of them reads as hairs.
int loneTexels(const Image& sprays) {
    const int cell = sprays.height();
    const auto isKept = [&](int x, int y) { return sprays.at(x, y).a >= 128; };
    int lone = 0;
    for (int y = 0; y < sprays.height(); ++y) {
        for (int x = 0; x < sprays.width(); ++x) {
            if (!isKept(x, y)) continue;
            bool isBeside = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int at = x + dx, row = y + dy;
                    if ((dx != 0 || dy != 0) && at / cell == x / cell && at >= 0 && at < sprays.width() && row >= 0 &&
                        row < sprays.height())
                        isBeside |= isKept(at, row);
                }
            }
            lone += !isBeside;
        }
    }
    return lone;
}

// A card's cut follows its leaves: nothing of a spray is kept along its cell's edges, where the cut would be a
// straight line. And far off, as near, the cut keeps as much of each spray, with no lone specks: averaged alone, the
// leaves' edges would fall under it and the cards thin away with distance, and raised alone, the lone leaves
// would be specks round every crown.
TEST(LeafCards, SpraysEndInLeavesAndKeepThemFarOff) {
    for (const std::string season : {"", "_winter"}) {
        SCOPED_TRACE(season);
        const Image full = keptPicture("leaf_sprays" + season);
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
            const Image smaller = keptPicture("leaf_sprays_" + std::to_string(level) + season);
            EXPECT_EQ(smaller.width(), full.width() >> level);
            const std::vector<float> far = keptShares(smaller);
            EXPECT_EQ(loneTexels(smaller), 0);
            for (size_t i = 0; i < near.size(); ++i) {
                EXPECT_GT(near[i], 0.15f) << i;
                EXPECT_NEAR(far[i], near[i], near[i] * 0.15f) << i;
            }
        }
    }
}

// A pine's cards are bough ends of needles, not a broadleaf's spray: a row across the middle of its cell crosses on
// average nine needles or more, each kept apart from the next by the cut, and twice as many as any broadleaf kind's
// row crosses leaves (4.9 when its spray was of broad leaves, as the others' are).
TEST(LeafCards, APinesSpraysAreNeedles) {
    const Image sprays = keptPicture("leaf_sprays");
    const int cell = sprays.height();
    const auto crossed = [&](Leaves leaves) {
        int runs = 0, rows = 0;
        for (int y = cell * 2 / 5; y < cell * 4 / 5; ++y, ++rows) {
            bool wasKept = false;
            for (int x = static_cast<int>(leaves) * cell; x < (static_cast<int>(leaves) + 1) * cell; ++x) {
                const bool isKept = sprays.at(x, y).a >= 128;
                runs += isKept && !wasKept;
                wasKept = isKept;
            }
        }
        return static_cast<float>(runs) / static_cast<float>(rows);
    };
    const float needles = crossed(Leaves::Pine);
    EXPECT_GT(needles, 9);
    for (const Leaves broad : {Leaves::Fresh, Leaves::Deep, Leaves::Lime, Leaves::Blossom, Leaves::Autumn}) {
        SCOPED_TRACE(static_cast<int>(broad));
        EXPECT_GT(needles, crossed(broad) * 2);
    }
}

float brightness(const Pixel& pixel) { return 0.3f * pixel.r + 0.59f * pixel.g + 0.11f * pixel.b; }

// Near by, a crown is a soft mass of leaves that its model lights and shades across its whole: within a row of a cell
// of the foliage's picture, its leaves and the shade between them differ little, or, seen many times its size
// beside the camera, it reads as scribbled strokes. A clipped hedge's face, which has no clusters, keeps more.
TEST(Foliage, IsASoftTextureOfLeaves) {
    constexpr float kMostSpread = 0.12f; // of a row's mean brightness, one standard deviation
    const Image foliage = keptPicture("foliage");
    const int cell = foliage.height();
    for (int x0 = 0; x0 < foliage.width(); x0 += cell) {
        if (x0 / cell == static_cast<int>(Leaves::Hedge)) continue;
        for (int y = 0; y < cell; ++y) {
            float sum = 0, squares = 0;
            for (int x = x0; x < x0 + cell; ++x) {
                const float b = brightness(foliage.at(x, y));
                sum += b;
                squares += b * b;
            }
            const float mean = sum / cell, spread = std::sqrt(std::max(squares / cell - mean * mean, 0.f));
            ASSERT_LT(spread, mean * kMostSpread) << "cell " << x0 / cell << ", row " << y;
        }
    }
}

// A clipped hedge's face carries the depth of its leaves, which no clusters of a model give it: the dark inside of
// the hedge shows between lit clumps at its face, where a face of leaves of one tone over a plain shade read as a
// flat box (its darkest tenth was 0.77 of its brightest, each against its row); and the rows that its skin lays over
// its top, seen from above, are its sunlit leaves, lighter than the face under them (they were 1.02 of them).
TEST(Foliage, AClippedHedgesFaceHasDepthAndItsTopIsSunlit) {
    const Image foliage = keptPicture("foliage");
    const int cell = foliage.height(), x0 = static_cast<int>(Leaves::Hedge) * cell;
    constexpr int kTopRows = 16;
    std::vector<float> face; // each pixel's brightness over its row's
    float top = 0, under = 0;
    for (int y = 0; y < cell; ++y) {
        std::vector<float> row;
        for (int x = x0; x < x0 + cell; ++x) row.push_back(brightness(foliage.at(x, y)));
        const float mean = std::accumulate(row.begin(), row.end(), 0.f) / static_cast<float>(cell);
        if (y < kTopRows) top += mean;
        if (y >= kTopRows && y < 2 * kTopRows) under += mean;
        if (y < kTopRows) continue;
        for (const float b : row) face.push_back(b / mean);
    }
    std::ranges::sort(face);
    const float darkest = face[face.size() / 10], brightest = face[face.size() * 9 / 10];
    EXPECT_LT(darkest, 0.68f * brightest);
    EXPECT_GT(top, 1.1f * under);
}

// A cell of leaves runs once from a crown's foot to its top, several times further than its width round it: painted
// round, its leaves were drawn out into upright streaks, and a crown read as brushed. Over every crown, near and far,
// and a bush, a painted leaf comes out about as broad as it is long.
TEST(Foliage, ItsLeavesComeOutAsBroadAsTheyAreLong) {
    const Image foliage = keptPicture("foliage");
    const Vec2 picture{static_cast<float>(foliage.width()), static_cast<float>(foliage.height())};
    // Of a leaf's length on the leaves, upright over across, from the area-weighted mean of its logarithm.
    const auto drawnOut = [&](const Mesh& mesh, int leafSlot) {
        double logs = 0, areas = 0;
        const Mesh::Indices& leaves = mesh.subMeshes.at(leafSlot);
        for (size_t i = 0; i + 2 < leaves.size(); i += 3) {
            const Vertex &a = mesh.vertices[leaves[i]], &b = mesh.vertices[leaves[i + 1]],
                         &c = mesh.vertices[leaves[i + 2]];
            const Vec2 du = (b.uv - a.uv) * picture, dv = (c.uv - a.uv) * picture;
            const float det = du.x * dv.y - dv.x * du.y;
            const float area = glm::length(glm::cross(b.position - a.position, c.position - a.position));
            if (std::abs(det) < 1e-3f || area < 1e-6f) continue;
            // The leaves' way in metres for a texel across the picture and for one up it.
            const Vec3 e1 = b.position - a.position, e2 = c.position - a.position;
            const Vec3 across = (e1 * dv.y - e2 * du.y) / det, up = (e2 * du.x - e1 * dv.x) / det;
            logs += area * std::log(glm::length(up) / kLeavesDrawnOut / glm::length(across));
            areas += area;
        }
        return static_cast<float>(std::exp(logs / std::max(areas, 1e-9)));
    };
    // Within half again either way: painted round, a crown's were 3.7 times as long as broad.
    const auto expectRound = [](float drawn) {
        EXPECT_GT(drawn, 1 / 1.5f);
        EXPECT_LT(drawn, 1.5f);
    };
    for (int kind = 0; kind < static_cast<int>(Tree::Count); ++kind) {
        SCOPED_TRACE(kind);
        const Model& model = tree(static_cast<Tree>(kind));
        const int nearSlot = static_cast<Tree>(kind) == Tree::Pine ? slot::Foliage : slot::Crown;
        expectRound(drawnOut(*model.near->whole(), nearSlot));
        expectRound(drawnOut(*model.far->whole(), slot::Foliage));
    }
    Sketch s;
    Random random(3);
    addBush(s.detail, {0, 1, 0}, {1.3f, 1.1f, 1.3f}, Leaves::Deep, random);
    SCOPED_TRACE("bush");
    expectRound(drawnOut(*s.finish({Vec2(-2), Vec2(2)}).near->whole(), slot::Foliage));
}

// A leaf card is the leaves of the clumps that it stands out of, not a stroke over them: its spray, shaded as a card
// is where it lies on its crown, is about as bright as the foliage's picture there, from the shaded foot of a crown
// to its sunlit top.
TEST(LeafCards, AreAsBrightAsTheClumpsTheyStandOutOf) {
    const Image foliage = keptPicture("foliage"), sprays = keptPicture("leaf_sprays");
    const int cell = foliage.height(), sprayCell = sprays.height();
    for (int kind = 0; kind < static_cast<int>(Leaves::Count); ++kind) {
        SCOPED_TRACE(kind);
        float kept = 0, sprayed = 0;
        for (int y = 0; y < sprayCell; ++y) {
            for (int x = kind * sprayCell; x < (kind + 1) * sprayCell; ++x) {
                if (sprays.at(x, y).a < 128) continue;
                sprayed += brightness(sprays.at(x, y));
                ++kept;
            }
        }
        ASSERT_GT(kept, 0);
        for (const float up : {0.15f, 0.5f, 0.85f}) {
            SCOPED_TRACE(up);
            // The rows about that height; the picture's top row is a crown's top.
            const int middle = static_cast<int>((1 - up) * static_cast<float>(cell));
            float leaves = 0, count = 0;
            for (int y = middle - cell / 10; y < middle + cell / 10; ++y) {
                for (int x = kind * cell; x < (kind + 1) * cell; ++x, ++count) leaves += brightness(foliage.at(x, y));
            }
            const float card = sprayed / kept * sprayShade(static_cast<Leaves>(kind), up), clump = leaves / count;
            EXPECT_NEAR(card, clump, clump * 0.1f);
        }
    }
}

// A clipped hedge has grown unevenly since it was clipped: halfway up its long side, its leaves stand out and fall
// back by several cm along it, so that its outline is never a ruled box.
TEST(Hedges, SwellAndFallBackAlongTheirSides) {
    constexpr float kHeight = 1.2f;
    Sketch s;
    addHedge(s, {{0, 0}, {10, 1}}, kHeight);
    const Model model = s.finish({{-1, -1}, {11, 2}});
    float nearest = 1, farthest = -1;
    const MeshPtr near = model.near->whole();
    for (const std::uint32_t index : near->subMeshes.at(slot::Foliage)) {
        const Vec3 p = near->vertices[index].position;
        // Halfway up the side towards -z, away from the ends.
        if (std::abs(p.y - kHeight / 2) > 0.01f || p.z > 0.5f || p.x < 2 || p.x > 8) continue;
        nearest = std::min(nearest, p.z), farthest = std::max(farthest, p.z);
    }
    ASSERT_LE(nearest, farthest);
    EXPECT_GT(farthest - nearest, 0.06f);
}

// A hedge's long side is not a box's: it bulges in lumps between creases, and the lumps that stand out are lit where
// the creases between them lie in shade, halfway up it as the dapple over it alone would not give.
TEST(Hedges, TheirSidesBulgeInLumpsBetweenShadedCreases) {
    constexpr float kHeight = 1.2f;
    Sketch s;
    addHedge(s, {{0, 0}, {20, 1}}, kHeight);
    const Model model = s.finish({{-1, -1}, {21, 2}});
    std::vector<std::pair<float, float>> side; // how far out towards -z, and how bright
    const MeshPtr near = model.near->whole();
    for (const std::uint32_t index : near->subMeshes.at(slot::Foliage)) {
        const Vertex& corner = near->vertices[index];
        const Vec3 p = corner.position;
        if (std::abs(p.y - kHeight / 2) > 0.01f || p.z > 0.5f || p.x < 3 || p.x > 17) continue;
        side.emplace_back(-p.z, brightness(corner.color));
    }
    ASSERT_GT(side.size(), 20u);
    std::ranges::sort(side);
    const auto third = static_cast<std::ptrdiff_t>(side.size() / 3);
    float inner = 0, outer = 0;
    for (auto it = side.begin(); it != side.begin() + third; ++it) inner += it->second;
    for (auto it = side.end() - third; it != side.end(); ++it) outer += it->second;
    EXPECT_GT(side.back().first - side.front().first, 0.2f);
    EXPECT_GT(outer, inner * 1.12f);
}

// A hedge's ends are its skin rounding over: a lump grown out of each, and tufts along its top running on past them,
// stood out of an end as a knob and as slabs. Along either way, no leaf lies past its plan's ends by more than the
// skin's own swell.
TEST(Hedges, NothingStandsOutOfTheirEnds) {
    constexpr float kSwell = 0.1f; // m
    for (const Rect& plan : {Rect{{0, 0}, {10, 1}}, Rect{{0, 0}, {1.2f, 8}}, Rect{{0, 0}, {2.5f, 0.9f}}}) {
        SCOPED_TRACE(plan.size().x);
        Sketch s;
        addHedge(s, plan, 1.2f);
        const Model model = s.finish({plan.min - 1.f, plan.max + 1.f});
        const MeshPtr near = model.near->whole();
        const bool isAlongX = plan.size().x > plan.size().y;
        ASSERT_FALSE(near->subMeshes.at(slot::Foliage).empty());
        for (const std::uint32_t index : near->subMeshes.at(slot::Foliage)) {
            const Vec3 p = near->vertices[index].position;
            const float along = isAlongX ? p.x : p.z, end = isAlongX ? plan.max.x : plan.max.y;
            ASSERT_GT(along, -kSwell) << p.x << " " << p.y << " " << p.z;
            ASSERT_LT(along, end + kSwell) << p.x << " " << p.y << " " << p.z;
        }
    }
}

// A long hedge's top rises and falls along it, so that it is not one ruled line: the highest corners of its skin
// over each metre of its length differ by a tenth of a metre and more.
TEST(Hedges, TheirTopRisesAndFallsAlongThem) {
    constexpr float kHeight = 1.2f;
    Sketch s;
    addHedge(s, {{0, 0}, {20, 1}}, kHeight);
    const Model model = s.finish({{-1, -1}, {21, 2}});
    std::vector<float> highest(20, 0);
    const MeshPtr near = model.near->whole();
    for (const std::uint32_t index : near->subMeshes.at(slot::Foliage)) {
        const Vec3 p = near->vertices[index].position;
        // The skin's top runs along the middle of its depth, the tufts along its edges.
        if (std::abs(p.z - 0.5f) > 0.01f || p.x < 0 || p.x >= 20) continue;
        float& metre = highest[static_cast<size_t>(p.x)];
        metre = std::max(metre, p.y);
    }
    std::erase(highest, 0.f);
    ASSERT_GT(highest.size(), 12u);
    EXPECT_GT(std::ranges::max(highest) - std::ranges::min(highest), 0.1f);
}

// A hedge a metre thick, `length` m long from the origin along x, and `height` m high, as a yard's is laid.
Model straightHedge(float length, float height) {
    Sketch s;
    addHedge(s, {{0, 0}, {length, 1}}, height);
    return s.finish({{-1, -1}, {length + 1, 2}});
}

// Seen from the side, a clipped hedge's ends round over from halfway up, and leaves grow over each end's shoulder: its
// shoulders reached to 0.28 m of its ends (0.38 now) and its leaves stopped half a metre short of them, so that an end
// stood square. Its foot is in the shade of the leaves over it, where it was 0.7 of its top's light.
TEST(Hedges, TheirEndsRoundOverAndTheirFootIsInShade) {
    constexpr float kHeight = 1.2f, kLength = 10;
    const Model model = straightHedge(kLength, kHeight);
    const MeshPtr skin = model.near->whole();
    float nearestEnd = kLength, foot = 0, top = 0;
    int feet = 0, tops = 0;
    for (const std::uint32_t index : skin->subMeshes.at(slot::Foliage)) {
        const Vertex& corner = skin->vertices[index];
        const Vec3 p = corner.position;
        if (p.y > 0.75f * kHeight) nearestEnd = std::min({nearestEnd, p.x, kLength - p.x});
        if (p.y < 0.01f) foot += brightness(corner.color), ++feet;
        if (p.y > kHeight) top += brightness(corner.color), ++tops;
    }
    ASSERT_GT(feet, 0);
    ASSERT_GT(tops, 0);
    EXPECT_GT(nearestEnd, 0.3f) << "its shoulders round over short of its ends";
    EXPECT_LT(foot / static_cast<float>(feet), 0.62f * top / static_cast<float>(tops));
    ASSERT_TRUE(model.nearLeaves);
    const MeshPtr leaves = model.nearLeaves->whole();
    bool atStart = false, atEnd = false;
    for (const std::uint32_t index : leaves->subMeshes.at(slot::LeafCard)) {
        const Vec3 p = leaves->vertices[index].position;
        if (p.y < 0.8f * kHeight) continue;
        atStart |= p.x<0.3f, atEnd |= p.x> kLength - 0.3f;
    }
    EXPECT_TRUE(atStart && atEnd) << "leaves over both ends' shoulders";
}

// A hedge's outline is leaves: sprays stand proud of its top all along both its long edges, where a row of rounded
// tufts a little over it left a ruled line broken only every metre or so, and a long hedge read as a box. Each is
// lit as the top that it grows out of, its tip out in the light brighter than its foot inside the hedge. Each side's
// stand over the highest corner of the skin on that side of its middle and on the middle itself, where its shoulder
// lifts and dips of its own.
TEST(Hedges, SpraysStandProudAlongTheirTopsLitTowardsTheirTips) {
    constexpr float kHeight = 1, kLength = 20, kStretch = 0.5f; // m
    const Model model = straightHedge(kLength, kHeight);
    ASSERT_TRUE(model.nearLeaves) << "the sprays are seen only near by";
    // The skin's highest corner over each stretch of its length, on each side.
    const auto stretchOf = [&](float x) { return std::clamp(static_cast<int>(x / kStretch), 0, 39); };
    std::array<std::array<float, 40>, 2> skinTop{};
    const MeshPtr skin = model.near->whole();
    for (const std::uint32_t index : skin->subMeshes.at(slot::Foliage)) {
        const Vec3 p = skin->vertices[index].position;
        for (size_t side = 0; side < 2; ++side) {
            if (side == 0 ? p.z > 0.51f : p.z < 0.49f) continue;
            float& top = skinTop[side][static_cast<size_t>(stretchOf(p.x))];
            top = std::max(top, p.y);
        }
    }
    // Over each stretch and on each side, how far the sprays reach over the skin's top there.
    std::array<std::array<float, 40>, 2> over{};
    float tips = 0, feet = 0;
    int tipCount = 0, footCount = 0;
    const MeshPtr leaves = model.nearLeaves->whole();
    ASSERT_FALSE(leaves->subMeshes.at(slot::LeafCard).empty());
    for (const std::uint32_t index : leaves->subMeshes.at(slot::LeafCard)) {
        const Vertex& corner = leaves->vertices[index];
        const Vec3 p = corner.position;
        const size_t stretch = static_cast<size_t>(stretchOf(p.x)), side = p.z < 0.5f ? 0 : 1;
        float& reach = over[side][stretch];
        reach = std::max(reach, p.y - skinTop[side][stretch]);
        if (p.y > skinTop[side][stretch])
            tips += brightness(corner.color), ++tipCount;
        else
            feet += brightness(corner.color), ++footCount;
    }
    for (const auto& side : over) {
        for (size_t stretch = 1; stretch + 1 < side.size(); ++stretch)
            EXPECT_GT(side[stretch], 0.f) << "over " << static_cast<float>(stretch) * kStretch << " m";
    }
    ASSERT_GT(tipCount, 0);
    ASSERT_GT(footCount, 0);
    EXPECT_GT(tips / static_cast<float>(tipCount), 0.85f);
    EXPECT_GT(tips / static_cast<float>(tipCount), 1.05f * feet / static_cast<float>(footCount));
}

// A clipped hedge's top is in the sun: its skin's corners over the top are lit well over those halfway up its
// side (1.34 times before, the top's light little over the sides'), and warmer, a yellower green, as leaves facing
// the sun are; but no more than the lawn's lit blades round it, where at over 1.45 times the sides it read as a lime
// top.
TEST(Hedges, TheirTopIsSunlitOverTheirSides) {
    constexpr float kHeight = 1.2f;
    Sketch s;
    addHedge(s, {{0, 0}, {10, 1}}, kHeight);
    const Model model = s.finish({{-1, -1}, {11, 2}});
    const MeshPtr skin = model.near->whole();
    Vec4 top(0), side(0); // colours summed, and how many
    for (const std::uint32_t index : skin->subMeshes.at(slot::Foliage)) {
        const Vertex& corner = skin->vertices[index];
        const Vec3 p = corner.position;
        const Vec4 color{corner.color.r, corner.color.g, corner.color.b, 1};
        if (p.x < 1 || p.x > 9) continue;
        if (p.y > kHeight) top += color;
        if (std::abs(p.y - kHeight / 2) < 0.01f) side += color;
    }
    ASSERT_GT(top.w, 0);
    ASSERT_GT(side.w, 0);
    const auto brightnessOf = [](Vec4 sum) { return (0.3f * sum.x + 0.59f * sum.y + 0.11f * sum.z) / sum.w; };
    EXPECT_GT(brightnessOf(top), 1.3f * brightnessOf(side));
    EXPECT_LT(brightnessOf(top), 1.45f * brightnessOf(side)) << "the top a lime brighter than the lawn";
    EXPECT_GT(top.x / top.z, 1.25f * side.x / side.z) << "the top's leaves a yellower green";
}

// By night the lamps light a hedge's top and its fringe's lobes alike from above, so that only their colours and
// normals tell them apart: the lobes, seen over the top, are coloured as the top's corners over the same stretch,
// once their picture's shade against the leaves' is taken out, and face up as the top does, where they were
// coloured as the shoulder under it, 0.86 of the top, and leaned out with it.
TEST(Hedges, TheirFringesLobesAreLitAsTheTopTheyStandOver) {
    constexpr float kHeight = 1, kLength = 12, kStretch = 0.5f; // m
    const Model model = straightHedge(kLength, kHeight);
    ASSERT_TRUE(model.nearLeaves);
    const auto stretchOf = [&](float x) {
        return static_cast<size_t>(std::clamp(static_cast<int>(x / kStretch), 0, 23));
    };
    const MeshPtr skin = model.near->whole();
    std::array<float, 24> skinTop{};
    for (const std::uint32_t index : skin->subMeshes.at(slot::Foliage)) {
        const Vec3 p = skin->vertices[index].position;
        skinTop[stretchOf(p.x)] = std::max(skinTop[stretchOf(p.x)], p.y);
    }
    std::array<Vec2, 24> top{}; // brightness summed, and how many
    for (const std::uint32_t index : skin->subMeshes.at(slot::Foliage)) {
        const Vertex& corner = skin->vertices[index];
        if (corner.position.y > skinTop[stretchOf(corner.position.x)] - 0.03f)
            top[stretchOf(corner.position.x)] += Vec2(brightness(corner.color), 1);
    }
    const MeshPtr leaves = model.nearLeaves->whole();
    Vec2 lobes{}, tops{}; // brightness summed, and how many
    float leastUp = 1;
    for (const std::uint32_t index : leaves->subMeshes.at(slot::LeafCard)) {
        const Vertex& corner = leaves->vertices[index];
        const size_t stretch = stretchOf(corner.position.x);
        if (corner.position.y < skinTop[stretch] + 0.02f || top[stretch].y == 0) continue;
        lobes += Vec2(brightness(corner.color), 1);
        tops += Vec2(top[stretch].x / top[stretch].y, 1);
        leastUp = std::min(leastUp, glm::normalize(corner.normal).y);
    }
    ASSERT_GT(lobes.y, 40);
    const float lobe = lobes.x / lobes.y / sprayShade(Leaves::Hedge, 1), under = tops.x / tops.y;
    EXPECT_GT(lobe, 0.92f * under) << "the lobes darker than the top they stand over";
    EXPECT_LT(lobe, 1.1f * under) << "the lobes paler than the top, as sprigs stuck on";
    EXPECT_GT(leastUp, 0.95f) << "a lobe leans out from the top";
}

// A hedge's fringe runs along its top in one ragged line of its own leaves: along each long edge the cards' widths
// overlap, so that no gap is left between one and the next, where sprays 0.26 m wide every 0.3 m stood apart as
// sprigs; and each stands a little proud of the skin, its lobes within 0.14 m of the skin's highest corner there,
// where the sprays stood up to 0.23 m over it, over the ends where the skin had rounded down under their feet. Most
// cards' lobes are tipped along the edge, one side higher than the other, where level ones read near by as bars.
TEST(Hedges, TheirFringeRunsAlongTheirTopsInOneLine) {
    constexpr float kHeight = 1, kLength = 12, kStep = 0.05f; // m
    const Model model = straightHedge(kLength, kHeight);
    ASSERT_TRUE(model.nearLeaves);
    std::array<float, 12> skinTop{};
    const MeshPtr skin = model.near->whole();
    for (const std::uint32_t index : skin->subMeshes.at(slot::Foliage)) {
        const Vec3 p = skin->vertices[index].position;
        float& top = skinTop[static_cast<size_t>(std::clamp(p.x, 0.f, kLength - 0.01f))];
        top = std::max(top, p.y);
    }
    const auto steps = static_cast<size_t>(kLength / kStep);
    std::array<std::vector<bool>, 2> covered{std::vector<bool>(steps), std::vector<bool>(steps)};
    const MeshPtr leaves = model.nearLeaves->whole();
    const Mesh::Indices& cards = leaves->subMeshes.at(slot::LeafCard);
    ASSERT_EQ(cards.size() % 6, 0u);
    float proudest = 0;
    int tipped = 0;
    for (size_t i = 0; i < cards.size(); i += 6) {
        float from = kLength, to = 0, z = 0, high = 0, lobeLow = 100, lobeHigh = 0;
        for (size_t corner = i; corner < i + 6; ++corner) {
            const Vertex& v = leaves->vertices[cards[corner]];
            const Vec3 p = v.position;
            from = std::min(from, p.x), to = std::max(to, p.x), z += p.z / 6;
            high = std::max(high, p.y - skinTop[static_cast<size_t>(std::clamp(p.x, 0.f, kLength - 0.01f))]);
            if (v.normal.y > 0.99f) lobeLow = std::min(lobeLow, p.y), lobeHigh = std::max(lobeHigh, p.y);
        }
        proudest = std::max(proudest, high);
        tipped += lobeHigh - lobeLow > 0.02f;
        for (size_t step = 0; step < steps; ++step) {
            const float at = (static_cast<float>(step) + 0.5f) * kStep;
            if (at >= from && at <= to && std::abs(z - 0.5f) > 0.2f) covered[z < 0.5f ? 0 : 1][step] = true;
        }
    }
    for (size_t side = 0; side < 2; ++side) {
        for (size_t step = 0; step < steps; ++step) {
            const float at = (static_cast<float>(step) + 0.5f) * kStep;
            if (at < 0.8f || at > kLength - 0.8f) continue; // where its ends round over
            EXPECT_TRUE(covered[side][step]) << "a gap at " << at << " m on side " << side;
        }
    }
    EXPECT_LT(proudest, 0.14f);
    EXPECT_GT(tipped * 2, static_cast<int>(cards.size() / 6)) << "the cards' lobes level, a run of bars";
}

// The park's dry bushes are low, dense heaps of leaves on the ground, near and far: seen from above, leaves cover
// nearly all of the middle of the bush's plan, and its leaves come down to the ground. As twigs with a clump of leaves
// at each tip, a bush was discs on sticks: half its middle open, its lowest leaves half a metre up.
TEST(Trees, TheParksDryBushIsADenseHeapOnTheGround) {
    const Model& bush = savannahBush(1);
    ASSERT_FALSE(isThicket(1));
    for (const bool far : {false, true}) {
        SCOPED_TRACE(far ? "far" : "near");
        const MeshPtr mesh = (far ? bush.far : bush.near)->whole();
        constexpr int kCells = 24;
        constexpr Vec2 kMiddle{1.3f, 1.1f}; // half the plan's middle, of the bush's 2.1 by 1.8 m
        std::set<std::pair<int, int>> covered;
        float lowest = 100;
        for (const int leaves : {slot::Foliage, slot::LeafCard}) {
            const Mesh::Indices& indices = mesh->subMeshes.at(static_cast<std::size_t>(leaves));
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                std::array<Vec2, 3> at;
                for (int k = 0; k < 3; ++k) {
                    const Vec3 p = mesh->vertices[indices[i + static_cast<std::size_t>(k)]].position;
                    at[static_cast<std::size_t>(k)] = {p.x, p.z};
                    lowest = std::min(lowest, p.y);
                }
                const auto side = [](Vec2 a, Vec2 b, Vec2 p) {
                    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                };
                for (int x = 0; x < kCells; ++x) {
                    for (int z = 0; z < kCells; ++z) {
                        const Vec2 p = (Vec2{x + 0.5f, z + 0.5f} / static_cast<float>(kCells) * 2.f - 1.f) * kMiddle;
                        const float a = side(at[0], at[1], p), b = side(at[1], at[2], p), c = side(at[2], at[0], p);
                        if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) covered.insert({x, z});
                    }
                }
            }
        }
        int inside = 0, seen = 0;
        for (int x = 0; x < kCells; ++x) {
            for (int z = 0; z < kCells; ++z) {
                const Vec2 share = Vec2{x + 0.5f, z + 0.5f} / static_cast<float>(kCells) * 2.f - 1.f;
                if (glm::length(share) > 1) continue;
                ++inside;
                seen += covered.contains({x, z});
            }
        }
        EXPECT_GT(static_cast<float>(seen) / static_cast<float>(inside), 0.9f) << "its middle is open";
        EXPECT_LT(lowest, 0.3f) << "it stands on sticks";
    }
}

// The park's shrubs, dry and green, seen from the side at four turns: their outline against the sky, column by
// column of 4 cm, from their leaves and leaf cards. Each is a shrub of rounded lumps, whose outline rises and falls
// along its top in several heads and comes down towards the ground at both ends, near and far; as a ring of like
// clumps round a core it read as a box with a flat top and cut ends.
TEST(Trees, TheParksShrubsAreRoundedLumpsWithABrokenOutline) {
    constexpr float kCell = 0.04f;
    for (const int variant : {0, 1}) {
        for (const bool far : {false, true}) {
            const MeshPtr mesh = (far ? savannahBush(variant).far : savannahBush(variant).near)->whole();
            for (const float turn : {0.f, 0.8f, 1.6f, 2.4f}) {
                SCOPED_TRACE(testing::Message()
                             << (variant ? "dry" : "green") << (far ? " far" : " near") << " at " << turn);
                const Vec3 across{std::cos(turn), 0, std::sin(turn)};
                std::map<int, float> top; // the highest leaf in each column
                for (const int leaves : {slot::Foliage, slot::LeafCard}) {
                    const Mesh::Indices& indices = mesh->subMeshes.at(static_cast<std::size_t>(leaves));
                    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                        std::array<Vec2, 3> at;
                        for (std::size_t k = 0; k < 3; ++k) {
                            const Vec3 p = mesh->vertices[indices[i + k]].position;
                            at[k] = {glm::dot(p, across), p.y};
                        }
                        constexpr int kSteps = 24;
                        for (int u = 0; u <= kSteps; ++u) {
                            for (int v = 0; u + v <= kSteps; ++v) {
                                const float a = static_cast<float>(u) / kSteps, b = static_cast<float>(v) / kSteps;
                                const Vec2 p = at[0] + (at[1] - at[0]) * a + (at[2] - at[0]) * b;
                                const int column = static_cast<int>(std::floor(p.x / kCell));
                                top[column] = std::max(top.contains(column) ? top[column] : 0.f, p.y);
                            }
                        }
                    }
                }
                ASSERT_GT(top.size(), 20u);
                std::vector<float> profile;
                for (int column = top.begin()->first; column <= top.rbegin()->first; ++column)
                    profile.push_back(top.contains(column) ? top[column] : 0.f);
                const float height = *std::ranges::max_element(profile);
                const std::size_t in = profile.size() / 10;
                const float ends = std::max(profile[in], profile[profile.size() - 1 - in]);
                // Heads along its top: highs that stand 4 cm over the lows on either side of them.
                int heads = 0;
                float low = 0, high = 0;
                bool rising = true;
                for (const float h : profile) {
                    if (rising) {
                        high = std::max(high, h);
                        if (high - h > 0.04f && high - low > 0.04f) {
                            ++heads;
                            rising = false;
                            low = h;
                        }
                    } else {
                        low = std::min(low, h);
                        if (h - low > 0.04f) {
                            rising = true;
                            high = h;
                        }
                    }
                }
                EXPECT_LT(ends, height * 0.7f) << "its ends are cut off";
                // Far off, where a pixel is 0.1 to 0.3 m across, two heads at least.
                EXPECT_GE(heads, far ? 2 : 3) << "its top is one smooth curve";
            }
        }
    }
}

// Near by, the dry shrub's leaf cards reach out past the lumps they stand out of, seen from either side at four turns,
// and are paler than the lumps' skin: shorter and in the lumps' own tone (0.33 m past them on average, a quarter
// paler), the few that showed melted into the lumps, and from 15 to 25 m the shrub read as a heap of soft stones.
TEST(Trees, TheDryShrubsLeafCardsReachPastItsLumps) {
    const MeshPtr mesh = savannahBush(1).near->whole();
    const auto vertexesOf = [&](int slot) {
        std::vector<const Vertex*> found;
        for (const auto index : mesh->subMeshes.at(static_cast<std::size_t>(slot)))
            found.push_back(&mesh->vertices[index]);
        return found;
    };
    const auto lumps = vertexesOf(slot::Foliage), cards = vertexesOf(slot::LeafCard);
    ASSERT_FALSE(cards.empty());
    float past = 0;
    int sides = 0;
    for (const float turn : {0.f, 0.8f, 1.6f, 2.4f}) {
        for (const float side : {-1.f, 1.f}) {
            const Vec3 across = side * Vec3{std::cos(turn), 0, std::sin(turn)};
            const auto reach = [&](const std::vector<const Vertex*>& of) {
                float most = 0;
                for (const Vertex* v : of) most = std::max(most, glm::dot(v->position, across));
                return most;
            };
            EXPECT_GT(reach(cards), reach(lumps)) << "at " << turn << " on side " << side;
            past += reach(cards) - reach(lumps);
            ++sides;
        }
    }
    EXPECT_GT(past / static_cast<float>(sides), 0.4f) << "m past the lumps on average";
    const auto brightness = [](const std::vector<const Vertex*>& of) {
        float sum = 0;
        for (const Vertex* v : of) sum += (v->color.r + v->color.g + v->color.b) / 3;
        return sum / static_cast<float>(of.size());
    };
    EXPECT_GT(brightness(cards), brightness(lumps) * 1.3f);
}

} // namespace
} // namespace kb::art
