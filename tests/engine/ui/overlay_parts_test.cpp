#include "engine/core/application.hpp"
#include "engine/render/display.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/gl/flat_pass.hpp"
#include "engine/render/gl/resources.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/overlay_parts.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/pen.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "support/engine_test.hpp"
#include "support/picture.hpp"

namespace kb {
namespace {

namespace theme = ui::theme;

constexpr IVec2 kScreen{320, 180};

ShownShape shape(std::uint64_t print, Rect area) { return {print, area}; }

long long pixelsIn(std::span<const OverlayPart> parts) {
    long long total = 0;
    for (const OverlayPart& part : parts) total += (part.max.x - part.min.x) * (part.max.y - part.min.y);
    return total;
}

bool apart(std::span<const OverlayPart> parts) {
    for (std::size_t a = 0; a < parts.size(); ++a)
        for (std::size_t b = a + 1; b < parts.size(); ++b)
            if (parts[a].min.x < parts[b].max.x && parts[b].min.x < parts[a].max.x && parts[a].min.y < parts[b].max.y &&
                parts[b].min.y < parts[a].max.y)
                return false;
    return true;
}

// Only the pixels round the shapes that one list has and the other has not, in the order drawn, are drawn again: the
// rest are drawn by the same shapes in the same order as before.
TEST(OverlayParts, AreThePixelsRoundWhatChangedInTheOrderDrawn) {
    const Rect left{{10.4f, 20.2f}, {40.6f, 50.5f}}, middle{{100, 60}, {130, 90}}, right{{200, 20}, {260, 70}};
    const std::vector<ShownShape> before{shape(1, left), shape(2, middle), shape(3, right)};
    const struct Case {
        const char* what;
        std::vector<ShownShape> now;
        std::vector<OverlayPart> parts;
    } cases[] = {
        {"the same", before, {}},
        {"one changed", {shape(1, left), shape(9, middle), shape(3, right)}, {{{100, 60}, {130, 90}}}},
        {"one added",
         {shape(1, left), shape(2, middle), shape(8, {{5, 5}, {9, 9}}), shape(3, right)},
         {{{5, 5}, {9, 9}}}},
        {"one taken away", {shape(1, left), shape(3, right)}, {{{100, 60}, {130, 90}}}},
        {"a part of a pixel's reach", {shape(7, left), shape(2, middle), shape(3, right)}, {{{10, 20}, {41, 51}}}},
        {"two in each other's place", {shape(2, middle), shape(1, left), shape(3, right)}, {{{10, 20}, {41, 51}}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const std::vector<OverlayPart> parts = partsChanged(before, each.now, kScreen);
        EXPECT_EQ(parts, each.parts);
    }

    // Shapes that overlap are joined into parts that don't, which are drawn one at a time.
    const std::vector<ShownShape> crossing{shape(4, {{0, 0}, {50, 50}}), shape(5, {{40, 40}, {90, 90}}),
                                           shape(6, {{85, 0}, {95, 45}}), shape(3, right)};
    const std::vector<OverlayPart> joined = partsChanged(before, crossing, kScreen);
    EXPECT_TRUE(apart(joined));
    // Most of the screen changed: all of it is drawn.
    const std::vector<ShownShape> most{shape(11, {{0, 0}, {300, 170}})};
    EXPECT_EQ(partsChanged(before, most, kScreen), wholeScreen(kScreen));
}

// Inside an opaque face only what is drawn from it on is drawn; around it everything is, and together the parts take
// the same pixels as before.
TEST(OverlayParts, AreCutWhereAnOpaqueFaceHidesWhatLiesUnderIt) {
    const std::vector<DrawList::Cover> covers{
        {{{60.5f, 40.2f}, {200.7f, 150}}, 7},
        {{{250, 30}, {300, 100}}, 0}, // drawn from the first: nothing to leave out
        {{{150, 100}, {280, 170}}, 9}};
    const std::vector<OverlayPart> parts = cutByCovers(wholeScreen(kScreen), covers);
    EXPECT_TRUE(apart(parts));
    EXPECT_EQ(pixelsIn(parts), kScreen.x * kScreen.y);
    const auto from = [&](IVec2 pixel) {
        for (const OverlayPart& part : parts)
            if (glm::all(glm::greaterThanEqual(pixel, part.min)) && glm::all(glm::lessThan(pixel, part.max)))
                return static_cast<int>(part.from);
        return -1;
    };
    EXPECT_EQ(from({61, 41}), 7);
    EXPECT_EQ(from({60, 41}), 0) << "a pixel only partly inside the face";
    EXPECT_EQ(from({199, 149}), 7);
    EXPECT_EQ(from({200, 149}), 9) << "past the first face, inside the other";
    EXPECT_EQ(from({260, 50}), 0);
    EXPECT_EQ(from({250, 160}), 9);
    EXPECT_EQ(from({5, 5}), 0);
}

// Where the screen shows already what the overlay draws, it is left out unless a change meets it; the rest of the
// screen is drawn, each of its pixels once.
TEST(OverlayParts, AroundWhatIsUnchangedAreTheRestOfTheScreen) {
    const OverlayPart kept{{60, 40}, {140, 100}}, other{{200, 20}, {260, 60}};
    const long long screen = static_cast<long long>(kScreen.x) * kScreen.y;
    const struct Case {
        const char* what;
        std::vector<OverlayPart> unchanged, changed;
        long long leftOut;
    } cases[] = {
        {"nothing unchanged", {}, {}, 0},
        {"one", {kept}, {}, 80 * 60},
        {"two, one changed", {kept, other}, {{{250, 50}, {300, 90}}}, 80 * 60},
        {"a change beside it", {kept}, {{{140, 40}, {150, 100}}}, 80 * 60},
        {"two overlapping", {kept, {{100, 80}, {160, 120}}}, {}, 80 * 60 + 60 * 40 - 40 * 20},
        {"past the screen's edge", {{{280, 150}, {340, 200}}}, {}, 40 * 30},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const std::vector<OverlayPart> parts = aroundUnchanged(kScreen, each.unchanged, each.changed);
        EXPECT_TRUE(apart(parts));
        EXPECT_EQ(pixelsIn(parts), screen - each.leftOut);
        for (const OverlayPart& part : parts) {
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(part.min, IVec2(0))));
            EXPECT_TRUE(glm::all(glm::lessThanEqual(part.max, kScreen)));
        }
    }
    EXPECT_EQ(aroundUnchanged(kScreen, {}, {}), wholeScreen(kScreen));
}

/// A screen over all of the screen: its backdrop, an opaque card, a badge on it, a word and a picture.
class OverlayRedrawn : public EngineTest {
protected:
    OverlayRedrawn() {
        Screen::setSize(kScreen);
        overlay.noteShapes();
        ui::screen(Object::create("Menu"),
                   {ui::backdrop(), card.add({badge}), word,
                    ui::picture(ui::Sprite(photo)).size(40, 30).at(ui::Anchor::TopLeft, {20, -20})},
                   ui::Order::Overlay);
        Object::create("Cube").add<MeshRenderer>(cubeMesh(), Material::lit(Color{1, 0, 0}));
    }

