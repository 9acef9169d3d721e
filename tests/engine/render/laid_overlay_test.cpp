#include "engine/core/application.hpp"
#include "engine/render/display.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/gl/laid_overlay.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/overlay_layer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/pen.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "support/engine_test.hpp"
#include "support/picture.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace kb {
namespace {

// Laid over a frame's pixels, the overlay held in squares blends as the card does, premultiplied, within a level;
// it holds only the squares that it paints something in, and lets go of one painted clear again.
TEST(OverlayLayer, BlendsAsTheCardDoesAndHoldsOnlyWhereItPaints) {
    constexpr int kSide = OverlayLayer::kSide;
    OverlayLayer layer;
    layer.reset({3 * kSide + 5, 2 * kSide});
    // Over, premultiplied, and under: an opaque pixel, a half-clear one, a faint one, one of colour alone (as light
    // added), one clear, and one lighter than its opacity allows.
    const struct Case {
        std::uint8_t over[4], under[4];
    } cases[] = {
        {{200, 10, 30, 255}, {5, 250, 90, 255}},
        {{100, 50, 0, 128}, {200, 200, 200, 255}},
        {{3, 2, 1, 9}, {255, 128, 0, 255}},
        {{40, 40, 40, 0}, {100, 100, 100, 255}},
        {{0, 0, 0, 0}, {17, 34, 51, 255}},
        {{230, 20, 0, 100}, {255, 255, 255, 255}}, // lighter than its opacity: held at 255
    };
    const int count = static_cast<int>(std::size(cases));
    // The cases in a row that crosses the first two squares' edge.
    std::vector<std::uint8_t> over(static_cast<std::size_t>(count) * 4), under(over.size());
    for (int i = 0; i < count; ++i)
        for (int channel = 0; channel < 4; ++channel) {
            over[static_cast<std::size_t>(i * 4 + channel)] = cases[i].over[channel];
            under[static_cast<std::size_t>(i * 4 + channel)] = cases[i].under[channel];
        }
    const int x = kSide - 2, y = 3;
    layer.write(x, y, count, 1, over.data(), count);
    EXPECT_EQ(layer.squaresHeld(), 2u);
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "red and blue the other way round" : "in the same order");
        std::vector<std::uint8_t> frame = under;
        if (swapped)
            for (int i = 0; i < count; ++i)
                std::swap(frame[static_cast<std::size_t>(i * 4)], frame[static_cast<std::size_t>(i * 4 + 2)]);
        layer.layOver(x, y, count, 1, frame.data(), count, swapped);
        for (int i = 0; i < count; ++i)
            for (int channel = 0; channel < 3; ++channel) {
                const int from = swapped ? 2 - channel : channel;
                const float expected =
                    cases[i].over[channel] + cases[i].under[channel] * (1 - cases[i].over[3] / 255.0f);
                EXPECT_NEAR(frame[static_cast<std::size_t>(i * 4 + from)], std::min(expected, 255.0f), 1.0f)
                    << "case " << i << ", channel " << channel;
            }
    }
    // Runs of the squares held, and the one painted clear again let go of.
    std::vector<std::array<int, 4>> runs;
    layer.forEachRun([&runs](int rx, int ry, int width, int height) { runs.push_back({rx, ry, width, height}); });
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs.front(), (std::array{0, 0, 2 * kSide, kSide}));
    const std::vector<std::uint8_t> clear(over.size(), 0);
    layer.write(kSide, y, count, 1, clear.data(), count);
    EXPECT_EQ(layer.squaresHeld(), 1u);
    // The screen's last, narrower column of squares.
    layer.write(3 * kSide + 4, kSide, 1, 1, over.data(), 1);
    runs.clear();
    layer.forEachRun([&runs](int rx, int ry, int width, int height) { runs.push_back({rx, ry, width, height}); });
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs.back(), (std::array{3 * kSide, kSide, 5, kSide}));
}

