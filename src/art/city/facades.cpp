#include "art/city/facades.hpp"

#include <array>

#include "art/city/palette.hpp"
#include "art/paint/painter.hpp"
#include "engine/core/random.hpp"
#include "engine/render/material.hpp"

// Bays are painted in metres, from the storey's ceiling down.
namespace kb::art {
namespace {

using namespace colors;

constexpr int kStrips = kFacadeStrips;
constexpr Vec2 kFanlight{0, 0.7f};
constexpr int kBayPixels = 128;
/// The smallest level of the atlas whose rendered walls still show their lining.
constexpr int kLastLinedLevel = 2;
constexpr int kLitBayPixels = 64;
constexpr Color kShadow = Color::hex(0x101828, 0.24f);

enum class Style {
    House,
    Town,
    Flats,
    Curtain,
    Ribbon,
    Shop,
    Lobby,
    Shed,
    ShedDoors,
    School,
    Civic,
    Hut,
    Container,
    Bare
};
/// What the wall between the windows is made of.
enum class Surface { Render, Brick, Stone, Boards, Metal, Glass };

struct Look {
    Style style;
    Color wall;
    Color accent;
    Surface surface = Surface::Render;
};

constexpr std::array<Look, static_cast<size_t>(Facade::Count)> kLooks{{
    {Style::House, Color::hex(0xF4E6C8), Color::hex(0x3E8E6B)},
    {Style::House, Color::hex(0xF7D57E), Color::hex(0x2F6EA8)},
    {Style::House, Color::hex(0xA9CDE6), Color::hex(0x27456E)},
    {Style::House, Color::hex(0xF2B8A6), Color::hex(0x8A3F3A)},
    {Style::House, Color::hex(0xF6F4EE), Color::hex(0xC8463F)},
    {Style::House, Color::hex(0xC4705A), Color::hex(0x2B4A44), Surface::Brick},
    {Style::Town, Color::hex(0xB85C48), kStone, Surface::Brick},
    {Style::Town, Color::hex(0xEDBB62), kChalk},
    {Style::Town, Color::hex(0xA5C4A0), kChalk},
    {Style::Town, Color::hex(0xE9DDC4), kChalk, Surface::Stone},
    {Style::Town, Color::hex(0xE98F72), kChalk, Surface::Brick},
    {Style::Town, Color::hex(0x8FB0D2), kChalk},
    {Style::Flats, Color::hex(0xF0EFEA), Color::hex(0x2FA3B5)},
    {Style::Flats, Color::hex(0xE8CFA2), Color::hex(0xD9643F)},
    {Style::Flats, Color::hex(0xC47B62), Color::hex(0xF3EDE0), Surface::Brick},
    {Style::Curtain, Color::hex(0xC5D3E0), Color::hex(0x4F97D6), Surface::Glass},
    {Style::Curtain, Color::hex(0xDCE6E6), Color::hex(0x45ADB0), Surface::Glass},
    {Style::Ribbon, Color::hex(0xF1EDE4), Color::hex(0x4A80B4)},
    {Style::Curtain, Color::hex(0xC9B79C), Color::hex(0x5F8FC4), Surface::Glass},
    {Style::Shop, Color::hex(0x35906A), kYellow, Surface::Boards},
    {Style::Shop, Color::hex(0xC8454A), kStone, Surface::Boards},
    {Style::Shop, Color::hex(0x3562A8), kOrange, Surface::Boards},
    {Style::Shop, Color::hex(0xF0E4CC), kTeal, Surface::Boards},
    {Style::Lobby, Color::hex(0xD5D2CB), kIron, Surface::Stone},
    {Style::Shed, Color::hex(0xE9ECEF), kIron, Surface::Metal},
    {Style::ShedDoors, Color::hex(0xE9ECEF), kYellow, Surface::Metal},
    {Style::School, Color::hex(0xCB6B4E), kYellow, Surface::Brick},
    {Style::Civic, Color::hex(0xEDE3CE), kChalk, Surface::Stone},
    {Style::Hut, Color::hex(0xF4EFE4), Color::hex(0xA86A42)},
    {Style::Container, Color::hex(0xF2F2F2), kIron, Surface::Metal},
    {Style::Bare, Color::hex(0xEEEEEE), kChalk},
    {Style::Bare, Color::hex(0xDADADA), kChalk, Surface::Brick},
    {Style::Bare, Color::hex(0xECECEC), kChalk, Surface::Stone},
}};

struct Pane {
    Vec2 corner;
    Vec2 size;
    float rounding = 0;
};

Pane paneOf(Style style, bool isDoor) {
    switch (style) {
    case Style::House: return isDoor ? Pane{{1.25f, 1.15f}, {0.5f, 0.55f}} : Pane{{0.85f, 0.8f}, {1.3f, 1.45f}};
    case Style::Town: return {{0.85f, 0.7f}, {1.3f, 1.85f}};
    case Style::Flats: return {{0.5f, 0.55f}, {2, 1.65f}};
    case Style::Curtain: return {{0.08f, 0.1f}, {2.84f, 2.3f}};
    case Style::Ribbon: return {{0.04f, 0.65f}, {2.92f, 1.6f}};
    case Style::Shop: return isDoor ? Pane{{0.75f, 0.6f}, {1.5f, 2.3f}} : Pane{{0.2f, 0.45f}, {2.6f, 2.05f}};
    case Style::Lobby: return {{0.3f, 0.35f}, {2.4f, 2.6f}};
    case Style::Shed: return {{0.35f, 0.6f}, {2.3f, 0.7f}};
    case Style::ShedDoors: return {{0.6f, 1.3f}, {1.8f, 0.25f}};
    case Style::School: return {{0.4f, 0.6f}, {2.2f, 1.7f}};
    case Style::Civic:
    case Style::Hut:
    case Style::Container:
    case Style::Bare: break;
    }
    return {{0.9f, 0.5f}, {1.2f, 2.2f}, 0.6f};
}

/// A repeatable 0..1 for each bay of each strip.
float luck(int strip, int bay, unsigned seed) { return valueNoise(Vec2(bay, strip), seed); }

constexpr float kStripWidth = kBayWidth * kBaysPerStrip;
/// The brown-grey of dirt that rain leaves on a wall.
constexpr Color kGrime = Color::hex(0x3A3226);

/// Courses of brick over a pale lime mortar, across the whole strip so that no two bays are alike: each brick its own
/// shade, one in a dozen burnt darker, and its top catching the light.
void paintBricks(Painter& wall, Color brick) {
    constexpr int kCourses = 16;
    constexpr int kBricks = 24;
    constexpr float kJoint = 0.05f;
    const Vec2 size{kStripWidth / kBricks, kStoreyHeight / kCourses};
    wall.fill(lerp(brick, kStone, 0.3f));
    for (int row = 0; row < kCourses; ++row) {
        for (int column = -1; column < kBricks; ++column) {
            // Keyed by the brick's place round the strip, so that the half bricks at its two ends are one brick.
            const int key = (column + kBricks) % kBricks;
            float shade = 0.86f + 0.24f * luck(row, key, 7);
            if (luck(row, key, 19) > 0.92f) shade *= 0.74f;
            const Vec2 corner = Vec2(static_cast<float>(column) + 0.5f * static_cast<float>(row % 2), row) * size;
            wall.rect(corner + kJoint / 2, size - kJoint, brick.shaded(shade))
                .rect(corner + kJoint / 2, {size.x - kJoint, 0.03f}, kWhite.withAlpha(0.1f));
        }
    }
}

/// Dressed stone in courses, the blocks of each course half a block along from those below. `courses` a storey: six
/// for ashlar, two for the large slabs of a lobby. Each block is cut from its own stone, a little warmer or greyer and
/// lighter or darker than the next, its face tooled inside a smooth drafted margin; its top arris catches the light and
/// the weather has washed its upper face paler, while soot gathers along its foot over the thin, shaded joint below.
void paintStone(Painter& wall, Color stone, int courses) {
    const int blocks = courses > 2 ? 8 : 4;
    const Vec2 size{kStripWidth / static_cast<float>(blocks), kStoreyHeight / static_cast<float>(courses)};
    constexpr float kJoint = 0.03f, kMargin = 0.05f;
    constexpr Color kBuff = Color::hex(0xE8D2A8), kGrey = Color::hex(0xC9CBCB);
    wall.fill(stone.shaded(0.62f));
    for (int row = 0; row < courses; ++row) {
        for (int column = -1; column < blocks; ++column) {
            const int key = (column + blocks) % blocks;
            const Vec2 corner =
                Vec2(static_cast<float>(column) + 0.5f * static_cast<float>(row % 2), row) * size + kJoint / 2;
            const Vec2 face = size - kJoint;
            const float hue = luck(row, key, 29);
            const Color own = lerp(stone, hue < 0.5f ? kBuff : kGrey, std::abs(hue - 0.5f) * 0.5f)
                                  .shaded(0.97f + 0.16f * luck(row, key, 23));
            wall.rect(corner, face,
                      Brush::linear(corner, own.shaded(1.05f), corner + Vec2{0, face.y}, own.shaded(0.95f)));
            // The tooled face inside its margin, a shade darker, and the chisel's drafts across it.
            wall.rect(corner + kMargin, face - 2 * kMargin, kGrime.withAlpha(0.035f));
            for (float y = corner.y + kMargin + 0.05f; y < corner.y + face.y - kMargin; y += 0.07f)
                wall.rect({corner.x + kMargin, y}, {face.x - 2 * kMargin, 0.012f}, kGrime.withAlpha(0.03f));
            wall.rect(corner, {face.x, 0.035f}, kWhite.withAlpha(0.3f))
                .rect(corner + Vec2{0, face.y - 0.05f}, {face.x, 0.05f}, kGrime.withAlpha(0.16f))
                .rect(corner + Vec2{face.x - 0.03f, 0}, {0.03f, face.y}, kGrime.withAlpha(0.1f));
        }
    }
}

/// The arcs that a plasterer's trowel leaves in render, laid in rows as the wall was worked across, each a shade
/// lighter or darker than the rest and soft at its edges, so that the wall reads as one even, trowelled surface rather
/// than a stained one; `size` times as long and as broad as a trowel's own, for a smaller level of the atlas, and as
/// many fewer; `strength` times as deep.
void paintSweeps(Painter& wall, Random& random, float size = 1, float strength = 1) {
    const float rowHeight = 0.32f * size, step = 0.5f * size;
    wall.soft(0.06f * size);
    for (float y = rowHeight / 2; y < kStoreyHeight; y += rowHeight) {
        for (float x = 0; x < kStripWidth; x += step) {
            const Vec2 at{x + random.range(0.f, step), y + random.range(-0.3f, 0.3f) * rowHeight};
            const float length = random.range(0.45f, 0.75f) * size, turn = random.range(-0.35f, 0.35f);
            const Vec2 along = Vec2{std::cos(turn), std::sin(turn)} * (length / 2);
            const Vec2 bow = Vec2{-along.y, along.x} * random.range(0.25f, 0.45f);
            const Color tone =
                random.chance(0.5f) ? kWhite.withAlpha(0.05f * strength) : kGrime.withAlpha(0.022f * strength);
            const float width = random.range(0.06f, 0.11f) * size;
            wall.seamless(at, length, [&](Vec2 p) { wall.stroke({p - along, p + bow, p + along}, width, tone); });
        }
    }
    wall.soft(0);
}

/// Render lined out as courses of dressed blocks, as a rendered front is scored while it is wet: each joint a fine
/// groove in shade over a lip that catches the light from above, the blocks a metre long and every other course
/// broken half a block along. It gives the wall the order of a built face without a stain, which from across a
/// street read as damp. `size` times as broad and `strength` times as deep, for a smaller level of the atlas.
void paintLining(Painter& wall, float size = 1, float strength = 1) {
    constexpr int kCourses = 6;
    constexpr float kBlock = 1;
    const float course = kStoreyHeight / kCourses, groove = 0.022f * size;
    const Color shade = kGrime.withAlpha(0.1f * strength), lip = kWhite.withAlpha(0.06f * strength);
    for (int row = 0; row < kCourses; ++row) {
        const float top = static_cast<float>(row) * course;
        wall.rect({0, top}, {kStripWidth, groove}, shade).rect({0, top + groove}, {kStripWidth, groove}, lip);
        for (float x = row % 2 == 0 ? 0 : kBlock / 2; x < kStripWidth; x += kBlock)
            wall.rect({x, top + groove}, {groove, course - groove}, shade.withAlpha(shade.a * 0.6f));
    }
}

/// Painted boards, tongue to groove, upright.
void paintBoards(Painter& wall, Color paint) {
    wall.fill(paint);
    for (float x = 0; x < kStripWidth; x += 0.15f)
        wall.rect({x, 0}, {0.02f, kStoreyHeight}, kGrime.withAlpha(0.12f))
            .rect({x + 0.02f, 0}, {0.015f, kStoreyHeight}, kWhite.withAlpha(0.1f));
}

/// What the weather leaves on a wall: on brick, stone and boards, blotches a metre and a hand across; on render,
/// which is trowelled smooth and painted, only the roughness of its sand.
struct Weather {
    Grain blotched;
    Grain trowelled;
};

/// Whether a rendered wall is lined out in blocks: a house's or a town front's, and the bare render that gables,
/// pilasters and plain blocks wear, which beside the lined fronts read as flat paint; not a block of flats' or a hut's.
bool isLined(const Look& look) {
    return look.surface == Surface::Render &&
           (look.style == Style::House || look.style == Style::Town || look.style == Style::Bare);
}

/// The face of the wall under a strip's windows and doors: its material, weathered, and dirtier towards its foot,
/// where rain splashes back up.
void paintWall(Painter& wall, const Look& look, int strip, const Weather& weather) {
    Random random(static_cast<std::uint64_t>(strip) * 7919 + 3);
    switch (look.surface) {
    case Surface::Render:
        paintSweeps(wall.fill(look.wall), random);
        if (isLined(look)) paintLining(wall);
        break;
    case Surface::Brick: paintBricks(wall, look.wall); break;
    case Surface::Stone: paintStone(wall, look.wall, look.style == Style::Lobby ? 2 : 6); break;
    case Surface::Boards: paintBoards(wall, look.wall); break;
    case Surface::Metal:
    case Surface::Glass: wall.fill(look.wall); break;
    }
    wall.grain(look.surface == Surface::Render ? weather.trowelled : weather.blotched);
    if (look.surface == Surface::Glass || look.style == Style::Bare) return;
    const bool isStreetLevel = look.surface == Surface::Boards || look.surface == Surface::Metal;
    const float foot = isStreetLevel ? 1.1f : 0.7f;
    wall.rect({0, kStoreyHeight - foot}, {kStripWidth, foot},
              Brush::linear({0, kStoreyHeight - foot}, kGrime.withAlpha(0), {0, kStoreyHeight},
                            kGrime.withAlpha(isStreetLevel ? 0.3f : 0.12f)));
}

/// Dirt that rain has carried down the wall from the corners of a sill.
void paintStreaks(Painter& bay, const Pane& pane, unsigned seed) {
    Random random(seed);
    const float sill = pane.corner.y + pane.size.y + 0.2f;
    bay.soft(0.03f);
    for (int streak = 0; streak < 5; ++streak) {
        const float x = pane.corner.x + random.range(-0.1f, pane.size.x + 0.1f);
        const float length = random.range(0.3f, 0.9f), width = random.range(0.06f, 0.16f);
        bay.rect({x, sill}, {width, length},
                 Brush::linear({x, sill}, kGrime.withAlpha(random.range(0.07f, 0.15f)), {x, sill + length},
                               kGrime.withAlpha(0)));
    }
    bay.soft(0);
}

void paintGlass(Painter& bay, const Pane& pane, Color tint) {
    const Color top = {tint.r * 0.6f + 0.32f, tint.g * 0.6f + 0.36f, tint.b * 0.6f + 0.4f, 1};
    bay.rect(pane.corner, pane.size,
             Brush::linear(pane.corner, top, pane.corner + Vec2{0.4f, pane.size.y}, tint.shaded(0.7f)), pane.rounding);
    if (pane.rounding > 0) return;
    Painter glass = bay.area(pane.corner, pane.size, {1, 1});
    glass.polygon({{0.45f, 0}, {0.7f, 0}, {0.3f, 1}, {0.05f, 1}}, kChalk.withAlpha(0.13f));
    bay.rect(pane.corner, {pane.size.x, 0.12f}, kShadow);
}

/// An office's glass, which mirrors the sky: pale at its top and deeper below, with clouds and the roofs across the
/// street that run on from pane to pane along the strip.
void paintSkyGlass(Painter& bay, const Pane& pane, Color tint, int strip, int index) {
    const Color sky = lerp(tint, Color::hex(0xDCEEFA), 0.5f);
    bay.rect(pane.corner, pane.size,
             Brush::linear(pane.corner, sky, pane.corner + Vec2{0, pane.size.y}, tint.shaded(0.66f)));
    Painter glass = bay.area(pane.corner, pane.size, pane.size);
    const float start = static_cast<float>(index) * kBayWidth + pane.corner.x; // the pane's place along the strip
    Random random(static_cast<std::uint64_t>(strip) * 131 + 17);
    for (int cloud = 0; cloud < 6; ++cloud) {
        const float x = random.range(0.f, kStripWidth), y = random.range(0.1f, 0.45f) * pane.size.y;
        const float radius = random.range(0.35f, 0.8f);
        for (const float copy : {-kStripWidth, 0.f, kStripWidth}) {
            for (int puff = 0; puff < 3; ++puff) {
                const float size = radius * (puff == 1 ? 1 : 0.7f);
                const Vec2 at{x + copy - start + static_cast<float>(puff - 1) * radius * 0.9f,
                              y - (puff == 1 ? radius * 0.3f : 0)};
                glass.circle(at, size, Brush::radial(at, kWhite.withAlpha(0.3f), size, kWhite.withAlpha(0)));
            }
        }
    }
    const Color roofs = tint.shaded(0.4f).withAlpha(0.5f);
    const float skyline = pane.size.y * 0.72f;
    for (float x = 0; x < kStripWidth;) {
        const float width = random.range(0.5f, 1.6f), rise = random.range(0.f, 0.22f) * pane.size.y;
        glass.rect({x - start, skyline - rise}, {width, pane.size.y}, roofs);
        x += width;
    }
    bay.area(pane.corner, pane.size, {1, 1})
        .polygon({{0.45f, 0}, {0.7f, 0}, {0.3f, 1}, {0.05f, 1}}, kChalk.withAlpha(0.13f));
    bay.rect(pane.corner, {pane.size.x, 0.1f}, kShadow);
}

/// The upright frame between an office's two panes, lit on its left and shaded on its right.
void paintMullion(Painter& bay, const Pane& pane, Color frame) {
    const float x = pane.corner.x + pane.size.x / 2 - 0.06f;
    bay.rect({x, pane.corner.y}, {0.12f, pane.size.y}, frame)
        .rect({x, pane.corner.y}, {0.03f, pane.size.y}, kWhite.withAlpha(0.35f))
        .rect({x + 0.09f, pane.corner.y}, {0.03f, pane.size.y}, kShadow);
}

void paintBars(Painter& bay, const Pane& pane, int columns, float transom, Color color) {
    for (int i = 1; i < columns; ++i)
        bay.rect(pane.corner + Vec2{pane.size.x * i / columns - 0.035f, 0}, {0.07f, pane.size.y}, color);
    if (transom > 0) bay.rect(pane.corner + Vec2{0, pane.size.y * transom}, {pane.size.x, 0.07f}, color);
}

void paintWindow(Painter& bay, const Pane& pane, Color frame, int columns, float transom) {
    bay.rect(pane.corner + Vec2{-0.16f, pane.size.y + 0.1f}, {pane.size.x + 0.32f, 0.2f}, kShadow);
    bay.rect(pane.corner - 0.11f, pane.size + 0.22f, frame, pane.rounding > 0 ? pane.rounding + 0.1f : 0);
    bay.rect(pane.corner + Vec2{-0.2f, pane.size.y + 0.05f}, {pane.size.x + 0.4f, 0.13f}, frame);
    paintGlass(bay, pane, Color::hex(0x4672A0));
    paintBars(bay, pane, columns, transom, frame);
}

/// A window box on the sill, planted: a timber box lit along its rim and shaded at its foot, and over it clumps of
/// leaves, each a heap of leaves in deeper and lighter greens, some trailing over the box's front, dotted with flowers
/// in `bloom` and here and there a paler one, each with a lit side.
void paintFlowerBox(Painter& bay, const Pane& pane, Color bloom, unsigned seed) {
    constexpr Color kLeaf = Color::hex(0x3F8F45);
    Random random(seed);
    const Vec2 sill = pane.corner + Vec2{0, pane.size.y};
    for (float x = 0.04f; x < pane.size.x - 0.02f; x += random.range(0.15f, 0.21f)) {
        const Vec2 at = sill + Vec2{x, 0.02f};
        const float rise = random.range(0.15f, 0.24f);
        bay.ellipse(at + Vec2{0, -rise * 0.45f}, {0.1f, rise * 0.6f}, kLeaf.shaded(0.62f));
        for (int leaf = 0; leaf < 4; ++leaf) {
            const Vec2 spot = at + Vec2{random.range(-0.07f, 0.07f), -random.range(0.1f, 0.9f) * rise};
            bay.ellipse(spot, {random.range(0.035f, 0.055f), random.range(0.025f, 0.04f)},
                        kLeaf.shaded(random.range(0.8f, 1.25f)));
        }
        if (random.chance(0.35f))
            bay.ellipse(at + Vec2{random.range(-0.04f, 0.04f), 0.2f}, {0.035f, random.range(0.06f, 0.1f)},
                        kLeaf.shaded(0.85f));
    }
    const Vec2 box = sill + Vec2{-0.05f, 0.04f}, size{pane.size.x + 0.1f, 0.2f};
    bay.rect(box, size, kBark)
        .rect(box, {size.x, 0.03f}, kWhite.withAlpha(0.3f))
        .rect(box + Vec2{0, size.y - 0.04f}, {size.x, 0.04f}, kShadow);
    // Leaves trailing over its rim, laid after the box.
    for (float x = random.range(0.05f, 0.3f); x < pane.size.x; x += random.range(0.3f, 0.55f))
        bay.ellipse(sill + Vec2{x, 0.1f}, {0.04f, random.range(0.06f, 0.1f)}, kLeaf.shaded(random.range(0.75f, 1.05f)));
    for (float x = 0.06f; x < pane.size.x - 0.04f; x += random.range(0.08f, 0.14f)) {
        const Vec2 at = sill + Vec2{x, -random.range(0.06f, 0.2f)};
        const Color own = random.chance(0.2f) ? lerp(bloom, kWhite, 0.6f) : bloom.shaded(random.range(0.85f, 1.1f));
        bay.circle(at, random.range(0.03f, 0.045f), own).circle(at - 0.012f, 0.015f, lerp(own, kWhite, 0.5f));
    }
}

void paintHouse(Painter& bay, const Look& look, const Pane& pane, int index) {
    if (index == 0) {
        bay.rect({0.87f, 0.8f}, {1.26f, 2.4f}, kChalk).rect({1, 0.93f}, {1, 2.27f}, look.accent);
        bay.frame({1.15f, 2.05f}, {0.7f, 0.85f}, 0.05f, kShadow).circle({1.86f, 1.95f}, 0.06f, kYellow);
        paintGlass(bay, pane, Color::hex(0x4672A0));
        return;
    }
    for (const float x : {0.32f, 2.28f}) {
        bay.rect({x, 0.72f}, {0.4f, 1.62f}, look.accent).frame({x + 0.07f, 0.8f}, {0.26f, 1.46f}, 0.03f, kShadow);
    }
    paintWindow(bay, pane, kChalk, 2, 0.45f);
    if (index != 2)
        paintFlowerBox(bay, pane, index == 1 ? Color::hex(0xF2607A) : kYellow, static_cast<unsigned>(index) * 7 + 1);
}

/// One shelf's worth of goods, standing on the shelf at `y` across the pane, each a shape that reads at the size of
/// a few pixels: crates heaped with fruit, bottles with their necks, boxes and books on end. Lit from the left.
void paintShelf(Painter& bay, const Pane& pane, Goods goods, float y, int strip, int row) {
    constexpr std::array kFruit{kRed, kOrange, kYellow, Color::hex(0x7CC040), Color::hex(0xB8305A)};
    constexpr std::array kLabels{kRed, kYellow, kTeal, kChalk, kOrange, kGreen, Color::hex(0xF08FB0)};
    const auto pick = [&](auto& colors, int item, unsigned seed) {
        return colors[static_cast<size_t>(luck(strip * 2 + row, item, seed) * (std::size(colors) - 0.01f))];
    };
    const float left = pane.corner.x + 0.08f, right = pane.corner.x + pane.size.x - 0.08f;
    int item = 0;
    for (float x = left; x < right; ++item) {
        const float roll = luck(strip + row, item, 5);
        switch (goods) {
        case Goods::Fruit: {
            // A slatted crate, heaped above its rim with fruit of one kind: three rows, the nearer over the farther,
            // each fruit round in its own light, lit from the top left, with the shade between them, so that the
            // heap reads as fruit and not as one lump. Now and then a price card stands in it.
            const float width = std::min(0.5f, right - x), rim = y - 0.2f;
            const Color fruit = pick(kFruit, item, 3);
            const float radius = luck(strip * 2 + row, item, 7) < 0.4f ? 0.036f : 0.048f;
            const float inside = width - 0.04f;
            bay.rect({x + 0.01f, rim - 0.05f}, {inside - 0.02f, 0.05f}, kShadow.withAlpha(0.6f));
            for (int heap = 2; heap >= 0; --heap) {
                const float reach = inside - 2 * radius * static_cast<float>(heap) - 0.02f;
                const int count = std::max(1, static_cast<int>(reach / (1.9f * radius)));
                const float step = reach / static_cast<float>(count), first = x + (inside - reach) / 2 + step / 2;
                const float height = rim - 0.01f - 1.55f * radius * static_cast<float>(heap);
                for (int i = 0; i < count; ++i) {
                    const float jitter = luck(item * 8 + heap, i + row * 16, 11) - 0.5f;
                    const Vec2 at{first + step * static_cast<float>(i) + 0.3f * radius * jitter,
                                  height + 0.25f * radius * jitter};
                    const Color own = fruit.shaded(0.88f + 0.24f * luck(i + heap * 8, item + row * 16, 13));
                    bay.circle(at, radius, own.shaded(0.5f))
                        .circle(at - radius * 0.08f, radius * 0.86f,
                                Brush::radial(at - radius * 0.35f, own.shaded(1.15f), radius * 1.1f, own.shaded(0.7f)))
                        .circle(at - radius * 0.4f, radius * 0.24f, kWhite.withAlpha(0.55f));
                }
            }
            // The crate's front: two slats with a gap between, its top edge catching the light.
            bay.rect({x, rim}, {inside, 0.2f}, kWood)
                .rect({x, rim}, {inside, 0.025f}, kWhite.withAlpha(0.3f))
                .rect({x, rim + 0.09f}, {inside, 0.025f}, kShadow)
                .rect({x, rim + 0.175f}, {inside, 0.025f}, kShadow);
            if (luck(strip + row * 4, item, 17) > 0.6f) {
                bay.rect({x + inside * 0.62f, rim - 0.09f}, {0.12f, 0.08f}, kChalk)
                    .rect({x + inside * 0.62f + 0.02f, rim - 0.06f}, {0.08f, 0.02f}, kRed);
            }
            x += width + 0.02f;
            break;
        }
        case Goods::Bottles: {
            // Wine and oil bottles with their necks, and here and there a squat jar under its lid.
            if (roll > 0.75f) {
                const float width = 0.24f;
                if (x + width > right) return;
                bay.rect({x, y - 0.22f}, {width, 0.22f}, pick(kLabels, item, 3).shaded(0.9f), 0.03f)
                    .rect({x + 0.02f, y - 0.28f}, {width - 0.04f, 0.06f}, kStone)
                    .rect({x + 0.03f, y - 0.16f}, {width - 0.06f, 0.08f}, kChalk.withAlpha(0.8f));
                x += width + 0.05f;
                break;
            }
            const float height = 0.36f + 0.12f * roll;
            if (x + 0.13f > right) return;
            const Color glass =
                std::array{Color::hex(0x2E5E3A), Color::hex(0x6A2A34),
                           Color::hex(0xC89A3A)}[static_cast<size_t>(luck(strip, item + row * 16, 9) * 2.99f)];
            bay.rect({x, y - height * 0.62f}, {0.13f, height * 0.62f}, glass, 0.03f)
                .rect({x + 0.035f, y - height}, {0.06f, height * 0.42f}, glass)
                .rect({x + 0.02f, y - height * 0.42f}, {0.09f, 0.1f}, kChalk.withAlpha(0.85f))
                .rect({x + 0.02f, y - height * 0.58f}, {0.025f, height * 0.5f}, kWhite.withAlpha(0.35f));
            x += 0.17f;
            break;
        }
        case Goods::Boxes: {
            // Books on end in a run of spines, then a box lying flat with its lettering.
            if (item % 3 == 2) {
                const float width = 0.42f, height = 0.24f + 0.12f * roll;
                if (x + width > right) return;
                bay.rect({x, y - height}, {width, height}, pick(kLabels, item, 3))
                    .rect({x + 0.06f, y - height * 0.65f}, {width - 0.12f, 0.06f}, kChalk.withAlpha(0.85f))
                    .rect({x, y - height}, {width, 0.03f}, kWhite.withAlpha(0.3f));
                x += width + 0.04f;
                break;
            }
            const int books = 4 + static_cast<int>(roll * 3);
            for (int book = 0; book < books; ++book) {
                const float width = 0.05f + 0.03f * luck(item, book, 21), height = 0.3f + 0.14f * luck(book, item, 22);
                if (x + width > right) return;
                bay.rect({x, y - height}, {width, height}, pick(kLabels, item * 8 + book, 23).shaded(0.75f))
                    .rect({x, y - height * 0.7f}, {width, 0.03f}, kChalk.withAlpha(0.6f));
                x += width + 0.008f;
            }
            x += 0.06f;
            break;
        }
        case Goods::Clothes: break;
        }
    }
}

/// Clothes on hangers from a rail across the top of the window, and folded ones stacked on a low table.
void paintClothes(Painter& bay, const Pane& pane, int strip, int index) {
    constexpr std::array kCloth{kRed, kTeal, kChalk, kYellow, Color::hex(0xF08FB0), Color::hex(0x3F5F9A)};
    const float rail = pane.corner.y + 0.3f;
    bay.rect({pane.corner.x + 0.1f, rail - 0.02f}, {pane.size.x - 0.2f, 0.04f}, kSteel);
    int item = 0;
    for (float x = pane.corner.x + 0.22f; x < pane.corner.x + pane.size.x - 0.45f; x += 0.36f, ++item) {
        const Color cloth = kCloth[static_cast<size_t>(luck(strip + index, item, 3) * (kCloth.size() - 0.01f))];
        const bool isDress = luck(strip, index * 8 + item, 7) > 0.6f;
        const float length = isDress ? 0.95f : 0.62f, hem = isDress ? 0.2f : 0.04f;
        bay.line({x + 0.15f, rail}, {x + 0.15f, rail + 0.08f}, 0.02f, kIron);
        // Shoulders, sleeves and a body that flares to the hem for a dress; the fold of the far side darker.
        bay.polygon({{x + 0.02f, rail + 0.16f},
                     {x + 0.15f, rail + 0.08f},
                     {x + 0.28f, rail + 0.16f},
                     {x + 0.26f + hem, rail + length},
                     {x + 0.04f - hem, rail + length}},
                    cloth.shaded(0.92f), 0.01f);
        bay.polygon({{x + 0.2f, rail + 0.12f},
                     {x + 0.28f, rail + 0.16f},
                     {x + 0.26f + hem, rail + length},
                     {x + 0.18f, rail + length}},
                    kShadow);
        bay.line({x + 0.15f, rail + 0.1f}, {x + 0.15f, rail + 0.3f}, 0.015f, cloth.shaded(0.7f));
    }
    const float table = pane.corner.y + pane.size.y - 0.12f;
    bay.rect({pane.corner.x + 0.3f, table}, {pane.size.x - 0.6f, 0.06f}, kWood);
    for (int stack = 0; stack < 3; ++stack) {
        float top = table;
        for (int fold = 0; fold < 3; ++fold) {
            const Color cloth =
                kCloth[static_cast<size_t>(luck(stack + index, fold + strip, 9) * (kCloth.size() - 0.01f))];
            top -= 0.07f;
            bay.rect({pane.corner.x + 0.45f + 0.6f * stack, top}, {0.4f, 0.065f}, cloth, 0.02f);
        }
    }
}

void paintShopGoods(Painter& bay, const Pane& pane, int strip, int index) {
    const Goods goods = goodsOf(static_cast<Facade>(strip));
    if (goods == Goods::Clothes) return paintClothes(bay, pane, strip, index);
    for (int shelf = 0; shelf < 2; ++shelf) {
        const float y = pane.corner.y + pane.size.y - 0.1f - 0.75f * shelf;
        paintShelf(bay, pane, goods, y, strip, index * 2 + shelf);
        bay.rect({pane.corner.x, y}, {pane.size.x, 0.06f}, kStone)
            .rect({pane.corner.x, y + 0.06f}, {pane.size.x, 0.03f}, kShadow);
    }
}

/// The smaller levels' shop windows, which are mostly seen down a street: there each of a level's pixels is drawn tall
/// and thin, and goods a pixel or two across, each of its own bright colour, read as streaks. They show through the
/// glass's reflection, muted by `share`, as goods in a window do from along the pavement.
void muteGoods(Painter& bay, const Pane& pane, float share) {
    // The glass mirrors the sky at its head and the street's shade lower down, so that far off, where the goods
    // are all but gone, a window still reads as a pane and not as a flat panel.
    bay.rect(pane.corner, pane.size,
             Brush::linear(pane.corner, Color::hex(0x8AA4BC, share), pane.corner + Vec2{0, pane.size.y},
                           Color::hex(0x3C556C, share)));
    bay.area(pane.corner, pane.size, {1, 1})
        .polygon({{0.45f, 0}, {0.7f, 0}, {0.3f, 1}, {0.05f, 1}}, kChalk.withAlpha(0.1f));
}

void paintShop(Painter& bay, const Look& look, const Pane& pane, int strip, int index) {
    bay.rect(pane.corner - 0.07f, pane.size + 0.14f, look.wall.shaded(0.7f));
    paintGlass(bay, pane, Color::hex(0x35536E));
    if (index == 0) {
        paintBars(bay, pane, 2, 0, look.wall);
        bay.rect({1.3f, 1.7f}, {0.07f, 0.5f}, kStone).rect({1.63f, 1.7f}, {0.07f, 0.5f}, kStone);
        bay.rect({0.88f, 1.1f}, {0.46f, 0.26f}, look.accent, 0.05f);
        return;
    }
    paintShopGoods(bay, pane, strip, index);
    // The stall riser under the window: a raised panel, lit along its top, scuffed along its foot.
    const Vec2 panel{0.35f, pane.corner.y + pane.size.y + 0.16f};
    const Vec2 size{2.3f, kStoreyHeight - panel.y - 0.12f};
    bay.rect(panel, size, look.wall.shaded(0.92f), 0.03f)
        .rect(panel, {size.x, 0.035f}, kWhite.withAlpha(0.25f))
        .rect(panel + Vec2{0, size.y - 0.035f}, {size.x, 0.035f}, kShadow)
        .frame({0.2f, 2.66f}, {2.6f, 0.34f}, 0.04f, kShadow);
}

void paintShed(Painter& bay, const Look& look, const Pane& pane) {
    for (float x = 0; x < kBayWidth; x += 0.375f) bay.rect({x, 0}, {0.12f, kStoreyHeight}, kShadow.withAlpha(0.13f));
    if (look.style == Style::ShedDoors) {
        bay.rect({0.22f, 0.62f}, {2.56f, 2.6f}, look.accent).rect({0.32f, 0.72f}, {2.36f, 2.5f}, Color::hex(0x7C8898));
        for (float y = 0.8f; y < kStoreyHeight; y += 0.2f) bay.rect({0.32f, y}, {2.36f, 0.035f}, kShadow);
    } else {
        bay.rect({0, 2.6f}, {kBayWidth, 0.6f}, Color::hex(0x9AA0A8));
    }
    bay.rect(pane.corner - 0.05f, pane.size + 0.1f, kIron);
    paintGlass(bay, pane, Color::hex(0x4E7CA6));
    paintBars(bay, pane, 4, 0, kIron);
}

/// The foot of a hut's wall, where the mud of the plinth shows through the limewash in a ragged edge.
void paintPlinth(Painter& bay, const Look& look, int strip, int index) {
    std::vector<Vec2> edge{{0, kStoreyHeight}};
    for (int step = 0; step <= 12; ++step) {
        const float x = kBayWidth * static_cast<float>(step) / 12;
        // Keyed by the point's place round the strip, so that the edge runs on from bay to bay.
        const int key = (index * 12 + step) % (12 * kBaysPerStrip);
        edge.push_back({x, kStoreyHeight - 0.4f - 0.18f * luck(strip, key, 31)});
    }
    edge.push_back({kBayWidth, kStoreyHeight});
    // The limewash thin in broad patches, where the earth beneath shows through, and above the plinth the mud that
    // rain splashes back up, in a soft band and in spots.
    Random random(static_cast<std::uint64_t>(strip) * 53 + static_cast<std::uint64_t>(index));
    bay.soft(0.35f);
    for (int patch = 0; patch < 4; ++patch) {
        const Vec2 at{random.range(0.f, kBayWidth), random.range(0.4f, kStoreyHeight - 0.8f)};
        bay.ellipse(at, {random.range(0.3f, 0.6f), random.range(0.2f, 0.45f)}, look.accent.withAlpha(0.2f));
    }
    // Rain run down from the eaves in grey streaks, and the wash laid on by hand in upright strokes, some thicker.
    bay.soft(0.06f);
    for (int streak = 0; streak < 4; ++streak) {
        const float x = random.range(0.1f, kBayWidth - 0.1f), length = random.range(0.4f, 1.3f);
        bay.rect({x, 0}, {random.range(0.04f, 0.12f), length},
                 Brush::linear({x, 0}, kGrime.withAlpha(0.16f), {x, length}, kGrime.withAlpha(0)));
    }
    bay.soft(0.12f);
    for (int stroke = 0; stroke < 6; ++stroke) {
        const Vec2 at{random.range(0.f, kBayWidth), random.range(0.6f, kStoreyHeight - 1)};
        bay.ellipse(at, {random.range(0.08f, 0.18f), random.range(0.3f, 0.6f)},
                    random.chance(0.5f) ? kWhite.withAlpha(0.35f) : kGrime.withAlpha(0.06f));
    }
    bay.soft(0);
    // Now and then a hairline crack in the wash, wandering down from a corner of the door or the eaves.
    if (random.chance(0.5f)) {
        Vec2 at{random.range(0.3f, kBayWidth - 0.3f), random.range(0.1f, 0.8f)};
        std::vector<Vec2> crack{at};
        for (int step = 0; step < 4; ++step)
            crack.push_back(at += Vec2{random.range(-0.12f, 0.12f), random.range(0.1f, 0.22f)});
        bay.stroke(crack, 0.018f, kGrime.withAlpha(0.4f));
    }
    const float splash = kStoreyHeight - 1.2f;
    bay.rect(
        {0, splash}, {kBayWidth, 1.2f},
        Brush::linear({0, splash}, look.accent.withAlpha(0), {0, kStoreyHeight - 0.4f}, look.accent.withAlpha(0.3f)));
    for (int spot = 0; spot < 18; ++spot) {
        const float rise = random.value() * random.value(); // most of them low
        bay.circle({random.range(0.f, kBayWidth), kStoreyHeight - 0.5f - 0.6f * rise}, random.range(0.015f, 0.04f),
                   look.accent.withAlpha(0.35f));
    }
    bay.soft(0.03f).polygon(edge, look.accent).soft(0);
    bay.rect({0, kStoreyHeight - 0.3f}, {kBayWidth, 0.3f},
             Brush::linear({0, kStoreyHeight - 0.3f}, kGrime.withAlpha(0), {0, kStoreyHeight}, kGrime.withAlpha(0.3f)));
}

/// A container's steel: ribs pressed into its sides, rails along its top and foot, and at its end the two doors with
/// their locking bars and the owner's mark.
void paintContainer(Painter& bay, int strip, int index) {
    constexpr float kRail = 0.16f;
    const bool isDoors = index == 0;
    if (isDoors) {
        bay.rect({kBayWidth / 2 - 0.02f, 0}, {0.04f, kStoreyHeight}, kShadow);
        for (const float x : {0.55f, 1.15f, 1.85f, 2.45f}) {
            bay.rect({x - 0.03f, kRail}, {0.06f, kStoreyHeight - 2 * kRail}, kWhite.shaded(0.72f))
                .rect({x - 0.07f, 1.5f}, {0.14f, 0.2f}, kWhite.shaded(0.6f));
        }
        bay.rect({0.25f, 0.4f}, {0.9f, 0.22f}, kWhite.shaded(0.86f)).rect({0.3f, 0.45f}, {0.8f, 0.12f}, kShadow);
    } else {
        // Four broad ribs to a bay, each lit along its crown and shaded deep down its far flank into the groove: at
        // half a metre apart they were a pixel or two of the levels read from across the dock by night, and blurred
        // into a grain rather than ribs.
        constexpr float kPitch = kBayWidth / 4;
        for (float x = 0.1f; x < kBayWidth; x += kPitch) {
            bay.rect({x, kRail}, {0.32f, kStoreyHeight - 2 * kRail}, kWhite.shaded(1.12f))
                .rect({x + 0.32f, kRail}, {0.2f, kStoreyHeight - 2 * kRail}, kShadow.withAlpha(0.75f))
                .rect({x + 0.52f, kRail}, {0.06f, kStoreyHeight - 2 * kRail}, kShadow.withAlpha(0.35f));
        }
    }
    // The top and bottom rails darker than the sides, a lit lip along the top one and a dark seam at the foot, so that
    // each box of a stack keeps its edges against the next.
    for (const float y : {0.f, kStoreyHeight - kRail})
        bay.rect({0, y}, {kBayWidth, kRail}, kWhite.shaded(0.62f))
            .rect({0, y + kRail - 0.04f}, {kBayWidth, 0.04f}, kShadow.withAlpha(0.7f));
    bay.rect({0, 0}, {kBayWidth, 0.04f}, kWhite.withAlpha(0.45f));
    bay.rect({0, kStoreyHeight - 0.08f}, {kBayWidth, 0.08f}, kShadow.withAlpha(0.9f));
    // The corner posts that carry the stack's weight, darker than the sides and lit along one edge: at each end of the
    // doors' bay, and at the outer ends of the three bays that a side wears after it.
    for (const bool isLeft : {true, false}) {
        if (index != 0 && index != (isLeft ? 1 : kBaysPerStrip - 1)) continue;
        const float x = isLeft ? 0 : kBayWidth - 0.22f;
        bay.rect({x, 0}, {0.22f, kStoreyHeight}, kWhite.shaded(0.5f))
            .rect({x + (isLeft ? 0.16f : 0), 0}, {0.06f, kStoreyHeight}, kShadow.withAlpha(0.8f))
            .rect({x + (isLeft ? 0 : 0.17f), 0}, {0.05f, kStoreyHeight}, kWhite.withAlpha(0.4f));
    }
    // Rust run down from the top rail here and there.
    Random random(static_cast<std::uint64_t>(strip) * 41 + static_cast<std::uint64_t>(index));
    for (int streak = 0; streak < 4; ++streak) {
        const float x = random.range(0.f, kBayWidth), length = random.range(0.4f, 1.4f);
        bay.rect({x, kRail}, {random.range(0.04f, 0.1f), length},
                 Brush::linear({x, kRail}, Color::hex(0x8A4A24, 0.35f), {x, kRail + length}, Color::hex(0x8A4A24, 0)));
    }
}

/// A bay of a public building's dressed stone: between rusticated pilasters, each course of theirs a block bevelled
/// at its joints, a round-headed window under a keystone; a moulded cornice across the storey's head, lit along its
/// top and casting its shade under its drip, from which rain has streaked the wall; and at its foot a string course
/// weathered pale along its top.
void paintCivic(Painter& bay, const Look& look, const Pane& pane, int strip, int index) {
    const Color pier = lerp(look.accent, look.wall, 0.3f);
    Random random(static_cast<std::uint64_t>(strip) * 97 + static_cast<std::uint64_t>(index));
    // Rain run down from the cornice's drip between the windows, dark where it leaves it and fading down the wall.
    bay.soft(0.04f);
    for (int streak = 0; streak < 4; ++streak) {
        const float x = streak % 2 == 0 ? random.range(0.3f, 0.75f) : random.range(2.25f, 2.7f);
        const float length = random.range(0.7f, 2.2f), width = random.range(0.05f, 0.14f);
        bay.rect({x, 0.3f}, {width, length},
                 Brush::linear({x, 0.3f}, kGrime.withAlpha(random.range(0.1f, 0.2f)), {x, 0.3f + length},
                               kGrime.withAlpha(0)));
    }
    bay.soft(0);
    // The pilasters' courses run on from the wall's, each block proud of its neighbours by its bevels.
    constexpr int kCourses = 6;
    constexpr float kCourse = kStoreyHeight / kCourses;
    for (const float x : {-0.2f, 2.8f}) {
        bay.rect({x - 0.04f, 0}, {0.48f, kStoreyHeight}, kShadow.withAlpha(0.14f))
            .rect({x, 0}, {0.4f, kStoreyHeight}, pier);
        for (int course = 0; course < kCourses; ++course) {
            const float y = kCourse * static_cast<float>(course);
            const Color own = pier.shaded(0.95f + 0.07f * luck(strip, course + (x > 0 ? kCourses : 0), 41));
            bay.rect({x, y + 0.03f}, {0.4f, kCourse - 0.03f}, own)
                .rect({x, y}, {0.4f, 0.03f}, kShadow.withAlpha(0.4f))
                .rect({x, y + 0.03f}, {0.4f, 0.03f}, kWhite.withAlpha(0.35f))
                .rect({x, y + kCourse - 0.05f}, {0.4f, 0.05f}, kShadow.withAlpha(0.18f))
                .rect({x + 0.35f, y + 0.03f}, {0.05f, kCourse - 0.03f}, kShadow.withAlpha(0.16f));
        }
    }
    // A round-headed window: the square sash covers all but its fanlight.
    paintWindow(bay, pane, look.accent, 2, 0);
    paintWindow(bay, {pane.corner + kFanlight, pane.size - kFanlight}, look.accent, 2, 0.5f);
    const float middle = pane.corner.x + pane.size.x / 2, crown = pane.corner.y - 0.11f;
    bay.polygon({{middle - 0.15f, crown - 0.14f},
                 {middle + 0.15f, crown - 0.14f},
                 {middle + 0.1f, crown + 0.2f},
                 {middle - 0.1f, crown + 0.2f}},
                pier)
        .polygon({{middle + 0.1f, crown - 0.14f},
                  {middle + 0.15f, crown - 0.14f},
                  {middle + 0.1f, crown + 0.2f},
                  {middle + 0.07f, crown + 0.2f}},
                 kShadow);
    // The cornice: a lit fillet over a hollow in shade, the lit edge of its corona and the shade under its drip.
    bay.rect({0, 0}, {kBayWidth, 0.28f}, pier)
        .rect({0, 0}, {kBayWidth, 0.05f}, kWhite.withAlpha(0.45f))
        .rect({0, 0.05f}, {kBayWidth, 0.1f},
              Brush::linear({0, 0.05f}, kShadow.withAlpha(0.9f), {0, 0.15f}, kShadow.withAlpha(0.2f)))
        .rect({0, 0.15f}, {kBayWidth, 0.04f}, kWhite.withAlpha(0.3f))
        .rect({0, 0.24f}, {kBayWidth, 0.04f}, kShadow.withAlpha(0.8f))
        .rect({0, 0.28f}, {kBayWidth, 0.12f},
              Brush::linear({0, 0.28f}, kShadow.withAlpha(0.7f), {0, 0.4f}, kShadow.withAlpha(0)));
    // The string course at the storey's foot, its top washed pale by the weather.
    bay.rect({0, 3.0f}, {kBayWidth, 0.2f}, pier)
        .rect({0, 3.0f}, {kBayWidth, 0.04f}, kWhite.withAlpha(0.5f))
        .rect({0, 3.14f}, {kBayWidth, 0.06f}, kShadow.withAlpha(0.6f));
}

void paintBay(Painter& bay, const Look& look, int strip, int index) {
    const Pane pane = paneOf(look.style, index == 0);
    switch (look.style) {
    case Style::Bare: return;
    case Style::Hut: return paintPlinth(bay, look, strip, index);
    case Style::Container: return paintContainer(bay, strip, index);
    case Style::House: return paintHouse(bay, look, pane, index);
    case Style::Shop: return paintShop(bay, look, pane, strip, index);
    case Style::Shed:
    case Style::ShedDoors: return paintShed(bay, look, pane);
    case Style::Town:
        bay.rect({0, 0.04f}, {kBayWidth, 0.12f}, look.accent.withAlpha(0.8f))
            .rect({0, 0.16f}, {kBayWidth, 0.05f}, kShadow);
        paintWindow(bay, pane, look.accent, 2, 0.32f);
        bay.rect({0.62f, 0.42f}, {1.76f, 0.17f}, look.accent);
        if (luck(strip, index, 11) > 0.6f)
            paintFlowerBox(bay, pane, kRed, static_cast<unsigned>(strip * kBaysPerStrip + index) * 13 + 5);
        return;
    case Style::Flats:
        paintWindow(bay, pane, kChalk, 3, 0);
        if (index % 2 == 0) return;
        bay.rect({0.2f, 2.9f}, {2.6f, 0.25f}, kShadow)
            .rect({0.2f, 1.95f}, {2.6f, 1}, look.accent)
            .rect({0.15f, 1.88f}, {2.7f, 0.1f}, kChalk);
        return;
    case Style::Curtain:
        // The floor's edge between the panes: a dark spandrel under a pale slab.
        bay.rect({0.08f, 2.5f}, {2.84f, 0.62f}, look.accent.shaded(0.6f))
            .rect({0.08f, 2.5f}, {2.84f, 0.06f}, kWhite.withAlpha(0.3f))
            .rect({0.08f, 3.02f}, {2.84f, 0.1f}, kShadow);
        [[fallthrough]];
    case Style::Ribbon:
        paintSkyGlass(bay, pane, look.accent.shaded(0.88f + 0.24f * luck(strip, index, 2)), strip, index);
        return paintMullion(bay, pane, look.wall);
    case Style::Lobby:
        bay.rect(pane.corner - 0.06f, pane.size + 0.12f, look.accent);
        paintGlass(bay, pane, Color::hex(0x4672A0));
        return paintBars(bay, pane, 2, 0.2f, look.accent);
    case Style::School:
        paintWindow(bay, pane, kChalk, 3, 0.3f);
        bay.rect({0.4f, 2.6f}, {2.2f, 0.35f}, std::array{kYellow, kTeal, kBlue, kGreen}[index]);
        return;
    case Style::Civic: return paintCivic(bay, look, pane, strip, index);
    }
}

void paintLitBay(Painter& bay, const Look& look, int strip, int index) {
    if (look.style == Style::Hut || look.style == Style::Container || look.style == Style::Bare) return;
    const bool isAlwaysLit = look.style == Style::Shop || look.style == Style::Lobby || look.style == Style::Civic;
    const bool isOffice = look.style == Style::Curtain || look.style == Style::Ribbon;
    const int columns = look.style == Style::Flats || look.style == Style::School ? 3 : 2;
    const Pane pane = paneOf(look.style, index == 0);
    const auto lamp = [&](int room) {
        return Color::hex(isOffice ? 0xC8A868 : 0xF0B050).shaded(0.65f + 0.35f * luck(strip, room, 17));
    };
    const auto glow = [](const Pane& lit, Color light) {
        return Brush::linear(lit.corner, light, lit.corner + Vec2{0, lit.size.y}, light.shaded(0.6f));
    };
    if (isAlwaysLit) {
        bay.rect(pane.corner, pane.size, glow(pane, lamp(index)), pane.rounding);
        if (look.style == Style::Civic)
            bay.rect(pane.corner + kFanlight, pane.size - kFanlight, glow(pane, lamp(index)));
        if (look.style == Style::Shop && index > 0) {
            paintShopGoods(bay, pane, strip, index);
            bay.fill(kBlack.withAlpha(0.3f));
            return;
        }
        return paintBars(bay, pane, columns, 0, kInk);
    }
    // Each light of a tower's window is a room of its own, lit or dark, its lamp warmer or paler, a screen's cool light
    // in a few and a blind half down in some: the storeys' bays are shifted, but a strip is only four bays wide, and
    // whole windows lit two on and two off read as a pattern stamped up a tower.
    // A house's or a school's window is one room's.
    const int rooms = isOffice || look.style == Style::Flats ? columns : 1;
    // Yet rooms lit each by its own chance leave every window of a tower about half lit, which from afar, where a
    // window is a pixel or two, is a grid of like glows. So a tower's windows are mostly lit or mostly dark, each
    // with a room or two otherwise: half of a strip's bays, each the other way from the one half a strip along, so
    // that every column of windows turns on and off as the storeys shift by half a strip.
    const auto occupied = [&](int bay) { return (luck(strip, bay % 2, 31) < 0.5f) != (bay >= 2); };
    const float litShare = rooms == 1 ? 0.52f : occupied(index) ? 0.82f : 0.14f;
    const Vec2 light{pane.size.x / static_cast<float>(rooms), pane.size.y};
    for (int column = 0; column < rooms; ++column) {
        const int room = index * rooms + column;
        bool isLit = luck(strip, room, 13) >= 1 - litShare;
        // One window of each strip at least is lit in part: its first room the other way from the window.
        if (rooms > 1 && column < 2 && index == static_cast<int>(luck(strip, 0, 37) * kBaysPerStrip))
            isLit = occupied(index) == (column == 1);
        if (!isLit) continue;
        const Pane lit{pane.corner + Vec2{light.x * static_cast<float>(column), 0}, light};
        const Color shade = luck(strip, room, 19) < 0.2f
                                ? Color::hex(0x9AB0D0).shaded(0.7f + 0.3f * luck(strip, room, 17))
                                : lamp(room);
        bay.rect(lit.corner, lit.size, glow(lit, shade), pane.rounding);
        if (luck(strip, room, 23) < 0.35f)
            bay.rect(lit.corner, {lit.size.x, lit.size.y * (0.25f + 0.35f * luck(strip, room, 29))},
                     shade.shaded(0.3f));
    }
    paintBars(bay, pane, columns, 0, kInk);
}

/// Paints each strip with `paintStrip(strip's painter, look, strip)`, in metres along the strip, then each of its bays
/// with `paintBay(bay's painter, look, strip, bay)`.
Painter stripArea(Image& image, int strip, int bayPixels) {
    const auto pixels = static_cast<float>(bayPixels);
    return Painter(image).area(Vec2(0, strip) * pixels, Vec2(kBaysPerStrip, 1) * pixels, {kStripWidth, kStoreyHeight});
}

template <class PaintStrip, class PaintBay>
Image paintAtlas(int bayPixels, Color blank, PaintStrip paintStrip, PaintBay paintBay) {
    Image image(bayPixels * kBaysPerStrip, bayPixels * kStrips, blank);
    const auto pixels = static_cast<float>(bayPixels);
    for (int strip = 0; strip < std::ssize(kLooks); ++strip) {
        paintStrip(stripArea(image, strip, bayPixels), kLooks[strip], strip);
        for (int index = 0; index < kBaysPerStrip; ++index) {
            Painter bay = Painter(image).area(Vec2(index, strip) * pixels, Vec2(pixels), {kBayWidth, kStoreyHeight});
            paintBay(bay, kLooks[strip], strip, index);
        }
    }
    return image;
}

bool hasSills(Style style) {
    return style == Style::House || style == Style::Town || style == Style::Flats || style == Style::School ||
           style == Style::Civic;
}

/// The average of a strip's pixels.
Vec3 stripAverage(const Image& image, int strip, int bayPixels) {
    Vec3 sum{0};
    for (int y = strip * bayPixels; y < (strip + 1) * bayPixels; ++y)
        for (int x = 0; x < image.width(); ++x) sum += toColor(image.at(x, y)).rgb();
    return sum / static_cast<float>(image.width() * bayPixels);
}

/// Sets each pixel of a strip by `change(its colour, its place)`.
template <class Change> void changeStrip(Image& image, int strip, int bayPixels, Change change) {
    for (int y = strip * bayPixels; y < (strip + 1) * bayPixels; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            Pixel& pixel = image.at(x, y);
            const Vec3 changed = glm::clamp(change(toColor(pixel).rgb(), IVec2{x, y}), Vec3(0), Vec3(1));
            pixel = toPixel(Color{changed.r, changed.g, changed.b, 1});
        }
    }
}

/// Sets a strip's average back to `average`, so that the palette holds from afar.
void keepAverage(Image& wall, int strip, int bayPixels, Vec3 average) {
    const Vec3 shift = average / glm::max(stripAverage(wall, strip, bayPixels), Vec3(1e-3f));
    changeStrip(wall, strip, bayPixels, [&](Vec3 color, IVec2) { return color * shift; });
}

/// Gives a strip of wall averaged down to a smaller level the detail that averaging took from it, sized for that
/// level: deeper shades between its bricks, blocks and blotches, and stains a few of the level's pixels across, so
/// that a wall still reads as brick or stone from the far end of a street. Render keeps only its trowel's sweeps,
/// broader for the level: anything deepened there reads as damp. Its average stays what it was.
void restoreDetail(Image& wall, const Look& look, int strip, int level) {
    if (look.surface == Surface::Glass) return;
    const int bayPixels = kBayPixels >> level;
    const Vec3 average = stripAverage(wall, strip, bayPixels);
    // A wall near white has little room to lighten, and what is deepened there would come out as grey specks.
    const float room = std::clamp((1 - std::max({average.r, average.g, average.b})) / 0.15f, 0.3f, 1.f);
    if (look.surface == Surface::Render) {
        Random random(static_cast<std::uint64_t>(strip) * 7919 + static_cast<std::uint64_t>(level));
        Painter area = stripArea(wall, strip, bayPixels);
        paintSweeps(area, random, static_cast<float>(1 << std::min(level - 1, 2)), room);
        // The lining's grooves a pixel of the level across, fainter as the courses close up, and none once they would
        // be under four pixels apart, where they would fold into false bands.
        if (isLined(look) && level <= kLastLinedLevel)
            paintLining(area, static_cast<float>(1 << level), 0.45f - 0.1f * static_cast<float>(level));
        return keepAverage(wall, strip, bayPixels, average);
    }
    // Only what is finer than a few of the level's pixels is deepened, so that the weather's broad blotches do not
    // turn to marble.
    const Image before = wall;
    const int top = strip * bayPixels, width = wall.width();
    const float sharpening = 0.3f * static_cast<float>(level) * room;
    changeStrip(wall, strip, bayPixels, [&](Vec3 color, IVec2 at) {
        Vec3 sum{0};
        for (int dy = -2; dy <= 2; ++dy) {
            const int row = std::clamp(at.y + dy, top, top + bayPixels - 1);
            for (int dx = -2; dx <= 2; ++dx) sum += toColor(before.at((at.x + dx + width) % width, row)).rgb();
        }
        return color + (color - sum / 25.f) * sharpening;
    });
    stripArea(wall, strip, bayPixels)
        .grain(Grain(IVec2(bayPixels * kBaysPerStrip, bayPixels), {{0.05f * room, 3}, {0.035f * room, 1.5f}},
                     static_cast<unsigned>(70 + level)));
    keepAverage(wall, strip, bayPixels, average);
}

/// `top` laid over `under`, by its opacity.
Image over(const Image& top, Image under) {
    for (std::size_t i = 0; i < under.pixels().size(); ++i) {
        const Color a = toColor(top.pixels()[i]), b = toColor(under.pixels()[i]);
        under.pixels()[i] = toPixel(lerp(b, a.withAlpha(1), a.a).withAlpha(b.a));
    }
    return under;
}

/// The far leaves' patch: the left of the plain strip, as many pixels across as make its pixels square in metres
/// over a crown, whose leaves' cell runs some 3.2 m round it and 9 m from its foot to its top.
constexpr int kFarLeavesPixels = 40; // across, at full size; the strip's height up
constexpr Vec2 kFarLeavesMetres{3.2f, 9.f};

/// Paints the far leaves' patch at a level of the atlas: clusters of leaves about half a metre across, each lit over
/// its top and in shade at its foot, over the darker shade between them. Painted afresh at every level from the
/// same draws, in metres, so that a cluster is where it was at every level and keeps its light and shade as long as
/// it is a pixel or two across, where halving a finer picture would leave one grey.
void paintFarLeaves(Image& atlas, int level) {
    const float scale = 1.f / static_cast<float>(1 << level);
    const float pixels = static_cast<float>(kBayPixels) * scale;
    Painter patch =
        Painter(atlas).area({0, pixels * (kStrips - 1)}, {kFarLeavesPixels * scale, pixels}, kFarLeavesMetres);
    const float pixel = kFarLeavesMetres.y / pixels; // m
    constexpr Color kGaps = kWhite.shaded(0.62f);
    patch.fill(kGaps);
    Random random(61);
    constexpr int kClusters = 230;
    patch.soft(std::max(pixel * 0.7f, 0.05f));
    for (int i = 0; i < kClusters; ++i) {
        const Vec2 middle{random.range(-0.2f, kFarLeavesMetres.x + 0.2f),
                          random.range(-0.2f, kFarLeavesMetres.y + 0.2f)};
        const float radius = random.range(0.16f, 0.4f);
        const float tone = random.range(0.8f, 0.92f);
        const Vec2 light = middle + Vec2{random.range(-0.3f, 0.3f), -0.4f} * radius;
        patch.ellipse(middle + Vec2{0, radius * 0.2f}, Vec2{radius, radius * 0.9f}, kInk.withAlpha(0.2f));
        patch.ellipse(middle, Vec2{radius * random.range(0.85f, 1.1f), radius * random.range(0.75f, 0.95f)},
                      Brush::radial(light, kWhite.shaded(std::min(tone * 1.18f, 1.f)), radius * 1.4f,
                                    kWhite.shaded(tone * 0.84f)));
    }
}

} // namespace

