/*
 * Makes the choices a player can put on a car: painted wraps, the icons that advertise them,
 * police badges, spoiler meshes, neon colours and the materials, colour charts and reflection maps
 * that go with them. Pictures take one path: a public function builds a cache name and a paint
 * function, and lazyTexture joins them into a Texture that is painted later. Wraps and their icons
 * share the same painting code, so an icon shows the real design. Preset numbers are clamped into
 * range before they index a table or choose a mesh.
 */
#include "art/vehicles/options.hpp"

#include <array>
#include <functional>

#include "art/geometry/mesh_builder.hpp"
#include "art/paint/painter.hpp"
#include "art/vehicles/coachwork.hpp"
#include "art/vehicles/vehicle_materials.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

#include <fmt/format.h>

namespace kb::art::vehicles {
namespace {

using namespace finish;

// Wraps are painted in units of 100 across and 100 down; `at` turns the body's (u, v) into them.
constexpr IVec2 kWrapPixels{512, 256};
constexpr float kUnits = 100;
// u runs from the rear (0) to the front (1) and v from the bottom up, while the painter's y runs
// down, hence the flip: at(0.5, 0.25) is (50, 75).
Vec2 at(float u, float v) { return {u * kUnits, (1 - v) * kUnits}; }

/// How much wider than tall, in the wrap's pixels, a shape must be drawn to come out round on a body.
constexpr float kBodyAspect = 0.6f;

constexpr Color kPaper = Color::hex(0xF7F9FC);
constexpr Color kInk = Color::hex(0x14213D);
constexpr Color kPoliceBlue = Color::hex(0x1E4FA3);

/// Across the whole length, between two heights.
void band(Painter& paint, float from, float to, const Brush& brush) {
    // Runs from -1 to 101 across, past both ends, so that no sliver of the base colour is left
    // there. The rectangle hangs from its top edge, so `to` must be the higher of the two.
    paint.rect(at(-0.01f, to), {kUnits * 1.02f, (to - from) * kUnits}, brush);
}

/// A square picture laid on the wrap so that it looks square on the body, `height` tall in v.
void stamp(Image& wrap, const Image& square, Vec2 centre, float height) {
    // The picture's own proportions are kept, so it need not be square. The 384 by 128 word at
    // height 0.13 comes out 33.3 pixels tall and 33.3 * 0.6 * 3 = 59.9 wide.
    const float tall = height * float(kWrapPixels.y), wide = tall * kBodyAspect * square.width() / square.height();
    // Works in the wrap's pixels, through a painter of its own, and not in the units of 100 that
    // the liveries use.
    const Vec2 middle{centre.x * float(kWrapPixels.x), (1 - centre.y) * float(kWrapPixels.y)};
    Painter(wrap).picture(square, middle - Vec2(wide, tall) / 2.f, {wide, tall});
}

Image starPicture(Color color, Color rim) {
    // The clear background carries the star's own colour, so the soft edges do not pick up a
    // foreign tint when the picture is scaled and blended.
    Image picture(128, 128, toPixel(color.withAlpha(0)));
    Painter(picture)
        .area({0, 0}, {128, 128}, {100, 100})
        .polygon(star({50, 52}, 48, 20), rim, 2)
        .polygon(star({50, 52}, 42, 17), color, 1.5f);
    return picture;
}

Image pawPicture(Color color) {
    Image picture(128, 128, toPixel(color.withAlpha(0)));
    Painter paint = Painter(picture).area({0, 0}, {128, 128}, {100, 100});
    paint.ellipse({50, 66}, {22, 18}, color);
    for (const Vec2& toe : {Vec2(24, 40), Vec2(41, 24), Vec2(59, 24), Vec2(76, 40)}) paint.ellipse(toe, {9, 11}, color);
    return picture;
}

Image wordPicture(std::string_view word, Color color) {
    Image picture(384, 128, toPixel(color.withAlpha(0)));
    // 300 by 100 units over 384 by 128 pixels gives 1.28 pixels per unit both ways, so the letters
    // are not stretched.
    Painter(picture).area({0, 0}, {384, 128}, {300, 100}).text(word, {150, 50}, 70, color, 290);
    return picture;
}

// The four decals.

/// Tongues of fire that lick back from the front along the lower body.
void inferno(Image&, Painter& paint) {
    constexpr int kTongues = 6;
    for (int tongue = 0; tongue < kTongues; ++tongue) {
        // Tongues are 0.09 thick but only 0.062 apart, so neighbours overlap into one sheet of
        // flame at the front.
        const float middle = 0.2f + 0.062f * float(tongue), half = 0.045f;
        // Stepping by 0.618 and keeping the fraction scatters the lengths without a random source,
        // so the picture is the same on each run. The first three tongues reach back about 0.49,
        // 0.62 and 0.54.
        const float reach = 0.42f + 0.22f * glm::fract(float(tongue) * 0.618f + 0.3f);
        // Share scales the whole tongue about its root at u = 1.02. Painting 1.06, then 1, then
        // 0.62 leaves a red rim, an orange body and a yellow core; the reverse order would bury
        // the core.
        const auto outline = [&](float share) {
            const float tip = 1.02f - reach * share, lift = 0.05f * share;
            return std::vector<Vec2>{at(1.02f, middle - half * share),
                                     at(1.02f, middle + half * share),
                                     at(glm::mix(1.02f, tip, 0.45f), middle + half * 0.9f * share + lift * 0.4f),
                                     at(tip, middle + lift),
                                     at(glm::mix(1.02f, tip, 0.62f), middle - half * 0.2f * share),
                                     at(glm::mix(1.02f, tip, 0.3f), middle - half * 0.9f * share)};
        };
        paint.polygon(outline(1.06f), Color::hex(0xC8262B), 0.6f);
        paint.polygon(outline(1), Color::hex(0xF7801E), 0.5f);
        paint.polygon(outline(0.62f), Color::hex(0xFFD83A), 0.4f);
    }
}

/// Two broad stripes along the waist, a pinstripe and a roundel on the doors.
void racer(Image& wrap, Painter& paint) {
    const Color blue = Color::hex(0x1F5FD1);
    band(paint, 0.33f, 0.345f, Color::hex(0xFFC21A));
    band(paint, 0.36f, 0.45f, blue);
    band(paint, 0.47f, 0.5f, blue);
    Image roundel(128, 128, toPixel(kWhite.withAlpha(0)));
    Painter(roundel)
        .area({0, 0}, {128, 128}, {100, 100})
        .circle({50, 50}, 48, blue)
        .circle({50, 50}, 40, kWhite)
        .polygon(star({50, 52}, 30, 12), Color::hex(0xE5484D), 1);
    // Stamped after the bands, since it writes over the same pixels and has to hide them.
    stamp(wrap, roundel, {0.52f, 0.43f}, 0.3f);
}

/// Blotches in three greys, as a city's camouflage.
void camouflage(Image& wrap, Painter&) {
    // Writes the pixels directly and covers the whole wrap, so the base colour given for this
    // decal does not show.
    const Color tones[] = {Color::hex(0x2C3036), Color::hex(0x555C66), Color::hex(0x9AA1AA), Color::hex(0xC9CDD3)};
    for (int y = 0; y < wrap.height(); ++y)
        for (int x = 0; x < wrap.width(); ++x) {
            // A noise cell is 38 pixels long and 22 high, which stretches the blotches along the
            // car.
            const Vec2 point{float(x) / 38.f, float(y) / 22.f};
            // The coarse noise sets the blotches and the finer one, 2.3 times as dense, roughens
            // their edges. The weights add up to 1, so the blend stays within the range of the
            // noise itself.
            const float value = 0.65f * valueNoise(point, 7) + 0.35f * valueNoise(point * 2.3f, 11);
            const int tone = value < 0.38f ? 0 : value < 0.52f ? 1 : value < 0.66f ? 2 : 3;
            wrap.at(x, y) = toPixel(tones[tone]);
        }
}

/// Dusk colours low down, and three waves that rise towards the front.
void sunset(Image&, Painter& paint) {
    // 37 units down from v = 0.36 ends at v = -0.01, just past the lower edge.
    paint.rect(at(-0.01f, 0.36f), {kUnits * 1.02f, 37},
               Brush::linear(at(0, 0.36f), Color::hex(0xFF4F8B), at(0, 0), Color::hex(0xFF9F43)));
    const struct {
        float rear, front, width;
        Color color;
    } kWaves[] = {{0.3f, 0.5f, 2.6f, Color::hex(0x2FE0C8)},
                  {0.36f, 0.56f, 1.4f, Color::hex(0xFFFFFF)},
                  {0.41f, 0.62f, 2.2f, Color::hex(0xFF5FA2)}};
    for (const auto& wave : kWaves) {
        std::vector<Vec2> line;
        for (int step = 0; step <= 24; ++step) {
            const float u = float(step) / 24;
            // The line runs from u = -0.02 to 1.02, so its ends fall outside the wrap. The sine
            // makes about one and a half swings over the length, on top of the steady climb.
            line.push_back(at(u * 1.04f - 0.02f, glm::mix(wave.rear, wave.front, u) + 0.035f * std::sin(u * 9.4f)));
        }
        paint.stroke(line, wave.width, wave.color);
    }
}

// The twelve police liveries.

void chequers(Painter& paint, float from, float to, int rows, Color a, Color b) {
    // 0.3 is kBodyAspect times the wrap's 256 / 512, which makes the checks look square on the
    // body. From 0.24 to 0.46 in three rows, a check is 0.073 tall in v and 0.022 wide in u, or
    // 18.8 by 11.3 pixels. `to` must lie above `from`: with no height the width is 0 and the
    // column loop does not end.
    const float tall = (to - from) / float(rows), wide = tall * 0.3f;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; float(column) * wide < 1.02f; ++column)
            paint.rect(at(float(column) * wide, from + tall * float(row + 1)), {wide * kUnits, tall * kUnits},
                       (row + column) % 2 == 0 ? a : b);
}

/// A stripe that climbs from the rear to the front.
void slant(Painter& paint, float rear, float front, float width, Color color) {
    // `width` is measured straight up in v, not across the stripe. A rear value above the front
    // one makes the stripe fall towards the front, as two of the liveries do.
    paint.polygon({at(-0.02f, rear), at(1.02f, front), at(1.02f, front + width), at(-0.02f, rear + width)}, color);
}

struct Livery {
    // `base` fills the wrap before `paint` runs. `accent` plays no part in the wrap and is used by
    // policeBadge, so a change of livery colour has to be made in both places.
    Color base, accent;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*paint)(Image& wrap, Painter& paint);
};