    struct Frame {
        Image picture;
        int triangles;
    };
    /// A frame as the game draws it, the overlay drawn again only where it changed.
    Frame frame() {
        runFrames();
        overlay.clear();
        ui::draw(overlay);
        drawCameras(!ui::worldHidden());
        drawOverlay(overlay, ui::worldHidden());
        return {display::screenshot(), renderStats().overlayTriangles};
    }
    /// The same frame drawn whole.
    Image whole() {
        DrawList all;
        ui::draw(all);
        drawCameras(!ui::worldHidden());
        drawOverlay(all);
        return display::screenshot();
    }

    static TexturePtr makePhoto() {
        Image image(8, 6, Pixel{40, 160, 90, 255});
        return makeTexture(std::move(image), {.filter = Filter::Linear});
    }

    const ui::Node badge = ui::box(theme::kRed, 8).size(40, 24).offset(30, 20);
    const ui::Node card = ui::card({}).size(200, 120);
    const ui::Node word = ui::label(ui::plain("Coins")).at(ui::Anchor::Bottom, {0, 12});
    const TexturePtr photo = makePhoto();
    DrawList overlay;
    Camera& camera = addCamera({0, 0, -6}, {});
};

int differing(const Image& a, const Image& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += a.at(x, y) != b.at(x, y);
    return count;
}

// Drawn again only where something changed, the screen comes out as drawn whole, to the pixel; unchanged, nothing is
// sent, and after the world was drawn into the screen, all of it is.
TEST_F(OverlayRedrawn, OnlyWhereItChangedToTheSamePicture) {
    const Frame first = frame();
    ASSERT_GT(first.triangles, 0);
    EXPECT_EQ(differing(first.picture, whole()), 0);
    frame(); // after the picture drawn whole
    const Frame still = frame();
    EXPECT_EQ(still.triangles, 0) << "nothing changed, and the screen shows it";
    EXPECT_EQ(differing(still.picture, first.picture), 0);

    const struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a badge moved by part of a pixel", [&] { badge.offset(33.4f, 18.7f); }},
        {"a badge recoloured", [&] { badge.color(theme::kGreen); }},
        {"a badge hidden", [&] { badge.hidden(); }},
        {"a word changed", [&] { word.get<ui::Text>().setText("Blueprints"); }},
        {"a picture's pixels changed in place",
         [&] {
             photo->edit().at(3, 3) = Pixel{250, 250, 20, 255};
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        frame();
        each.change();
        const Frame changed = frame();
        EXPECT_GT(changed.triangles, 0);
        EXPECT_LT(changed.triangles, first.triangles / 2) << "drawn whole";
        EXPECT_GT(differing(changed.picture, still.picture), 0) << "the change does not show";
        EXPECT_EQ(differing(changed.picture, whole()), 0);
    }

    frame();
    drawCameras(true); // the world, drawn into the screen
    EXPECT_GE(frame().triangles, first.triangles / 2);
}

// Glyphs set elsewhere, as words of a new size, fill clear room on the page that the overlay's words are read from:
// those words show what they showed, and are not drawn again; a change to pixels already there has them drawn again.
TEST_F(OverlayRedrawn, AWordIsHeldWhileItsPageOfGlyphsGrowsElsewhere) {
    for (int i = 0; i < 3; ++i) frame();
    const auto pageOf = [this]() -> TexturePtr {
        for (const DrawList::Batch& batch : overlay.batches())
            if (batch.texture && batch.texture->width() > 512) return batch.texture;
        return nullptr;
    };
    const TexturePtr page = pageOf();
    ASSERT_NE(page, nullptr) << "no page of glyphs in the overlay";
    const Frame still = frame();
    ASSERT_EQ(still.triangles, 0);
    for (const float size : {31.5f, 43.25f, 57.75f}) {
        SCOPED_TRACE(size);
        const std::uint64_t version = page->version();
        DrawList elsewhere;
        ui::Pen(elsewhere, Mat3(1)).text("Wqj&%", {100, 100}, size, Color{1, 1, 1, 1});
        ASSERT_EQ(pageOf(), page) << "the glyphs set on a page of their own";
        ASSERT_GT(page->version(), version) << "no glyph added to the page";
        const Frame grown = frame();
        EXPECT_EQ(grown.triangles, 0) << "drawn again for glyphs that it does not show";
        EXPECT_EQ(differing(grown.picture, still.picture), 0);
    }
    page->editCoverageRows(0, 1);
    EXPECT_GT(frame().triangles, 0) << "its pixels edited in place, the words not drawn again";
}

// A frame drawn whole holds none of the textures that the frame before showed, as the next is drawn whole too: a
// picture let go by the screen meanwhile, as a held world's, is freed then, before another is made in its place.
TEST_F(OverlayRedrawn, AFrameDrawnWholeLetsGoOfThePicturesShownBefore) {
    TexturePtr picture = makePhoto();
    const std::weak_ptr<Texture> shown = picture;
    DrawList list;
    list.noteShapes();
    list.addRect({{0, 0}, Vec2(kScreen)}, Pixel{255, 255, 255, 255}, picture);
    drawOverlay(list, true);
    list.clear();
    picture.reset();
    EXPECT_FALSE(shown.expired()) << "the picture shown in parts not held for the next frame's comparison";
    DrawList plain;
    plain.addRect({{0, 0}, Vec2(kScreen)}, Pixel{20, 40, 60, 255});
    drawOverlay(plain, false);
    EXPECT_TRUE(shown.expired()) << "the picture held past a frame drawn whole";
}

// Where a part lies in the opaque face of a picture shown pixel for pixel, the screen takes the picture's pixels by a
// copy: a see-through panel recoloured over a card kept as a picture, across the card's edge and over the backdrop kept
// as a picture of the whole screen has what lies under it copied, and the screen comes out as drawn whole.
TEST_F(OverlayRedrawn, UnderAChangeOpaquePicturesAreCopied) {
    // Where the card is a face large enough to be worth cutting round.
    Screen::setSize({1280, 720});
    card.size(400, 260).with<ui::Snapshot>([](ui::Snapshot& made) { made.margin = 12; });
    Object& menu = *card.object().parent();
    Object* backdrop = menu.findDescendant("Backdrop");
    ASSERT_NE(backdrop, nullptr);
    backdrop->add<ui::Snapshot>().largest = 4096;
    const ui::Node glass = ui::box(theme::kSky.withAlpha(0.5f), 4).size(90, 60);
    glass.addTo(menu);
    const Frame first = frame();

    const struct Case {
        const char* what;
        Vec2 at; ///< from the card's middle, where its badge is at (30, 20)
        int copied;
    } cases[] = {
        {"over the card's badge", {30, 20}, 80 * 50},
        {"across the card's edge", {200, 0}, 40 * 50},
        {"over the backdrop", {-450, 250}, 80 * 50},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        glass.offset(each.at.x, each.at.y).color(theme::kSky.withAlpha(0.5f));
        for (int i = 0; i < 4; ++i) frame(); // the pictures painted once they stand still, then shown
        ASSERT_NE(card.get<ui::Snapshot>().picture().texture, nullptr);
        glass.color(theme::kGreen.withAlpha(0.5f));
        const Frame changed = frame();
        EXPECT_GT(renderStats().overlayPixelsCopied, each.copied) << "what lies under it drawn, not copied";
        EXPECT_LT(changed.triangles, first.triangles / 2) << "drawn whole";
        EXPECT_EQ(differing(changed.picture, whole()), 0);
    }
}

// A card kept as a picture but drawn afresh while something in it turns is added shape by shape, as it was painted: a
// frame draws again round what turned, not round the whole card, and comes out as the same list drawn whole.
TEST_F(OverlayRedrawn, InACardDrawnAfreshOnlyRoundWhatTurned) {
    constexpr IVec2 kLarge{1280, 720};
    Screen::setSize(kLarge);
    const ui::Node rays = ui::sunburst(40).offset(-60, 25);
    card.add({rays}).with<ui::Snapshot>([](ui::Snapshot& made) { made.margin = 12; });
    const auto shown = [this] {
        std::vector<ShownShape> shapes;
        for (const DrawList::Shape& each : overlay.shapes()) shapes.push_back(shape(each.print, each.area));
        return shapes;
    };
    for (int i = 0; i < 3; ++i) frame();
    const std::vector<ShownShape> before = shown();
    const Frame turned = frame();
    const std::vector<OverlayPart> parts = partsChanged(before, shown(), kLarge);
    ASSERT_FALSE(parts.empty()) << "the rays did not turn";
    EXPECT_LT(pixelsIn(parts), 60 * 60) << "drawn again round the card of 200 x 120, not round its rays";
    drawCameras(!ui::worldHidden());
    drawOverlay(overlay);
    EXPECT_EQ(differing(turned.picture, display::screenshot()), 0);
}

class OverlayPictures : public EngineTest {};

// A picture first shown is painted and sent, with its smaller levels, before the overlay's first draw: making them
// has the driver finish what was sent before, which would otherwise be the frame's drawing up to it.
TEST_F(OverlayPictures, AreSentBeforeTheOverlaysDraws) {
    Screen::setSize(kScreen);
    int drawsBeforePainting = -1;
    const TexturePtr promotion = makeTexture({64, 32},
                                             [&] {
                                                 drawsBeforePainting = renderStats().drawCalls;
                                                 return Image(64, 32, Pixel{200, 80, 40, 255});
                                             },
                                             {.wrap = Wrap::Clamp, .filter = Filter::Trilinear, .keepsPixels = false});
    DrawList list;
    list.addRect({{0, 0}, {320, 180}}, Pixel{20, 40, 90, 255});
    list.addRect({{100, 50}, {164, 82}}, Pixel{255, 255, 255, 255}, promotion);
    drawCameras(false);
    drawOverlay(list, true);
    EXPECT_EQ(drawsBeforePainting, 0);
    EXPECT_EQ(renderStats().drawCalls, 2);
    const Image shown = display::screenshot();
    // Shown, at sixteen bits a pixel on the card.
    const Pixel middle = shown.at(130, shown.height() - 1 - 66);
    EXPECT_NEAR(middle.r, 200, 4);
    EXPECT_NEAR(middle.g, 80, 4);
    EXPECT_NEAR(middle.b, 40, 4);
}

class OverlayInParts : public EngineTest {};

// Drawn in parts, the overlay sends an addition that lies in a part whole, leaves one out that meets none, and of one
// that a part's edge crosses, or that starts before the part's own first, sends only the triangles that reach it:
// inside the parts the pixels come out as the list drawn whole, and outside them as they were.
TEST_F(OverlayInParts, SendsWhatReachesEachPartAndShowsWhatTheWholeListDoes) {
    constexpr int kWide = 96, kHigh = 64;
    // A row of squares of one addition, which the part's edge at x = 48 crosses.
    std::vector<DrawVertex> strip;
    std::vector<std::uint32_t> stripIndices;
    for (int i = 0; i < 8; ++i) {
        const auto first = static_cast<std::uint32_t>(strip.size());
        const float x = 4 + 11.0f * static_cast<float>(i);
        for (const Vec2& corner : {Vec2(x, 30), Vec2(x + 8, 30), Vec2(x + 8, 40), Vec2(x, 40)})
            strip.push_back({corner, {}, Pixel{30, static_cast<std::uint8_t>(40 + 25 * i), 200, 255}});
        stripIndices.insert(stripIndices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    DrawList list;
    list.noteShapes();
    list.addRect({{2, 2}, {30, 20}}, Pixel{200, 40, 40, 255});   // 0: in the left part only
    list.addRect({{60, 4}, {90, 24}}, Pixel{40, 200, 40, 255});  // 1: in the right part only
    list.addTriangles(strip, stripIndices);                      // 2: both, crossed by the edge
    list.addRect({{10, 44}, {86, 60}}, Pixel{120, 60, 20, 128}); // 3: both, half see-through
    list.addRect({{6, 6}, {20, 14}}, Pixel{250, 250, 250, 255}); // 4: over the first
    const std::vector<OverlayPart> parts{{{0, 0}, {48, kHigh}, 0}, {{48, 0}, {kWide, kHigh}, 3}};
    const Mat4 toClip = glm::ortho<float>(0, kWide, 0, kHigh);
    const gl::Target& target = gl::Target::pooled(gl::Target::Kind::Color, kWide, kHigh);
    glDisable(GL_DEPTH_TEST);

    const Color ground{0.1f, 0.3f, 0.5f};
    target.bind();
    target.clear(ground);
    gl::drawFlat(list, toClip, true);
    const Image whole = target.read();

    target.clear(ground);
    const Image bare = target.read();
    const int before = renderStats().triangles;
    gl::drawFlat(list, toClip, parts);
    const int sent = renderStats().triangles - before;
    const Image inParts = target.read();

    // The left part: the two rectangles, the strip's first five squares and the see-through band. The right: from the
    // band on, the band and nothing else; the strip is before its first.
    EXPECT_EQ(sent, 2 + 5 * 2 + 2 + 2 + 2);
    int apart = 0, shown = 0, rightShown = 0, rightApart = 0;
    for (int y = 0; y < kHigh; ++y)
        for (int x = 0; x < kWide; ++x) {
            const Pixel now = inParts.at(x, y);
            if (x < 48) {
                apart += now != whole.at(x, y);
                shown += now != bare.at(x, y);
            } else if (now != bare.at(x, y)) {
                ++rightShown;
                rightApart += now != whole.at(x, y);
            }
        }
    EXPECT_EQ(apart, 0);
    EXPECT_GT(shown, 0);
    // Right of the edge only the band is drawn, as in the whole list; what lay before it is left as the screen had it.
    EXPECT_EQ(rightShown, 38 * 16);
    EXPECT_EQ(rightApart, 0);
}

} // namespace
} // namespace kb
