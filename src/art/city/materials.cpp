#include "art/city/materials.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "art/city/facades.hpp"
#include "art/city/signs.hpp"
#include "art/city/surface_pictures.hpp"
#include "art/geometry/mesh_builder.hpp"
#include "art/paint/kept_pictures.hpp"
#include "art/paint/painter.hpp"
#include "art/safari/park_art.hpp"
#include "engine/core/random.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

namespace kb::art {
namespace {

using namespace colors;

constexpr Color kSnow = Color::hex(0xF2F6FC);

constexpr int kLeafCell = 128; // pixels each way

/// A lance-shaped leaf, its height multiplied by `squash`.
void addLeaf(Painter& painter, Vec2 at, float length, float turn, Color color, float squash = 1) {
    const Vec2 along{std::cos(turn), std::sin(turn)}, across = Vec2{-along.y, along.x} * (length * 0.3f);
    const auto point = [&](Vec2 out) { return at + Vec2{out.x, out.y * squash}; };
    painter.polygon({point(-along * length * 0.5f), point(across), point(along * length * 0.5f), point(-across)}, color,
                    0.4f * squash);
}

/// Each kind of leaves, shaded and sunlit.
constexpr std::array<std::array<std::uint32_t, 2>, static_cast<size_t>(Leaves::Count)> kSwatches{{
    {0x3B8A3E, 0x8CCB4E},
    {0x26703F, 0x5DB04F},
    {0x4C8840, 0x98C262},
    {0x26684C, 0x50A265},
    {0xD9779B, 0xFFC9DA},
    {0xC4602B, 0xF5A93F},
    {0x2C7038, 0x5FAE48},
    {0xC29C48, 0xE6CD72},
}};

/// The sunlit and the shaded colour of a kind of leaves, snowed on in winter.
std::pair<Color, Color> swatchOf(size_t leaves, bool isWinter) {
    return {isWinter ? kSnow : Color::hex(kSwatches[leaves][1]),
            Color::hex(isWinter ? 0x4E7468 : kSwatches[leaves][0])};
}

/// A strip of cells, one for each kind of leaves, each painted by `paintCell` in that kind's sunlit and shaded colours,
/// all drawing from one `Random` in the cells' order.
template <class PaintCell>
Image paintLeafCells(int cellPixels, std::uint64_t seed, bool isWinter, const PaintCell& paintCell) {
    const auto size = static_cast<float>(cellPixels);
    Image image(cellPixels * static_cast<int>(kSwatches.size()), cellPixels);
    Random random(seed);
    for (size_t i = 0; i < kSwatches.size(); ++i) {
        const auto [top, bottom] = swatchOf(i, isWinter);
        Painter cell = Painter(image).area({size * static_cast<float>(i), 0}, Vec2(size));
        paintCell(cell, i, top, bottom, random);
    }
    return image;
}

/// How much the leaves of a cell of foliage differ from each other and from the shade between them.
struct LeafContrast {
    Vec2 shade;    ///< of the swatch, the shade between the leaves at a cell's top and at its foot
    float grain;   ///< of the noise over it
    float gaps;    ///< the opacity of the shade under each cluster
    float edge;    ///< pixels over which a leaf's edge fades
    Vec2 lit;      ///< of the swatch, from a cluster's underside to its top
    float eachOwn; ///< each leaf's own shade, either way
};
/// A crown or a bush, which its model shades across its whole mass.
constexpr LeafContrast kSoftLeaves{{0.9f, 0.87f}, 0.04f, 0.05f, 0.8f, {0.96f, 1.03f}, 0.02f};
/// A pine's tiers, whose needles lie over the shade of those under them: a little more apart than a crown's leaves.
constexpr LeafContrast kNeedles{{0.86f, 0.83f}, 0.04f, 0.08f, 0.5f, {0.9f, 1.08f}, 0.03f};

/// The rows of a clipped hedge's cell, from its top down, that its skin lays over the top of the hedge, from the
/// middle of its top out to its shoulder: seen from above, some four times as far across as their height in the cell.
constexpr float kHedgeTopRows = 16;
constexpr float kHedgeTopDrawnOut = 3.8f;

/// A clipped hedge's face, which has no clusters to shade it, so its picture carries the depth of its leaves: the
/// dark inside of the hedge, then clumps of leaves in layers from those deep in it, in its shade, to those at its
/// face, lit, each clump lit over its top, where its leaves catch the light, and in its own shade under it, which
/// falls on the clumps behind; over the top's rows the leaves are seen from above, squashed by as much as the skin
/// draws them out there, and lit more. The clumps are a few times a leaf's size, so that from the middle distance,
/// where a leaf is a pixel or less, the face is still lumps of leaves over shade and not a speckle.
void paintClippedLeaves(Painter& cell, Color top, Color bottom, Random& random) {
    constexpr auto kSize = static_cast<float>(kLeafCell);
    // Of the swatch: the inside of the hedge, and the clumps from the deepest layer to those at its face, each layer
    // covering as much of what is left of the cell as the one in front of it.
    constexpr float kInside = 0.6f;
    constexpr std::array kLayers{0.72f, 0.85f, 0.96f, 1.06f};
    constexpr float kCovers = 0.55f; // of the cell, a layer, before its clumps overlap
    const auto tone = [&](float y) { return lerp(top, bottom, clamp01(y / kSize)); };
    cell.fill(Brush::linear({0, 0}, top.shaded(kInside), {0, kSize}, bottom.shaded(kInside * 0.9f)));
    cell.noise(0.08f, 6, 57);
    // The top's rows and the face's, each as far as a clump reaches past them.
    struct Band {
        float from, to, squash, lit;
    };
    // Upright in the cell, the skin draws its face out a little and its top four times over.
    const std::array<Band, 2> bands{
        {{-6, kHedgeTopRows, 1 / kHedgeTopDrawnOut, 1.1f}, {kHedgeTopRows, kSize + 6, 0.75f, 1}}};
    for (const float shade : kLayers) {
        for (const Band& band : bands) {
            constexpr float kRadius = 10; // px, about
            const float clumpArea = kPi * kRadius * kRadius * band.squash;
            const int clumps = roundToInt(kCovers * (kSize + 12) * (band.to - band.from) / clumpArea);
            for (int clump = 0; clump < clumps; ++clump) {
                const Vec2 middle{random.range(-6.f, kSize + 6), random.range(band.from, band.to)};
                const float radius = kRadius * random.range(0.75f, 1.25f);
                // Its shade on the leaves behind it, under it.
                cell.soft(4 * band.squash)
                    .ellipse(middle + Vec2{0, radius * 0.4f * band.squash}, Vec2{radius, radius * 0.8f * band.squash},
                             kInk.withAlpha(0.14f));
                cell.soft(0.5f * band.squash);
                const int leaves = roundToInt(radius * radius * 0.8f);
                for (int leaf = 0; leaf < leaves; ++leaf) {
                    const Vec2 offset = random.insideUnitCircle() * radius;
                    const Vec2 at = middle + Vec2{offset.x, offset.y * band.squash};
                    // Lit towards the clump's top, where its leaves face the sky, and shaded under it.
                    const float up = clamp01(0.5f - offset.y / (2 * radius));
                    const Color color =
                        tone(at.y).shaded(shade * band.lit * lerp(0.84f, 1.1f, up) * random.range(0.96f, 1.04f));
                    addLeaf(cell, at, random.range(4.f, 6.f), random.range(0.f, kPi), color, band.squash);
                }
            }
        }
    }
}

/// A pine's needle, a thin sliver from `at` out along `turn`, its height multiplied by `squash`.
void addNeedle(Painter& painter, Vec2 at, float length, float turn, const Brush& brush, float squash = 1) {
    const Vec2 along{std::cos(turn), std::sin(turn)}, across = Vec2{-along.y, along.x} * (length * 0.12f);
    const auto point = [&](Vec2 out) { return at + Vec2{out.x, out.y * squash}; };
    painter.polygon({point(across * 0.5f), point(along * length), point(-across * 0.5f)}, brush, 0.2f * squash);
}

/// A pine's boughs in a cell of the foliage, for `paintFoliage`: sprigs of needles that droop out and down from
/// their twigs over the shade between them, the needles under each sprig in its shade and those over it catching
/// the light, so that a tier reads as needles laid over needles rather than as broad leaves. Squashed upright as a
/// crown's cell is.
void paintNeedles(Painter& cell, Color top, Color bottom, const LeafContrast& contrast, float squash, Random& random) {
    constexpr float kSize = static_cast<float>(kLeafCell);
    const auto tone = [&](float y) { return lerp(top, bottom, clamp01(y / kSize)); };
    cell.fill(Brush::linear({0, 0}, top.shaded(contrast.shade.x), {0, kSize}, bottom.shaded(contrast.shade.y)));
    cell.noise(contrast.grain, 24, 57);
    const int sprigs = roundToInt(110 / squash);
    for (int sprig = 0; sprig < sprigs; ++sprig) {
        const Vec2 middle{random.range(-6.f, kSize + 6), random.range(-6.f, kSize + 6)};
        const float length = random.range(9.f, 14.f), droop = random.range(-0.5f, 0.5f);
        cell.soft(4 * squash)
            .ellipse(middle + Vec2{0, length * 0.3f * squash}, Vec2{length * 0.8f, length * 0.45f * squash},
                     kInk.withAlpha(contrast.gaps));
        cell.soft(contrast.edge * squash * 0.6f);
        // Along the sprig's twig, a needle to either side every step, raking forwards and down.
        const Vec2 along{std::cos(droop), std::sin(droop)};
        for (float t = -0.5f; t <= 0.5f; t += random.range(0.07f, 0.1f)) {
            const Vec2 at = middle + Vec2{along.x, along.y * squash} * (length * t);
            const float own = random.range(1 - contrast.eachOwn, 1 + contrast.eachOwn);
            for (const float side : {-1.f, 1.f}) {
                // Those under the twig in its shade, those over it lit.
                const float lit = side < 0 ? 0.2f : 0.85f;
                const Color color = tone(at.y).shaded(lerp(contrast.lit.x, contrast.lit.y, lit) * own);
                addNeedle(cell, at, random.range(4.f, 6.5f) * (1.2f - 0.4f * std::abs(t)),
                          droop + side * random.range(1.f, 1.4f), color, squash);
            }
        }
    }
}

/// Each kind of leaves in a cell: clusters of leaves over the shade between them, those at the top of a cluster
/// lit, those below it in its own shade. Its colours average about those of the plain swatch that it replaced, so
/// that a tree keeps its colour from afar. On a crown or a bush the leaves differ from each other and from the shade
/// between them only a little, and their edges are soft, so that it reads as a mass of leaves lit across its whole,
/// which is the model's to shade, and not as strokes; near the eye, where the picture is seen many times its size, it
/// is a soft texture of leaves rather than a scribble. A clipped hedge's is its own (`paintClippedLeaves`).
Image paintFoliage(bool isWinter) {
    constexpr auto kSize = static_cast<float>(kLeafCell);
    return paintLeafCells(
        kLeafCell, 31, isWinter, [&](Painter& cell, size_t i, Color top, Color bottom, Random& random) {
            const auto leaves = static_cast<Leaves>(i);
            if (leaves == Leaves::Hedge) return paintClippedLeaves(cell, top, bottom, random);
            const LeafContrast& contrast = kSoftLeaves;
            // Squashed upright by as much as the cell is drawn out over a crown from its foot to its top, and as
            // many more of them, so that they come out round there and cover it as densely.
            const float squash = 1 / leavesDrawnOut(leaves);
            const auto tone = [&](float y) { return lerp(top, bottom, clamp01(y / kSize)); };
            // A pine's needles draw on a source of their own; its broad leaves are painted aside, so that the
            // cells after it draw what they drew before.
            Image aside(kLeafCell, kLeafCell);
            Painter broad(aside);
            if (leaves == Leaves::Pine) {
                Random needles(43);
                paintNeedles(cell, top, bottom, kNeedles, squash, needles);
            }
            Painter& painted = leaves == Leaves::Pine ? broad : cell;
            painted.fill(
                Brush::linear({0, 0}, top.shaded(contrast.shade.x), {0, kSize}, bottom.shaded(contrast.shade.y)));
            painted.noise(contrast.grain, 24, 50 + static_cast<unsigned>(i));
            const int clusters = roundToInt(90 / squash);
            for (int cluster = 0; cluster < clusters; ++cluster) {
                const Vec2 middle{random.range(-4.f, kSize + 4), random.range(-4.f, kSize + 4)};
                const float radius = random.range(6.f, 10.f);
                painted.soft(5 * squash)
                    .ellipse(middle + Vec2{0, radius * 0.35f * squash}, Vec2{radius, radius * 0.8f * squash},
                             kInk.withAlpha(contrast.gaps));
                painted.soft(contrast.edge * squash);
                for (int leaf = 0; leaf < 11; ++leaf) {
                    const Vec2 offset = random.insideUnitCircle() * radius;
                    const Vec2 at = middle + Vec2{offset.x, offset.y * squash};
                    const float lit = clamp01(0.5f - offset.y / (2 * radius));
                    const float own = random.range(1 - contrast.eachOwn, 1 + contrast.eachOwn);
                    const Color color = tone(at.y).shaded(lerp(contrast.lit.x, contrast.lit.y, lit) * own);
                    addLeaf(painted, at, random.range(3.5f, 5.5f), random.range(0.f, kPi), color, squash);
                }
            }
        });
}

constexpr int kSprayCell = 128; // pixels each way

/// The colour of a kind's sprays, about that of its clumps halfway up a crown; a clipped hedge's, which grow out of
/// its top, that of its top.
Color sprayColor(Leaves leaves, Color top, Color bottom) {
    return lerp(bottom, top, leaves == Leaves::Hedge ? 0.92f : 0.55f).shaded(0.9f);
}

/// How bright a colour looks.
float brightness(Color color) { return 0.3f * color.r + 0.59f * color.g + 0.11f * color.b; }
constexpr int kPaintedSprayLevels = 4;
constexpr int kPaintedFenceLevels = 4;

/// A pine's bough end in a cell of the sprays, for `paintLeafSprays`: a twig from near the middle of its foot that
/// puts out shoots to either side as it goes, each thick with needles to its tip that rake forwards on both sides,
/// darker where they leave the twig and lit at their tips, so that a card of it is a ragged fringe of needles and its
/// cut follows them. Nothing reaches the cell's edges.
void paintNeedleSpray(Painter& cell, Color mass, Random& random) {
    constexpr auto kSize = static_cast<float>(kSprayCell);
    constexpr float kMargin = 7, kNeedle = 14; // pixels; a needle's longest
    cell.fill(mass.withAlpha(0));
    const Vec2 foot{kSize / 2, kSize - 2 * kMargin};
    struct Shoot {
        Vec2 from;
        float turn, length; ///< radians from up; pixels
    };
    // Shoots fanned out from the foot with sky between them, so that even averaged down far off a card's cut is a
    // few ragged fingers of needles and not one rounded lump.
    constexpr int kShoots = 6;
    std::vector<Shoot> shoots;
    for (int i = 0; i < kShoots; ++i) {
        const float turn = lerp(-1.1f, 1.1f, (static_cast<float>(i) + random.range(0.35f, 0.65f)) / kShoots);
        const Vec2 along{std::sin(turn), -std::cos(turn)};
        // As far as the cell lets it, short of its edges by a needle.
        const float room = std::min((foot.y - kMargin - kNeedle) / std::max(-along.y, 0.01f),
                                    (kSize / 2 - kMargin - kNeedle) / std::max(std::abs(along.x), 0.01f));
        shoots.push_back({foot, turn, room * random.range(0.8f, 1.f)});
    }
    for (const Shoot& shoot : shoots) {
        const Vec2 along{std::sin(shoot.turn), -std::cos(shoot.turn)}, across{-along.y, along.x};
        cell.soft(0.8f).line(shoot.from, shoot.from + along * shoot.length, 1.4f, mass.shaded(0.72f));
        cell.soft(0.7f);
        for (float t = 0.1f; t < 1; t += random.range(0.03f, 0.045f)) {
            const Vec2 at = shoot.from + along * (shoot.length * t);
            // Shorter towards the shoot's tip, where they close into a point.
            const float length = kNeedle * random.range(0.75f, 1.f) * (1 - 0.5f * t * t);
            for (const float side : {-1.f, 1.f}) {
                const float rake = random.range(0.75f, 1.1f); // radians off the shoot, forwards
                const Vec2 way = along * std::cos(rake) + across * (side * std::sin(rake));
                const float turn = std::atan2(way.y, way.x);
                addNeedle(cell, at, length, turn,
                          Brush::linear(at, mass.shaded(0.86f), at + way * length, mass.shaded(1.1f)));
            }
        }
    }
}

/// A clipped hedge's leaves grown out since it was clipped, along a card's width, in `color`: lobes of leaves of
/// their own sizes and heights standing out of a band of them along its foot, those at the foot in the hedge's
/// shade and those over the lobes lit, so that along the top's edge the cards run together into one ragged fringe
/// of the hedge's own leaves rather than sprigs standing apart. Nothing reaches the cell's edges.
void paintHedgeFringe(Painter& cell, Color color, Random& random) {
    constexpr auto kSize = static_cast<float>(kSprayCell);
    constexpr float kMargin = 7, kFoot = kSize - 2 * kMargin, kBandTop = kFoot - 34;
    constexpr float kLeft = kMargin + 8, kRight = kSize - kMargin - 8;
    constexpr int kLobes = 7;
    // `lit` is how much of a clump's light it has where it lies, from its underside (0) to its top (1).
    const auto leafAt = [&](Vec2 at, float lit) {
        const float up = clamp01((kFoot - at.y) / (kFoot - kMargin));
        const float shade = lerp(0.98f, 1.12f, up) * lerp(0.9f, 1.12f, lit) * random.range(0.88f, 1.12f);
        addLeaf(cell, at, random.range(9.f, 13.f), random.range(0.f, kPi), color.shaded(shade));
    };
    // The band along the foot, under the hedge's skin for the most part, rounding down to the card's sides.
    for (int leaf = 0; leaf < 150; ++leaf) {
        const float x = random.range(kLeft, kRight), fromSide = std::min(x - kLeft, kRight - x);
        const float top = kFoot - std::min(kFoot - kBandTop, 10 + fromSide);
        leafAt({x, random.range(top, kFoot - 4)}, 0.5f);
    }
    // The lobes over it, each a rounded clump of leaves on a column of them down to the band, of its own height
    // near the cell's top, lit over its round top.
    for (int lobe = 0; lobe < kLobes; ++lobe) {
        const float x = lerp(kMargin + 14, kSize - kMargin - 14,
                             (static_cast<float>(lobe) + random.range(0.25f, 0.75f)) / static_cast<float>(kLobes));
        const float radius = random.range(9.f, 13.f);
        const float middle = kMargin + 4 + radius + random.range(0.f, 24.f);
        const float area = kPi * radius * radius / 2 + 1.3f * radius * (kBandTop - middle);
        for (int leaf = 0; leaf < roundToInt(area * 0.2f); ++leaf) {
            const float y = random.range(middle - radius, kBandTop + 4);
            const Vec2 at{x + random.range(-radius, radius) * (y < middle ? 1 : 0.65f), y};
            // The rounded top of its column.
            if (at.y < middle && glm::length((at - Vec2{x, middle}) / Vec2{1, 0.9f}) > radius) continue;
            leafAt(at, clamp01(0.5f + (middle - at.y) / (2 * radius)));
        }
    }
}

/// Each kind of leaves as a spray in a cell: twigs that fan out from near the middle of its foot, each leafy to its
/// tip, in the colour that the crown's clumps have about it, the leaves at the foot a little in shade. Nothing lies
/// between the twigs and nothing reaches the cell's edges, and each leaf's edge is soft, so that the cut of a card
/// of it follows its leaves and never a straight line. Every clear pixel carries the leaves' colour, so that no
/// filtering darkens their edges. A clipped hedge's is a fringe of its top's leaves (`paintHedgeFringe`).
Image paintLeafSprays(bool isWinter) {
    constexpr auto kSize = static_cast<float>(kSprayCell);
    constexpr float kMargin = 7;
    return paintLeafCells(
        kSprayCell, 37, isWinter, [&](Painter& sprayed, size_t i, Color top, Color bottom, Random& random) {
            const auto leaves = static_cast<Leaves>(i);
            const Color mass = sprayColor(leaves, top, bottom);
            // A pine's bough end draws on a source of its own; its broad leaves are painted aside, so that the
            // cells after it draw what they drew before.
            Image aside(kSprayCell, kSprayCell);
            Painter broad(aside);
            if (leaves == Leaves::Pine) {
                Random needles(47);
                paintNeedleSpray(sprayed, mass, needles);
            }
            Painter& cell = leaves == Leaves::Pine ? broad : sprayed;
            cell.fill(mass.withAlpha(0));
            cell.soft(1.6f);
            if (leaves == Leaves::Hedge) return paintHedgeFringe(cell, mass, random);
            const Vec2 foot{kSize / 2, kSize - 2 * kMargin};
            constexpr int kTwigs = 13;
            for (int twig = 0; twig < kTwigs; ++twig) {
                const float turn = lerp(-1.05f, 1.05f, (static_cast<float>(twig) + random.range(0.3f, 0.7f)) / kTwigs);
                const Vec2 along{std::sin(turn), -std::cos(turn)};
                // As far as the cell lets it, short of its edges by a leaf's half length.
                const float room = std::min((foot.y - kMargin) / std::max(-along.y, 0.01f),
                                            (kSize / 2 - kMargin) / std::max(std::abs(along.x), 0.01f));
                const float reach = (room - 6) * random.range(0.72f, 0.96f);
                // Leaves from the foot out, those further out smaller and fewer, so that the spray thins to its tips.
                for (float t = 0.08f; t < 1; t += random.range(0.05f, 0.08f) * (0.8f + 0.6f * t)) {
                    const Vec2 at = foot + along * (reach * t) + Vec2{-along.y, along.x} * random.range(-6.f, 6.f) * t;
                    const float shade = lerp(0.9f, 1.02f, clamp01(t * 1.2f)) * random.range(0.98f, 1.02f);
                    const float length = random.range(11.f, 15.f) * (1.1f - 0.35f * t);
                    addLeaf(cell, at, length, turn - kPi / 2 + random.range(-1.f, 1.f), mass.shaded(shade));
                }
            }
        });
}

/// The fraction of an area's pixels that a cut at half alpha keeps, with their alpha multiplied by `gain`.
float keptShare(const Image& image, IVec2 from, IVec2 size, float gain = 1) {
    int kept = 0;
    for (int y = from.y; y < from.y + size.y; ++y) {
        for (int x = from.x; x < from.x + size.x; ++x) kept += std::min(image.at(x, y).a * gain, 255.f) >= 128;
    }
    return static_cast<float>(kept) / static_cast<float>(size.x * size.y);
}

/// Each cell's leaves run together over a texel or two each way, their colours weighted by how much of each texel
/// they cover: at a smaller level a lone leaf is a texel or two, and cut on its own it is a speck a pixel across, so
/// that a crown's outline reads as hairs. Run together, the cut keeps the spray's lobes and loses its specks.
Image runTogether(const Image& image, int cells) {
    const int cell = image.width() / cells;
    Image soft = image;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int first = x / cell * cell;
            std::array<float, 4> sum{};
            float weights = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int at = x + dx, row = y + dy;
                    const float weight = static_cast<float>((2 - std::abs(dx)) * (2 - std::abs(dy)));
                    weights += weight;
                    // Nothing comes in from past the cell's edges, or from the next cell.
                    if (at < first || at >= first + cell || row < 0 || row >= image.height()) continue;
                    const Pixel pixel = image.at(at, row);
                    const float covered = weight * pixel.a;
                    sum[0] += covered * pixel.r, sum[1] += covered * pixel.g, sum[2] += covered * pixel.b;
                    sum[3] += covered;
                }
            }
            if (sum[3] <= 0) continue;
            const auto channel = [&](float total) { return static_cast<std::uint8_t>(std::lround(total / sum[3])); };
            soft.at(x, y) = {channel(sum[0]), channel(sum[1]), channel(sum[2]),
                             static_cast<std::uint8_t>(std::lround(sum[3] / weights))};
        }
    }
    return soft;
}

