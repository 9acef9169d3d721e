#include "engine/core/application.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/gl/resources.hpp"
#include "engine/render/gl/scene_pass.hpp"
#include "engine/render/gl/shaders.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/quality.hpp"
#include "engine/render/studio.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/query.hpp"
#include "engine/ui/ui.hpp"
#include "support/engine_test.hpp"
#include "support/picture.hpp"
#include "support/undoable.hpp"

#include <algorithm>
#include <functional>

namespace kb {
namespace {

namespace theme = ui::theme;

constexpr Color kRed{1, 0, 0};
constexpr Color kBlue{0, 0, 1};
constexpr Pixel kRedPixel{255, 0, 0, 255};

class HidesWorld : public EngineTest {
protected:
    HidesWorld() {
        Screen::setSize({320, 180});
        ui::screen(Object::create("Hud"), {ui::box(kRed).size(60).named("Gauge")}, ui::Order::Hud);
        ui::screen(Object::create("Menu"), {backdrop, ui::box(theme::kGreen).size(40)}, ui::Order::Overlay);
        Object::create("Cube").add<MeshRenderer>(cubeMesh(), Material::lit(kRed));
    }

    /// Whether the overlay hid the world, and whether the gauge behind the menu is still in it.
    std::pair<bool, bool> drawOverlay() {
        runFrames();
        DrawList list;
        ui::draw(list);
        const bool gauge =
            std::ranges::any_of(list.vertices(), [](const DrawVertex& v) { return v.color == kRedPixel; });
        return {ui::worldHidden(), gauge};
    }

