/*
 * Checks generated meshes by measuring them instead of comparing stored vertices. Solids are
 * summed into a signed volume while each triangle's winding is held against its normals, a scoped
 * placement is checked through the vertices drawn inside and after it, and round shapes are judged
 * by counting distinct corners on their lowest ring. Each case starts from a fresh builder,
 * because placement, slot and tolerance are state that later draw calls pick up.
 */
#include "art/geometry/mesh_builder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

namespace kb::art {
namespace {

/// The enclosed volume, negative if the mesh is inside out. Also checks that shading agrees with winding.
float volumeOf(const Mesh& mesh) {
    float volume = 0;
    for (const Mesh::Indices& indices : mesh.subMeshes) {
        for (size_t i = 0; i < indices.size(); i += 3) {
            const Vertex &a = mesh.vertices[indices[i]], &b = mesh.vertices[indices[i + 1]],
                         &c = mesh.vertices[indices[i + 2]];
            const Vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
            // Strictly greater, so a triangle with no area fails too: its cross product is zero.
            EXPECT_GT(glm::dot(facing, a.normal + b.normal + c.normal), 0);
            // Signed volume of the tetrahedron from the origin to this triangle. Over a closed
            // surface the parts outside the solid cancel, wherever the origin lies.
            volume += glm::dot(a.position, facing) / 6;
        }
    }
    return volume;
}

TEST(MeshBuilder, SolidsAreClosedAndFaceOutwardsEvenWhenMirrored) {
    // An L shape, a 2 by 2 square less a 1 by 1 corner, so its area is 3; listed clockwise with y
    // up.
    const Outline notched{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    const struct {
        const char* name;
        // Exact volume of the ideal shape where it is simple: the beam is 5 long (3, 4, 0) by 1 by
        // 2, giving 10, and the capsule is a unit sphere plus a cylinder of length 1, 4π/3 + π.
        float volume;
        std::function<void(MeshBuilder&)> draw;
    } solids[] = {
        {"box", 6,
         [](auto& b) {
             b.box({1, 1, 1}, {1, 2, 3});
         }},
        {"rounded box", 5.95f,
         [](auto& b) {
             b.roundedBox({1, 1, 1}, {1, 2, 3}, 0.1f, 2);
         }},
        {"beam", 10,
         [](auto& b) {
             b.beam({0, 0, 0}, {3, 4, 0}, {1, 2});
         }},
        {"cylinder", 2 * kPi,
         [](auto& b) {
             b.cylinder({0, 0, 1}, {2, 0, 1}, 1, 48);
         }},
        {"cone", kPi,
         [](auto& b) {
             b.cone({0, 3, 0}, {0, 0, 0}, 1, 0, 48);
         }},
        {"sphere", 4 * kPi / 3,
         [](auto& b) {
             b.sphere({0, 1, 0}, 1, 48);
         }},
        {"capsule", 7 * kPi / 3,
         [](auto& b) {
             b.capsule({0, 0, 0}, {0, 0, 1}, 1, 48);
         }},
        {"torus", 4 * kPi * kPi,
         [](auto& b) {
             b.torus({0, 0, 0}, 2, 1, 48, 48);
         }},
        {"tube", 3 * kPi,
         [](auto& b) {
             b.tube({{0, 0, 0}, {0, 1, 0}, {0, 3, 0}}, 1, 48);
         }},
        {"extrusion", 3, [&](auto& b) { b.extrude(notched, 0, 1); }},
        {"plan", 3, [&](auto& b) { b.extrudeUp(notched, 1, 0); }},
        {"side view", 3, [&](auto& b) { b.extrudeAcross(anticlockwise(notched), 0, 1); }},
        {"skin over shared corners", 1.f / 6,
         [](auto& b) {
             std::vector<Vertex> corners;
             for (const Vec3& p : {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}})
                 corners.push_back({p, p - Vec3(0.25f)});
             b.skinOver(corners, {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3});
         }},
    };
    for (const auto& solid : solids) {
        SCOPED_TRACE(solid.name);
        MeshBuilder builder;
        // Moved off the origin because a face whose plane passes through it adds no volume, so its
        // absence would go unnoticed.
        builder.rotateY(30).bothSides([&] { solid.draw(builder.translate({2, 1, 3})); });
        // Two copies, hence the half. A mirrored copy left inside out would cancel the first: 6 -
        // 6 gives 0 for the box. The 1.5% leaves room for flat sides; a 48-sided prism holds about
        // 0.3% less than its cylinder.
        EXPECT_NEAR(volumeOf(builder.mesh()) / 2, solid.volume, solid.volume * 0.015f);
    }
}

TEST(MeshBuilder, AScopeRestoresPlaceAndSlot) {
    MeshBuilder builder;
    {
        // Must be named: the placement lasts until this object is destroyed at the closing brace.
        const auto placed = builder.at({10, 0, 0}, 90);
        builder.slot(1).panel(rectangle({0, 0}, {1, 1}), 2);
    }
    builder.floor(rectangle({0, 0}, {1, 1}));
    const MeshPtr mesh = builder.build();

    const Vertex& turned = mesh->vertices[mesh->subMeshes.at(1).at(0)];
    // The panel's depth of 2 turns from z onto x, so 10 + 2 = 12 for whichever corner comes first.
    EXPECT_NEAR(turned.position.x, 12, 1e-5);
    EXPECT_NEAR(turned.normal.x, -1, 1e-5);
    for (const auto index : mesh->subMeshes[0]) {
        const Vertex& vertex = mesh->vertices[index];
        // Compared exactly, so no rounding from the quarter turn may linger.
        EXPECT_EQ(vertex.normal, Vec3(0, 1, 0));
        EXPECT_EQ(vertex.uv, Vec2(vertex.position.x, vertex.position.z));
    }
}

/// How many corners of the mesh lie on its lowest ring, at y = 0.
int cornersAtTheFoot(const Mesh& mesh) {
    // Rounding to a 1e-4 grid merges vertices that share a place but differ in normal or uv.
    std::set<std::pair<int, int>> corners;
    for (const Vertex& vertex : mesh.vertices) {
        if (std::abs(vertex.position.y) < 1e-5f)
            corners.emplace(int(std::lround(vertex.position.x * 1e4f)), int(std::lround(vertex.position.z * 1e4f)));
    }
    return int(corners.size());
}

// A round shape takes only as many of its sides as keep it within the tolerance, in the mesh's own space after
// scaling: the middle of a side falls short of the circle by less than the tolerance, and with one side fewer it
// would not. Never more than it asks for, and never fewer than four.
TEST(MeshBuilder, RoundShapesTakeTheFewestSidesThatKeepWithinTheirTolerance) {
    constexpr int kAsked = 12;
    const struct {
        // The third case has a seen radius of 0.1, like the second, and keeps all 12 sides; judged
        // by its unscaled 0.01 it would need only 4.
        float radius, scale, tolerance;
    } cases[] = {{0.1f, 1, 0},     {0.1f, 1, 0.003f}, {0.01f, 10, 0.003f}, {0.5f, 1, 0.01f},
                 {0.1f, 1, 0.02f}, {0.02f, 1, 0.05f}, {1, 1, 1e-5f}};
    const auto shortfall = [](float radius, int sides) { return radius * (1 - std::cos(kPi / float(sides))); };
    for (const auto& [radius, scale, tolerance] : cases) {
        SCOPED_TRACE(testing::Message() << radius << " m at " << scale << " within " << tolerance << " m");
        const float seen = radius * scale;
        for (const bool lathe : {false, true}) {
            MeshBuilder builder;
            builder.scale(Vec3(scale)).roundWithin(tolerance);
            if (lathe) {
                builder.lathe({{radius, 0}, {radius, 1}}, kAsked);
            } else {
                builder.cylinder({0, 0, 0}, {0, 1, 0}, radius, kAsked, false);
            }
            const int sides = cornersAtTheFoot(builder.mesh());
            // Ties the built mesh to the shared rule; the checks below test that rule by geometry.
            EXPECT_EQ(sides, sidesWithin(kAsked, seen, tolerance));
            EXPECT_LE(sides, kAsked);
            EXPECT_GE(sides, 4);
            if (tolerance == 0) {
                EXPECT_EQ(sides, kAsked);
            }
            // At the full count the tolerance may be missed: radius 1 within 1e-5 would need
            // hundreds of sides, but gets 12.
            if (tolerance > 0 && sides < kAsked) {
                EXPECT_LE(shortfall(seen, sides), tolerance);
            }
            // Radius 0.1 within 0.02 takes 5 sides: they fall short by 0.0191, while 4 would by
            // 0.0293. At 4 sides the minimum decides, so there is nothing to compare.
            if (tolerance > 0 && sides > 4 && sides < kAsked) {
                EXPECT_GT(shortfall(seen, sides - 1), tolerance);
            }
        }
    }
}

} // namespace
} // namespace kb::art