/// Lets each lone leaf that a cut at half alpha would keep apart from the rest of its spray, a few texels or fewer,
/// fall under the cut: far off, it would be a speck beside the crown.
void dropSpecks(Image& image, int cells) {
    constexpr size_t kSpeck = 3; // texels
    const int cell = image.width() / cells;
    std::vector<bool> seen(static_cast<size_t>(image.width() * image.height()));
    const auto index = [&](IVec2 at) { return static_cast<size_t>(at.y * image.width() + at.x); };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (seen[index({x, y})] || image.at(x, y).a < 128) continue;
            // The texels kept that touch this one, and those that touch them, within its cell.
            const int first = x / cell * cell;
            std::vector<IVec2> piece{{x, y}};
            seen[index({x, y})] = true;
            for (size_t next = 0; next < piece.size(); ++next) {
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const IVec2 at = piece[next] + IVec2{dx, dy};
                        if (at.x < first || at.x >= first + cell || at.y < 0 || at.y >= image.height()) continue;
                        if (seen[index(at)] || image.at(at.x, at.y).a < 128) continue;
                        seen[index(at)] = true;
                        piece.push_back(at);
                    }
                }
            }
            if (piece.size() > kSpeck) continue;
            for (const IVec2& at : piece) image.at(at.x, at.y).a = 96;
        }
    }
}