Vec2 farLeavesUv(Vec2 share) {
    const float across = static_cast<float>(kFarLeavesPixels) / static_cast<float>(kBayPixels * kBaysPerStrip);
    // Half a pixel in from the patch's sides at its fourth level, so that the strip beside it does not bleed in.
    const float inset = 4.f / static_cast<float>(kBayPixels * kBaysPerStrip);
    const Vec2 inside = glm::clamp(share, 0.f, 1.f);
    return {lerp(inset, across - inset, inside.x), lerp(kFacadeInset, 1 - kFacadeInset, inside.y) / kStrips};
}

Color wallColor(Facade facade) { return kLooks[static_cast<size_t>(facade)].wall; }

Color BareWall::tint() const {
    const Color bare = wallColor(facade);
    return {color.r / bare.r, color.g / bare.g, color.b / bare.b, color.a};
}

BareWall bareWallOf(Facade facade) {
    const Surface surface = kLooks[static_cast<size_t>(facade)].surface;
    const Facade bare = surface == Surface::Brick   ? Facade::BareBrick
                        : surface == Surface::Stone ? Facade::BareStone
                                                    : Facade::BareRender;
    return {bare, wallColor(facade)};
}

Vec2 facadeRows(Facade facade) {
    const float top = kStrips - static_cast<float>(facade);
    return Vec2{top - 1 + kFacadeInset, top - kFacadeInset} / static_cast<float>(kStrips);
}