    const ui::Node backdrop = ui::backdrop();
    Camera& camera = addCamera({0, 0, -6}, {});
};

// Drawn whole over all of the screen, a backdrop leaves out the widgets before it and lets the cameras skip the world;
// faded, short of the screen, or hidden, it leaves both.
TEST_F(HidesWorld, OnlyAWholeOpaqueBackdropOverTheScreenLeavesOutWhatIsBehind) {
    EXPECT_EQ(drawOverlay(), std::pair(true, false));

    const Undoable cases[] = {
        {"faded", [&] { backdrop.opacity(0.5f); }, [&] { backdrop.opacity(1); }},
        {"short of the screen", [&] { backdrop.size(200, 180); }, [&] { backdrop.fill(); }},
        {"hidden", [&] { backdrop.hidden(); }, [&] { backdrop.hidden(false); }},
    };
    for (const Undoable& each : cases) {
        SCOPED_TRACE(each.what);
        each.change();
        EXPECT_EQ(drawOverlay(), std::pair(false, true));
        each.undo();
        EXPECT_EQ(drawOverlay(), std::pair(true, false));
    }

    drawCameras();
    EXPECT_GT(renderStats().triangles, 0);
    drawCameras(false);
    EXPECT_EQ(renderStats().triangles, 0) << "the world drawn under a screen that hides it";
}

// A loading screen hides the world while the shaders are made behind it: the world is drawn there until a drawing
// makes none, and again only when an object comes or the shaders are dropped.
TEST_F(HidesWorld, BehindALoadingScreenTheWorldIsDrawnOnlyUntilItIsReady) {
    const auto drawnBehindTheScreen = [] {
        rehearseShaders();
        drawCameras(false);
        return renderStats().triangles > 0;
    };
    drawCameras();
    EXPECT_TRUE(drawnBehindTheScreen());
    int drawings = 1;
    while (drawings < 10 && drawnBehindTheScreen()) ++drawings;
    EXPECT_LT(drawings, 10) << "drawn behind the screen in every frame";
    EXPECT_FALSE(drawnBehindTheScreen());

    Object::create("Another cube").add<MeshRenderer>(cubeMesh(), Material::lit(kBlue)).object().setPosition({2, 0, 0});
    EXPECT_TRUE(drawnBehindTheScreen()) << "not drawn for an object that came";
    while (drawnBehindTheScreen()) {
    }
    dropCompiledShaders();
    EXPECT_TRUE(drawnBehindTheScreen()) << "not drawn when the shaders were dropped";
}

// A material that the scene gives a mesh only as it runs, as what fades in front of the camera, has its shaders made
// behind the loading screen with those of the meshes', for as long as it lives; one that nobody held is made in the
// frame that first draws with it.
TEST_F(HidesWorld, TheRehearsalMakesTheShadersOfAMaterialHeldForLater) {
    const MaterialPtr heldForLater = Material::transparent(kBlue);
    const MaterialPtr unheld = Material::unlit(kBlue);
    rehearseAlso(heldForLater);
    rehearseAlso(Material::transparent(kRed, softSpotTexture())); // gone before the rehearsal
    MeshRenderer& shown = Object::create("Shown").add<MeshRenderer>(cubeMesh(), Material::lit(kRed));
    drawCameras();
    dropCompiledShaders();
    for (int drawings = 0; drawings < 10; ++drawings) {
        rehearseShaders();
        drawCameras(false);
    }
    const std::uint64_t linked = gl::programsLinked();
    shown.materials = {heldForLater};
    drawCameras();
    EXPECT_EQ(gl::programsLinked(), linked) << "the held material's shaders made in the drive";
    shown.materials = {unheld};
    drawCameras();
    EXPECT_GT(gl::programsLinked(), linked);
}

// A picture shown only as the scene runs, as a notice's portrait, is painted behind the loading screen while the
// compiler runs anyway, so that showing it later compiles nothing; one that nobody holds any longer is passed over.
TEST_F(HidesWorld, APictureHeldForLaterIsPaintedBehindTheLoadingScreen) {
    Object& sitter = Object::create("Sitter");
    sitter.add<MeshRenderer>(cubeMesh(), Material::lit(kBlue));
    const RenderTexturePtr later = photograph(sitter, {.size = {48, 48}});
    const RenderTexturePtr unasked = photograph(sitter, {.size = {48, 48}});
    paintBehindTheCover(later);
    paintBehindTheCover(photograph(sitter, {.size = {48, 48}})); // gone before the rehearsal
    sitter.setActive(false);
    drawCameras();
    EXPECT_TRUE(later->paintOnFirstUse) << "painted in a frame that shows the world";
    dropCompiledShaders();
    rehearseShaders();
    drawCameras(false);
    EXPECT_FALSE(later->paintOnFirstUse) << "not painted behind the loading screen";
    EXPECT_TRUE(unasked->paintOnFirstUse);

    const std::uint64_t linked = gl::programsLinked();
    EXPECT_NE(later->read().at(24, 24), Pixel{}) << "the subject is not in its picture";
    EXPECT_EQ(gl::programsLinked(), linked) << "its shaders made as it is shown";
}

// Where no frame rehearses, as in a run that draws nothing, the pictures handed over and let go of since are not kept
// waiting: a free drive started again and again hands over its notices' faces each time.
TEST_F(HidesWorld, PicturesLetGoOfNoLongerWaitForTheLoadingScreen) {
    Object& sitter = Object::create("Sitter");
    sitter.add<MeshRenderer>(cubeMesh(), Material::lit(kBlue));
    const RenderTexturePtr kept = photograph(sitter, {.size = {48, 48}});
    paintBehindTheCover(kept);
    for (int drive = 0; drive < 20; ++drive) {
        paintBehindTheCover(photograph(sitter, {.size = {48, 48}}));
        paintBehindTheCover(photograph(sitter, {.size = {48, 48}}));
    }
    EXPECT_LE(picturesToPaintBehindTheCover(), 3u);
    dropCompiledShaders();
    rehearseShaders();
    drawCameras(false);
    EXPECT_FALSE(kept->paintOnFirstUse) << "the one still held is painted";
    EXPECT_EQ(picturesToPaintBehindTheCover(), 0u);
}

// What an engine asked of the frames goes with it: a rehearsal that no frame made before it ended (a loading screen
// in a test that draws nothing) is not made in the next engine's first picture.
TEST(FrameRequests, EndWithTheEngineThatMadeThem) {
    const auto firstPictureAfter = [](bool rehearsalAsked) {
        {
            const Engine before;
            if (rehearsalAsked) rehearseShaders();
        }
        const Engine next;
        Screen::setSize({320, 180});
        Object::create("Cube").add<MeshRenderer>(cubeMesh(), Material::lit(kBlue));
        addCamera({0, 0, -6}, {});
        drawCameras();
        return renderStats();
    };
    const RenderStats plain = firstPictureAfter(false);
    const RenderStats afterAsking = firstPictureAfter(true);
    EXPECT_EQ(afterAsking.drawCalls, plain.drawCalls);
    EXPECT_EQ(afterAsking.triangles, plain.triangles);
}

/// A card over the middle of a street scene, a lit cube reaching out from under its edge.
class OpaqueCovers : public EngineTest {
protected:
    OpaqueCovers() {
        drawAfresh();
        Screen::setSize({640, 360});
        ui::screen(Object::create("Menu"), {card}, ui::Order::Overlay);
        Object::create("Cube").add<MeshRenderer>(cubeMesh(), cubePaint);
        Object::create("Sun").add<Light>();
    }

