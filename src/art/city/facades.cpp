#include "art/city/facades.hpp"

#include <array>

#include "art/city/palette.hpp"
#include "art/paint/painter.hpp"

// Bays are painted in metres, from the storey's ceiling down.
namespace kb::art {
namespace {

using namespace colors;

constexpr int kStrips = 32;
constexpr Vec2 kFanlight{0, 0.7f};
constexpr int kBayPixels = 128;
constexpr int kLitBayPixels = 64;
constexpr Color kShadow = Color::hex(0x101828, 0.24f);

enum class Style { House, Town, Flats, Curtain, Ribbon, Shop, Lobby, Shed, ShedDoors, School, Civic };

struct Look {
    Style style;
    Color wall;
    Color accent;
    bool isBrick = false;
};

constexpr std::array<Look, static_cast<size_t>(Facade::Count)> kLooks{{
    {Style::House, Color::hex(0xF4E6C8), Color::hex(0x3E8E6B)},
    {Style::House, Color::hex(0xF7D57E), Color::hex(0x2F6EA8)},
    {Style::House, Color::hex(0xA9CDE6), Color::hex(0x27456E)},
    {Style::House, Color::hex(0xF2B8A6), Color::hex(0x8A3F3A)},
    {Style::House, Color::hex(0xF6F4EE), Color::hex(0xC8463F)},
    {Style::House, Color::hex(0xC4705A), Color::hex(0x2B4A44), true},
    {Style::Town, Color::hex(0xB85C48), kStone, true},
    {Style::Town, Color::hex(0xEDBB62), kChalk},
    {Style::Town, Color::hex(0xA5C4A0), kChalk},
    {Style::Town, Color::hex(0xE9DDC4), kChalk},
    {Style::Town, Color::hex(0xE98F72), kChalk},
    {Style::Town, Color::hex(0x8FB0D2), kChalk},
    {Style::Flats, Color::hex(0xF0EFEA), Color::hex(0x2FA3B5)},
    {Style::Flats, Color::hex(0xE8CFA2), Color::hex(0xD9643F)},
    {Style::Flats, Color::hex(0xC47B62), Color::hex(0xF3EDE0), true},
    {Style::Curtain, Color::hex(0xC5D3E0), Color::hex(0x4F97D6)},
    {Style::Curtain, Color::hex(0xDCE6E6), Color::hex(0x45ADB0)},
    {Style::Ribbon, Color::hex(0xF1EDE4), Color::hex(0x4A80B4)},
    {Style::Curtain, Color::hex(0xC9B79C), Color::hex(0x5F8FC4)},
    {Style::Shop, Color::hex(0x35906A), kYellow},
    {Style::Shop, Color::hex(0xC8454A), kStone},
    {Style::Shop, Color::hex(0x3562A8), kOrange},
    {Style::Shop, Color::hex(0xF0E4CC), kTeal},
    {Style::Lobby, Color::hex(0xD5D2CB), kIron},
    {Style::Shed, Color::hex(0xE9ECEF), kIron},
    {Style::ShedDoors, Color::hex(0xE9ECEF), kYellow},
    {Style::School, Color::hex(0xCB6B4E), kYellow, true},
    {Style::Civic, Color::hex(0xEDE3CE), kChalk},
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
    case Style::Civic: break;
    }
    return {{0.9f, 0.5f}, {1.2f, 2.2f}, 0.6f};
}

/// A repeatable 0..1 for each bay of each strip.
float luck(int strip, int bay, unsigned seed) { return valueNoise(Vec2(bay, strip), seed); }

void paintBricks(Painter& bay, Color wall) {
    constexpr int kCourses = 16;
    constexpr int kBricks = 6;
    const Vec2 brick{kBayWidth / kBricks, kStoreyHeight / kCourses};
    for (int row = 0; row < kCourses; ++row) {
        for (int column = -1; column < kBricks; ++column) {
            const Color tone = wall.shaded(0.9f + 0.16f * luck(row, (column + kBricks) % kBricks, 7));
            bay.rect(Vec2(column + 0.5f * (row % 2), row) * brick, brick - 0.03f, tone);
        }
    }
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

void paintFlowerBox(Painter& bay, const Pane& pane, Color bloom) {
    const Vec2 sill = pane.corner + Vec2{0, pane.size.y};
    for (float x = 0.1f; x < pane.size.x; x += 0.22f) {
        bay.circle(sill + Vec2{x, -0.02f}, 0.15f, Color::hex(0x3F8F45))
            .circle(sill + Vec2{x + 0.03f, -0.1f}, 0.075f, bloom);
    }
    bay.rect(sill + Vec2{-0.05f, 0.04f}, {pane.size.x + 0.1f, 0.2f}, kBark);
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
    if (index != 2) paintFlowerBox(bay, pane, index == 1 ? Color::hex(0xF2607A) : kYellow);
}

void paintShopGoods(Painter& bay, const Pane& pane, int strip, int index) {
    constexpr std::array kGoods{kRed, kYellow, kTeal, kChalk, kOrange, kGreen, Color::hex(0xF08FB0)};
    for (int shelf = 0; shelf < 2; ++shelf) {
        const float y = pane.corner.y + pane.size.y - 0.1f - 0.75f * shelf;
        for (int item = 0; item < 6; ++item) {
            const float roll = luck(strip * 2 + shelf, index * 6 + item, 3);
            const float height = 0.22f + 0.3f * luck(strip + shelf, index * 6 + item, 5);
            const Color color = kGoods[static_cast<size_t>(roll * (kGoods.size() - 0.01f))];
            bay.rect({pane.corner.x + 0.12f + 0.41f * item, y - height}, {0.3f, height}, color.withAlpha(0.85f),
                     (strip + index) % 2 ? 0.14f : 0.03f);
        }
        bay.rect({pane.corner.x, y}, {pane.size.x, 0.06f}, kStone);
    }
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
    bay.frame({0.2f, 2.66f}, {2.6f, 0.34f}, 0.04f, kShadow);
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

void paintBay(Painter& bay, const Look& look, int strip, int index) {
    const Pane pane = paneOf(look.style, index == 0);
    switch (look.style) {
    case Style::House: return paintHouse(bay, look, pane, index);
    case Style::Shop: return paintShop(bay, look, pane, strip, index);
    case Style::Shed:
    case Style::ShedDoors: return paintShed(bay, look, pane);
    case Style::Town:
        bay.rect({0, 0.04f}, {kBayWidth, 0.12f}, look.accent.withAlpha(0.8f))
            .rect({0, 0.16f}, {kBayWidth, 0.05f}, kShadow);
        paintWindow(bay, pane, look.accent, 2, 0.32f);
        bay.rect({0.62f, 0.42f}, {1.76f, 0.17f}, look.accent);
        if (luck(strip, index, 11) > 0.6f) paintFlowerBox(bay, pane, kRed);
        return;
    case Style::Flats:
        paintWindow(bay, pane, kChalk, 3, 0);
        if (index % 2 == 0) return;
        bay.rect({0.2f, 2.9f}, {2.6f, 0.25f}, kShadow)
            .rect({0.2f, 1.95f}, {2.6f, 1}, look.accent)
            .rect({0.15f, 1.88f}, {2.7f, 0.1f}, kChalk);
        return;
    case Style::Curtain: bay.rect({0.08f, 2.5f}, {2.84f, 0.62f}, look.accent.shaded(0.72f)); [[fallthrough]];
    case Style::Ribbon:
        paintGlass(bay, pane, look.accent.shaded(0.88f + 0.24f * luck(strip, index, 2)));
        return paintBars(bay, pane, 2, 0, look.wall);
    case Style::Lobby:
        bay.rect(pane.corner - 0.06f, pane.size + 0.12f, look.accent);
        paintGlass(bay, pane, Color::hex(0x4672A0));
        return paintBars(bay, pane, 2, 0.2f, look.accent);
    case Style::School:
        paintWindow(bay, pane, kChalk, 3, 0.3f);
        bay.rect({0.4f, 2.6f}, {2.2f, 0.35f}, std::array{kYellow, kTeal, kBlue, kGreen}[index]);
        return;
    case Style::Civic:
        for (const float x : {-0.2f, 2.8f})
            bay.rect({x - 0.05f, 0}, {0.5f, kStoreyHeight}, kShadow).rect({x, 0}, {0.4f, kStoreyHeight}, look.accent);
        // A round-headed window: the square sash covers all but its fanlight.
        paintWindow(bay, pane, look.accent, 2, 0);
        return paintWindow(bay, {pane.corner + kFanlight, pane.size - kFanlight}, look.accent, 2, 0.5f);
    }
}

void paintLitBay(Painter& bay, const Look& look, int strip, int index) {
    const bool isAlwaysLit = look.style == Style::Shop || look.style == Style::Lobby || look.style == Style::Civic;
    if (!isAlwaysLit && (index + strip) % 4 < 2 && luck(strip, index, 13) < 0.8f) return;
    const bool isOffice = look.style == Style::Curtain || look.style == Style::Ribbon;
    const Color light = Color::hex(isOffice ? 0xC8A868 : 0xF0B050).shaded(0.65f + 0.35f * luck(strip, index, 17));
    const Pane pane = paneOf(look.style, index == 0);
    const Brush glow = Brush::linear(pane.corner, light, pane.corner + Vec2{0, pane.size.y}, light.shaded(0.6f));
    bay.rect(pane.corner, pane.size, glow, pane.rounding);
    if (look.style == Style::Civic) bay.rect(pane.corner + kFanlight, pane.size - kFanlight, glow);
    if (look.style == Style::Shop && index > 0) {
        paintShopGoods(bay, pane, strip, index);
        bay.fill(kBlack.withAlpha(0.3f));
        return;
    }
    paintBars(bay, pane, look.style == Style::Flats || look.style == Style::School ? 3 : 2, 0, kInk);
}

template <class PaintBay> Image paintAtlas(int bayPixels, Color blank, PaintBay paint) {
    Image image(bayPixels * kBaysPerStrip, bayPixels * kStrips, blank);
    for (int strip = 0; strip < std::ssize(kLooks); ++strip) {
        for (int index = 0; index < kBaysPerStrip; ++index) {
            Painter bay = Painter(image).area(Vec2(index, strip) * static_cast<float>(bayPixels),
                                              Vec2(static_cast<float>(bayPixels)), {kBayWidth, kStoreyHeight});
            paint(bay, kLooks[strip], strip, index);
        }
    }
    return image;
}

} // namespace

Color wallColor(Facade facade) { return kLooks[static_cast<size_t>(facade)].wall; }

Vec2 facadeRows(Facade facade) {
    constexpr float kInset = 0.03f; // of a strip, so that its neighbours do not bleed in
    const float top = kStrips - static_cast<float>(facade);
    return Vec2{top - 1 + kInset, top - kInset} / static_cast<float>(kStrips);
}

Image paintFacades() {
    // Render's trowelled grain and its weathering; on brick, the roughness of the clay. Every bay has the same.
    const Grain render(IVec2(kBayPixels), {{0.035f, 2.6f}, {0.03f, 30}}, 50);
    const Grain clay(IVec2(kBayPixels), {{0.05f, 2.6f}, {0.03f, 30}}, 60);
    return paintAtlas(kBayPixels, kWhite, [&](Painter& bay, const Look& look, int strip, int index) {
        bay.fill(look.isBrick ? look.wall.shaded(1.12f) : look.wall);
        if (look.isBrick) paintBricks(bay, look.wall);
        bay.grain(look.isBrick ? clay : render);
        paintBay(bay, look, strip, index);
    });
}

Image paintLitWindows() { return paintAtlas(kLitBayPixels, kBlack, paintLitBay); }

} // namespace kb::art
