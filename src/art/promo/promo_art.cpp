/*
 * Paints the key art of six games from simple shapes, as a wide poster or as a square tile with a
 * title. `promoPoster` maps the image onto the scene's units, so a scene is written once for
 * different sizes, and `paintScene` finds its function by id. Scenes paint from back to front with
 * the help of small shared motifs, so the order of their lines decides what stands in front.
 * `promoTile` paints a whole poster and keeps its middle.
 */
#include "art/promo/promo_art.hpp"

#include "art/paint/painter.hpp"
#include "engine/core/random.hpp"
#include "engine/core/strings.hpp"

// Every scene is painted in 160 x 90 units, y down. Its subject stays within the middle square and above y = 68,
// where a tile's title and an advert's banner begin.
namespace kb::art {
namespace {

constexpr Vec2 kUnits{160, 90};
constexpr Color kInk = Color::hex(0x14213D);
constexpr Color kPaper = Color::hex(0xF7F9FC);
constexpr Color kRed = Color::hex(0xE5484D);
constexpr Color kYellow = Color::hex(0xFFC21A);
constexpr Color kGlass = Color::hex(0x9BD8FA);
constexpr Color kSteel = Color::hex(0x3A4766);

// The two heights are places in the picture, not within the shape, so they have to move along with
// what is painted.
Brush downwards(float top, unsigned from, float bottom, unsigned to) {
    return Brush::linear({0, top}, Color::hex(from), {0, bottom}, Color::hex(to));
}

void sun(Painter& paint, Vec2 centre, float radius, Color color) {
    paint.circle(centre, radius * 3, Brush::radial(centre, color.withAlpha(0.55f), radius * 3, color.withAlpha(0)));
    paint.circle(centre, radius, color);
}

void cloud(Painter& paint, Vec2 centre, float size, Color color = kPaper) {
    paint.rect(centre + Vec2(-1.6f, 0) * size, Vec2(3.2f, 0.8f) * size, color, 0.4f * size)
        .circle(centre + Vec2(-0.6f, 0.05f) * size, 0.6f * size, color)
        .circle(centre + Vec2(0.35f, -0.15f) * size, 0.85f * size, color);
}

void stars(Painter& paint, int count, float lowest) {
    // The fixed seed repeats the same sky for every painting. The braces around `place` also fix
    // the order of the draws, x before y.
    Random random(5);
    for (int i = 0; i < count; ++i) {
        const Vec2 place{random.range(0.0f, kUnits.x), random.range(0.0f, lowest)};
        paint.circle(place, random.range(0.12f, 0.4f), kPaper.withAlpha(0.85f));
    }
}

/// Rolling ground, or water, from about `level` down.
void hills(Painter& paint, float level, float height, float wavelength, float phase, const Brush& brush) {
    // Starts with the two lower corners, then follows the top edge from left to right, 2 units
    // past the picture so that the sides stay out of sight. A full wave is 2 * pi * `wavelength`
    // long, about 126 units for 20, and a `height` of 0 gives a level surface.
    std::vector<Vec2> outline = {{kUnits.x + 2, kUnits.y + 2}, {-2, kUnits.y + 2}};
    for (float x = -2; x <= kUnits.x + 2; x += 2)
        outline.push_back({x, level + height * std::sin(x / wavelength + phase)});
    paint.polygon(outline, brush);
}

void pine(Painter& paint, Vec2 foot, float height, Color color) {
    // Each tier is a triangle half the tree's height, set a quarter higher than the last, so the
    // third ends exactly at `height`. For 20 the half widths are 6, 4.75 and 3.5.
    for (const float tier : {0.0f, 0.25f, 0.5f}) {
        const float halfWidth = height * (0.3f - tier * 0.25f);
        const Vec2 base = foot - Vec2(0, height * tier);
        paint.polygon({base - Vec2(halfWidth, 0), base - Vec2(0, height / 2), base + Vec2(halfWidth, 0)}, color);
    }
}

void peak(Painter& paint, Vec2 top, float halfWidth, Color rock) {
    // The slopes run down to the picture's bottom edge, wherever the top is. The snow follows them
    // for 24% on the left and 22% on the right, and the shade comes last so that it darkens rock
    // and snow alike.
    const Vec2 left{-halfWidth, kUnits.y - top.y}, right{halfWidth, kUnits.y - top.y};
    paint.polygon({top + left, top, top + right}, rock)
        .polygon(
            {top, top + left * 0.24f, top + Vec2(-3, 11), top + Vec2(1, 17), top + Vec2(4, 10), top + right * 0.22f},
            kPaper)
        .polygon({top, top + right, top + right * Vec2(0.2f, 1)}, kInk.withAlpha(0.14f));
}

// `pitch` runs from one left edge to the next, so the gap is `pitch` less the width.
void windows(Painter& paint, Vec2 first, Vec2 size, float pitch, int count, Color color) {
    for (int i = 0; i < count; ++i) paint.rect(first + Vec2(pitch * static_cast<float>(i), 0), size, color, 0.6f);
}

void wheel(Painter& paint, Vec2 centre, float radius, Color hub) {
    paint.circle(centre, radius, kInk).circle(centre, radius * 0.58f, hub).circle(centre, radius * 0.2f, kInk);
}

void harbourPilot(Painter& paint) {
    paint.fill(downwards(0, 0x5B4B9A, 52, 0xFFB36B));
    sun(paint, {128, 40}, 9, Color::hex(0xFFF0B8));
    cloud(paint, {26, 16}, 7, Color::hex(0xE9A8B4));
    cloud(paint, {140, 20}, 5, Color::hex(0xF5B9AC));
    hills(paint, 54, 0, 1, 0, downwards(54, 0x3C8DC4, 90, 0x123B6E));

    paint.ellipse({16, 56}, {22, 6}, kSteel).polygon({{13, 52}, {15, 30}, {20, 30}, {22, 52}}, kPaper);
    paint.polygon({{13.7f, 45}, {14.3f, 39}, {20.7f, 39}, {21.3f, 45}}, kRed).rect({15, 26}, {5, 4}, kYellow);
    paint.polygon({{13.5f, 26}, {17.5f, 22}, {21.5f, 26}}, kRed);

    constexpr unsigned kContainers[] = {0xE5484D, 0xFFC21A, 0x2EBD6B, 0x3BA7F0, 0xF28C38};
    for (int i = 0; i < 12; ++i) {
        // Rows of 5, 5 and 2 stack upwards. `row / 2` is a whole number, so only the top row
        // moves, one place to the right: number 10 sits at x 73.5, y 31.9. Shifting the colours by
        // two a row keeps a container from matching the one under it.
        const int row = i / 5;
        const Vec2 corner{64 + 9.5f * static_cast<float>(i % 5 + row / 2), 43.5f - 5.8f * static_cast<float>(row)};
        paint.rect(corner, {9, 5.4f}, Color::hex(kContainers[(i + 2 * row) % 5]), 0.4f);
        windows(paint, corner + 1.0f, {0.6f, 3.4f}, 1.6f, 5, kInk.withAlpha(0.18f));
    }
    paint.rect({49, 21}, {5, 9}, kRed, 0.6f).rect({46, 28}, {15, 22}, kPaper, 1);
    for (const float y : {31.0f, 37.0f, 43.0f}) windows(paint, {47.8f, y}, {2.2f, 2.4f}, 3.1f, 4, kSteel);
    paint.polygon({{41, 49}, {108, 49}, {112, 45}, {122, 45}, {111, 65}, {45, 65}}, kInk, 0.6f);
    paint.polygon({{43.3f, 59}, {114.8f, 59}, {111.5f, 65}, {45, 65}}, kRed);
    // The waves come after the hull and cover its foot, which sets the ship in the water.
    hills(paint, 63, 0.9f, 2.6f, 0, Color::hex(0xCFEAFB));
    hills(paint, 64.2f, 0.9f, 2.6f, 0.5f, downwards(64, 0x2D78B5, 90, 0x123B6E));
}

void skyFreight(Painter& paint) {
    paint.fill(downwards(0, 0x1E7BD8, 80, 0xBFE6FF));
    sun(paint, {138, 14}, 7, Color::hex(0xFFF6D0));
    cloud(paint, {22, 20}, 7);
    cloud(paint, {140, 44}, 6);
    for (const float y : {33.0f, 42.0f, 49.0f})
        paint.line({8 + y / 3, y + 3}, {22 + y / 3, y + 2}, 0.7f, kPaper.withAlpha(0.7f));

    paint.polygon({{74, 35}, {66, 19}, {72, 19}, {91, 35}}, Color::hex(0xC2353B), 0.8f);
    paint.polygon({{46, 35}, {41, 19}, {47, 19}, {59, 35}}, kRed, 0.8f);
    const Brush body = downwards(33, 0xFFD75E, 48, 0xF0A500);
    paint.polygon({{44, 35}, {100, 34}, {100, 46}, {66, 46}}, body, 1).ellipse({100, 40}, {18, 7}, body);
    paint.polygon({{104, 35}, {110, 35.4f}, {114, 38}, {104, 38}}, kSteel, 0.5f);
    windows(paint, {66, 36}, {2.8f, 2.8f}, 5.6f, 6, kSteel);
    paint.polygon({{75, 42}, {93, 42}, {73, 60}, {65, 60}}, kRed, 0.8f).rect({77, 48}, {14, 5}, kPaper, 2.5f);
    paint.ellipse({91.5f, 50.5f}, {0.9f, 6.5f}, kInk.withAlpha(0.4f))
        .polygon({{47, 37}, {57, 37}, {46, 44}, {41, 44}}, kRed, 0.6f);

    // A cloud of size 12 is 38.4 wide and stands 30 from the next, so neighbours overlap. The
    // nearer row does the same with 41.6 at 35 apart.
    for (int i = 0; i < 6; ++i)
        cloud(paint, {30.0f * static_cast<float>(i), i % 2 ? 76 : 70}, 12, Color::hex(0xDDF0FF));
    for (int i = 0; i < 5; ++i) cloud(paint, {12 + 35.0f * static_cast<float>(i), 84}, 13);
}

void nightExpress(Painter& paint) {
    paint.fill(downwards(0, 0x0B1233, 70, 0x5A4A9E));
    stars(paint, 110, 50);
    sun(paint, {108, 17}, 8, Color::hex(0xFFF6DC));
    hills(paint, 50, 7, 15, 1, Color::hex(0x3A3578));
    hills(paint, 66, 4, 11, 3, Color::hex(0x232456));
    // The puffs grow as they trail behind the chimney, from about 2.6 at x 95 to 5.8 at x 66.
    for (const Vec2& puff : {Vec2(66, 20), Vec2(81, 23), Vec2(95, 28)})
        cloud(paint, puff, (118 - puff.x) / 9, Color::hex(0xC9C8EE));

    paint.polygon({{109, 44}, {160, 34}, {160, 58}},
                  Brush::linear({109, 0}, kYellow.withAlpha(0.7f), {160, 0}, kYellow.withAlpha(0)));
    for (const float x : {-2.0f, 33.0f}) {
        paint.rect({x, 40}, {33, 14}, Color::hex(0x2EBD6B), 1.5f).rect({x - 0.5f, 38.5f}, {34, 2.6f}, kPaper, 1.3f);
        windows(paint, {x + 2.5f, 43}, {4, 5}, 6, 5, Color::hex(0xFFE9A0));
        for (const float axle : {5.0f, 11.0f, 22.0f, 28.0f}) wheel(paint, {x + axle, 55.5f}, 2.6f, kPaper);
    }
    paint.rect({99, 33}, {5, 9}, kInk, 0.8f).rect({78, 40}, {31, 12}, downwards(40, 0xFF6B6B, 52, 0xB82E36), 4);
    paint.rect({68, 35}, {14, 18}, kRed, 1)
        .rect({66.5f, 33.5f}, {17, 2.6f}, kPaper, 1.3f)
        .rect({71, 38}, {8, 6}, Color::hex(0xFFE9A0), 1);
    windows(paint, {88, 40}, {1, 12}, 8, 2, kYellow);
    paint.circle({109, 44}, 2, Color::hex(0xFFF6DC)).polygon({{106, 51}, {110, 51}, {115, 57}, {106, 57}}, kYellow);
    // The wheels end at 53.4 + 4.6 = 58, the top of the viaduct, so a new radius needs a new
    // centre.
    for (const float x : {75.0f, 87.0f, 98.0f}) wheel(paint, {x, 53.4f}, 4.6f, kYellow);

    const Color stone = Color::hex(0x151A3D);
    paint.rect({0, 58}, {160, 5}, stone);
    // Piers stand 20 apart, with each arch centred between two of them. The last pass, at x 160,
    // leaves only half a pier in the picture.
    for (float x = 0; x <= kUnits.x; x += 20)
        paint.arc({x + 10, 73}, 10, -90, 90, 6, stone).rect({x - 3, 62}, {6, 30}, stone);
}

void harvestHills(Painter& paint) {
    paint.fill(downwards(0, 0x4DB2F5, 50, 0xE4F6FF));
    sun(paint, {24, 16}, 7, Color::hex(0xFFF0A0));
    cloud(paint, {112, 13}, 6);
    cloud(paint, {146, 22}, 4);
    hills(paint, 42, 5, 20, 2, Color::hex(0x9BD67A));
    paint.rect({131, 35}, {16, 14}, kRed)
        .polygon({{129, 35.5f}, {139, 27}, {149, 35.5f}}, kSteel)
        .frame({136, 39}, {6, 9}, 0.7f, kPaper);
    // This nearer hill is at about y 47 below the barn, whose foot is at 49, so painting it later
    // beds the barn in the ground.
    hills(paint, 50, 3, 24, 5, Color::hex(0x5DBB5A));
    for (const Vec2& tree : {Vec2(12, 42), Vec2(23, 44), Vec2(33, 46)})
        paint.rect(tree - Vec2(0.6f, 0), {1.2f, 8}, Color::hex(0x6B4A2B)).circle(tree, 4.4f, Color::hex(0x2C8C4B));
    hills(paint, 60, 1.5f, 30, 0, downwards(58, 0xFFD75E, 90, 0xE09B1A));
    // A furrow leans out in proportion to its distance from the middle: the one at 80 drops
    // straight, the one at 120 ends at 152. They all point back to {80, 31.5}, which gives the
    // field its depth.
    for (float x = -40; x < 200; x += 10)
        paint.line({x, 64}, {x + (x - 80) * 0.8f, 90}, 0.8f, Color::hex(0xB87412, 0.4f));

    paint.ellipse({82, 66}, {30, 2.4f}, kInk.withAlpha(0.25f)).rect({95, 30}, {2, 13}, kSteel, 1);
    paint.rect({63, 24}, {21, 24}, kRed, 2)
        .rect({65.5f, 27}, {16, 14}, kGlass, 1.2f)
        .rect({61, 22.5f}, {25, 3}, kPaper, 1.5f);
    paint.circle({73, 33}, 2.8f, Color::hex(0xF2B88F))
        .rect({69.5f, 36}, {7, 5}, kSteel, 1.5f)
        .rect({69, 29.6f}, {8.5f, 1.6f}, kYellow, 0.8f);
    paint.rect({66, 41}, {41, 14}, downwards(41, 0xF25C5C, 55, 0xB82E36), 3).rect({104.5f, 43}, {3, 3}, kYellow, 1);
    windows(paint, {89, 44}, {1.2f, 6}, 3, 4, kInk.withAlpha(0.35f));
    // Both wheels rest on y 66, the middle of the shadow: 54 + 12 and 58.5 + 7.5.
    wheel(paint, {68, 54}, 12, kYellow);
    wheel(paint, {100, 58.5f}, 7.5f, kYellow);
}

void rocketYard(Painter& paint) {
    paint.fill(downwards(0, 0x1A1147, 90, 0xB0479A));
    stars(paint, 140, 70);
    paint.circle({132, 24}, 11, downwards(13, 0xFFC98A, 35, 0xE0703A))
        .line({114, 29}, {150, 19}, 1.6f, Color::hex(0xFFE9C4));
    sun(paint, {27, 24}, 7, Color::hex(0xDCE6FF));
    paint.circle({25, 22}, 1.6f, Color::hex(0xB4C3E2)).circle({30, 27}, 1.1f, Color::hex(0xB4C3E2));

    sun(paint, {80, 60}, 9, Color::hex(0xFF9E3D, 0.4f));
    paint.ellipse({80, 59}, {5.5f, 15}, Color::hex(0xFF8A2B)).ellipse({80, 56}, {3, 10}, Color::hex(0xFFF0A0));
    for (const float side : {-1.0f, 1.0f})
        paint.polygon({{80 + side * 7, 35}, {80 + side * 16, 46}, {80 + side * 16, 55}, {80 + side * 6, 48}}, kRed,
                      0.8f);
    paint.polygon({{76, 48}, {84, 48}, {86, 53}, {74, 53}}, kSteel);
    // Body and nose are nearly the same ellipse, cut off by areas 49 and 17 units high. Places
    // count from the area's corner, so 20 is x 80 in the picture. The nose is 0.1 larger to cover
    // the body's rim.
    paint.area({60, 0}, {40, 49})
        .ellipse({20, 33}, {10, 28}, Brush::linear({13, 0}, kPaper, {31, 0}, Color::hex(0xB4C3E2)));
    paint.area({60, 0}, {40, 17}).ellipse({20, 33}, {10.1f, 28.1f}, kRed);
    paint.circle({80, 28}, 5.2f, kSteel).circle({80, 28}, 3.8f, kGlass).rect({79, 39}, {2, 15}, kRed, 1);

    for (int i = 0; i < 7; ++i) {
        // Runs from -3 to 3, so the smoke spreads from x 11 to 149 and sinks from y 76 in the
        // middle to 82 at the ends.
        const float fromMiddle = static_cast<float>(i - 3);
        cloud(paint, {80 + fromMiddle * 23, 76 + std::abs(fromMiddle) * 2}, 11, Color::hex(0xF0C9E4));
    }
    hills(paint, 82.5f, 2, 6, 0, kPaper);
}

void summitLift(Painter& paint) {
    paint.fill(downwards(0, 0x2B8FE0, 70, 0xD8F0FF));
    cloud(paint, {18, 14}, 5);
    peak(paint, {30, 26}, 56, Color::hex(0x8AA6D6));
    peak(paint, {132, 20}, 60, Color::hex(0x7593C9));
    peak(paint, {84, 40}, 50, Color::hex(0x5E7CB5));
    hills(paint, 74, 4, 18, 1, downwards(70, 0xFFFFFF, 90, 0xCFE0F7));
    // Trees lower in the picture are nearer and so taller: a foot at 80 gives 20, one at 86 gives
    // 26.
    for (const Vec2& foot : {Vec2(8, 82), Vec2(19, 86), Vec2(30, 80), Vec2(130, 80), Vec2(141, 85), Vec2(153, 81)})
        pine(paint, foot, foot.y - 60, Color::hex(0x1F6B57));

    // The cable climbs 0.15 for each unit to the right and is at y 14 over the cabin's middle,
    // where the hanger begins. The grip keeps the same slope, so all three have to change
    // together.
    paint.line({0, 26}, {160, 2}, 0.7f, kInk)
        .line({74, 14.4f}, {86, 12.6f}, 2.4f, kSteel)
        .line({80, 14}, {80, 29}, 1.8f, kSteel);
    paint.rect({66, 26}, {28, 5}, kPaper, 2.4f).rect({61, 29}, {38, 30}, downwards(29, 0xF25C5C, 59, 0xB82E36), 6);
    windows(paint, {64.5f, 33}, {9, 12}, 11, 3, kGlass);
    // The two stand at the centres of the first and third windows: 64.5 + 4.5 and 86.5 + 4.5.
    for (const auto& [x, hat] : {std::pair{69.0f, kYellow}, std::pair{91.0f, Color::hex(0x2EBD6B)}})
        paint.circle({x, 39.5f}, 2.4f, Color::hex(0xF2B88F))
            .rect({x - 2.5f, 36}, {5, 2.4f}, hat, 1.2f)
            .rect({x - 3, 42}, {6, 3}, hat, 1.2f);
    paint.rect({61, 49}, {38, 2.6f}, kPaper);
}

void paintScene(Painter paint, std::string_view game) {
    constexpr std::pair<std::string_view, void (*)(Painter&)> kScenes[] = {
        {"harbour_pilot", harbourPilot}, {"sky_freight", skyFreight}, {"night_express", nightExpress},
        {"harvest_hills", harvestHills}, {"rocket_yard", rocketYard}, {"summit_lift", summitLift},
    };
    // A new scene needs a row in the table; an id without one throws.
    for (const auto& [id, scene] : kScenes)
        if (id == game) return scene(paint);
    throw std::invalid_argument("there is no key art for the game " + std::string(game));
}

} // namespace

Image promoPoster(std::string_view game, int height) {
    // Multiplying first matters, since 16 / 9 alone would be 1. The fraction is dropped: 100 high
    // is 177 wide.
    Image image(height * 16 / 9, height);
    paintScene(Painter(image).area({0, 0}, Vec2(image.width(), height), kUnits), game);
    return image;
}

Image promoTile(std::string_view game, std::string_view title, int side) {
    const Image poster = promoPoster(game, side);
    Image image(side, side);
    // The poster is wider than the tile, so the offset is negative and centres it: for a side of
    // 90 it is -35, which shows 35 to 125 of the scene. This painter counts in pixels, the next in
    // 90 units whatever the side, so the title keeps its proportions.
    Painter(image).picture(poster, Vec2((side - poster.width()) / 2, 0), Vec2(poster.width(), side));
    Painter(image)
        .area({0, 0}, Vec2(side, side), {90, 90})
        .rect({0, 70}, {90, 20}, kInk.withAlpha(0.88f))
        .text(toUpper(title), {45, 80}, 7.5f, kPaper, 80);
    return image;
}

} // namespace kb::art