    std::vector<Rect> covers() {
        runFrames();
        overlay.clear();
        ui::draw(overlay);
        return {overlay.opaqueCovers().begin(), overlay.opaqueCovers().end()};
    }
    /// The card's one cover with square corners: it then hides the world up to a pixel from its edge.
    std::vector<Rect> squareCover() {
        card.radius(0);
        return covers();
    }
    /// The pixel of a picture under the middle of a cover.
    static Pixel atMiddleOf(const Rect& cover, const Image& image) {
        const Vec2 middle = cover.centre();
        return image.at(roundToInt(middle.x), image.height() - 1 - roundToInt(middle.y));
    }
    Image picture(std::span<const Rect> hidden, bool withOverlay = true) {
        drawCameras(true, hidden);
        if (withOverlay) drawOverlay(overlay);
        return display::screenshot();
    }

    const ui::Node card = ui::card({}).size(300, 200);
    const MaterialPtr cubePaint = Material::lit(kRed);
    DrawList overlay;
    Camera& camera = addCamera({0.9f, 0.6f, -2.4f}, {});
};

// Only what is painted opaque and upright tells the cameras that it hides the world, and only inside its corners.
TEST_F(OpaqueCovers, AnOpaqueUprightPanelHidesTheWorldInsideItsCorners) {
    const std::vector<Rect> shown = covers();
    const Rect drawn = *ui::screenRect(card.object());
    ASSERT_EQ(shown.size(), 1u);
    const Rect cover = shown.front();
    EXPECT_TRUE(drawn.contains(cover.min) && drawn.contains(cover.max));
    // Set in from the edges by no more than a third of the corners' radius.
    EXPECT_LT(glm::distance(cover.min, drawn.min), theme::kCardRadius * 0.5f);
    EXPECT_LT(glm::distance(cover.max, drawn.max), theme::kCardRadius * 0.5f);

    const Undoable cases[] = {
        {"faded", [&] { card.opacity(0.9f); }, [&] { card.opacity(1); }},
        {"turned", [&] { card.rotated(5); }, [&] { card.rotated(0); }},
        {"of a see-through colour", [&] { card.gradient(kRed.withAlpha(0.8f), kRed); },
         [&] { card.gradient(kRed, kRed); }},
        {"hidden", [&] { card.hidden(); }, [&] { card.hidden(false); }},
    };
    for (const Undoable& each : cases) {
        SCOPED_TRACE(each.what);
        each.change();
        EXPECT_TRUE(covers().empty());
        each.undo();
        EXPECT_EQ(covers().size(), 1u);
    }
}

// Under the panel the world is not filled, and the edges smoothed just outside it read nothing from there: with the
// panel over it, the frame is the same to the pixel as one drawn whole, whatever the last frame left under it.
TEST_F(OpaqueCovers, TheWorldLeftUnfilledUnderAPanelLooksTheSameAroundIt) {
    const std::vector<Rect> hidden = squareCover();
    ASSERT_EQ(hidden.size(), 1u);
    const auto atMiddle = [&hidden](const Image& image) { return atMiddleOf(hidden.front(), image); };

    cubePaint->color = kBlue;
    const Image blue = picture({}, false);
    cubePaint->color = kRed;
    const Image sparing = picture(hidden);
    const Image whole = picture({});
    ASSERT_EQ(whole.width(), sparing.width());
    int differing = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) differing += whole.at(x, y) != sparing.at(x, y);
    EXPECT_EQ(differing, 0);