/// Raises the alpha of each of `image`'s `cells` (side by side across it, or one above the next) until the cut keeps
/// as much of it as of the same cell of `full`: an averaged level's alpha falls under the cut wherever what it shows
/// is thinner than its pixels, and a leaf card or a railing far off would thin to nothing, or to dots. `lowest` is the
/// least gain tried, below one where the level's alpha was spread before.
void keepTheCut(const Image& full, Image& image, int cells, bool across, float lowest = 1) {
    const IVec2 step = across ? IVec2(1, 0) : IVec2(0, 1);
    const IVec2 fullCell =
        across ? IVec2(full.width() / cells, full.height()) : IVec2(full.width(), full.height() / cells);
    const IVec2 cell =
        across ? IVec2(image.width() / cells, image.height()) : IVec2(image.width(), image.height() / cells);
    for (int i = 0; i < cells; ++i) {
        const IVec2 from = step * cell * i;
        const float wanted = keptShare(full, step * fullCell * i, fullCell);
        float low = lowest, high = 4;
        for (int search = 0; search < 12; ++search) {
            const float gain = (low + high) / 2;
            (keptShare(image, from, cell, gain) < wanted ? low : high) = gain;
        }
        for (int y = from.y; y < from.y + cell.y; ++y) {
            for (int x = from.x; x < from.x + cell.x; ++x) {
                Pixel& pixel = image.at(x, y);
                pixel.a = static_cast<std::uint8_t>(std::min(pixel.a * high, 255.f));
            }
        }
    }
}