// The position in this table is the livery's number, which also decides the shape and emblem of
// its badge, so moving a row changes both. A row short of kPoliceDecalCount would hold a null
// `paint`, which paintWrap calls without a test.
const Livery kLiveries[kPoliceDecalCount] = {
    {kPaper, kPoliceBlue,
     [](Image&, Painter& paint) {
         band(paint, 0, 0.18f, kInk);
         band(paint, 0.26f, 0.42f, kPoliceBlue);
         band(paint, 0.43f, 0.46f, Color::hex(0xF28C28));
     }},
    {Color::hex(0x17234A), kPaper,
     [](Image& wrap, Painter& paint) {
         band(paint, 0.28f, 0.4f, kPaper);
         band(paint, 0.405f, 0.43f, Color::hex(0x3BA7F0));
         band(paint, 0.86f, 1.01f, kPaper);
         stamp(wrap, starPicture(kPaper, Color::hex(0x3BA7F0)), {0.5f, 0.54f}, 0.16f);
     }},
    {Color::hex(0x15171C), kPaper,
     [](Image& wrap, Painter& paint) {
         // The white door panel spans u from 0.3 to 0.72 and v from 0.18 to 0.78. The star is
         // stamped on top of it afterwards.
         paint.rect(at(0.3f, 0.78f), {42, 60}, kPaper, 3);
         band(paint, 0.86f, 1.01f, kPaper);
         stamp(wrap, starPicture(Color::hex(0xE2B33F), Color::hex(0x8A6A1C)), {0.51f, 0.44f}, 0.2f);
     }},
    {kPaper, Color::hex(0xD8232A),
     [](Image&, Painter& paint) {
         slant(paint, 0.6f, 0.16f, 0.11f, Color::hex(0xD8232A));
         slant(paint, 0.74f, 0.3f, 0.06f, kPoliceBlue);
         band(paint, 0, 0.12f, kPoliceBlue);
     }},
    {kPaper, Color::hex(0x5AA9E6),
     [](Image&, Painter& paint) {
         band(paint, 0, 0.2f, kInk);
         chequers(paint, 0.24f, 0.46f, 3, Color::hex(0x2F86D6), kPaper);
         band(paint, 0.88f, 1.01f, Color::hex(0x2F86D6));
     }},
    {Color::hex(0xD9DDE2), Color::hex(0x1F7A4D),
     [](Image&, Painter& paint) {
         band(paint, 0, 0.48f, Color::hex(0x1F7A4D));
         band(paint, 0.49f, 0.52f, Color::hex(0xE8E230));
         band(paint, 0.86f, 1.01f, Color::hex(0x1F7A4D));
     }},
    {kPaper, Color::hex(0xC8102E),
     [](Image&, Painter& paint) {
         band(paint, 0, 0.36f, Color::hex(0xC8102E));
         band(paint, 0.375f, 0.395f, kInk);
         // The slants follow the red field because they are cut through it in the colour of the
         // paper.
         slant(paint, 0.02f, 0.5f, 0.06f, kPaper);
         slant(paint, 0.1f, 0.58f, 0.025f, kPaper);
     }},
    {Color::hex(0xEEF0F2), Color::hex(0xE9F01D),
     [](Image&, Painter& paint) {
         chequers(paint, 0.2f, 0.48f, 2, Color::hex(0x1D4EA8), Color::hex(0xE9F01D));
         band(paint, 0.49f, 0.51f, Color::hex(0xE9F01D));
         band(paint, 0.88f, 1.01f, Color::hex(0xE9F01D));
     }},
    {kPaper, Color::hex(0x1C3F94),
     [](Image&, Painter& paint) {
         band(paint, 0, 0.3f, Color::hex(0x1C3F94));
         band(paint, 0.31f, 0.36f, Color::hex(0xE1261C));
         band(paint, 0.86f, 1.01f, Color::hex(0x1C3F94));
     }},
    {Color::hex(0x2E3338), Color::hex(0xFFC21A),
     [](Image& wrap, Painter& paint) {
         band(paint, 0.28f, 0.42f, Color::hex(0xFFC21A));
         for (const float u : {0.14f, 0.5f, 0.86f}) stamp(wrap, pawPicture(kPaper), {u, 0.55f}, 0.14f);
     }},
    {Color::hex(0x121418), Color::hex(0xE2B33F),
     [](Image& wrap, Painter& paint) {
         band(paint, 0.34f, 0.355f, Color::hex(0xE2B33F));
         band(paint, 0.445f, 0.46f, Color::hex(0xE2B33F));
         // The stars cover v from 0.28 to 0.52 and so lie across both gold lines. Their rim is the
         // wrap's base colour, which parts the gold of the star from the gold of the lines.
         for (const float u : {0.12f, 0.5f, 0.88f})
             stamp(wrap, starPicture(Color::hex(0xE2B33F), Color::hex(0x121418)), {u, 0.4f}, 0.24f);
     }},
    {kPaper, kPoliceBlue,
     [](Image& wrap, Painter& paint) {
         band(paint, 0.26f, 0.46f, kPoliceBlue);
         for (int stripe = 0; stripe < 7; ++stripe) {
             // Stripes are 0.03 wide and 0.045 apart, leaving gaps of 0.015, and lean forward by
             // 0.07 over their height. They start at -0.06 so that the slant leaves no bare corner
             // at the rear.
             const float u = -0.06f + 0.045f * float(stripe);
             paint.polygon({at(u, 0.0f), at(u + 0.03f, 0.0f), at(u + 0.1f, 0.7f), at(u + 0.07f, 0.7f)},
                           stripe % 2 == 0 ? Color::hex(0xE5484D) : Color::hex(0xFFC21A));
         }
         // Stamped last, because the rear word falls on the slanted stripes.
         for (const float u : {0.18f, 0.84f}) stamp(wrap, wordPicture("808", kPaper), {u, 0.36f}, 0.13f);
     }},
};

