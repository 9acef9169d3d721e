#include "art/city/signs.hpp"

#include "art/geometry/mesh_builder.hpp"

#include <gtest/gtest.h>

namespace kb::art {
namespace {

bool inside(const std::vector<Vec2>& outline, Vec2 point) {
    bool in = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Vec2 a = outline[i], b = outline[j];
        if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y)) in = !in;
    }
    return in;
}

// The rails across a plate's back follow its width at their height: on a triangle or an octagon a rail as wide as
// a square plate would stand out past its edges, seen from behind as bars floating beside the sign.
TEST(SignPlates, BackRailsStayWithinEveryPlate) {
    for (int i = 0; i < static_cast<int>(Sign::Count); ++i) {
        const auto sign = static_cast<Sign>(i);
        MeshBuilder b;
        addSignPlate(b, sign, {}, 1);
        std::vector<Vec2> front;
        int rails = 0;
        for (const Vertex& corner : b.mesh().vertices) {
            if (corner.normal.z < -0.5f) front.emplace_back(corner.position.x, corner.position.y);
        }
        for (const Vertex& corner : b.mesh().vertices) {
            if (corner.position.z < 0.02f) continue;
            ++rails;
            EXPECT_TRUE(inside(front, {corner.position.x, corner.position.y}))
                << "sign " << i << " has a rail's corner at " << corner.position.x << ", " << corner.position.y;
        }
        EXPECT_GE(rails, 8) << "sign " << i << " has no rail across its back";
    }
}

} // namespace
} // namespace kb::art