class LaidOverlay : public EngineTest {
protected:
    LaidOverlay() {
        Screen::setSize({320, 180});
        ui::screen(Object::create("Hud"), {gauge, badge, veil, word}, ui::Order::Hud);
        Object::create("Cube").add<MeshRenderer>(cubeMesh(), Material::lit(Color{0.8f, 0.3f, 0.1f}));
        Object::create("Sun").add<Light>();
        overlay.noteShapes();
        runFrames();
    }
    ~LaidOverlay() override { gl::setLaidFormat(GL_RGBA); }

    /// A frame drawn and presented as a player's, and its picture.
    Image frame() {
        overlay.clear();
        ui::draw(overlay);
        drawCameras();
        drawOverlay(overlay);
        const Image shown = display::screenshot();
        display::present();
        return shown;
    }

    static int apart(const Image& a, const Image& b, int by) {
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const Pixel p = a.at(x, y), q = b.at(x, y);
                differing += std::abs(p.r - q.r) > by || std::abs(p.g - q.g) > by || std::abs(p.b - q.b) > by;
            }
        return differing;
    }

    const ui::Node gauge = ui::box(Color{0.1f, 0.2f, 0.9f}).size(40).offset(-100, 40);
    const ui::Node badge = ui::box(Color{0.9f, 0.9f, 0.1f}).size(30).offset(100, -40);
    /// Half clear, over the world and the cube.
    const ui::Node veil = ui::box(Color{0.2f, 0.9f, 0.4f}.withAlpha(0.5f)).size(120, 60);
    const ui::Node word = ui::label(ui::plain("Coins")).at(ui::Anchor::Bottom, {0, 12});
    DrawList overlay;
    Camera& camera = addCamera({0, 0, -4}, {});
};

// Over frames smoothed in memory, the overlay held and laid over the frame as it is copied out looks as the one drawn
// into the picture shown, within a level; each frame draws again only what changed in it, and nothing where nothing
// did, however many frames the overlay stays.
TEST_F(LaidOverlay, LooksAsTheOneDrawnInAndIsDrawnAgainOnlyWhereItChanged) {
    const auto frames = [&](int count) {
        Image last;
        for (int i = 0; i < count; ++i) last = frame();
        return last;
    };
    const Image laid = frames(6);
    ASSERT_TRUE(gl::overlayLaidLater()) << "the frames are not smoothed in memory";
    EXPECT_EQ(renderStats().overlayTriangles, 0) << "drawn again with nothing changed";
    EXPECT_GT(gl::laidOverlay().squaresHeld(), 0u);

    // The clock stands still through these frames, so that the world drawn under the overlay stays the same.
    gauge.color(Color{0.9f, 0.1f, 0.1f});
    frame(); // the frame drawn now shows the one before and its overlay
    const Image recoloured = frame();
    const int changedTriangles = renderStats().overlayTriangles;

    // The same frames with the overlay drawn into the picture shown.
    gl::setLaidFormat(0);
    gauge.color(Color{0.1f, 0.2f, 0.9f});
    const Image drawnIn = frames(6);
    ASSERT_FALSE(gl::overlayLaidLater());
    const int wholeTriangles = renderStats().overlayTriangles;
    gauge.color(Color{0.9f, 0.1f, 0.1f});
    frame();
    const Image recolouredIn = frame();
    EXPECT_EQ(apart(laid, drawnIn, 1), 0);
    EXPECT_EQ(apart(recoloured, recolouredIn, 1), 0);
    EXPECT_GT(apart(recolouredIn, drawnIn, 1), 0) << "the gauge's colour does not show";
    // Only what reaches the gauge was drawn again.
    EXPECT_GT(changedTriangles, 0);
    EXPECT_LT(changedTriangles, wholeTriangles);
}