/// `full` averaged down `level` times.
Image averagedDown(const Image& full, int level) {
    Image image = full;
    for (int i = 0; i < level; ++i) image = halved(image);
    return image;
}

/// `full` averaged down `level` times, with each of its `cells` keeping as much above the cut as the full picture.
Image keepingTheCut(const Image& full, int level, int cells, bool across) {
    Image image = averagedDown(full, level);
    keepTheCut(full, image, cells, across);
    return image;
}

/// A smaller level of the sprays: averaged down, its leaves run together, then each cell keeping as much above the
/// cut as the full picture, and the specks that would stand apart from a crown far off let go.
Image smallerSprays(bool isWinter, int level) {
    const Image full = paintLeafSprays(isWinter);
    const int cells = static_cast<int>(kSwatches.size());
    Image image = runTogether(averagedDown(full, level), cells);
    keepTheCut(full, image, cells, true, 0.5f);
    dropSpecks(image, cells);
    return image;
}

/// Round wood about white, so that a fence's colour tints it: the grain runs along u, round a knot here and there,
/// with dark cracks where the wood has dried.
void paintTimber(Painter timber) {
    constexpr float kPixels = 64;
    Random random(23);
    timber.fill(kWhite.shaded(0.9f));
    const auto wrapped = [&](const auto& mark) {
        for (const float copy : {-kPixels, 0.f, kPixels}) mark(copy);
    };
    std::vector<Vec2> knots;
    for (int i = 0; i < 2; ++i) knots.push_back({random.range(0.f, kPixels), random.range(10.f, kPixels - 10)});
    for (int streak = 0; streak < 34; ++streak) {
        const float y = random.range(0.f, kPixels), width = random.range(0.7f, 2.2f);
        const Color tone = kWhite.shaded(random.range(0.7f, 1.1f));
        std::vector<Vec2> line;
        for (float x = -4; x <= kPixels + 4; x += 4) {
            // The grain bends round the knots.
            float bend = 0;
            for (const Vec2& knot : knots) {
                const float dx = x - knot.x, dy = y - knot.y;
                bend += 5 * std::exp(-(dx * dx) / 60) * (dy > 0 ? 1.f : -1.f) * std::exp(-std::abs(dy) / 6);
            }
            line.push_back({x, y + bend});
        }
        wrapped([&](float copy) {
            std::vector<Vec2> moved = line;
            for (Vec2& point : moved) point.x += copy;
            timber.stroke(moved, width, tone);
        });
    }
    for (const Vec2& knot : knots) {
        wrapped([&](float copy) {
            timber.ellipse(knot + Vec2{copy, 0}, {3.f, 2.f}, kInk.withAlpha(0.3f))
                .ellipse(knot + Vec2{copy, 0}, {1.4f, 1.f}, kInk.withAlpha(0.35f));
        });
    }
    for (int crack = 0; crack < 4; ++crack) {
        const float x = random.range(0.f, kPixels), y = random.range(4.f, kPixels - 4);
        const Vec2 run{random.range(14.f, 30.f), random.range(-1.f, 1.f)};
        wrapped([&](float copy) { timber.line({x + copy, y}, Vec2{x + copy, y} + run, 1.1f, kInk.withAlpha(0.55f)); });
    }
    timber.noise(0.06f, 5, 61);
}

