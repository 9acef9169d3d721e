/*
 * Paints three icons and hands each out as a texture kept under its name. Every public function
 * passes a name, an edge colour and a paint function to one helper, which asks the cache for that
 * name and supplies the steps that paint the icon and turn the image into a texture. The names are
 * cache keys, so two icons must not share one. The paint functions work back to front, each shape
 * covering what lies beneath it.
 */
#include "art/icons/icons.hpp"

#include "art/paint/painter.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/texture.hpp"

// Each is painted in a square 100 units across.
namespace kb::art {
namespace {

constexpr int kPixels = 192;

/// `rim` fills the clear pixels too, so that a smaller copy gets no dark fringe.
TexturePtr paintedIcon(std::string_view name, Color rim, void (*paint)(Painter&)) {
    return Resources::cached<Texture>(name, [=] {
        Image image(kPixels, kPixels, rim.withAlpha(0));
        Painter painter = Painter(image).area({0, 0}, Vec2(kPixels), Vec2(100));
        paint(painter);
        // Clamping keeps one edge from bleeding into the opposite one when the icon is sampled
        // between pixels.
        return makeTexture(std::move(image), {Wrap::Clamp, Filter::Trilinear});
    });
}

Brush downwards(std::uint32_t top, std::uint32_t bottom) {
    // The gradient is fixed to the icon, not to the shape, so shapes that use it agree on where
    // the light falls.
    return Brush::linear({35, 8}, Color::hex(top), {65, 92}, Color::hex(bottom));
}

constexpr Color kCoinEdge = Color::hex(0xB56600);
constexpr Color kBlueprintEdge = Color::hex(0x123F8F);
constexpr Color kGloveEdge = Color::hex(0x14213D);

/// Gold, and struck with a steering wheel.
void paintCoin(Painter& painter) {
    constexpr Vec2 kFace{50, 47};
    // The darker disc lies 6 units lower, so a crescent of it shows below the face as the coin's
    // edge.
    painter.circle({50, 53}, 45, kCoinEdge).circle(kFace, 45, downwards(0xFFE978, 0xF7A600));
    painter.circle(kFace, 35.5f, downwards(0xE08A00, 0xFFDF66)).circle(kFace, 33, downwards(0xFFB70F, 0xF59B00));
    const auto wheel = [&painter](Vec2 hub, const Brush& brush) {
        painter.ring(hub, 25, 7, brush).circle(hub, 8, brush);
        for (const Vec2& spoke : {Vec2(-21, -2), Vec2(21, -2), Vec2(0, 21)}) painter.line(hub, hub + spoke, 7, brush);
    };
    wheel(kFace + Vec2(0, 2.5f), Color::hex(0xC97300));
    wheel(kFace, downwards(0xFFFBD6, 0xFFE270));
    painter.arc(kFace, 40.3f, 295, 340, 3.6f, kWhite.withAlpha(0.9f));
}

/// A drawing of a car on blue paper, rolled at one end.
void paintBlueprint(Painter& painter) {
    painter.rect({10, 19}, {87, 68}, kBlueprintEdge, 9).rect({10, 15}, {87, 66}, downwards(0x55BBFF, 0x1F78E0), 9);
    const Color grid = kWhite.withAlpha(0.2f);
    for (float x = 36; x < 95; x += 15) painter.line({x, 17}, {x, 79}, 1.2f, grid);
    for (float y = 26; y < 80; y += 15) painter.line({20, y}, {95, y}, 1.2f, grid);

    painter.stroke({{32, 59}, {32, 49}, {41, 46}, {48, 34}, {68, 34}, {76, 46}, {88, 49}, {88, 59}, {32, 59}}, 4.2f,
                   kWhite);
    painter.line({41, 46}, {76, 46}, 3, kWhite).line({58, 34}, {58, 46}, 3, kWhite);
    for (const float x : {45.0f, 75.0f})
        painter.circle({x, 60}, 8.5f, kWhite).circle({x, 60}, 4.2f, Color::hex(0x2A86E6));

    // The roll comes last to hide the left ends of the level grid lines, which start at x = 20
    // under it.
    painter.rect({3, 10}, {21, 81}, kBlueprintEdge, 10.5f);
    painter.rect({3, 8}, {20, 79}, Brush::linear({6, 0}, Color::hex(0xCDEBFF), {23, 0}, Color::hex(0x4AA8F5)), 10);
    painter.ellipse({13, 78}, {7, 5.5f}, kBlueprintEdge).ellipse({13, 78.5f}, {3.2f, 2.4f}, Color::hex(0x7CC8FF));
}

void paintGlove(Painter& painter) {
    struct Finger {
        Vec2 from, to;
        float width;
    };
    constexpr Finger kFingers[] = {{{50, 11}, {50, 58}, 14},
                                   {{63, 43}, {63, 60}, 13},
                                   {{75, 47}, {75, 62}, 12.5f},
                                   {{86, 53}, {85, 66}, 11},
                                   {{28, 53}, {46, 73}, 14}};
    const std::vector<Vec2> palm{{49, 55}, {85, 58}, {84, 69}, {78, 79}, {53, 79}, {46, 70}};
    const auto silhouette = [&](float grown, const Brush& brush) {
        // A finger is widened on both sides, so 14 grown by 3 becomes 20. Painting the whole glove
        // grown and then plain leaves an outline around the outside only, which is why the creases
        // between fingers are drawn afterwards.
        for (const Finger& finger : kFingers) painter.line(finger.from, finger.to, finger.width + 2 * grown, brush);
        painter.polygon(palm, brush, 5.5f + grown);
    };
    silhouette(3, kGloveEdge);
    silhouette(0, downwards(0xFFFFFF, 0xD9E3F5));
    for (const Vec2& crease : {Vec2(56.8f, 42), Vec2(69.2f, 45), Vec2(81, 51)})
        painter.line(crease, crease + Vec2(0, 11), 2, kGloveEdge);
    painter.line({42.2f, 54}, {42.8f, 61}, 2, kGloveEdge);
    painter.rect({44, 81}, {43, 18}, kGloveEdge, 7).rect({47, 84}, {37, 12}, Color::hex(0xFFC21A), 4.5f);
}

} // namespace

TexturePtr coinIcon() { return paintedIcon("Icons/Coin", kCoinEdge, paintCoin); }
TexturePtr blueprintIcon() { return paintedIcon("Icons/Blueprint", kBlueprintEdge, paintBlueprint); }
TexturePtr pointingHandIcon() { return paintedIcon("Icons/PointingHand", kGloveEdge, paintGlove); }

} // namespace kb::art