// Runs parallel to kDecals: the same index gives a decal's base colour here and its painting
// function there.
constexpr Color kDecalBases[kDecalCount] = {Color::hex(0x22252C), Color::hex(0xF4F5F2), Color::hex(0x7D848C),
                                            Color::hex(0x2B1E4F)};
void (*const kDecals[kDecalCount])(Image&, Painter&) = {inferno, racer, camouflage, sunset};

Image paintWrap(Color base, void (*paint)(Image&, Painter&)) {
    Image wrap(kWrapPixels.x, kWrapPixels.y, toPixel(base));
    // The image and the painter handed on below write to the same pixels, so a design may mix
    // both, and whatever is drawn later covers what came before.
    Painter painter = Painter(wrap).area({0, 0}, Vec2(kWrapPixels), Vec2(kUnits));
    paint(wrap, painter);
    return wrap;
}

Image decalWrap(int number) {
    // A number out of range falls back to the nearest decal, so 9 with four decals paints the last
    // one.
    const int row = std::clamp(number, 0, kDecalCount - 1);
    return paintWrap(kDecalBases[row], kDecals[row]);
}

Image policeWrap(int number) {
    const Livery& livery = kLiveries[std::clamp(number, 0, kPoliceDecalCount - 1)];
    return paintWrap(livery.base, livery.paint);
}

