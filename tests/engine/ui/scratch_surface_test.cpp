/*
 * Strokes a scratch surface first by direct calls and then by a dragged pointer, and checks the
 * erased share and what its two events report.
 */
#include "engine/ui/scratch_surface.hpp"
#include "engine/ui/ui.hpp"
#include "support/engine_test.hpp"
#include "support/fingers.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

class ScratchSurfaceTest : public EngineTest {
protected:
    ui::ScratchSurface& surface() {
        // Filled by `bind` as the screen is built, so it can be dereferenced only after that.
        Ref<ui::ScratchSurface> made;
        ui::screen(Object::create("Screen"), {ui::group("Foil").size(480, 360).with<ui::ScratchSurface>().bind(made)});
        runFrames(2);
        return *made;
    }
};

TEST_F(ScratchSurfaceTest, AQuickStrokeErasesItsWholePathAndReportsEachChange) {
    ui::ScratchSurface& foil = surface();
    std::vector<float> shares;
    foil.onErased.subscribe(foil, [&](float share) { shares.push_back(share); });
    EXPECT_EQ(foil.erasedShare(), 0);
    // One step from edge to edge: the brush is stamped all along it.
    foil.scratch({0, 90}, {ui::ScratchSurface::kMaskWidth, 90});
    // One call makes one report, however many stamps the stroke took.
    ASSERT_EQ(shares.size(), 1U);
    const float stroke = foil.erasedShare();
    EXPECT_GT(stroke, 0.05f);
    EXPECT_LT(stroke, 0.2f);
    // Going over the same path takes off what the soft edge left, and nothing is counted twice.
    foil.scratch({0, 90}, {ui::ScratchSurface::kMaskWidth, 90});
    EXPECT_GE(foil.erasedShare(), stroke);
    // Strokes 6 apart must leave no strip between them, or the share would stay below 1.
    for (float y = 0; y <= ui::ScratchSurface::kMaskHeight; y += 6)
        foil.scratch({0, y}, {ui::ScratchSurface::kMaskWidth, y});
    EXPECT_FLOAT_EQ(foil.erasedShare(), 1);
    // Equal neighbours pass: the share may stand still between reports but not fall.
    EXPECT_TRUE(std::ranges::is_sorted(shares));
}

TEST_F(ScratchSurfaceTest, ADragScratchesWhereThePointerGoesAndPassesItsPointsOn) {
    ui::ScratchSurface& foil = surface();
    std::vector<Vec2> passed;
    foil.onPassedOver.subscribe(foil, [&](Vec2 point) { passed.push_back(point); });
    const Vec2 middle = middleOf("Foil");
    // A level drag from 200 left of the middle to 200 right of it, so y should stay the middle's.
    dragFrom(middle - Vec2{200, 0}, {400, 0});
    EXPECT_GT(foil.erasedShare(), 0.05f);
    // With no points the loop below would pass without checking anything.
    ASSERT_FALSE(passed.empty());
    for (const Vec2& point : passed) EXPECT_NEAR(point.y, middle.y, 3);
    EXPECT_FALSE(foil.isScratching());
}

} // namespace
} // namespace kb
