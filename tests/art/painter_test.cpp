/*
 * Draws shapes and words into small blank images and checks the alpha that results. Coverage is
 * judged by total ink, placement by single pixels chosen just inside or outside where a mark
 * should end.
 */
#include "art/paint/painter.hpp"

#include <gtest/gtest.h>

namespace kb::art {
namespace {

/// In whole pixels' worth.
float inkOf(const Image& image) {
    // A pixel at alpha 51 adds 0.2, so soft edges count by their coverage.
    float sum = 0;
    for (const Pixel pixel : image.pixels()) sum += pixel.a / 255.f;
    return sum;
}

TEST(Painter, SmoothEdgesKeepAShapesArea) {
    const auto ink = [](auto draw) {
        Image image(64, 64);
        Painter painter(image);
        draw(painter);
        return inkOf(image);
    };
    EXPECT_NEAR(ink([](Painter& p) { p.circle({30.3f, 31.7f}, 20, kWhite); }), kPi * 400, 3);
    EXPECT_NEAR(ink([](Painter& p) { p.rect({10.5f, 10.25f}, {20, 30}, kWhite); }), 600, 3);
    // The 40 by 40 square has a notch of 40 * 20 / 2 = 400 cut from its right side, leaving 1200;
    // a convex fill would give 1600.
    EXPECT_NEAR(ink([](Painter& p) { p.polygon({{2, 2}, {42, 2}, {22, 22}, {42, 42}, {2, 42}}, kWhite); }), 1200, 4);
    EXPECT_NEAR(ink([](Painter& p) {
                    p.fill(kWhite).erasing(true).ring({32, 32}, 20, 10, kWhite);
                }),
                4096 - kPi * 300, 4);
}

TEST(Painter, AnAreaHasItsOwnUnitsAndClips) {
    Image image(64, 32);
    // One unit is 32 pixels, so the circle is centred on (32, 16) with radius 8: x = 30 lies
    // inside it but left of the area, and x = 42 past its edge.
    Painter(image).area({32, 0}, {32, 32}, {1, 1}).circle({0, 0.5f}, 0.25f, Color::hex(0xFF0000));
    EXPECT_EQ(image.at(34, 16), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(image.at(30, 16).a, 0);
    EXPECT_EQ(image.at(42, 16).a, 0);
}

// A mark across an edge of a picture that repeats is finished on the far side, or each repeat shows a seam.
TEST(Painter, SeamlessMarksWrapRoundTheArea) {
    Image image(64, 32);
    Painter painter = Painter(image).area({0, 0}, {64, 32}, {2, 1});
    painter.seamless({1.97f, 0.5f}, 0.2f, [&](Vec2 at) { painter.circle(at, 0.1f, kWhite); });
    EXPECT_EQ(image.at(62, 16).a, 255);
    EXPECT_EQ(image.at(1, 16).a, 255);
    EXPECT_EQ(image.at(32, 16).a, 0);
    // Near a corner, it shows in all four.
    painter.seamless({0.02f, 0.02f}, 0.2f, [&](Vec2 at) { painter.circle(at, 0.1f, kWhite); });
    for (const IVec2& corner : {IVec2{0, 0}, IVec2{63, 0}, IVec2{0, 31}, IVec2{63, 31}})
        EXPECT_GT(image.at(corner.x, corner.y).a, 0) << corner.x << " " << corner.y;
}

TEST(Painter, WordsShrinkToTheirWidth) {
    Image image(200, 40);
    Painter(image).text("SUPERMARKET", {100, 20}, 30, kWhite, 100);
    // Without ink here, the check after erasing would pass on an empty image.
    EXPECT_GT(inkOf(image), 200);
    Painter(image).erasing(true).rect({48, 0}, {104, 40}, kWhite);
    EXPECT_EQ(inkOf(image), 0);
}

} // namespace
} // namespace kb::art