/// Painted when it is first drawn: a car offers more than it wears.
TexturePtr lazyTexture(const std::string& name, IVec2 size, std::function<Image()> paint,
                       TextureOptions options = {Wrap::Clamp, Filter::Trilinear}) {
    // The name is the cache key, so a name must stand for one picture. The lambda copies what it
    // holds, because the painting happens after this call has returned. `size` is declared before
    // the image exists and has to match what `paint` gives back.
    return Resources::cached<Texture>(name, [=] {
        TexturePtr texture = makeTexture(size, paint, options);
        texture->name = name;
        return texture;
    });
}

TexturePtr wrapTexture(const std::string& name, std::function<Image()> paint) {
    return lazyTexture(name, kWrapPixels, std::move(paint));
}

// Option buttons show a small car in side view, in units of 100 across.

constexpr int kIconPixels = 192;
// y runs down here, so the roof is at 29 and the underside at 70, with the front at the right.
const std::vector<Vec2> kCarSide{{4, 70},  {4, 57},  {11, 50}, {24, 45}, {34, 30},
                                 {62, 29}, {76, 45}, {92, 49}, {97, 57}, {97, 70}};
const std::vector<Vec2> kCarWindows{{27, 46}, {36, 33}, {60, 32}, {70, 46}};
constexpr Vec2 kWheels[] = {{24, 71}, {77, 71}};

