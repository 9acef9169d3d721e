#include "art/city/buildings.hpp"
#include "art/city/model.hpp"
#include "engine/render/material.hpp"

#include <gtest/gtest.h>

namespace kb::art {
namespace {

int facadeTriangles(const CompactMesh& mesh) {
    int count = 0;
    mesh.eachTriangle(slot::Facade, [&count](auto...) { ++count; });
    return count;
}

// Near by a wall has a face for each storey; far off the storeys above its ground floor are one face on each side,
// whose v counts them up its facade's strip, while a ground floor, darker at its foot, and a top storey darkened under
// its eaves stay faces of their own at both.
TEST(Storeys, AboveTheGroundFloorAreOneFaceASideFarOff) {
    const struct Case {
        float fromY;
        int count;
        float topShade;
        int farFaces; // on each side
        int stacked;  // storeys in the far face that stacks them, if any
    } cases[] = {{0, 6, 1, 2, 5},
                 {4.6f, 3, 1, 1, 3},
                 {0, 2, 1, 2, 0},
                 {4.6f, 1, 1, 1, 0},
                 {0, 1, 1, 1, 0},
                 {4.6f, 4, kUnderEaves, 2, 3},
                 {4.6f, 3, kUnderEaves, 2, 2},
                 {4.6f, 2, kUnderEaves, 2, 0},
                 {0, 5, kUnderEaves, 3, 3}};
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << each.count << " storeys from " << each.fromY << " m, shaded to "
                                        << each.topShade);
        Sketch s;
        const float top = s.storeys({{-6, 0}, {6, 9}}, each.fromY, Facade::FlatsSand, each.count, kStoreyHeight, kWhite,
                                    each.topShade);
        EXPECT_FLOAT_EQ(top, each.fromY + static_cast<float>(each.count) * kStoreyHeight);
        const Model model = s.finish({{-7, -1}, {7, 10}});
        EXPECT_EQ(facadeTriangles(*model.near), 8 * each.count);
        EXPECT_EQ(facadeTriangles(*model.far), 8 * each.farFaces);
        // Both levels are as tall, and as wide.
        for (const Vec3& apart :
             {model.near->bounds().max - model.far->bounds().max, model.near->bounds().min - model.far->bounds().min})
            EXPECT_LT(glm::length(apart), 1e-4f);
        float highestV = 0, darkestAtTop = 1;
        for (const CompactMesh::PartPtr& part : model.far->parts()) {
            part->eachCorner([&](const Vertex& corner) {
                highestV = std::max(highestV, corner.uv.y);
                if (corner.position.y > top - 1e-3f) darkestAtTop = std::min(darkestAtTop, corner.color.g);
            });
        }
        // Far off as near by, the wall is darkened under its eaves.
        EXPECT_NEAR(darkestAtTop, each.topShade, 0.01f);
        EXPECT_FLOAT_EQ(highestV, each.stacked ? stackedFacadeV(Facade::FlatsSand, static_cast<float>(each.stacked))
                                               : facadeRows(Facade::FlatsSand).y);
    }
}

// The town's buildings seen from afar: their walls take under seven tenths of the triangles that they take near by,
// where a face a storey made them as many; most are houses of two storeys, whose ground floors and top storeys under
// the eaves stay their own.
TEST(Storeys, TakeTheTownsFarWallsToFewerTriangles) {
    int near = 0, far = 0;
    for (int kind = 0; kind < static_cast<int>(BuildingKind::Count); ++kind) {
        for (const Model& model : buildings(static_cast<BuildingKind>(kind))) {
            near += facadeTriangles(*model.near);
            far += facadeTriangles(*model.far);
        }
    }
    EXPECT_LT(far * 10, near * 7) << far << " far, " << near << " near";
}

} // namespace
} // namespace kb::art
