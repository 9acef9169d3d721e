#include "engine/render/gl/lamps.hpp"

#include <gtest/gtest.h>

namespace kb::gl {
namespace {

struct Triangle {
    const char* name;
    Vec3 a, b, c;
    bool lit;
};

// A triangle is lit by a beam only where some point of it lies in the cone: a long strip of road behind the lamp,
// whose bounding sphere reaches well into the cone, is not, nor the ground under the lamp short of where the cone comes
// down to it, whose sphere meets the cone by its tip; one whose tip runs into the cone ahead is.
TEST(LampsReach, ABeamMayLightATriangleOnlyWhereSomeOfItLiesInTheCone) {
    Lamp beam{.position = {0, 1, 0},
              .direction = normalized(Vec3(0, -0.23f, 1)),
              .range = 28,
              .cosHalfAngle = std::cos(39 * kDegToRad),
              .isSpot = true};
    const Triangle cases[] = {
        {"a long strip behind the lamp", {-3, 0, -40}, {3, 0, -40}, {3, 0, -2}, false},
        {"a strip from behind running on ahead", {-3, 0, -40}, {3, 0, -40}, {0, 0, 10}, true},
        {"ground ahead", {-5, 0, 8}, {5, 0, 8}, {0, 0, 16}, true},
        {"ground beyond the beam's range", {-5, 0, 40}, {5, 0, 40}, {0, 0, 50}, false},
        {"ground under the lamp, short of the cone", {-0.8f, 0, -0.6f}, {0.8f, 0, -0.6f}, {0, 0, 0.4f}, false},
        {"ground just where the cone comes down", {-0.8f, 0, 0.4f}, {0.8f, 0, 0.4f}, {0, 0, 1.4f}, true},
    };
    for (const Triangle& test : cases) {
        EXPECT_EQ(mayLight(beam, test.a, test.b, test.c), test.lit) << test.name;
    }
    for (const std::size_t at : {0u, 4u}) {
        const Triangle& unlit = cases[at];
        const Vec3 centre = (unlit.a + unlit.b + unlit.c) / 3.0f;
        const float radius =
            std::max({glm::distance(centre, unlit.a), glm::distance(centre, unlit.b), glm::distance(centre, unlit.c)});
        EXPECT_TRUE(mayLight(beam, centre, radius)) << unlit.name << ": its bounding sphere meets the cone";
    }
    // A spot wider than a half space lights behind its lamp too.
    beam.cosHalfAngle = std::cos(110 * kDegToRad);
    EXPECT_TRUE(mayLight(beam, {2, 0, -1}, {4, 0, -1}, {3, 0, -0.5f})) << "beside and behind a spot of 220 degrees";
}

// The same for the lamps' pools, told by squares of the ground: a long, thin triangle whose box takes in a pool's
// squares but which itself passes far from the pool is not lit; one under the pool is.
TEST(LampsReach, APoolMayLightATriangleOnlyWhereSomeOfItLiesInThePoolsSquares) {
    PoolCells cells({0, 0});
    cells.add({20, 5, 60}, 6, 5);
    const Triangle cases[] = {
        {"a thin triangle whose box holds the pool", {0, 0, 0}, {4, 0, 0}, {80, 0, 76}, false},
        {"ground under the pool", {10, 0, 50}, {30, 0, 50}, {20, 0, 70}, true},
        {"a roof high above the pool", {10, 30, 50}, {30, 30, 50}, {20, 30, 70}, false},
    };
    for (const Triangle& test : cases) {
        EXPECT_EQ(cells.mayLight(test.a, test.b, test.c), test.lit) << test.name;
    }
    EXPECT_TRUE(cells.mayLight({0, 0}, {80, 76}, 0)) << "the thin triangle's box takes in the pool";
}

} // namespace
} // namespace kb::gl