// Drawn over the finished body by both carWearing and neonIcon, which keeps the two kinds of icon
// alike. The wheels hide the lower edge of the outline, which has no arches.
void addWheelsAndGlass(Painter& paint) {
    paint.polygon(kCarWindows, Color::hex(0x24405A).withAlpha(0.92f), 1.5f);
    paint.line({48, 32}, {48, 46}, 2.2f, Color::hex(0x1D2026));
    for (const Vec2& wheel : kWheels)
        paint.circle(wheel, 11.5f, Color::hex(0x1D2026))
            .circle(wheel, 6.5f, Color::hex(0xB9C1CB))
            .circle(wheel, 2.2f, Color::hex(0x59616E));
}

/// The car's silhouette cut from the wrap, the front to the right.
Image carWearing(const Image& wrap) {
    Image icon(kIconPixels, kIconPixels, toPixel(kWhite.withAlpha(0)));
    Image mask(kIconPixels, kIconPixels, toPixel(kWhite.withAlpha(0)));
    // Only the mask's alpha is used: it tells which pixels belong to the car and how strongly
    // those at the edge cover.
    Painter(mask).area({0, 0}, Vec2(kIconPixels), Vec2(kUnits)).polygon(kCarSide, kWhite, 3);
    constexpr float kRear = 4, kFront = 97, kSill = 76, kRoof = 29;
    for (int y = 0; y < kIconPixels; ++y)
        for (int x = 0; x < kIconPixels; ++x) {
            const Pixel cover = mask.at(x, y);
            if (cover.a == 0) continue;
            // The centre of the icon's pixel in units of 100. Pixel (96, 100) becomes (50.3,
            // 52.3), then u = 0.497 and v = 0.523, and takes its colour from wrap pixel (254,
            // 122).
            const Vec2 point = Vec2(float(x) + 0.5f, float(y) + 0.5f) * (kUnits / kIconPixels);
            const float u = std::clamp((point.x - kRear) / (kFront - kRear), 0.0f, 1.0f);
            // The icon's sill maps to v = 0.12 and its roof to 0.92.
            const float v = std::clamp(0.12f + 0.8f * (kSill - point.y) / (kSill - kRoof), 0.0f, 1.0f);
            // At u = 1 the product equals the width, one past the last column, so the index is
            // held at width - 1. The same goes for the rows at v = 0.
            Pixel colour = wrap.at(std::min(int(u * float(wrap.width())), wrap.width() - 1),
                                   std::min(int((1 - v) * float(wrap.height())), wrap.height() - 1));
            colour.a = cover.a;
            icon.at(x, y) = colour;
        }
    Painter paint = Painter(icon).area({0, 0}, Vec2(kIconPixels), Vec2(kUnits));
    addWheelsAndGlass(paint);
    return icon;
}

TexturePtr iconTexture(const std::string& name, std::function<Image()> paint) {
    return lazyTexture(name, IVec2(kIconPixels), std::move(paint));
}

constexpr Color kNeonColors[kNeonPresetCount] = {Color::hex(0x2EE6FF), Color::hex(0xFF3DF0), Color::hex(0x7CFF4F),
                                                 Color::hex(0xFFB020)};

// Spoilers.

/// An aerofoil across the whole span, its chord along z and its trailing edge raised.
void aerofoil(MeshBuilder& wing, float height, float chord, float camber) {
    // The profile is in (z, y), with the leading edge at +chord / 2. For the street wing it starts
    // at height 0.17 and its trailing edge reaches 0.23.
    wing.slot(kPaintSlot).color(kWhite);
    wing.extrudeAcross({{chord / 2, height},
                        {chord / 5, height + camber * 0.6f},
                        {-chord / 2, height + camber},
                        {-chord / 2 + 0.02f, height + camber - 0.03f},
                        {-chord / 5, height - 0.012f}},
                       -1, 1);
}

/// A low wing on a full-width plinth: a boot lid's lip that stands up.
MeshPtr ducktail() {
    MeshBuilder wing;
    wing.slot(kPaintSlot).color(kWhite).smooth(40);
    // The foot goes 0.01 below the anchor so that no gap shows under the plinth.
    wing.extrudeAcross({{0.14f, -0.01f},
                        {0.0f, 0.045f},
                        {-0.15f, 0.12f},
                        {-0.2f, 0.125f},
                        {-0.19f, 0.08f},
                        {-0.13f, 0.04f},
                        {-0.13f, -0.01f}},
                       -1, 1);
    // The red strip lies 0.002 to 0.003 above the painted surface, which keeps the two from
    // fighting for the same depth, and ends a little short of the wing's tips.
    wing.slot(kEnamelSlot)
        .color(Color::hex(0xE5484D))
        .extrudeAcross({{-0.195f, 0.118f}, {-0.2f, 0.127f}, {-0.15f, 0.123f}, {-0.15f, 0.116f}}, -0.985f, 0.985f);
    // Built with the body's full slot count, so the mesh can take a material list indexed by the
    // body's slots, like the one from partMaterials.
    return wing.build(kBodySlotCount);
}

