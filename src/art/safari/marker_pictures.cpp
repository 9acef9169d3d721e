#include "art/paint/painter.hpp"
#include "art/safari/park_art.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/texture.hpp"

// Each is painted in a square 100 units across, y down.
namespace kb::art {
namespace {

constexpr int kPixels = 192;
constexpr Color kRim = Color::hex(0x14213D);
constexpr Color kDisc = Color::hex(0x2EBD6B);
constexpr Color kHide = Color::hex(0xFFC21A);
constexpr Color kSpots = Color::hex(0xB5651D);
constexpr Color kGrey = Color::hex(0xAEB7C4);

TexturePtr painted(std::string_view name, void (*paint)(Painter&)) {
    return Resources::cached<Texture>(name, [=] {
        Image image(kPixels, kPixels, kRim.withAlpha(0));
        Painter painter = Painter(image).area({0, 0}, Vec2(kPixels), Vec2(100));
        // An enamel disc in a white rolled rim, as every marker's board has: lit from above, so that its top is a
        // little paler and its foot deeper, with the light caught along its upper edge.
        painter.circle({50, 50}, 50, kWhite).circle({50, 50}, 47.5f, kRim);
        painter.circle({50, 50}, 44, Brush::linear({50, 6}, kDisc.shaded(1.12f), {50, 94}, kDisc.shaded(0.86f)));
        paint(painter);
        painter.ring({50, 50}, 42.5f, 1.6f,
                     Brush::linear({50, 8}, kWhite.withAlpha(0.5f), {50, 60}, kWhite.withAlpha(0)));
        return makeTexture(std::move(image), {Wrap::Clamp, Filter::Trilinear});
    });
}

void paintGiraffe(Painter& p) {
    p.line({44, 84}, {56, 30}, 13, kHide);
    p.polygon({{48, 20}, {70, 22}, {74, 30}, {60, 34}, {48, 32}}, kHide, 4);
    p.line({52, 21}, {50, 12}, 2.5f, kHide).line({58, 21}, {58, 12}, 2.5f, kHide);
    p.circle({50, 12}, 2.5f, kSpots).circle({58, 12}, 2.5f, kSpots);
    for (const Vec2& spot : {Vec2{47, 72}, Vec2{51, 58}, Vec2{47, 46}, Vec2{54, 42}, Vec2{49, 64}})
        p.circle(spot, 2.6f, kSpots);
    p.circle({63, 26}, 2, kRim);
}

void paintElephant(Painter& p) {
    p.ellipse({52, 50}, {26, 20}, kGrey);
    p.ellipse({33, 46}, {12, 15}, kGrey.shaded(0.85f));
    p.stroke({{26, 54}, {24, 68}, {28, 76}, {33, 74}}, 7, kGrey);
    for (const float x : {38.f, 50.f, 60.f, 70.f}) p.rect({x - 4, 60}, {8, 16}, kGrey, 2);
    p.circle({27, 44}, 2, kRim);
    p.line({29, 58}, {22, 62}, 2.5f, kWhite);
}

void paintPaw(Painter& p) {
    p.ellipse({50, 62}, {15, 13}, kWhite);
    for (const Vec2& toe : {Vec2{32, 44}, Vec2{43, 34}, Vec2{57, 34}, Vec2{68, 44}}) p.ellipse(toe, {6.5f, 8}, kWhite);
}

} // namespace

std::vector<TexturePtr> zooMarkerPictures() {
    return {painted("Icons/ZooGiraffe", paintGiraffe), painted("Icons/ZooElephant", paintElephant),
            painted("Icons/ZooPaw", paintPaw)};
}

} // namespace kb::art