    // Where the panel hides the cube, the blue of the frame before is left.
    const Image red = picture({}, false);
    ASSERT_GT(atMiddle(red).r, atMiddle(red).b) << "the cube is not under the middle of the panel";
    EXPECT_EQ(atMiddle(picture(hidden, false)), atMiddle(red));
    cubePaint->color = kBlue;
    EXPECT_EQ(atMiddle(picture(hidden, false)), atMiddle(red));
    EXPECT_EQ(atMiddle(picture({}, false)), atMiddle(blue));
}

// Once frames are smoothed in memory, one with a panel over the world is drawn in the picture shown as any other and
// shown a frame later under its own overlay: that frame shows the one before it, and round the panel the frame after
// is the one drawn whole, within a level of the program's smoothing; no picture of the screen's size is let go of or
// made for the panel.
TEST_F(OpaqueCovers, UnderAPanelFramesSmoothedInMemoryGoOnSo) {
    const std::vector<Rect> hidden = squareCover();
    ASSERT_EQ(hidden.size(), 1u);
    const auto atMiddle = [&hidden](const Image& image) { return atMiddleOf(hidden.front(), image); };
    const DrawList none;
    const auto presented = [&](std::span<const Rect> covered) {
        drawCameras(true, covered);
        drawOverlay(none);
        const Image shown = display::screenshot();
        display::present();
        return shown;
    };
    cubePaint->color = kRed;
    const Image red = presented({});
    cubePaint->color = kBlue;
    for (int frame = 0; frame < 4; ++frame) presented({});
    const Image blue = presented({});
    ASSERT_GT(atMiddle(red).r, atMiddle(red).b) << "the cube is not under the middle of the panel";
    ASSERT_NE(atMiddle(blue), atMiddle(red));

    cubePaint->color = kRed;
    gl::sceneRoomLetGoOf();
    const std::size_t pooled = gl::Target::pooledCount();
    const Image underPanel = presented(hidden);
    const Image after = presented({});
    EXPECT_FALSE(gl::sceneRoomLetGoOf());
    EXPECT_EQ(gl::Target::pooledCount(), pooled);
    int differing = 0, apart = 0;
    for (int y = 0; y < red.height(); ++y)
        for (int x = 0; x < red.width(); ++x) {
            differing += underPanel.at(x, y) != blue.at(x, y);
            const Vec2 at{x + 0.5f, red.height() - 1 - y + 0.5f};
            if (Rect{hidden.front().min - 8.0f, hidden.front().max + 8.0f}.contains(at)) continue;
            const Pixel a = after.at(x, y), b = red.at(x, y);
            for (const auto& [mine, theirs] : {std::pair{a.r, b.r}, {a.g, b.g}, {a.b, b.b}})
                apart += std::abs(mine - theirs) > 1;
        }
    EXPECT_EQ(differing, 0) << "the frame before shown whole";
    EXPECT_EQ(apart, 0) << "the panel's frame shown round the panel";
}

// A face too small to keep the world out of is still left out of the edge filter, which runs once the overlay is
// built: under it the screen keeps what the frame before left there, and round it the frame is the one smoothed whole,
// however the faces lie against each other, the screen's edges, the rasteriser's rows of tiles and the sky.
TEST_F(OpaqueCovers, TheFilterLeavesOutWhatSmallerOpaqueFacesHide) {
    card.hidden();
    runFrames();
    const Vec2 middle = Vec2(Screen::size()) / 2.0f;
    const Rect centre{middle - Vec2(45, 35), middle + Vec2(45, 35)};
    const struct Case {
        const char* what;
        std::vector<Rect> faces;
        std::size_t keeping = 1; ///< the first few, where the frame before differs: over the cube or the sky
    } cases[] = {
        {"one over the cube", {centre}},
        {"two overlapping", {centre, {middle - Vec2(5, 60), middle + Vec2(80, 5)}}},
        {"in the screen's corner", {centre, {{0, 0}, {80, 60}}}},
        {"across rows of tiles, apart", {centre, {{30, 100}, {110, 170}}, {{500, 40}, {590, 130}}}},
        {"in the sky", {centre, {{200, 290}, {290, 350}}, {{560, 250}, {640, 360}}}, 3},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        DrawList noted;
        for (const Rect& face : each.faces) noted.coverOpaque(face);
        ASSERT_TRUE(noted.opaqueCovers().empty()) << "a face is large enough to keep the world out";
        ASSERT_EQ(noted.opaqueFaces().size(), each.faces.size());
        const auto frame = [this](const DrawList& list) {
            drawCameras();
            drawOverlay(list);
            return display::screenshot();
        };
        const DrawList none;
        // The frame before differs everywhere, its sky too.
        const Environment sky = environment();
        cubePaint->color = kBlue;
        environment().zenith = environment().horizon = environment().fogColor = kRed;
        const Image before = frame(none);
        environment() = sky;
        cubePaint->color = kRed;
        const Image sparing = frame(noted);
        const Image whole = frame(none);
        ASSERT_EQ(sparing.width(), whole.width());

        std::vector<int> kept(each.keeping);
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                const Vec2 at{x + 0.5f, whole.height() - 1 - y + 0.5f};
                const bool under =
                    std::ranges::any_of(each.faces, [&at](const Rect& face) { return face.contains(at); });
                if (!under) differing += sparing.at(x, y) != whole.at(x, y);
                // The whole blocks inside each, at least, are left out.
                for (std::size_t face = 0; face < each.keeping; ++face) {
                    if (Rect{each.faces[face].min + 4.0f, each.faces[face].max - 4.0f}.contains(at))
                        kept[face] += sparing.at(x, y) == before.at(x, y) && before.at(x, y) != whole.at(x, y);
                }
            }
        }
        EXPECT_EQ(differing, 0);
        for (std::size_t face = 0; face < each.keeping; ++face) {
            const Vec2 inside = each.faces[face].size() - 8.0f;
            EXPECT_GT(kept[face], 0.9f * inside.x * inside.y) << "face " << face;
        }
    }
}