/// Wings stand a little ahead of their anchor, so that their posts stand on the deck or the roof.
constexpr float kWingsForward = 0.08f;

MeshPtr streetWing() {
    MeshBuilder wing;
    // Set before the first piece is added, so that wing, posts and end plates shift together.
    wing.translate({0, 0, kWingsForward});
    aerofoil(wing, 0.17f, 0.3f, 0.06f);
    wing.bothSides([&] {
        // The posts begin 0.02 below the anchor and end inside the thickness of the wing, so both
        // joints are hidden.
        wing.slot(kBlackTrim.slot)
            .color(kBlackTrim.color)
            .beam({0.56f, -0.02f, 0.02f}, {0.56f, 0.18f, -0.02f}, {0.05f, 0.12f});
        wing.slot(kEnamelSlot).color(Color::hex(0x1D2026)).box({1, 0.2f, -0.02f}, {0.02f, 0.09f, 0.34f});
    });
    return wing.build(kBodySlotCount);
}

MeshPtr gtWing() {
    MeshBuilder wing;
    wing.translate({0, 0, kWingsForward});
    aerofoil(wing, 0.31f, 0.36f, 0.08f);
    // A second, smaller blade above the trailing edge. It stops at 0.98, inside the end plates at
    // x = 1.
    wing.slot(kPaintSlot)
        .color(kWhite)
        .extrudeAcross({{-0.1f, 0.37f}, {-0.19f, 0.4f}, {-0.21f, 0.43f}, {-0.17f, 0.41f}, {-0.08f, 0.385f}}, -0.98f,
                       0.98f);
    wing.bothSides([&] {
        wing.slot(kBlackTrim.slot).color(kBlackTrim.color);
        // The two beams share the point at height 0.2, where the post bends backwards and grows
        // thinner. The upper one ends within the wing.
        wing.beam({0.5f, -0.02f, 0.08f}, {0.5f, 0.2f, 0.0f}, {0.045f, 0.12f});
        wing.beam({0.5f, 0.2f, 0.0f}, {0.5f, 0.34f, -0.06f}, {0.045f, 0.1f});
        wing.slot(kEnamelSlot).color(Color::hex(0xE5484D)).box({1, 0.34f, -0.03f}, {0.025f, 0.2f, 0.46f});
    });
    return wing.build(kBodySlotCount);
}

} // namespace

TexturePtr decalTexture(int number) {
    // The name uses the number as given while the wrap clamps it, so a number out of range gets a
    // cache entry of its own with the same picture as the nearest valid one.
    return wrapTexture(fmt::format("CustomisationDecal/{}", number), [number] { return decalWrap(number); });
}

TexturePtr policeDecalTexture(int number) {
    return wrapTexture(fmt::format("CustomisationPoliceDecal/{}", number), [number] { return policeWrap(number); });
}

TexturePtr decalIcon(int number) {
    return iconTexture(fmt::format("CustomisationIcon/Decal_{}", number),
                       [number] { return carWearing(decalWrap(number)); });
}

TexturePtr policeDecalIcon(int number) {
    return iconTexture(fmt::format("CustomisationIcon/PoliceDecal_{}", number),
                       [number] { return carWearing(policeWrap(number)); });
}