// Glyphs set elsewhere fill clear room on the page that the overlay's word is read from: the overlay held shows what
// it showed and draws nothing again; a change to pixels already on the page has the word drawn again.
TEST_F(LaidOverlay, AWordIsHeldWhileItsPageOfGlyphsGrowsElsewhere) {
    Image still;
    for (int i = 0; i < 6; ++i) still = frame();
    ASSERT_TRUE(gl::overlayLaidLater()) << "the frames are not smoothed in memory";
    TexturePtr page;
    for (const DrawList::Batch& batch : overlay.batches())
        if (batch.texture && batch.texture->width() > 512) page = batch.texture;
    ASSERT_NE(page, nullptr) << "no page of glyphs in the overlay";
    for (const float size : {31.5f, 43.25f, 57.75f}) {
        SCOPED_TRACE(size);
        const std::uint64_t version = page->version();
        DrawList elsewhere;
        ui::Pen(elsewhere, Mat3(1)).text("Wqj&%", {100, 100}, size, Color{1, 1, 1, 1});
        ASSERT_GT(page->version(), version) << "no glyph added to the page";
        frame();
        EXPECT_EQ(renderStats().overlayTriangles, 0) << "drawn again for glyphs that it does not show";
        EXPECT_EQ(apart(frame(), still, 0), 0);
    }
    page->editCoverageRows(0, 1);
    frame();
    EXPECT_GT(renderStats().overlayTriangles, 0) << "its pixels edited in place, the word not drawn again";
}

// Panels over much of the screen, as a ride's, take more sheets than one frame draws: they are held over the frames
// after, the picture shown drawn with its overlay in until all of it is held, then laid on; every frame looks as the
// one drawn in. The read room stays the one size throughout, and once the panels go the overlay holds what it held
// before.
TEST_F(LaidOverlay, PanelsBeyondAFramesSheetsAreHeldOverTheFramesAfterInRoomOfOneSize) {
    Screen::setSize({1280, 720});
    std::vector<ui::Node> panels;
    for (int i = 0; i < 4; ++i)
        panels.push_back(ui::box(Color{0.3f, 0.2f * static_cast<float>(i), 0.7f}.withAlpha(0.8f))
                             .size(300, 150)
                             .offset(i % 2 ? 320.0f : -320.0f, i / 2 ? 200.0f : -200.0f)
                             .hidden());
    ui::screen(Object::create("Trip"), {panels[0], panels[1], panels[2], panels[3]}, ui::Order::Hud);
    const auto shown = [&](bool hide, int count) {
        for (const ui::Node& panel : panels) panel.hidden(hide);
        std::vector<Image> pictures;
        for (int i = 0; i < count; ++i) pictures.push_back(frame());
        return pictures;
    };
    shown(true, 6);
    ASSERT_TRUE(gl::overlayLaidLater()) << "the frames are not smoothed in memory";
    const std::size_t room = gl::laidReadRoom(), squares = gl::laidOverlay().squaresHeld();
    ASSERT_GT(room, 0u);

    for (const ui::Node& panel : panels) panel.hidden(false);
    std::vector<bool> laidOn;
    std::vector<Image> laid;
    for (int i = 0; i < 6; ++i) {
        laid.push_back(frame());
        laidOn.push_back(gl::overlayLaidLater());
        EXPECT_EQ(gl::laidReadRoom(), room) << "frame " << i;
    }
    EXPECT_NE(std::ranges::count(laidOn, false), 0) << "the panels fit one frame's sheets: make them larger";
    EXPECT_TRUE(laidOn.back()) << "never all held";
    EXPECT_GT(gl::laidOverlay().squaresHeld(), squares);

    shown(true, 8);
    ASSERT_TRUE(gl::overlayLaidLater());
    EXPECT_EQ(gl::laidOverlay().squaresHeld(), squares);
    EXPECT_EQ(gl::laidReadRoom(), room);

    // The same frames with the overlay drawn into the picture shown.
    gl::setLaidFormat(0);
    const std::vector<Image> drawnIn = shown(false, 6);
    for (std::size_t i = 0; i < laid.size(); ++i) EXPECT_EQ(apart(laid[i], drawnIn[i], 1), 0) << "frame " << i;
}

} // namespace
} // namespace kb
