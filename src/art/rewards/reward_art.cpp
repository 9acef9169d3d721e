/*
 * Paints the rewards' pictures out of plain shapes. `giftBox`, `alertDot` and `dayCoins` each hand
 * `painted` a cache key, a paint function and two numbers for it, and get back a texture that is
 * painted only the first time its key is asked for. The paint functions share the helpers for
 * coins, shadows and the gift's body, and work from back to front, since a later shape covers an
 * earlier one: the order of their lines is part of the picture. `scratchFoil` stands apart, with
 * units of its own and no cache, and returns a new image on each call.
 */
#include "art/rewards/reward_art.hpp"

#include "art/paint/painter.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/texture.hpp"

#include <fmt/format.h>

// Each is painted in a square 100 units across, y down.
namespace kb::art {
namespace {

constexpr int kPixels = 256;

// Colours as 0xRRGGBB. The light ones begin a gradient at the top and the dark ones end it at the
// foot; the dark ones also make the edges and undersides.
struct Paper {
    std::uint32_t light, dark, ribbonLight, ribbonDark;
};

// One row for each gift look. If `kGiftLooks` is raised without adding a row, the new look has
// zeros for its colours and comes out black.
constexpr Paper kPapers[kGiftLooks] = {
    {0xFF6B6F, 0xC23440, 0xFFE27A, 0xE8A400}, {0x5CC0FF, 0x1F7AD1, 0xFFE27A, 0xE8A400},
    {0x4DD889, 0x1E9150, 0xFFFFFF, 0xD6E4F5}, {0xB57BFF, 0x7443C9, 0xFFE27A, 0xE8A400},
    {0xFFA24D, 0xDE6418, 0xFFFFFF, 0xD6E4F5},
};

constexpr Color kCoinEdge = Color::hex(0xB56600);

// The key has to name everything that changes the picture: a second call with the same `name` gets
// the first one's texture, whatever `a` and `b` are. Paint functions that need fewer numbers still
// take both, to fit the one signature.
TexturePtr painted(const std::string& name, void (*paint)(Painter&, int, int), int a, int b) {
    return Resources::cached<Texture>(name, [=] {
        // Clear, but in the coin edge's brown, as filtering along a shape's outline can mix in the
        // colour of the clear pixels beside it.
        Image image(kPixels, kPixels, kCoinEdge.withAlpha(0));
        Painter painter = Painter(image).area({0, 0}, Vec2(kPixels), Vec2(100));
        paint(painter, a, b);
        // The painter draws into this image, so all painting has to be finished before it is moved
        // away.
        return makeTexture(std::move(image), {Wrap::Clamp, Filter::Trilinear});
    });
}

Brush down(Vec2 top, std::uint32_t light, Vec2 bottom, std::uint32_t dark) {
    return Brush::linear(top, Color::hex(light), bottom, Color::hex(dark));
}

// As y points down, a positive angle turns clockwise on the picture. The bow uses -28 for its left
// loop and 28 for its right, so both droop outwards: a loop 14 long each way falls about 6.6 at
// its outer end.
std::vector<Vec2> turnedEllipse(Vec2 centre, Vec2 radii, float degrees) {
    constexpr int kCorners = 28;
    const float turn = degrees * kDegToRad;
    std::vector<Vec2> corners;
    for (int i = 0; i < kCorners; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / kCorners;
        const Vec2 point{radii.x * std::cos(angle), radii.y * std::sin(angle)};
        corners.push_back(centre + Vec2(point.x * std::cos(turn) - point.y * std::sin(turn),
                                        point.x * std::sin(turn) + point.y * std::cos(turn)));
    }
    return corners;
}

// `half` is measured from the centre, so {9, 26} gives a shape 18 by 52. The corners go round in
// order, or the polygon would cross itself.
std::vector<Vec2> turnedRect(Vec2 centre, Vec2 half, float degrees) {
    const float turn = degrees * kDegToRad;
    std::vector<Vec2> corners;
    for (const Vec2& corner :
         {Vec2(-half.x, -half.y), Vec2(half.x, -half.y), Vec2(half.x, half.y), Vec2(-half.x, half.y)})
        corners.push_back(centre + Vec2(corner.x * std::cos(turn) - corner.y * std::sin(turn),
                                        corner.x * std::sin(turn) + corner.y * std::cos(turn)));
    return corners;
}

void groundShadow(Painter& painter, Vec2 centre, Vec2 radii) {
    // Softness stays set on the painter until changed; without the closing `soft(0)` the shapes
    // that follow would be blurred too.
    painter.soft(4).ellipse(centre, radii, Color::hex(0x080F22, 0.35f)).soft(0);
}

/// A coin lying flat, seen from a little above.
void flatCoin(Painter& painter, Vec2 centre, float radius) {
    const Vec2 radii{radius, radius * 0.42f};
    // The same ellipse a little lower in the edge's colour shows below the face as the coin's
    // thickness: 2.56 units at a radius of 16.
    painter.ellipse(centre + Vec2(0, radius * 0.16f), radii, kCoinEdge);
    painter.ellipse(centre, radii,
                    Brush::linear(centre - radii, Color::hex(0xFFEC85), centre + radii, Color::hex(0xF5A300)));
    painter.ellipse(centre, radii * 0.68f, Color::hex(0xF0A000, 0.55f));
    painter.ellipse(centre - Vec2(radius * 0.25f, radius * 0.1f), radii * Vec2(0.3f, 0.25f), kWhite.withAlpha(0.6f));
}

/// A coin standing up, facing the viewer.
void standingCoin(Painter& painter, Vec2 centre, float radius) {
    // Set off to the lower right, so that the edge shows as a crescent on that side only.
    painter.circle(centre + Vec2(radius * 0.1f, radius * 0.12f), radius, kCoinEdge);
    painter.circle(
        centre, radius,
        Brush::linear(centre - Vec2(radius), Color::hex(0xFFEC85), centre + Vec2(radius), Color::hex(0xF59B00)));
    painter.ring(centre, radius * 0.74f, radius * 0.1f, Color::hex(0xE08A00));
    painter.arc(centre, radius * 0.86f, 290, 345, radius * 0.1f, kWhite.withAlpha(0.85f));
}

void sparkle(Painter& painter, Vec2 centre, float size) {
    painter.polygon(star(centre, size, size * 0.28f, 4), kWhite.withAlpha(0.95f));
}

// `top` is where the front begins, and heights are taken from it so that the foot stays put. At 45
// the front is 41 high and ends at 86, with the dark copy behind it reaching 90 as a lower edge.
// The level ribbon is fixed at 61 to 71, so `top` has to stay above that.
void body(Painter& painter, const Paper& paper, float top) {
    painter.rect({15, top + 2}, {70, 88 - top}, Color::hex(paper.dark), 5);
    painter.rect({15, top}, {70, 86 - top}, down({0, top}, paper.light, {0, 88}, paper.dark), 5);
    painter.rect({15, top}, {70, 5}, Color::hex(0x000000, 0.16f));
    const Brush ribbon = down({0, top}, paper.ribbonLight, {0, 88}, paper.ribbonDark);
    painter.rect({44, top}, {12, 86 - top}, ribbon);
    painter.rect({15, 61}, {70, 10}, ribbon);
    painter.rect({15, 70}, {70, 1.5f}, Color::hex(0x000000, 0.12f));
}

void paintShutGift(Painter& painter, int look, int) {
    // Looks past the last start over, so 5 has the paper of 0. A negative look would give a
    // negative index, as `%` keeps the sign.
    const Paper& paper = kPapers[look % kGiftLooks];
    groundShadow(painter, {50, 89}, {40, 6});
    body(painter, paper, 45);
    painter.rect({10, 32}, {80, 16}, Color::hex(paper.dark), 5);
    // The lid overhangs the body by 5 on each side, and its ribbon below takes the same 44 to 56
    // across as the body's, so that the two read as one.
    painter.rect({10, 30}, {80, 15}, down({0, 30}, paper.light, {0, 46}, paper.dark), 5);
    painter.rect({13, 32}, {50, 3}, kWhite.withAlpha(0.35f), 1.5f);
    painter.rect({44, 30}, {12, 16}, down({0, 30}, paper.ribbonLight, {0, 46}, paper.ribbonDark));

    const Brush bow = down({0, 10}, paper.ribbonLight, {0, 32}, paper.ribbonDark);
    // The tails come first, so that the loops and then the knot cover their upper ends.
    painter.polygon({{48, 29}, {40, 40}, {36, 37}, {45, 28}}, Color::hex(paper.ribbonDark));
    painter.polygon({{52, 29}, {60, 40}, {64, 37}, {55, 28}}, Color::hex(paper.ribbonDark));
    painter.polygon(turnedEllipse({38, 22}, {14, 8}, -28), Color::hex(paper.ribbonDark), 1.5f);
    painter.polygon(turnedEllipse({62, 22}, {14, 8}, 28), Color::hex(paper.ribbonDark), 1.5f);
    // One unit smaller each way than the dark loops and half a unit higher, which leaves a dark
    // rim, heavier underneath.
    painter.polygon(turnedEllipse({38, 21.5f}, {13, 7}, -28), bow);
    painter.polygon(turnedEllipse({62, 21.5f}, {13, 7}, 28), bow);
    painter.polygon(turnedEllipse({39, 22}, {6, 2.6f}, -28), Color::hex(paper.ribbonDark, 0.7f));
    painter.polygon(turnedEllipse({61, 22}, {6, 2.6f}, 28), Color::hex(paper.ribbonDark, 0.7f));
    painter.circle({50, 27}, 6.5f, bow);
    painter.circle({48, 25}, 2, kWhite.withAlpha(0.6f));
}

void paintOpenGift(Painter& painter, int look, int) {
    const Paper& paper = kPapers[look % kGiftLooks];
    painter.soft(14).circle({48, 34}, 30, Color::hex(0xFFF0A0, 0.8f)).soft(0);
    groundShadow(painter, {50, 89}, {40, 6});
    painter.polygon({{15, 48}, {85, 48}, {79, 41}, {21, 41}}, Color::hex(0x3A1E10));
    for (const auto& [x, y, r] : {std::tuple{34.0f, 40.0f, 9.0f}, {50, 33, 10}, {65, 39, 9}, {42, 27, 8}, {58, 25, 8}})
        standingCoin(painter, {x, y}, r);
    // After the mouth and the coins, so that the front hides their lower parts: the coin at (34,
    // 40) reaches down to 49, past the front's top at 47.
    body(painter, paper, 47);

    const std::vector<Vec2> lid = turnedRect({86, 42}, {9, 26}, 16);
    painter.polygon(lid, Color::hex(paper.dark), 2);
    painter.polygon(turnedRect({85, 41}, {8, 25}, 16), down({78, 16}, paper.light, {92, 66}, paper.dark), 2);
    painter.polygon(turnedRect({85, 41}, {8, 5}, 16), down({78, 36}, paper.ribbonLight, {92, 46}, paper.ribbonDark));

    sparkle(painter, {24, 22}, 7);
    sparkle(painter, {72, 14}, 5);
    sparkle(painter, {55, 12}, 3.5f);
}

void paintAlertDot(Painter& painter, int, int) {
    painter.soft(5).circle({50, 54}, 42, Color::hex(0x080F22, 0.35f)).soft(0);
    painter.circle({50, 50}, 44, kWhite);
    painter.circle({50, 50}, 34, down({0, 16}, 0xFF6B6F, {0, 84}, 0xC8323C));
    painter.circle({40, 38}, 9, kWhite.withAlpha(0.45f));
}

void paintDayCoins(Painter& painter, int day, int days) {
    groundShadow(painter, {50, 86}, {36, 6});
    // Tested before the piles, so the last day gets the chest however short the run is; with
    // `days` 1, that is day 1.
    if (day >= days) {
        // The last day's chest.
        painter.soft(12).circle({50, 40}, 30, Color::hex(0xFFF0A0, 0.8f)).soft(0);
        painter.rect({14, 50}, {72, 36}, Color::hex(0x5A2E12), 6);
        painter.rect({14, 48}, {72, 36}, down({0, 48}, 0xB8702E, {0, 84}, 0x7A3F16), 6);
        for (const auto& [x, y, r] :
             {std::tuple{30.0f, 44.0f, 10.0f}, {50, 38, 11}, {70, 44, 10}, {40, 32, 9}, {60, 31, 9}})
            standingCoin(painter, {x, y}, r);
        painter.rect({14, 56}, {72, 6}, down({0, 56}, 0xFFE27A, {0, 62}, 0xD99A00));
        painter.rect({44, 58}, {12, 14}, down({0, 58}, 0xFFE27A, {0, 72}, 0xD99A00), 3);
        painter.circle({50, 65}, 2.4f, Color::hex(0x5A2E12));
        painter.polygon({{12, 48}, {88, 48}, {84, 20}, {16, 20}}, down({0, 20}, 0xC98040, {0, 48}, 0x8A4A1C), 3);
        painter.rect({14, 24}, {72, 5}, down({0, 24}, 0xFFE27A, {0, 29}, 0xD99A00));
        sparkle(painter, {20, 14}, 6);
        sparkle(painter, {82, 26}, 4.5f);
        return;
    }
    // Stacks that grow with the day: (x, coins) from the back.
    const std::vector<std::vector<std::pair<float, int>>> piles = {{{44, 2}},
                                                                   {{36, 2}, {60, 3}},
                                                                   {{30, 3}, {54, 4}},
                                                                   {{26, 4}, {50, 5}, {72, 2}},
                                                                   {{24, 5}, {48, 6}, {72, 4}},
                                                                   {{22, 6}, {46, 8}, {72, 6}}};
    constexpr float kStep = 7.5f;
    // There are six piles. Day 7 of 30 and the days after it keep the sixth until the chest, and a
    // day below 1 gets the first.
    const auto& pile = piles[std::clamp(day, 1, static_cast<int>(piles.size())) - 1];
    for (const auto& [x, coins] : pile)
        for (int k = 0; k < coins; ++k) flatCoin(painter, {x, 78 - kStep * static_cast<float>(k)}, 16);
    // Stands beside the last stack, its foot at 85 near the middle of the shadow. On day 6 it
    // reaches 72 + 12 + 13 = 97 across, so a stack set much further right would push it off the
    // picture.
    standingCoin(painter, {pile.back().first + 12, 72}, 13);
    const auto& [x, coins] = pile.front();
    // Always 19.5 above the centre of the first stack's top coin: with three coins that is at 63,
    // and the sparkle at 43.5.
    if (day >= 3) sparkle(painter, {x - 6, 66 - kStep * static_cast<float>(coins)}, 6);
}

} // namespace

TexturePtr giftBox(int look, bool open) {
    // Shut and open need keys of their own, such as "Rewards/Gift2Open", as they differ only in
    // the paint function.
    return painted(fmt::format("Rewards/Gift{}{}", look, open ? "Open" : "Shut"), open ? paintOpenGift : paintShutGift,
                   look, 0);
}

TexturePtr alertDot() { return painted("Rewards/AlertDot", paintAlertDot, 0, 0); }

Image scratchFoil() {
    constexpr int kWidth = 240, kHeight = 180;
    Image image(kWidth, kHeight, Color::hex(0xC9D1DC));
    // One unit to a pixel here, not the 100 across of the other pictures.
    Painter painter = Painter(image).area({0, 0}, Vec2(kWidth, kHeight), Vec2(240, 180));
    painter.fill(Brush::linear({0, 0}, Color::hex(0xE9EEF4), {240, 180}, Color::hex(0x9AA6B6)));
    // A diagonal sheen.
    for (int band = 0; band < 3; ++band) {
        // Bands start at 40, 110 and 180, each 26 wide, and slant 90 to the left on the way down;
        // what falls outside the picture is cut off.
        const float x = 40.f + 70.f * static_cast<float>(band);
        painter.polygon({{x, 0}, {x + 26, 0}, {x - 64, 180}, {x - 90, 180}},
                        Color::hex(0xFFFFFF, 0.18f + 0.06f * static_cast<float>(band % 2)));
    }
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            // Centres 60 apart from 30 to 210 across and 30 to 150 down, which leaves an even
            // margin of 30 all round.
            const Vec2 centre{30.f + 60.f * static_cast<float>(column), 30.f + 60.f * static_cast<float>(row)};
            painter.ring(centre, 14, 3, Color::hex(0x7F8B9C, 0.55f));
            painter.text("?", centre, 16, Color::hex(0x7F8B9C, 0.65f));
        }
    painter.frame({4, 4}, {232, 172}, 3, Color::hex(0xFFC21A), 10);
    return image;
}

TexturePtr dayCoins(int day, int days) {
    // Both numbers go into the key, as day 7 is a chest out of 7 but a pile of coins out of 30.
    return painted(fmt::format("Rewards/Day{}Of{}", day, days), paintDayCoins, day, days);
}

} // namespace kb::art