/// A badge in the livery's colours: a shield, a round badge or a star, each with one of four emblems, so that no two
/// liveries share one.
TexturePtr policeBadge(int number) {
    return iconTexture(fmt::format("CustomisationIcon/PoliceBadge_{}", number), [number] {
        // The remainder by 3 picks the shape and the quotient picks the emblem, which gives 12
        // different pairs. Row 7 is a round badge with bars (7 % 3 = 1, 7 / 3 = 2). A thirteenth
        // row would get the same shape and emblem as row 9.
        const int row = std::clamp(number, 0, kPoliceDecalCount - 1);
        const Livery& livery = kLiveries[row];
        // Dark on a pale middle, pale on a dark one.
        const Color middle = row % 3 == 2 ? livery.accent : livery.base;
        // The weights approximate how bright the eye finds red, green and blue. Near-white paper
        // scores far above 0.6 and gets ink; a dark navy base scores far below and gets paper.
        const Color emblem = glm::dot(middle.rgb(), Vec3(0.3f, 0.59f, 0.11f)) > 0.6f ? kInk : kPaper;
        Image icon(kIconPixels, kIconPixels, toPixel(livery.accent.withAlpha(0)));
        Painter paint = Painter(icon).area({0, 0}, Vec2(kIconPixels), Vec2(kUnits));
        switch (row % 3) {
        case 0: {
            const std::vector<Vec2> shield{{50, 6}, {88, 18}, {84, 56}, {50, 94}, {16, 56}, {12, 18}};
            paint.polygon(shield, kInk, 5).polygon(shield, livery.base, 1);
            paint.polygon({{50, 50}, {84, 40}, {84, 56}, {50, 94}, {16, 56}, {16, 40}}, livery.accent, 1);
            break;
        }
        case 1:
            paint.circle({50, 50}, 46, kInk).circle({50, 50}, 41, livery.base).ring({50, 50}, 41, 10, livery.accent);
            break;
        default:
            paint.polygon(star({50, 53}, 48, 30, 7), kInk, 3).polygon(star({50, 53}, 43, 26, 7), livery.base, 2);
            paint.circle({50, 53}, 18, livery.accent);
        }
        switch (row / 3) {
        case 0: paint.polygon(star({50, 44}, 17, 7), emblem, 1); break;
        case 1:
            paint.stroke({{34, 38}, {50, 50}, {66, 38}}, 6, emblem).stroke({{34, 52}, {50, 64}, {66, 52}}, 6, emblem);
            break;
        case 2:
            for (const float y : {38.0f, 50.0f, 62.0f}) paint.line({36, y}, {64, y}, 5, emblem);
            break;
        default: paint.circle({50, 50}, 12, emblem).circle({50, 50}, 6, livery.accent);
        }
        return icon;
    });
}

MeshPtr makeSpoilerPreset(int number) {
    // The last preset is reached through the default case, so raising the count without adding a
    // case would show the GT wing twice.
    switch (std::clamp(number, 0, kSpoilerPresetCount - 1)) {
    case 0: return ducktail();
    case 1: return streetWing();
    default: return gtWing();
    }
}

const MaterialPtr& spoilerMaterial() {
    // Built on the first call and shared by every caller afterwards, so a change made to it
    // reaches all spoilers that use it. Clone it to recolour one.
    static const MaterialPtr material = [] {
        MaterialPtr gloss = Material::paint(Color::hex(0x17191E));
        gloss->name = "SpoilerPaint";
        gloss->gloss = 0.85f;
        gloss->reflectivity = 0.18f;
        return gloss;
    }();
    return material;
}

// Clamped here, so neonIcon and other callers get the same colour for the same number.
Color neonPresetColor(int number) { return kNeonColors[std::clamp(number, 0, kNeonPresetCount - 1)]; }

TexturePtr neonIcon(int number) {
    return iconTexture(fmt::format("CustomisationIcon/Neon_{}", number), [number] {
        const Color glow = neonPresetColor(number);
        Image icon(kIconPixels, kIconPixels, toPixel(glow.withAlpha(0)));
        Painter paint = Painter(icon).area({0, 0}, Vec2(kIconPixels), Vec2(kUnits));
        // Softness stays set on the painter, so it is put back to 0 before the car, whose outline
        // would otherwise blur like the glow.
        paint.soft(9).ellipse({50, 76}, {50, 13}, glow.withAlpha(0.9f));
        paint.soft(0).polygon(kCarSide, Color::hex(0x2A3140), 3);
        addWheelsAndGlass(paint);
        paint.line({8, 78}, {92, 78}, 2.5f, glow);
        return icon;
    });
}

MaterialPtr makeNeonMaterial(Color color) {
    MaterialPtr material = makeUnderglowMaterial(color);
    material->setFloat("_NeonIntensity", 10);
    return material;
}

const std::vector<MaterialPtr>& partMaterials() {
    static const std::vector<MaterialPtr> materials = [] {
        std::vector<MaterialPtr> list = makeBodyMaterials(kWhite, {});
        // The paint is cloned before it is renamed, which keeps the new name off the material that
        // makeBodyMaterials returned. The other slots stay as they came.
        list[kPaintSlot] = list[kPaintSlot]->clone();
        list[kPaintSlot]->name = "PartPaint";
        return list;
    }();
    return materials;
}

constexpr IVec2 kColourSpectrum{256, 160}, kNeonSpectrum{256, 144};