float stackedFacadeV(Facade facade, float storeys) { return stackedV(kStrips - 1 - static_cast<int>(facade), storeys); }

Image paintFacades(int level) {
    // A strip's width, so that it repeats with the wall.
    const IVec2 size(kBayPixels * kBaysPerStrip, kBayPixels);
    const Weather weather{Grain(size, {{0.05f, 128}, {0.07f, 48}, {0.04f, 14}, {0.03f, 2.6f}}, 50),
                          Grain(size, {{0.012f, 40}, {0.018f, 2.6f}}, 51)};
    const auto walls = [&](Painter wall, const Look& look, int strip) { paintWall(wall, look, strip, weather); };
    // The first smaller level is read from across a street, where the goods still show what the board names, the
    // next from a street's length away or a little way down it, and those after down it, where each pixel of a
    // level is drawn tall and thin and what little of the goods shows still smeared the fronts into streaks.
    const float goodsMuted = level < 2 ? 0 : level == 2 ? 0.4f : level == 3 ? 0.82f : 0.9f;
    const auto bays = [&](Painter& bay, const Look& look, int strip, int index) {
        paintBay(bay, look, strip, index);
        if (goodsMuted > 0 && look.style == Style::Shop && index > 0)
            muteGoods(bay, paneOf(look.style, false), goodsMuted);
        const bool isDoor = index == 0 && look.style == Style::House;
        const bool isBalcony = look.style == Style::Flats && index % 2 == 1;
        if (hasSills(look.style) && !isDoor && !isBalcony)
            paintStreaks(bay, paneOf(look.style, false), static_cast<unsigned>(strip * kBaysPerStrip + index));
    };
    if (level == 0) {
        Image atlas = paintAtlas(kBayPixels, kWhite, walls, bays);
        paintFarLeaves(atlas, 0);
        return atlas;
    }
    Image wall = paintAtlas(kBayPixels, kWhite, walls, [](const Painter&, const Look&, int, int) {});
    Image openings = paintAtlas(
        kBayPixels, kWhite.withAlpha(0), [](const Painter&, const Look&, int) {}, bays);
    for (int i = 0; i < level; ++i) {
        wall = halved(wall);
        openings = halved(openings);
    }
    for (int strip = 0; strip < std::ssize(kLooks); ++strip) restoreDetail(wall, kLooks[strip], strip, level);
    Image atlas = over(openings, wall);
    paintFarLeaves(atlas, level);
    return atlas;
}

Image paintLitWindows() {
    return paintAtlas(
        kLitBayPixels, kBlack, [](const Painter&, const Look&, int) {}, paintLitBay);
}

} // namespace kb::art