Image paintFences() {
    constexpr float kPixels = 64;
    Image image(64, 64 * static_cast<int>(FenceKind::Count), kChalk.withAlpha(0));
    Painter picket = Painter(image).area({0, 0}, Vec2(kPixels), {1, 1});
    Painter railing = Painter(image).area({0, kPixels}, Vec2(kPixels), {1, 1});
    paintTimber(Painter(image).area({0, 2 * kPixels}, Vec2(kPixels)));
    for (const float y : {0.32f, 0.72f}) picket.rect({-1, y}, {3, 0.1f}, kChalk.shaded(0.82f));
    for (const float y : {0.14f, 0.82f}) railing.rect({-1, y}, {3, 0.07f}, kChalk);
    for (float x = 0.125f; x < 1; x += 0.25f) {
        // Each picket bevelled: lit along one edge and shaded along the other, weathered towards its foot.
        picket.polygon({{x - 0.075f, 0.98f}, {x - 0.075f, 0.16f}, {x, 0.05f}, {x + 0.075f, 0.16f}, {x + 0.075f, 0.98f}},
                       kChalk);
        picket.polygon({{x + 0.035f, 0.98f}, {x + 0.035f, 0.105f}, {x + 0.075f, 0.16f}, {x + 0.075f, 0.98f}},
                       kChalk.shaded(0.8f));
        picket.polygon({{x - 0.075f, 0.98f}, {x - 0.075f, 0.16f}, {x - 0.055f, 0.13f}, {x - 0.055f, 0.98f}},
                       kWhite.shaded(1.04f));
        picket.rect({x - 0.075f, 0.8f}, {0.15f, 0.18f},
                    Brush::linear({0, 0.8f}, kInk.withAlpha(0), {0, 0.98f}, kInk.withAlpha(0.22f)));
        railing.rect({x - 0.03f, 0.04f}, {0.06f, 0.94f}, kChalk);
    }
    return image;
}

/// A railing's cell of a smaller level whose bars would lie under four of its pixels apart, painted pixel by pixel:
/// a bar a pixel wide every four, between its two rails, so that a railing down a street keeps bars with gaps between
/// them, fewer than it has near by. Averaged and then raised over the cut, its bars ran together into a solid band.
void paintFarRailing(Image& image) {
    constexpr int kApart = 4;
    const int size = image.width(), top = size * static_cast<int>(FenceKind::Railing);
    const int rails[] = {static_cast<int>(0.14f * static_cast<float>(size)),
                         static_cast<int>(0.82f * static_cast<float>(size))};
    // A rail is a pixel of the level tall, a fifth or a quarter of the railing's height, and drawn up the screen
    // where the level is picked for the railing's length: laid fainter, it is cut thinner.
    const float rail = size <= 4 ? 0.6f : 0.7f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float alpha = x % kApart == 0 ? 1 : y == rails[0] || y == rails[1] ? rail : 0;
            image.at(x, top + y) = toPixel(kChalk.withAlpha(alpha));
        }
    }
}

/// A smaller level of the fences, which keeps as much of each above the cut as the full picture does.
Image smallerFences(int level) {
    Image image = keepingTheCut(paintFences(), level, static_cast<int>(FenceKind::Count), false);
    if (image.width() / 4 < 4) paintFarRailing(image);
    return image;
}