// A panel painted over the faces hides all that the filter left out: the frame is the one smoothed whole.
TEST_F(OpaqueCovers, UnderPaintedFacesTheFrameIsTheOneSmoothedWhole) {
    const struct Case {
        const char* what;
        float width, height;
        bool keepsTheWorldOut;
    } cases[] = {{"a small card", 90, 70, false}, {"a large card", 300, 200, true}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        card.size(each.width, each.height);
        EXPECT_EQ(covers().empty(), !each.keepsTheWorldOut);
        ASSERT_EQ(overlay.opaqueFaces().size(), 1u);
        const std::vector<Rect> hidden(overlay.opaqueCovers().begin(), overlay.opaqueCovers().end());
        drawCameras(true, hidden);
        gl::finishScenes();
        drawOverlay(overlay);
        const Image whole = display::screenshot();
        const Image sparing = picture(hidden);
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x) differing += whole.at(x, y) != sparing.at(x, y);
        EXPECT_EQ(differing, 0);
    }
}

// Over the world drawn in a picture of its own, what lies inside a small opaque face, which the edges' smoothing left
// as the screen showed it, is drawn again only where the overlay changed there; the frame is the one drawn whole in
// every case. Frames smoothed in memory send the whole scene into the screen, under the face too, and have the
// overlay drawn whole over it, whatever the screen held before.
TEST_F(OpaqueCovers, OverTheWorldTheOverlayInsideItsFacesIsDrawnAgainOnlyWhereItChanged) {
    const ui::Node mark = ui::box(kBlue).size(40);
    const ui::Node small = ui::card({mark}).size(200, 150);
    card.hidden();
    ui::screen(Object::create("Hud"), {small}, ui::Order::Hud);
    overlay.noteShapes();
    constexpr Color kGreen{0, 1, 0};
    constexpr Pixel kGreenPixel{0, 255, 0, 255};
    const auto frame = [&](int worlds = 1, bool presented = false) {
        overlay.clear();
        ui::draw(overlay);
        for (int drawing = 0; drawing < worlds; ++drawing) drawCameras();
        drawOverlay(overlay);
        const Image shown = display::screenshot();
        if (presented) display::present();
        return shown;
    };
    // After a screen that showed no overlay, all of it is drawn.
    const auto whole = [&] {
        drawCameras();
        drawOverlay(DrawList{});
        return frame();
    };
    const auto atMark = [&mark](const Image& picture) {
        const Vec2 middle = ui::screenRect(mark.object())->centre();
        return picture.at(roundToInt(middle.x), picture.height() - 1 - roundToInt(middle.y));
    };
    const auto apart = [](const Image& a, const Image& b) {
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) differing += a.at(x, y) != b.at(x, y);
        return differing;
    };
    runFrames();
    const Image first = whole();
    ASSERT_EQ(overlay.opaqueFaces().size(), 1u);
    ASSERT_TRUE(overlay.opaqueCovers().empty()) << "the card keeps the world out";
    const Rect face = overlay.opaqueFaces().front(), marked = *ui::screenRect(mark.object());
    ASSERT_TRUE(face.contains(marked.min - 4.0f) && face.contains(marked.max + 4.0f)) << "the mark is not well inside";
    ASSERT_EQ(apart(frame(), first), 0);

    // What the screen shows there is kept while the overlay there stays the same.
    gl::lastFrame()->clear(kGreen);
    EXPECT_EQ(atMark(frame()), kGreenPixel) << "drawn again though nothing changed there";

    const struct Case {
        const char* what;
        std::function<void()> change;
        int worlds = 1;
    } cases[] = {
        {"the mark recoloured", [&] { mark.color(kRed); }},
        {"the card moved by a pixel", [&] { small.offset(1, 0); }},
        {"the world drawn twice", [] {}, 2},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        gl::lastFrame()->clear(kGreen);
        each.change();
        runFrames();
        const Image changed = frame(each.worlds);
        EXPECT_NE(atMark(changed), kGreenPixel);
        EXPECT_EQ(apart(changed, whole()), 0);
    }
    const Pixel recoloured = atMark(frame());
    EXPECT_GT(recoloured.r, recoloured.b) << "the mark's new colour does not show";

    // At a smaller scale the scene lies in a picture of its own in presented frames too, and the same holds there.
    renderQuality().renderScale = 0.6f;
    frame(1, true);
    gl::lastFrame()->clear(kGreen);
    EXPECT_EQ(atMark(frame(1, true)), kGreenPixel) << "drawn again at a smaller scale though nothing changed there";
    mark.color(kBlue);
    runFrames();
    gl::lastFrame()->clear(kGreen);
    const Image smaller = frame(1, true);
    EXPECT_NE(atMark(smaller), kGreenPixel);
    EXPECT_EQ(apart(smaller, whole()), 0) << "at a smaller scale";
    mark.color(kRed);
    runFrames();
    frame(1, true);
    renderQuality().renderScale = 1;

    // Presented, the frames go over to the form in memory from the second on; the screen painted over before each of
    // those shows nowhere.
    for (int presented = 0; presented < 6; ++presented) {
        SCOPED_TRACE(presented);
        if (presented > 0) gl::lastFrame()->clear(kGreen);
        EXPECT_EQ(atMark(frame(1, true)), recoloured);
    }
    // With no world behind the same overlay, as behind a cover, the world's first frame is smoothed in memory at once.
    overlay.clear();
    ui::draw(overlay);
    drawCameras(false);
    drawOverlay(overlay);
    display::present();
    gl::lastFrame()->clear(kGreen);
    EXPECT_EQ(atMark(frame(1, true)), recoloured) << "the world's first frame";
}

} // namespace
} // namespace kb