TexturePtr colourSpectrumTexture() {
    return lazyTexture("CustomisationSpectrum/Colour", kColourSpectrum,
                       [] {
                           constexpr int kWide = kColourSpectrum.x, kTall = kColourSpectrum.y, kGreys = 24;
                           Image picture(kWide, kTall);
                           for (int y = 0; y < kTall; ++y) {
                               const float down = float(y) / float(kTall - 1);
                               for (int x = 0; x < kWide; ++x) {
                                   Color color;
                                   if (x < kGreys) {
                                       // The first 24 columns run from white at x = 0 to black at
                                       // x = 23.
                                       const float grey = 1 - float(x) / float(kGreys - 1);
                                       color = Color{grey, grey, grey, 1};
                                   } else {
                                       // Hue stops just short of 1, at 231 / 232, because 1 would
                                       // repeat the red of the first hue column.
                                       const float hue = float(x - kGreys) / float(kWide - kGreys);
                                       // The upper half raises saturation from 0.35 to 1 at full
                                       // value, and the lower half keeps it at 1 while value falls
                                       // to 0.35. Row 40 has down = 0.25, so saturation is about
                                       // 0.68 and value 1.
                                       const float saturation = glm::mix(0.35f, 1.0f, std::min(1.0f, down * 2));
                                       const float value = glm::mix(1.0f, 0.35f, std::max(0.0f, down * 2 - 1));
                                       color = Color::fromHsv({hue, saturation, value});
                                   }
                                   picture.at(x, y) = toPixel(color);
                               }
                           }
                           return picture;
                       },
                       {Wrap::Clamp, Filter::Linear, true});
}

TexturePtr neonSpectrumTexture() {
    return lazyTexture("CustomisationSpectrum/Neon", kNeonSpectrum,
                       [] {
                           constexpr int kWide = kNeonSpectrum.x, kTall = kNeonSpectrum.y;
                           Image picture(kWide, kTall);
                           for (int y = 0; y < kTall; ++y)
                               for (int x = 0; x < kWide; ++x) {
                                   const float down = float(y) / float(kTall - 1);
                                   // Value stays at 1 and there is no grey column, so the chart
                                   // offers bright colours only; going down just makes them purer.
                                   picture.at(x, y) = toPixel(
                                       Color::fromHsv({float(x) / float(kWide), glm::mix(0.55f, 1.0f, down), 1.0f}));
                               }
                           return picture;
                       },
                       {Wrap::Clamp, Filter::Linear, true});
}

namespace {

constexpr IVec2 kPanorama{256, 128};

/// Fills a panorama from the brightness of each direction, 0.5 being none: elevation from -90 to 90 degrees, and
/// longitude from 0 to 360.
TexturePtr panorama(const std::string& name, float (*brightness)(float elevation, float longitude)) {
    return lazyTexture(name, kPanorama,
                       [brightness] {
                           Image picture(kPanorama.x, kPanorama.y);
                           for (int y = 0; y < kPanorama.y; ++y)
                               for (int x = 0; x < kPanorama.x; ++x) {
                                   // Samples pixel centres: the rows run from 89.3 to -89.3
                                   // degrees and the columns from 0.7 to 359.3. The first and last
                                   // columns are thus one ordinary step apart across the seam,
                                   // where Wrap::Repeat joins them.
                                   const float elevation = 90 - 180 * (float(y) + 0.5f) / float(kPanorama.y);
                                   const float longitude = 360 * (float(x) + 0.5f) / float(kPanorama.x);
                                   const float value = std::clamp(brightness(elevation, longitude), 0.0f, 1.0f);
                                   picture.at(x, y) = toPixel(Color{value, value, value, 1});
                               }
                           return picture;
                       },
                       {Wrap::Repeat, Filter::Linear, false});
}

/// Long lamps overhead and tall ones round the walls of a dark room.
float garageLight(float elevation, float longitude) {
    if (elevation < -4) return 0.16f;
    float value = 0.26f;
    // Folding longitude by 90 gives four ceiling lamps, each 14 degrees wide.
    const float strip = std::fmod(longitude, 90.0f);
    if (elevation > 48 && elevation < 80 && strip > 38 && strip < 52) value = 1;
    // Gives three wall lamps, at longitudes 90 to 104, 210 to 224 and 330 to 344. The shift by 30
    // keeps them off the seam at 0.
    if (elevation > 4 && elevation < 40 && std::fmod(longitude + 30, 120.0f) < 14) value = 0.92f;
    return value;
}

/// Roofs along the horizon, their height varying block by block, and the road below.
float streetLight(float elevation, float longitude) {
    if (elevation < -2) return 0.36f;
    // 9 degrees a block makes 40 whole blocks, so the seam at 360 falls between two roofs and cuts
    // none in half.
    const int block = int(longitude / 9);
    // Heights lie between 4 and 15 degrees and are fixed by the block's number: block 0 has its
    // roof at 6.3 and block 1 at 13.1.
    const float roof = 4 + 11 * glm::fract(float(block) * 0.618f + 0.21f);
    return elevation < roof ? 0.24f : 0.5f;
}

} // namespace

TexturePtr garageReflectionMap() { return panorama("CustomisationReflection/Garage", garageLight); }
TexturePtr gameplayReflectionMap() { return panorama("CustomisationReflection/Street", streetLight); }

} // namespace kb::art::vehicles