MaterialPtr glowingAtNight(MaterialPtr material, Color emission, TexturePtr map = {}) {
    material->emission = emission;
    material->emissionMap = std::move(map);
    material->glowsOnlyAtNight = true;
    return material;
}

/// A picture's name with a level's number after it, as its painted smaller levels are kept: "grass" and 2 make
/// "grass_2".
template <std::size_t Length> struct KeptName {
    char text[Length]{};
    constexpr KeptName(const char (&name)[Length]) {
        std::copy_n(name, Length, text);
    } // NOLINT: a name as it is written
};

template <KeptName name, int level> struct LevelName {
    static_assert(level > 0 && level < 10);
    static constexpr std::array<char, sizeof(name.text) + 2> text = [] {
        std::array<char, sizeof(name.text) + 2> joined{};
        std::copy_n(name.text, sizeof(name.text) - 1, joined.begin());
        joined[sizeof(name.text) - 1] = '_';
        joined[sizeof(name.text)] = static_cast<char>('0' + level);
        return joined;
    }();
    static constexpr std::string_view view{text.data(), sizeof(name.text) + 1};
};

/// The kept pictures of levels 1 to `count` of `name`, each painted by `smaller` from its level.
template <KeptName name, Image (*smaller)(int), int count> constexpr std::array<KeptPicture, count> smallerLevels() {
    return []<int... level>(std::integer_sequence<int, level...>) {
        return std::array<KeptPicture, count>{
            KeptPicture{LevelName<name, level + 1>::view, [] { return smaller(level + 1); }}...};
    }
    (std::make_integer_sequence<int, count>{});
}

template <std::size_t... counts>
constexpr std::array<KeptPicture, (counts + ...)> joined(const std::array<KeptPicture, counts>&... parts) {
    std::array<KeptPicture, (counts + ...)> all{};
    auto next = all.begin();
    ((next = std::copy(parts.begin(), parts.end(), next)), ...);
    return all;
}

// Painting these takes a good part of a second, so the build paints them and a start reads them.
constexpr auto kTownPictures = joined(
    std::to_array<KeptPicture>({
        {"facades", [] { return paintFacades(0); }},
        {"lit_windows", paintLitWindows},
        {"signs", paintSigns},
        {"fences", paintFences},
        {"asphalt", paintAsphalt},
        {"water", paintWater},
        {"worn_paint", paintWornPaint},
        {"earth", paintEarth},
        {"kerb", paintKerbStone},
        {"ramp", paintRamp},
        {"roofs", [] { return paintRoofs(false); }},
        {"roofs_winter", [] { return paintRoofs(true); }},
        {"foliage", [] { return paintFoliage(false); }},
        {"foliage_winter", [] { return paintFoliage(true); }},
        {"leaf_sprays", [] { return paintLeafSprays(false); }},
        {"leaf_sprays_winter", [] { return paintLeafSprays(true); }},
        {"paving", [] { return paintPaving(false); }},
        {"paving_winter", [] { return paintPaving(true); }},
        {"grass", [] { return paintGrass(false); }},
        {"grass_winter", [] { return paintGrass(true); }},
        {"grass_night", paintGrassAtNight},
        {"grass_swells", paintLawnSwells},
        // By night the same swells, deeper, between greyer patches where dew catches the sky and lusher, greener ones.
        {"grass_swells_night",
         [] { return paintGroundSwells(1.5f, 1.4f, Color::hex(0xA4B8BC), Color::hex(0x3E9A50), 32, 128, 0.85f); }},
        {"savannah", paintSavannahGround},
        {"savannah_swells", paintSavannahSwells},
        {"park_track", paintParkTrack},
        // By night the broad, fainter swells alone: under the night's light the day's deeper patches hid a herd on
        // them.
        {"savannah_swells_night",
         [] { return paintGroundSwells(0.38f, 0.4f, Color::hex(0xF2D9B0), Color::hex(0xB9B98C), 37); }},
    }),
    smallerLevels<"facades", paintFacades, 4>(), smallerLevels<"fences", smallerFences, 4>(),
    smallerLevels<"asphalt", smallerAsphalt, 4>(), smallerLevels<"kerb", smallerKerbStones, 5>(),
    smallerLevels<"roofs", smallerRoofs, 3>(),
    smallerLevels<"leaf_sprays", [](int level) { return smallerSprays(false, level); }, 4>(),
    smallerLevels<"paving", smallerPaving, 4>(),
    smallerLevels<"grass", [](int level) { return smallerLawn(paintGrass(false), level); }, 8>(),
    smallerLevels<"grass_night", [](int level) { return smallerLawn(paintGrassAtNight(), level); }, 8>(),
    smallerLevels<"savannah", [](int level) { return smallerGround(paintSavannahGround(), level); }, 8>(),
    smallerLevels<"savannah_swells", smallerSavannahSwells, kSavannahSwellsLevels>(),
    // The winter's sprays keep the season last in their names.
    std::to_array<KeptPicture>({
        {"leaf_sprays_1_winter", [] { return smallerSprays(true, 1); }},
        {"leaf_sprays_2_winter", [] { return smallerSprays(true, 2); }},
        {"leaf_sprays_3_winter", [] { return smallerSprays(true, 3); }},
        {"leaf_sprays_4_winter", [] { return smallerSprays(true, 4); }},
    }));

/// The largest pictures of the town, which nothing reads back once they are drawn.
TexturePtr makeCardOnlyTexture(Image image) { return makeTexture(std::move(image), {.keepsPixels = false}); }

const KeptPicture& townPictureNamed(std::string_view name) {
    for (const KeptPicture& picture : kTownPictures) {
        if (picture.name == name) return picture;
    }
    throw std::logic_error("no town picture " + std::string(name));
}

/// Read from its file only as it is first drawn: the season's pictures that the map does not show never are.
TexturePtr drawnTownPicture(std::string_view name, TextureOptions options) {
    const KeptPicture& picture = townPictureNamed(name);
    if (const std::optional<IVec2> size = keptPictureSize(picture))
        return makeTexture(
            *size, [&picture] { return keptPicture(picture); }, options);
    return makeTexture(keptPicture(picture), options);
}

/// Gives a texture the smaller levels painted for it, kept as `name` "_1", "_2" and on, each followed by `suffix`.
TexturePtr withPaintedLevels(TexturePtr texture, std::string_view name, int count, std::string_view suffix = "") {
    texture->setSmallerLevels(smallerTownPictures(name, count, suffix));
    return texture;
}

/// Fences, with smaller levels that keep their bars: averaged down, a railing far off broke into dots.
TexturePtr fencesTexture() {
    return withPaintedLevels(makeTexture(townPicture("fences")), "fences", kPaintedFenceLevels);
}

/// The walls, with their smaller levels painted to read from afar.
TexturePtr facadesTexture() {
    static_assert(kPaintedFacadeLevels == 4, "one kept picture a level");
    return withPaintedLevels(makeCardOnlyTexture(townPicture("facades")), "facades", kPaintedFacadeLevels);
}

std::vector<MaterialPtr> makeMaterials() {
    std::vector<MaterialPtr> materials(slot::Count);
    const TexturePtr signs = makeCardOnlyTexture(townPicture("signs"));
    materials[slot::Plain] = Material::lit();
    // The lit windows are read over every wall by night, at 1.4 MiB more on the card at eight bits a channel than at
    // sixteen bits a pixel; the walls' own picture, read as often, would hold 5.9 MiB more.
    materials[slot::Facade] =
        glowingAtNight(Material::lit(kWhite, facadesTexture()), kWhite,
                       makeTexture(townPicture("lit_windows"), {.keepsPixels = false, .packsOpaque = false}));
    // Far scenery's small parts read the walls' picture at its blank spot or its far leaves, where no window shines:
    // drawn in it with no light of their own, they do not read the lit windows by night.
    materials[slot::Baked] = Material::lit(kWhite, materials[slot::Facade]->texture);
    // Signs take less of the light and give some of their own, so that they read in shade and at night.
    materials[slot::Sign] = Material::lit(kWhite.shaded(0.58f), signs);
    materials[slot::Sign]->emission = kWhite.shaded(0.48f);
    materials[slot::Sign]->emissionMap = signs;
    materials[slot::Lamp] = glowingAtNight(Material::lit(), kLampLight);
    materials[slot::Fence] = Material::cutout(fencesTexture());
    materials[slot::Fence]->doubleSided = true;
    // The ground's pictures are read by nothing but the card; those of the slots that far scenery bakes into its
    // vertices' colours (the plain, leaves, roofs and slabs) keep their pixels.
    materials[slot::Marking] = Material::lit(kWhite, groundTexture(townPicture("worn_paint")));
    materials[slot::Marking]->decalLayer = 1;
    materials[slot::Asphalt] = Material::lit(kWhite, groundTexture(townPicture("asphalt")));
    static_assert(kPaintedAsphaltLevels == 4, "one kept picture a level");
    materials[slot::Asphalt]->texture->setSmallerLevels(smallerTownPictures("asphalt", kPaintedAsphaltLevels));
    materials[slot::Water] = Material::paint(kWhite, groundTexture(townPicture("water")));
    materials[slot::Earth] = Material::lit(kWhite, groundTexture(townPicture("earth")));
    materials[slot::Kerb] = Material::lit(kWhite, groundTexture(townPicture("kerb")));
    static_assert(kPaintedKerbLevels == 5, "one kept picture a level");
    materials[slot::Kerb]->texture->setSmallerLevels(smallerTownPictures("kerb", kPaintedKerbLevels));
    materials[slot::Shade] = Material::transparent(Color::hex(0x10202C), softSpotTexture());

    materials[slot::Shade]->decalLayer = 2;
    for (const int seasonal : kSeasonalSlots)
        materials[seasonal] = Material::lit(kWhite, seasonTexture(seasonal, false));
    materials[slot::Grass]->swells = groundSwellsTexture("grass_swells");
    materials[slot::Grass]->swellsAtNight = groundSwellsTexture("grass_swells_night");
    // Seen from either side, and lit as the crown that it stands out of by its corners' normals. What the cards
    // stand out of casts the shadow: a bush's clumps, a near crown's lobes below.
    materials[slot::LeafCard] = Material::cutout(seasonTexture(slot::LeafCard, false));
    materials[slot::LeafCard]->doubleSided = true;
    materials[slot::LeafCard]->castsShadows = false;
    // A near crown's clusters are its leaves as any others', but the shadow map's texels blur their lumps into one
    // oval: flat lobes cast a ragged shadow in their place, for a fifth of the triangles.
    materials[slot::Crown]->castsShadows = false;
    materials[slot::CrownShadow] = Material::lit();
    materials[slot::CrownShadow]->onlyCastsShadows = true;
    materials[slot::CrownShadow]->doubleSided = true;
    // Seen from the street and from above it, a block's roofs and its leaves (hedges, bushes and crowns) stand over and
    // in front of much of what lies round them, and its paving lies under the gardens, porches, cars and people on it,
    // at one of the dearest pixels of the town: the roofs and leaves are drawn before the other solid things of their
    // stage, so that what they hide fails the depth test before it is shaded, and the paving after them.
    materials[slot::Roof]->solidOrder = SolidOrder::First;
    materials[slot::Foliage]->solidOrder = SolidOrder::First;
    materials[slot::Crown]->solidOrder = SolidOrder::First;
    materials[slot::Paving]->solidOrder = SolidOrder::Last;
    materials[slot::FarRock] = Material::lit();
    materials[slot::FarRock]->hazeDepth = kFarRockHaze;
    return materials;
}

} // namespace

std::span<const KeptPicture> townPictures() { return kTownPictures; }

Image townPicture(std::string_view name) { return keptPicture(townPictureNamed(name)); }

std::vector<Image> smallerTownPictures(std::string_view name, int levels, std::string_view suffix) {
    std::vector<Image> pictures;
    for (int level = 1; level <= levels; ++level)
        pictures.push_back(townPicture(std::string(name) + "_" + std::to_string(level) + std::string(suffix)));
    return pictures;
}

TexturePtr groundTexture(Image image) {
    return makeTexture(std::move(image), {.keepsPixels = false, .packsOpaque = false});
}

TexturePtr groundSwellsTexture(std::string_view name) {
    // Kept at eight bits a channel: in sixteen a swell's steps would show as bands across a lawn. Their alpha holds
    // the broader patches that far ground reads in their place.
    return makeTexture(townPicture(name), {.filter = Filter::Linear, .alphaIsOpacity = false});
}

const std::vector<MaterialPtr>& cityMaterials() {
    static const std::vector<MaterialPtr> materials = makeMaterials();
    return materials;
}

const std::vector<MaterialPtr>& farCityMaterials() {
    static const std::vector<MaterialPtr> materials = [] {
        std::vector<MaterialPtr> far = cityMaterials();
        MaterialPtr& walls = far[slot::Facade];
        walls = walls->clone();
        walls->stackedStrips = kFacadeStrips;
        walls->stripInset = kFacadeInset;
        return far;
    }();
    return materials;
}

const MaterialPtr& rampMaterial() {
    static const MaterialPtr material = Material::lit(kWhite, makeTexture(townPicture("ramp"), {Wrap::Clamp}));
    return material;
}

void addRampHazard(MeshBuilder& b, float halfWidth, float y, float from, float to) {
    // Steep and broad, as the driver sees the band foreshortened several times over.
    constexpr float kStripe = 0.29f, kSlant = 0.29f; // m
    // The band's cream in the picture, read in the middle, clear of the wheels' rubber, and coloured by the corners.
    constexpr Color kCream = Color::hex(0xFFF1D6);
    const auto over = [&](Color wanted) {
        return Color{wanted.r / kCream.r, wanted.g / kCream.g, wanted.b / kCream.b, 1};
    };
    const std::array colours{over(Color::hex(0xFF7A1A)), over(kInk.shaded(1.4f))};
    b.uvArea({0.46f, rampV(RampPart::Top, kRampBandShare * 0.35f)},
             {0.54f, rampV(RampPart::Top, kRampBandShare * 0.65f)});
    const auto clipped = [&](std::vector<Vec2> outline) {
        for (const float side : {-1.f, 1.f}) {
            std::vector<Vec2> kept;
            for (std::size_t i = 0; i < outline.size(); ++i) {
                const Vec2 a = outline[i], c = outline[(i + 1) % outline.size()];
                const bool aIn = a.x * side <= halfWidth, cIn = c.x * side <= halfWidth;
                if (aIn) kept.push_back(a);
                if (aIn != cIn) kept.push_back(lerp(a, c, (side * halfWidth - a.x) / (c.x - a.x)));
            }
            outline = std::move(kept);
        }
        return outline;
    };
    int index = 0;
    for (float x = -halfWidth - kSlant - kStripe; x < halfWidth; x += kStripe, ++index) {
        const std::vector<Vec2> outline =
            clipped({{x, from}, {x + kSlant, to}, {x + kSlant + kStripe, to}, {x + kStripe, from}});
        if (outline.size() < 3) continue;
        Points corners;
        for (const Vec2& corner : outline) corners.push_back({corner.x, y, corner.y});
        b.color(colours[static_cast<std::size_t>(index % 2)]).polygon(corners);
    }
    b.color(kWhite);
}

namespace {

/// A point of one cell of a row of them side by side, each `pixels` across, half a pixel in from each edge, so that
/// the next cell never bleeds in.
Vec2 cellUv(Leaves leaves, int pixels, Vec2 share) {
    constexpr float kCells = static_cast<float>(Leaves::Count);
    const float inset = 0.5f / static_cast<float>(pixels);
    const Vec2 inside = inset + glm::clamp(share, 0.f, 1.f) * (1 - 2 * inset);
    return {(static_cast<float>(leaves) + inside.x) / kCells, inside.y};
}

} // namespace

Vec2 leafUv(Leaves leaves, Vec2 share) { return cellUv(leaves, kLeafCell, share); }

std::pair<Leaves, Vec2> leafAt(Vec2 uv) {
    constexpr float kCells = static_cast<float>(Leaves::Count);
    constexpr float kInset = 0.5f / static_cast<float>(kLeafCell);
    const float across = std::clamp(uv.x, 0.f, 1.f) * kCells;
    const int cell = std::min(static_cast<int>(across), static_cast<int>(Leaves::Count) - 1);
    const Vec2 inside{across - static_cast<float>(cell), uv.y};
    return {static_cast<Leaves>(cell), glm::clamp((inside - kInset) / (1 - 2 * kInset), 0.f, 1.f)};
}

Vec2 sprayUv(Leaves leaves, Vec2 share) { return cellUv(leaves, kSprayCell, share); }

Color leafColor(Leaves leaves, float up) {
    // About what the foliage's picture averages to, of the swatch at that height, leaves and the shade between them.
    constexpr float kClumpAverage = 0.9f;
    const auto [top, bottom] = swatchOf(static_cast<size_t>(leaves), false);
    return lerp(bottom, top, clamp01(up)).shaded(kClumpAverage);
}

float sprayShade(Leaves leaves, float up) {
    const auto [top, bottom] = swatchOf(static_cast<size_t>(leaves), false);
    return brightness(leafColor(leaves, up)) / brightness(sprayColor(leaves, top, bottom));
}

float stripV(int strip, int strips, float up, float inset) {
    return (static_cast<float>(strips - 1 - strip) + lerp(inset, 1 - inset, up)) / static_cast<float>(strips);
}

TexturePtr seasonTexture(int seasonalSlot, bool isWinter) {
    static std::array<std::array<TexturePtr, 2>, slot::Count> textures;
    TexturePtr& texture = textures[seasonalSlot][isWinter];
    if (texture) return texture;
    const auto seasonal = [&](std::string_view name) {
        return isWinter ? std::string(name) + "_winter" : std::string(name);
    };
    switch (seasonalSlot) {
    case slot::Roof: {
        texture = drawnTownPicture(seasonal("roofs"), {});
        if (isWinter) return texture; // the snow hides the courses
        static_assert(kPaintedRoofLevels == 3, "one kept picture a level");
        return withPaintedLevels(texture, "roofs", kPaintedRoofLevels);
    }
    case slot::Foliage: return texture = drawnTownPicture(seasonal("foliage"), {Wrap::Clamp, Filter::Linear});
    case slot::Crown: return texture = seasonTexture(slot::Foliage, isWinter);
    case slot::Paving: {
        texture = drawnTownPicture(seasonal("paving"), {});
        if (isWinter) return texture; // the snow's joints are faint, and averaged down as they are
        static_assert(kPaintedPavingLevels == 4, "one kept picture a level");
        return withPaintedLevels(texture, "paving", kPaintedPavingLevels);
    }
    case slot::LeafCard: {
        // Its smaller levels keep as much of each spray above the cut as the full picture does.
        static_assert(kPaintedSprayLevels == 4, "one kept picture a level");
        texture = drawnTownPicture(seasonal("leaf_sprays"), {.wrap = Wrap::Clamp, .keepsPixels = false});
        return withPaintedLevels(texture, "leaf_sprays", kPaintedSprayLevels, isWinter ? "_winter" : "");
    }
    default: {
        texture = drawnTownPicture(seasonal("grass"), {.keepsPixels = false, .packsOpaque = false}); // as groundTexture
        // Seen along the ground its smaller levels keep soft swells, with no pixel that would be drawn out into a
        // streak; snow's drifts are faint enough as they are. Every level is painted, down to the one pixel that the
        // larger copy measures itself against: beside the card's own averaging of the rest, the copy changed the
        // lawn's shade along the line where a painted level met an averaged one.
        static_assert(kPaintedGroundLevels == 8, "one kept picture a level");
        if (!isWinter) texture->setSmallerLevels(smallerTownPictures("grass", kPaintedGroundLevels));
        return texture;
    }
    }
}

TexturePtr seasonTextureAtNight(int seasonalSlot, bool isWinter) {
    if (seasonalSlot != slot::Grass || isWinter) return {};
    static const TexturePtr texture =
        withPaintedLevels(drawnTownPicture("grass_night", {.keepsPixels = false, .packsOpaque = false}), "grass_night",
                          kPaintedGroundLevels);
    return texture;
}

} // namespace kb::art
