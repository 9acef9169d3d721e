#include "art/city/surface_pictures.hpp"

#include <algorithm>
#include <array>

#include "art/city/model.hpp"
#include "art/city/palette.hpp"
#include "art/paint/painter.hpp"
#include "engine/core/random.hpp"

namespace kb::art {
namespace {

using namespace colors;

constexpr Color kSnow = Color::hex(0xF2F6FC);

constexpr int kPavingSlabs = 4;      // each way, in the picture
constexpr float kPavingJoint = 2.4f; // pixels of the picture wide, between two slabs
constexpr Color kPavingStone = Color::hex(0xD3CCC0);
constexpr float kPavingGrit = 0.6f; // of the stone's shade, in the joints

/// A crack that wanders from `start`, in steps of about `step` pixels.
void crack(Painter& painter, Random& random, Vec2 start, int steps, float step, float width, Color color) {
    std::vector<Vec2> points{start};
    float heading = random.range(0.f, 2 * kPi);
    for (int i = 0; i < steps; ++i) {
        heading += random.range(-0.7f, 0.7f);
        points.push_back(points.back() + Vec2{std::cos(heading), std::sin(heading)} * step * random.range(0.6f, 1.3f));
    }
    const float reach = step * 1.3f * static_cast<float>(steps);
    painter.seamless(start, reach, [&](Vec2 p) {
        std::vector<Vec2> moved;
        for (const Vec2& point : points) moved.push_back(point + p - start);
        painter.stroke(moved, width, color);
    });
}

/// A four-sided patch whose corners stray a little from a rectangle's.
std::vector<Vec2> ragged(Random& random, Vec2 corner, Vec2 size, float stray) {
    const auto jitter = [&] { return Vec2{random.range(-stray, stray), random.range(-stray, stray)}; };
    return {corner + jitter(), corner + Vec2{size.x, 0} + jitter(), corner + size + jitter(),
            corner + Vec2{0, size.y} + jitter()};
}

/// Moves each pixel's hue towards `warm` or `cool` in swells that repeat with the picture, `cells` of them across,
/// by up to `strength`, keeping its brightness: a lawn greener in one place and yellower in the next.
void swellHue(Image& image, int cells, float strength, Color warm, Color cool, unsigned seed) {
    const Vec2 toCells = Vec2(static_cast<float>(cells)) / Vec2(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const float swell = 2 * valueNoise((Vec2(x, y) + 0.5f) * toCells - 0.5f, seed, IVec2(cells)) - 1;
            Pixel& pixel = image.at(x, y);
            const Color own = toColor(pixel), towards = swell > 0 ? warm : cool;
            // The colour that it leans to, at the pixel's own brightness.
            const float scale = (own.r + own.g + own.b) / std::max(towards.r + towards.g + towards.b, 0.01f);
            const Color leaned = lerp(own, Color{towards.r * scale, towards.g * scale, towards.b * scale, own.a},
                                      std::min(std::abs(swell) * strength, 1.f));
            pixel = toPixel(Color{clamp01(leaned.r), clamp01(leaned.g), clamp01(leaned.b), own.a});
        }
    }
}

/// Each pixel blended with its eight neighbours, a tent across three pixels each way; the picture wraps round.
Image blurred(const Image& image) {
    const int width = image.width(), height = image.height();
    Image blurred(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Vec4 sum{0};
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const Pixel pixel = image.at((x + dx + width) % width, (y + dy + height) % height);
                    sum += toColor(pixel).rgba() * static_cast<float>((2 - std::abs(dx)) * (2 - std::abs(dy)));
                }
            }
            sum /= 16.f;
            blurred.at(x, y) = toPixel(Color{sum.x, sum.y, sum.z, sum.w});
        }
    }
    return blurred;
}

/// Each channel's average over the picture.
Vec3 averageOf(const Image& image) {
    Vec3 sum{0};
    for (const Pixel& pixel : image.pixels()) sum += toColor(pixel).rgb();
    return sum / static_cast<float>(image.pixels().size());
}

/// Scales each channel so that its average over the picture is `average`'s, as nearly as clamping lets it.
void scaleToAverage(Image& image, Vec3 average) {
    const Vec3 scale = average / glm::max(averageOf(image), Vec3(1e-3f));
    for (Pixel& pixel : image.pixels()) {
        const Vec3 scaled = glm::clamp(toColor(pixel).rgb() * scale, Vec3(0), Vec3(1));
        pixel = toPixel(Color{scaled.x, scaled.y, scaled.z, 1});
    }
}

/// A smaller level of ground, `kept` of what strays from its average once blurred as the level's pixels are.
Image keepingOfTheAverage(const Image& full, int level, float kept) {
    Image image = full;
    for (int i = 0; i < level; ++i) image = halved(image);
    if (level < 1) return image;
    for (int pass = 1; pass < level; ++pass) image = blurred(image);
    Vec4 sum{0};
    for (const Pixel& pixel : image.pixels()) sum += toColor(pixel).rgba();
    const Vec4 mean = sum / static_cast<float>(image.pixels().size());
    for (Pixel& pixel : image.pixels()) {
        const Vec4 own = glm::mix(mean, toColor(pixel).rgba(), kept);
        pixel = toPixel(Color{own.x, own.y, own.z, own.w});
    }
    return image;
}

} // namespace

Image smallerGround(const Image& full, int level) {
    // How much of what strays from the average each level keeps: a lawn 30 m out is read from the second and third.
    // The steps are even, as the driver does not blend one level into the next: where the grain went from all of it
    // at the first level to a third, blurred, at the second, the step lay across a lawn as a hard line 15 to 20 m out.
    const float kept = level == 1 ? 0.7f : level == 2 ? 0.35f : level == 3 ? 0.15f : 0;
    return keepingOfTheAverage(full, level, kept);
}

Image smallerLawn(const Image& full, int level) {
    // From the third on, blurred once more than other ground, so that what is left is its patches and passes a
    // metre and more across, kept about as strongly from one level to the next.
    constexpr std::array kKept{1.f, 0.7f, 0.35f, 0.18f, 0.33f, 0.3f, 0.15f, 0.f, 0.f};
    Image image = keepingOfTheAverage(full, level, kKept[static_cast<size_t>(std::clamp(level, 0, 8))]);
    return level >= 3 ? blurred(image) : image;
}

void evenToMidGrey(Image& image) {
    Vec3 sum{0};
    for (const Pixel& pixel : image.pixels()) sum += toColor(pixel).rgb();
    const Vec3 toMid = 0.5f * static_cast<float>(image.pixels().size()) / glm::max(sum, Vec3(1e-3f));
    for (Pixel& pixel : image.pixels()) {
        const Vec3 evened = glm::clamp(toColor(pixel).rgb() * toMid, Vec3(0), Vec3(1));
        pixel = toPixel(Color{evened.x, evened.y, evened.z, 1});
    }
}

Image paintGroundSwells(float shade, float hue, Color warm, Color cool, unsigned seed, int pixels, float fine) {
    Image image(pixels, pixels);
    const int finest = std::max(14, pixels * 2 / 5);
    const Vec3 toWarm = warm.rgb() / std::max((warm.r + warm.g + warm.b) / 3, 0.01f);
    const Vec3 toCool = cool.rgb() / std::max((cool.r + cool.g + cool.b) / 3, 0.01f);
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            const Vec2 p = (Vec2(x, y) + 0.5f) / static_cast<float>(pixels);
            const auto octave = [&](int cells, unsigned salt) {
                return 2 * valueNoise(p * static_cast<float>(cells) - 0.5f, seed + salt, IVec2(cells)) - 1;
            };
            // Broad swells, and patches a sixteenth of the picture across or less where it has the pixels for them,
            // down to one cell for every two and a half of its pixels: finer, the softening below would take them.
            const float swell = (1 - fine) * (0.55f * octave(3, 0) + 0.3f * octave(5, 1) + 0.15f * octave(8, 2)) +
                                fine * (0.4f * octave(9, 5) + 0.25f * octave(14, 6) +
                                        0.2f * octave(std::max(14, finest / 2), 9) + 0.15f * octave(finest, 8));
            const float lean =
                (1 - fine * 0.5f) * (0.6f * octave(2, 3) + 0.4f * octave(4, 4)) + fine * 0.5f * octave(7, 7);
            const Vec3 hued = glm::mix(Vec3(1), lean > 0 ? toWarm : toCool, std::min(std::abs(lean) * hue, 1.f));
            const Vec3 scale = hued * (1 + shade * swell);
            // Stored halved, so that mid grey leaves the ground as it is.
            const Vec3 stored = glm::clamp(scale * 0.5f, Vec3(0), Vec3(1));
            image.at(x, y) = toPixel(Color{stored.x, stored.y, stored.z, 1});
        }
    }
    // The finer patches softened, so that none of their pixels stands out from those round it.
    if (fine > 0) image = blurred(image);
    // So few swells across do not quite even out: each channel is set back to mid grey on the whole, so that the
    // ground keeps its colour.
    evenToMidGrey(image);
    return image;
}

namespace {

/// Writes into the alpha of a ground's swells the broader patches that the ground reads in their place from 50 m
/// out: drier above a half, lusher below, softened as the swells are, and never whole, which stands for none.
void paintBroadPatches(Image& image, unsigned seed) {
    const int width = image.width(), height = image.height();
    const auto index = [&](int x, int y) {
        return static_cast<size_t>(((y + height) % height) * width + (x + width) % width);
    };
    std::vector<float> broad(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec2 p = (Vec2(x, y) + 0.5f) / Vec2(width, height);
            const auto octave = [&](int cells, unsigned salt) {
                return 2 * valueNoise(p * static_cast<float>(cells) - 0.5f, seed + salt, IVec2(cells)) - 1;
            };
            // Patches some 20 to 40 m across, a few larger where they run together, each ending softly but within a
            // few pixels, so that it reads as a patch of its own rather than a gradient into the next; seen 100 to
            // 250 m out, one is still several pixels of the screen tall.
            broad[index(x, y)] = 0.6f * octave(8, 0) + 0.4f * octave(14, 1);
        }
    }
    // As often drier as lusher, so that the ground far off keeps its colour.
    float mean = 0;
    for (const float value : broad) mean += value / static_cast<float>(broad.size());
    for (float& value : broad) value = std::clamp((value - mean) * 2.2f, -1.f, 1.f);
    // Softened twice, a tent across three pixels each way, as the swells are.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<float> softened(broad.size());
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                float sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        sum +=
                            broad[index(x + dx, y + dy)] * static_cast<float>((2 - std::abs(dx)) * (2 - std::abs(dy)));
                softened[index(x, y)] = sum / 16;
            }
        }
        broad = std::move(softened);
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.at(x, y).a = static_cast<std::uint8_t>(std::lround((0.5f + 0.49f * broad[index(x, y)]) * 255));
}

} // namespace

Image paintLawnSwells() {
    constexpr int kPixels = kLawnSwellPixels; // of 2 m each, over the 256 m that the swells repeat in
    constexpr float kSize = kPixels;
    // The broad swells and the finer ones down to some 5 m, as a lawn's have always been.
    Image image = paintGroundSwells(1.2f, 1.3f, Color::hex(0xBAB26A), Color::hex(0x4A9262), 31, kPixels, 0.7f);
    // Over them the patches that a lawn or a field is strewn with, as a painter dabs them in from 30 m out to the
    // haze, where the lawn's own picture has evened out to its average: clover paler and bluer, thin dry turf yellower,
    // thicker grass darker, and worn ground duller; each 6 to 10 m across, and a few larger, so that no two lawns
    // nor two stretches of a verge are strewn alike. Stored halved, as the swells are, and softened so that none
    // stands out from the pixels round it: finer, the ground would shimmer as the eye moves over it.
    struct Kind {
        Vec3 scale; ///< what it does to the ground's colour at its middle
        float share;
    };
    constexpr std::array kinds{Kind{{1.06f, 1.2f, 1.45f}, 0.3f},  // clover
                               Kind{{1.4f, 1.22f, 0.76f}, 0.25f}, // dry
                               Kind{{0.66f, 0.78f, 0.74f}, 0.3f}, // lush
                               Kind{{1.2f, 1.f, 0.88f}, 0.15f}};  // worn
    Painter lawn(image);
    Random random(61);
    const auto strew = [&](int count, float soft, float least, float most, float alpha) {
        lawn.soft(soft);
        for (int i = 0; i < count; ++i) {
            float pick = random.range(0.f, 1.f);
            size_t kind = 0;
            while (kind + 1 < kinds.size() && pick > kinds[kind].share) pick -= kinds[kind].share, ++kind;
            const Vec2 at{random.range(0.f, kSize), random.range(0.f, kSize)};
            const float radius = random.range(least, most);
            const Vec2 radii{radius, radius * random.range(0.6f, 1.4f)};
            const Vec3 stored = glm::clamp(kinds[kind].scale * 0.5f, Vec3(0), Vec3(1));
            const Color patch = Color{stored.x, stored.y, stored.z, 1}.withAlpha(alpha * random.range(0.6f, 1.f));
            lawn.seamless(at, most + soft + 1, [&](Vec2 p) { lawn.ellipse(p, radii, patch); });
        }
    };
    strew(40, 2.5f, 2.5f, 4.5f, 0.9f); // 10 to 18 m
    strew(420, 2.f, 1.5f, 2.6f, 1.f);  // 6 to 10 m
    image = blurred(blurred(image));
    evenToMidGrey(image);
    paintBroadPatches(image, 67);
    return image;
}

Image smallerKerbStones(int level) {
    Image image = paintKerbStone();
    for (int i = 0; i < level; ++i) image = halved(image);
    const float evened = std::clamp(0.5f * static_cast<float>(level - 2), 0.f, 1.f);
    for (int y = 0; y < image.height(); ++y) {
        Vec4 sum{0};
        for (int x = 0; x < image.width(); ++x) sum += toColor(image.at(x, y)).rgba();
        const Vec4 mean = sum / static_cast<float>(image.width());
        for (int x = 0; x < image.width(); ++x) {
            const Vec4 own = glm::mix(toColor(image.at(x, y)).rgba(), mean, evened);
            image.at(x, y) = toPixel(Color{own.x, own.y, own.z, own.w});
        }
    }
    return image;
}

Image paintAsphalt() {
    constexpr float kSize = 256;
    const Color tar = Color::hex(0x6D727D);
    Image image(256, 256, tar);
    Painter road(image);
    // Where the binder lies richer or thinner, a hand or two across, faint: the picture repeats every few metres,
    // so anything larger would show its repeat. The road's larger tones, the tyres' polish and the oil down each
    // lane, are in its corners' colours, and its repairs are laid over it.
    // Between them, the grit a few centimetres across that the aggregate's stones lie in, which the picture's painted
    // smaller levels keep (`smallerAsphalt`), so that the tar has grain out to 30 m or so, in the headlights too,
    // where the stones themselves have melted into grey; by the fourth it is faint, as its repeats lie side by side
    // there.
    road.noise(0.03f, 24, 5).noise(0.045f, 6, 6).noise(0.035f, 3, 8);
    Random random(21);
    road.soft(5);
    for (int i = 0; i < 8; ++i) {
        const Vec2 at{random.range(0.f, kSize), random.range(0.f, kSize)};
        const Vec2 radii{random.range(6.f, 14.f), random.range(4.f, 10.f)};
        const Color stain = (i % 2 ? kChalk : kInk).withAlpha(random.range(0.03f, 0.05f));
        road.seamless(at, 20, [&](Vec2 p) { road.ellipse(p, radii, stain); });
    }
    road.soft(0);
    // The tar's age: a few long cracks, opened by frost and traffic and sealed with a band of fresh bitumen darker
    // than the road, and finer hairline cracks branching off where none was sealed. Each is thin and wanders, so that
    // near by the road is cracked here and there but the picture's 4 m repeat shows no shape of its own; averaged
    // into the smaller levels, which hold every pixel near the average, they fade with the grit.
    Random cracks(33);
    for (int i = 0; i < 2; ++i) {
        const Vec2 at{cracks.range(0.f, kSize), cracks.range(0.f, kSize)};
        crack(road, cracks, at, 12, 11, cracks.range(1.8f, 2.4f), kInk.withAlpha(0.3f));
    }
    for (int i = 0; i < 5; ++i) {
        const Vec2 at{cracks.range(0.f, kSize), cracks.range(0.f, kSize)};
        crack(road, cracks, at, 7, 6, 0.9f, kInk.withAlpha(0.4f));
    }
    // The stones of the aggregate, a centimetre or so, close together and each only a little paler or darker than
    // the binder, so that near by the road is a fine grain rather than a spatter; a few larger pale stones catch
    // the light. All are averaged away in the smaller levels.
    road.speckle(18000, random, kChalk.withAlpha(0.13f), kInk.withAlpha(0.15f));
    road.speckle(900, random, kChalk.withAlpha(0.22f), kInk.withAlpha(0.2f));
    road.noise(0.05f, 1, 7);
    return image;
}

Image smallerAsphalt(int level) {
    Image image = paintAsphalt();
    for (int i = 0; i < level; ++i) image = halved(image);
    // How much of the grit each level keeps over what averaging leaves it (a spread of 0.06, 0.038, 0.024 and 0.016
    // of the brightness from the first to the fourth), and how far at most a pixel's brightness may stray from the
    // picture's average: averaged down, the larger pale stones left single pixels a tenth and more paler than the
    // rest, each drawn out into a dash across the road, while the grit between them was too faint to read by night.
    // The fourth raised less: the sealed cracks, averaged into its cells, already vary it.
    constexpr float kGain[] = {1, 1.15f, 1.6f, 1.75f, 1.1f};
    constexpr float kMostApart = 0.045f;
    const float gain = kGain[std::clamp(level, 0, kPaintedAsphaltLevels)];
    Vec4 sum{0};
    for (const Pixel& pixel : image.pixels()) sum += toColor(pixel).rgba();
    const Vec4 mean = sum / static_cast<float>(image.pixels().size());
    const auto brightness = [](Vec4 c) { return 0.3f * c.x + 0.59f * c.y + 0.11f * c.z; };
    for (Pixel& pixel : image.pixels()) {
        const Vec4 apart = toColor(pixel).rgba() - mean;
        const float by = brightness(apart) * gain;
        const float kept = std::abs(by) > kMostApart ? kMostApart / std::abs(by) : 1;
        const Vec4 own = mean + apart * gain * kept;
        pixel = toPixel(Color{own.x, own.y, own.z, 1});
    }
    return image;
}

Image paintPaving(bool isWinter) {
    constexpr int kSlabs = kPavingSlabs;
    constexpr float kPixels = 256;
    constexpr float kSlab = kPixels / kSlabs;
    const Color stone = isWinter ? kSnow : kPavingStone;
    // The joints are grit and dirt swept into them, well below the slabs' shade, so that each slab reads apart.
    Image image(256, 256, stone.shaded(isWinter ? 0.93f : kPavingGrit));
    Painter paving(image);
    Random random(2);
    for (int i = 0; i < kSlabs * kSlabs; ++i) {
        const Vec2 corner = Vec2(i % kSlabs, i / kSlabs) * kSlab + kPavingJoint / 2;
        const Vec2 size(kSlab - kPavingJoint);
        Color tone = stone.shaded(random.range(0.95f, 1.04f));
        if (!isWinter) {
            // Slabs of several batches, laid as they came: paler and darker by a tenth, and one in three of a warmer
            // buff or a cooler, paler grey stone, so that a square's slabs are not all alike. None as dark or as blue
            // as the shade of a post or a railing laid across them: darker and bluer batches, in the sky's tint of a
            // shadow, swallowed the thin ones.
            tone = stone.shaded(random.range(0.91f, 1.07f));
            if (random.chance(0.3f))
                tone = lerp(tone, random.chance(0.5f) ? Color::hex(0xDCC6A2) : Color::hex(0xC4C6C6), 0.4f);
        }
        paving.rect(corner, size, tone, 1);
        if (isWinter) continue;
        // Worn a little lighter along the top edge and darker along the bottom, as the slabs settled.
        paving.rect(corner, {size.x, 1.2f}, kChalk.withAlpha(0.18f));
        paving.rect(corner + Vec2{0, size.y - 1.4f}, {size.x, 1.4f}, kInk.withAlpha(0.1f));
        Painter(image).area(corner, size, size).noise(0.035f, 5, 30 + i).noise(0.03f, 18, 60 + i);
        // Dirt gathers along the joints, where no foot or brush wears it off, so each slab darkens towards its rim.
        paving.soft(4).frame(corner, size, 3, Color::hex(0x4A4236).withAlpha(0.14f), 1).soft(0);
        // Some slabs are worn by feet to a paler, smoother middle; others are stained, a darker blot of what was
        // spilt, soaked in unevenly. Each slab is one or the other at most, so that the square is not all blotched.
        // A stain lies off the middle, towards one edge, where what was spilt ran before it soaked in: in the
        // middle of slab after slab, four slabs apart, it read as the picture's repeat.
        const float wear = random.range(0.f, 1.f);
        const Vec2 middle = size * Vec2{random.range(0.35f, 0.65f), random.range(0.35f, 0.65f)};
        Painter slab = Painter(image).area(corner, size, size);
        if (wear < 0.3f) {
            slab.soft(14).ellipse(middle, size * Vec2{random.range(0.28f, 0.36f), random.range(0.24f, 0.32f)},
                                  kChalk.withAlpha(random.range(0.24f, 0.3f)));
        } else if (wear < 0.5f) {
            slab.soft(5);
            Random spill(static_cast<std::uint64_t>(i) + 100);
            const float toEdge = spill.chance(0.5f) ? spill.range(0.14f, 0.26f) : spill.range(0.74f, 0.86f);
            const Vec2 spilt = size * (spill.chance(0.5f) ? Vec2{toEdge, spill.range(0.2f, 0.8f)}
                                                          : Vec2{spill.range(0.2f, 0.8f), toEdge});
            const Color stain = Color::hex(0x5C5244).withAlpha(random.range(0.08f, 0.13f));
            for (int blot = 0; blot < 4; ++blot) {
                const Vec2 at = spilt + Vec2{random.range(-8.f, 8.f), random.range(-8.f, 8.f)};
                slab.ellipse(at, Vec2{random.range(4.f, 8.f), random.range(3.f, 7.f)}, stain);
            }
        }
        // A corner or two chipped off where a wheel or a dropped load caught it: a ragged bite down to the
        // joint's grit, its broken edge catching the light.
        for (int c = 0; c < 4; ++c) {
            if (!random.chance(0.16f)) continue;
            const Vec2 toward{c % 2 == 0 ? 1.f : -1.f, c / 2 == 0 ? 1.f : -1.f};
            const Vec2 at = corner + Vec2{c % 2 == 0 ? 0 : size.x, c / 2 == 0 ? 0 : size.y};
            const Vec2 reach{random.range(8.f, 14.f), random.range(7.f, 12.f)};
            // From along one edge, in by two ragged steps, to along the other.
            const std::vector<Vec2> edge{
                at + toward * Vec2{reach.x, -1.5f},
                at + toward * reach * Vec2{random.range(0.55f, 0.75f), random.range(0.2f, 0.4f)},
                at + toward * reach * Vec2{random.range(0.2f, 0.4f), random.range(0.55f, 0.75f)},
                at + toward * Vec2{-1.5f, reach.y}};
            std::vector<Vec2> bite = edge;
            bite.push_back(at - toward * 1.5f);
            paving.polygon(bite, stone.shaded(0.56f));
            paving.stroke(edge, 1, kChalk.withAlpha(0.35f));
        }
        if (random.chance(0.2f)) {
            const Vec2 from = corner + Vec2{random.range(4.f, size.x - 4), 2};
            paving.line(from, from + Vec2{random.range(-20.f, 20.f), size.y - 4}, 0.8f, kInk.withAlpha(0.22f));
        }
    }
    if (!isWinter) {
        paving.soft(10);
        for (int i = 0; i < 5; ++i) {
            const Vec2 at{random.range(0.f, kPixels), random.range(0.f, kPixels)};
            const Vec2 radii{random.range(7.f, 16.f), random.range(5.f, 12.f)};
            paving.seamless(at, 30, [&](Vec2 p) { paving.ellipse(p, radii, kInk.withAlpha(0.05f)); });
        }
        paving.soft(0.6f);
        // Old chewing gum trodden flat: dark grey spots a few cm across.
        for (int i = 0; i < 40; ++i) {
            const Vec2 at{random.range(0.f, kPixels), random.range(0.f, kPixels)};
            const float radius = random.range(0.7f, 1.5f);
            paving.seamless(at, 3, [&](Vec2 p) { paving.circle(p, radius, Color::hex(0x3C3A38).withAlpha(0.4f)); });
        }
        paving.soft(0);
        paving.speckle(1800, random, kChalk.withAlpha(0.25f), kInk.withAlpha(0.16f));
    }
    return image;
}

Image smallerPaving(int level) {
    const Image full = paintPaving(false);
    Image image = full;
    for (int i = 0; i < level; ++i) image = halved(image);
    const Vec3 average = averageOf(image);
    const int side = image.width();
    const float scale = static_cast<float>(1 << level), slab = static_cast<float>(side) / kPavingSlabs;
    // The joints, a pixel at the least, the grit's shade fading a little in the smallest levels, where the slabs are
    // a few pixels across; each slab drawn towards its own shade, so that its stains and worn middle, averaged with
    // the slab's tone, no longer blur into blotches larger than a slab.
    const float width = std::max(kPavingJoint / scale, 0.9f);
    const float strength = level == 1 ? 1 : level == 2 ? 0.85f : level == 3 ? 0.5f : 0.25f;
    const float evened = std::min(0.2f * static_cast<float>(level), 0.6f);
    const Vec3 grit = kPavingStone.shaded(kPavingGrit).rgb();
    // How much of a pixel a joint covers, along one way: laid along the middles of the pixels on the slabs' edges,
    // so that it is a line of whole pixels rather than a blur over two; and, `averaged`, as it was averaged down.
    const auto onJoint = [&](int pixel, bool averaged) {
        const float jointWidth = averaged ? kPavingJoint / scale : width, from = static_cast<float>(pixel);
        float covered = 0;
        for (int joint = 0; joint <= kPavingSlabs; ++joint) {
            const float middle = slab * static_cast<float>(joint) + (averaged ? 0 : 0.5f);
            covered +=
                std::max(0.f, std::min(from + 1, middle + jointWidth / 2) - std::max(from, middle - jointWidth / 2));
        }
        return std::min(covered, 1.f);
    };
    const auto isNearJoint = [&](int x, int y) {
        return onJoint(x, true) + onJoint(x, false) + onJoint(y, true) + onJoint(y, false) > 0;
    };
    std::array<Vec3, kPavingSlabs * kPavingSlabs> shades{};
    std::array<int, kPavingSlabs * kPavingSlabs> counts{};
    const auto slabOf = [&](int x, int y) {
        return static_cast<size_t>(static_cast<int>(static_cast<float>(y) / slab) * kPavingSlabs +
                                   static_cast<int>(static_cast<float>(x) / slab));
    };
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (isNearJoint(x, y)) continue;
            shades[slabOf(x, y)] += toColor(image.at(x, y)).rgb();
            ++counts[slabOf(x, y)];
        }
    }
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const size_t own = slabOf(x, y);
            Vec3 color = toColor(image.at(x, y)).rgb();
            // Beside the joint, where averaging darkened the slab with the grit, the slab's own shade.
            if (counts[own] > 0)
                color = glm::mix(color, shades[own] / static_cast<float>(counts[own]), isNearJoint(x, y) ? 1 : evened);
            // Where two joints cross, the grit once: laid one over the other, each crossing was a dark spot.
            const float joint = std::max(onJoint(x, false), onJoint(y, false)) * strength;
            color = glm::mix(color, grit, joint);
            image.at(x, y) = toPixel(Color{color.x, color.y, color.z, 1});
        }
    }
    // The grain of the stone that averaging took, faint, so that slabs 10 to 25 m off are not smooth sheets.
    if (level <= 2) Painter(image).noise(level == 1 ? 0.03f : 0.022f, 1.5f, 90 + static_cast<unsigned>(level));
    scaleToAverage(image, average);
    return image;
}

namespace {

/// The lawn, its tufts of blades `blades` as deep as by day.
Image paintLawn(bool isWinter, float blades) {
    constexpr float kSize = 256;
    Image image(256, 256, isWinter ? kSnow : Color::hex(0x74A85A));
    Painter lawn(image);
    if (isWinter) {
        // Snow, its drifts faint.
        constexpr float kDrifts = 0.3f;
        lawn.noise(0.05f * kDrifts, 64, 1).noise(0.03f * kDrifts, 16, 2).noise(0.015f, 1.5f, 3);
        return image;
    }
    // Swells of shade a few metres and a metre across, which survive the smaller levels that a lawn seen along the
    // ground picks from 5 m out.
    lawn.noise(0.13f, 64, 1).noise(0.09f, 32, 4).noise(0.06f, 16, 2);
    // Greener in one place and yellower in the next, at two scales.
    swellHue(image, 3, 0.75f, Color::hex(0xA8B862), Color::hex(0x4C954E), 5);
    swellHue(image, 7, 0.5f, Color::hex(0x9DB45E), Color::hex(0x57984C), 6);
    // The mower's passes, two metres wide, as a ride-on mower leaves them and broad enough that a lawn 30 to 60 m off,
    // read from the smaller levels, is still striped: the blades laid away from the eye paler and a little greyer,
    // those laid towards it darker and bluer, each pass's edge wavering as a mower's does, and fading where the lawn
    // was cut longer ago.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Vec2 p = (Vec2(x, y) + 0.5f) / kSize;
            const float waver = 0.012f * std::sin(2 * kPi * (p.x * 2 + 0.3f)) + 0.006f * std::sin(2 * kPi * p.x * 5);
            const float fresh = 0.65f + 0.35f * valueNoise(p * 3.f - 0.5f, 9, IVec2(3));
            const float pass = std::sin(2 * kPi * 4 * (p.y + waver)) * fresh;
            const float lift = std::clamp(pass * 1.8f, -1.f, 1.f) * 0.11f;
            Pixel& pixel = image.at(x, y);
            const Color own = toColor(pixel);
            const Color leaned =
                lift > 0 ? lerp(own, Color::hex(0xB8C49A), lift) : lerp(own, Color::hex(0x2F6A4A), -lift);
            pixel = toPixel(Color{clamp01(leaned.r), clamp01(leaned.g), clamp01(leaned.b), own.a});
        }
    }
    Random random(14);
    // Dry patches a metre or two across where the soil is thin, straw among the green, their edges soft.
    lawn.soft(14);
    for (int i = 0; i < 6; ++i) {
        const Vec2 at{random.range(0.f, kSize), random.range(0.f, kSize)};
        const float radius = random.range(14.f, 30.f);
        const Vec2 radii{radius, radius * random.range(0.7f, 1.3f)};
        const Color dry = Color::hex(0xC4BC78).withAlpha(random.range(0.22f, 0.34f));
        lawn.seamless(at, 46, [&](Vec2 p) { lawn.ellipse(p, radii, dry); });
    }
    // Patches a metre to three across that a lawn 30 to 90 m off is read by, where its blades and clumps have
    // averaged away: clover paler and bluer, thin turf drier, and thicker grass darker, their edges soft, kept down the
    // smaller levels (`smallerLawn`) as the grain is not.
    lawn.soft(12);
    for (int i = 0; i < 16; ++i) {
        const Vec2 at{random.range(0.f, kSize), random.range(0.f, kSize)};
        const float radius = random.range(9.f, 22.f);
        const Vec2 radii{radius, radius * random.range(0.6f, 1.4f)};
        const int kind = i % 3;
        const Color patch = kind == 0   ? Color::hex(0x9CC89A).withAlpha(random.range(0.35f, 0.5f))
                            : kind == 1 ? Color::hex(0xC8C07A).withAlpha(random.range(0.3f, 0.45f))
                                        : Color::hex(0x3A7436).withAlpha(random.range(0.35f, 0.5f));
        lawn.seamless(at, 40, [&](Vec2 p) { lawn.ellipse(p, radii, patch); });
    }
    // Clumps of thicker, darker grass and thin worn patches, round and soft: seen along the ground each is drawn out
    // sideways, so any long or sharp mark at this scale reads as a streak. The larger ones, half a metre to a metre
    // across, still read from the driving seat.
    lawn.soft(8);
    for (int i = 0; i < 34; ++i) {
        const Vec2 at{random.range(0.f, kSize), random.range(0.f, kSize)};
        const float radius = random.range(7.f, 16.f);
        const Vec2 radii{radius, radius * random.range(0.75f, 1.25f)};
        const Color clump = random.chance(0.65f) ? Color::hex(0x3F7E38).withAlpha(random.range(0.24f, 0.38f))
                                                 : Color::hex(0xCFD47E).withAlpha(random.range(0.2f, 0.32f));
        lawn.seamless(at, 26, [&](Vec2 p) { lawn.ellipse(p, radii, clump); });
    }
    lawn.soft(4);
    for (int i = 0; i < 110; ++i) {
        const Vec2 at{random.range(0.f, kSize), random.range(0.f, kSize)};
        const float radius = random.range(2.5f, 7.f);
        const Vec2 radii{radius, radius * random.range(0.8f, 1.2f)};
        const Color clump =
            random.chance(0.6f) ? Color::hex(0x4E8E3A).withAlpha(0.2f) : Color::hex(0xC9D77A).withAlpha(0.16f);
        lawn.seamless(at, 12, [&](Vec2 p) { lawn.ellipse(p, radii, clump); });
    }
    lawn.soft(0);
    // Blades seen from above, pointing every way: each as short as a pixel or two, so that the lawn's grain is a
    // fine mottle of lit tips and the shade between them, whichever way the road runs.
    for (int i = 0; i < 5200; ++i) {
        const Vec2 root{random.range(0.f, kSize), random.range(0.f, kSize)};
        const float heading = random.range(0.f, 2 * kPi), length = random.range(1.f, 2.2f);
        const Vec2 tip = Vec2{std::cos(heading), std::sin(heading)} * length;
        const Color blade =
            random.chance(0.5f) ? Color::hex(0x3F7A30).withAlpha(0.4f) : Color::hex(0xB6D86E).withAlpha(0.36f);
        lawn.seamless(root, 3, [&](Vec2 p) { lawn.line(p, p + tip, 0.8f, blade); });
    }
    // Tufts of blades a hand or two across, each from a shaded root where the light does not reach, its blades fanned
    // out one way and lit towards their tips, so that a lawn 10 to 20 m off still reads as blades over the shade
    // between them rather than as a smooth green. They are painted as light and shade about mid grey and laid over
    // the lawn, so that its swells and passes keep their depth under them, and set back to its average after.
    Image tufts(256, 256, Color{0.5f, 0.5f, 0.5f, 1});
    Painter grain(tufts);
    for (int i = 0; i < 4200; ++i) {
        const Vec2 root{random.range(0.f, kSize), random.range(0.f, kSize)};
        const float heading = random.range(0.f, 2 * kPi), reach = random.range(2.2f, 3.6f);
        const float lit = random.range(0.67f, 0.78f);
        grain.seamless(root, 6, [&](Vec2 p) {
            grain.soft(1).circle(p, 0.9f, Color{0.18f, 0.18f, 0.18f, 0.55f}).soft(0);
            for (int blade = 0; blade < 4; ++blade) {
                const float turn = heading + (static_cast<float>(blade) - 1.5f) * 0.45f;
                const Vec2 tip = p + Vec2{std::cos(turn), std::sin(turn)} * reach * (blade % 2 == 0 ? 1 : 0.8f);
                grain.line(p, tip, 1.1f,
                           Brush::linear(p, Color{0.4f, 0.4f, 0.4f, 0.4f}, tip, Color{lit, lit, lit, 0.75f}));
            }
        });
    }
    // Strewn at random, the tufts lie thicker in some places than others, and what of that stayed in the lawn's
    // smaller levels, read 20 to 40 m off, ended in a line where the driver turned to the next: each pixel is taken
    // as it stands out from the pixels round it, so that the blades' light and shade average away within a few.
    const Image around = blurred(tufts);
    const Vec3 untufted = averageOf(image);
    for (std::size_t i = 0; i < image.pixels().size(); ++i) {
        // Lit blades a little yellower, the shade between them a little bluer.
        const float lift = 1 + 2 * blades * (toColor(tufts.pixels()[i]).r - toColor(around.pixels()[i]).r);
        const Vec3 tint = lift > 1 ? Vec3{1.04f, 1, 0.9f} : Vec3{0.96f, 1, 1.06f};
        const Vec3 own = glm::clamp(toColor(image.pixels()[i]).rgb() * lift * tint, Vec3(0), Vec3(1));
        image.pixels()[i] = toPixel(Color{own.x, own.y, own.z, 1});
    }
    scaleToAverage(image, untufted);
    lawn.speckle(1400, random, Color::hex(0xD6EC8A).withAlpha(0.3f), Color::hex(0x2E5A24).withAlpha(0.35f));
    lawn.noise(0.05f, 1, 3);
    // Grass is a soft green, dulled by the light on its blades and the dry stems among them: a sixth of each pixel's
    // colour towards a straw grey of its own brightness, where one saturated green read as paint.
    for (Pixel& pixel : image.pixels()) {
        const Color own = toColor(pixel);
        const float grey = 0.3f * own.r + 0.59f * own.g + 0.11f * own.b;
        pixel = toPixel(lerp(own, Color{grey * 1.04f, grey, grey * 0.74f, own.a}, 0.18f));
    }
    return image;
}

} // namespace

Image paintGrass(bool isWinter) { return paintLawn(isWinter, 1); }

Image paintGrassAtNight() {
    constexpr Vec3 kLuma{0.3f, 0.59f, 0.11f};
    constexpr float kLean = 2; // of the share that a pixel strays in brightness, towards the dew or the shade
    constexpr float kNightBlades = 0.55f;
    const Vec3 dew = Color::hex(0xA4B8BC).rgb(), shade = Color::hex(0x2C6A30).rgb();
    // Its tufts of blades shallower, as the rest strays further: at the night's depth they stood out near by
    // as a speckle that ended in a line where the driver turned to the next smaller level.
    Image image = paintLawn(false, kNightBlades);
    const Vec3 mean = averageOf(image);
    const float meanLuma = glm::dot(mean, kLuma);
    for (Pixel& pixel : image.pixels()) {
        const Vec3 own = toColor(pixel).rgb();
        const float lift = glm::dot(own, kLuma) / meanLuma - 1;
        const Vec3 strayed = mean + (own - mean) * kNightGrassDepth;
        const Vec3 towards = lift > 0 ? dew : shade;
        const Vec3 leaned = glm::mix(strayed, towards * (glm::dot(strayed, kLuma) / glm::dot(towards, kLuma)),
                                     std::min(std::abs(lift) * kLean, 0.6f));
        const Vec3 kept = glm::clamp(leaned, Vec3(0), Vec3(1));
        pixel = toPixel(Color{kept.x, kept.y, kept.z, 1});
    }
    // Set back to the day's average in each channel, so that a lawn far off, read at its smallest levels, is the
    // green it is by day under the night's light.
    scaleToAverage(image, mean);
    return image;
}

/// Courses of straw laid from the eaves up, each over the ends of the one below: the straw runs down the slope, its
/// cut ends lit, and the course above shades the top of each.
void paintThatch(Painter strip, bool isWinter, Random& random) {
    constexpr Color kStraw = Color::hex(0xC9A35A);
    constexpr int kCourses = 4;
    constexpr float kSize = 128, kCourse = kSize / kCourses; // pixels
    const Color straw = isWinter ? lerp(kStraw, kSnow, 0.85f) : kStraw;
    strip.fill(straw.shaded(0.55f));
    for (int course = kCourses; course >= 0; --course) {
        const float foot = static_cast<float>(course) * kCourse + kCourse * 0.2f;
        strip.soft(3).rect({-4, foot - kCourse * 1.1f}, {kSize + 8, 6}, kInk.withAlpha(0.35f)).soft(0);
        for (int blade = 0; blade < 150; ++blade) {
            const float x = random.range(0.f, kSize), end = foot + random.range(-4.f, 3.f);
            const float lean = random.range(-1.5f, 1.5f), width = random.range(0.8f, 1.8f);
            const Color tone = straw.shaded(random.range(0.72f, 1.08f));
            for (const float copy : {-kSize, 0.f, kSize}) {
                const Vec2 tip{x + copy, end};
                strip.line(tip - Vec2{lean, kCourse * 1.15f}, tip, width,
                           Brush::linear(tip - Vec2{0, kCourse}, tone.shaded(0.8f), tip, tone.shaded(1.12f)));
            }
        }
    }
    strip.noise(isWinter ? 0.03f : 0.06f, 10, 44);
}

/// Slates in courses, eight up a slope: thin, square-cut and near alike, so that from the street a roof reads as its
/// courses, each butt catching the light over the dark line of its shadow on the course below; the joints between
/// the slates of a course are fine and faint, and melt away first as the roof goes into the distance. In the tiles
/// of a strip.
void paintSlates(Painter& strip, Color slate, bool isWinter) {
    Random random(9);
    constexpr int kCourses = 8, kSlates = 12; // each course, across the strip's 8 tiles
    constexpr float kWidth = 8.f / kSlates;
    for (int row = 0; row < kCourses; ++row) {
        const auto top = static_cast<float>(row);
        for (int column = -1; column < kSlates; ++column) {
            const float tone = random.range(0.96f, 1.04f) * (random.chance(0.06f) ? 0.9f : 1);
            const Color face = slate.shaded(tone);
            const Vec2 corner{(static_cast<float>(column) + 0.5f * static_cast<float>(row % 2)) * kWidth, top};
            // Each slate darker where the course above covers it and lighter towards its butt.
            strip.rect(corner, {kWidth, 1}, Brush::linear(corner, face.shaded(0.84f), corner + Vec2{0, 1}, face));
            strip.rect(corner, {0.035f, 0.9f}, kInk.withAlpha(isWinter ? 0.05f : 0.12f));
        }
    }
    if (isWinter) return;
    // Down the slope, y grows: each course's butt lies over the top of the one below and shades it.
    for (int row = 0; row < kCourses; ++row) {
        const auto butt = static_cast<float>(row + 1);
        strip.rect({0, butt - 0.13f}, {8, 0.06f}, kWhite.withAlpha(0.12f))
            .rect({0, butt - 0.07f}, {8, 0.07f}, kInk.withAlpha(0.3f));
        if (row + 1 < kCourses)
            strip.rect({0, butt}, {8, 0.14f},
                       Brush::linear({0, butt}, kInk.withAlpha(0.3f), {0, butt + 0.14f}, kInk.withAlpha(0)));
    }
}

Image paintRoofs(bool isWinter) {
    constexpr std::array kCovers{Color::hex(0xD2603F), Color::hex(0x617089), Color::hex(0x96634A),
                                 Color::hex(0x5FAE98)};
    constexpr int kTiles = 8; // each way in a strip
    constexpr float kPixels = 128;
    constexpr auto kStrips = static_cast<int>(RoofCover::Count);
    Image image(static_cast<int>(kPixels), static_cast<int>(kPixels) * kStrips);
    Random random(4);
    for (size_t cover = 0; cover < kCovers.size(); ++cover) {
        Painter strip = Painter(image).area({0, kPixels * cover}, Vec2(kPixels), Vec2(kTiles));
        const Color color = isWinter ? lerp(kCovers[cover], kSnow, 0.92f) : kCovers[cover];
        strip.fill(color.shaded(isWinter ? 0.96f : 0.7f));
        const bool isSlate = cover == static_cast<size_t>(RoofCover::Slate);
        if (isSlate) {
            paintSlates(strip, color, isWinter);
        } else {
            for (int row = 0; row < kTiles; ++row) {
                for (int column = -1; column < kTiles; ++column) {
                    // Now and then a tile that the weather has darkened or bleached.
                    const float weather = random.chance(0.12f) ? random.range(0.82f, 1.1f) : 1;
                    const Color tile = color.shaded(random.range(0.94f, 1.05f) * weather);
                    const Vec2 corner(column + 0.5f * (row % 2), row);
                    strip.rect(corner, {0.94f, 0.86f},
                               Brush::linear(corner, tile.shaded(0.9f), corner + Vec2{0, 1}, tile), 0.15f);
                }
                if (isWinter) continue;
                // The shadow that each course casts on the one below it.
                strip.rect({0, static_cast<float>(row) + 0.86f}, {kTiles, 0.05f}, kInk.withAlpha(0.28f));
            }
        }
        // The ridge along the top of each slope: half-round capping tiles, bedded in mortar, lit along their crown.
        // Its top lies in the strip's inset, under the other slope's.
        constexpr float kRidgeFoot = 0.9f, kCrown = 0.45f;
        for (int column = 0; column < kTiles; ++column) {
            const float x = static_cast<float>(column);
            strip.rect({x + 0.02f, 0}, {0.96f, kRidgeFoot},
                       Brush::linear({0, kCrown}, color.shaded(1.04f), {0, kRidgeFoot}, color.shaded(0.66f)), 0.12f);
            strip.rect({x - 0.03f, 0.25f}, {0.06f, kRidgeFoot - 0.25f}, kStone.withAlpha(isWinter ? 0.2f : 0.5f));
        }
        strip.rect({0, kCrown - 0.04f}, {kTiles, 0.08f}, kWhite.withAlpha(0.16f));
        if (!isWinter) strip.rect({0, kRidgeFoot}, {kTiles, 0.07f}, kInk.withAlpha(0.3f));
        if (!isWinter) strip.noise(isSlate ? 0.02f : 0.05f, 0.12f, 40 + static_cast<unsigned>(cover));
    }
    const auto thatch = static_cast<float>(RoofCover::Thatch);
    paintThatch(Painter(image).area({0, kPixels * thatch}, Vec2(kPixels)), isWinter, random);
    return image;
}

Image smallerRoofs(int level) {
    constexpr int kTiles = 8, kStrips = static_cast<int>(RoofCover::Count);
    Image image = paintRoofs(false);
    for (int i = 0; i < level; ++i) image = halved(image);
    const int stripPixels = image.height() / kStrips;
    const float tilePixels = static_cast<float>(stripPixels) / kTiles;
    for (int strip = 0; strip < kStrips; ++strip) {
        if (strip == static_cast<int>(RoofCover::Thatch)) continue;
        // Where each course's shadow falls on the one below: down the slope from its tiles' butts, or the slates'.
        const float shadow = strip == static_cast<int>(RoofCover::Slate) ? 0.97f : 0.9f;
        const auto rowOf = [&](int course) {
            return strip * stripPixels + std::min(stripPixels - 1, floorToInt((course + shadow) * tilePixels));
        };
        // Deepened where it falls and the rest of the slope, below the ridge's rows, lifted to keep the strip's
        // average, so that the roof's colour holds.
        const int first = strip * stripPixels + static_cast<int>(tilePixels);
        std::vector<bool> isShadow(static_cast<std::size_t>(image.height()));
        for (int course = 1; course < kTiles; ++course) isShadow[static_cast<std::size_t>(rowOf(course))] = true;
        const auto brightness = [&](int y) {
            float sum = 0;
            for (int x = 0; x < image.width(); ++x) sum += glm::dot(toColor(image.at(x, y)).rgb(), Vec3(1));
            return sum;
        };
        constexpr float kDeepen = 0.72f;
        float all = 0, shadows = 0;
        for (int y = first; y < (strip + 1) * stripPixels; ++y) {
            const float row = brightness(y);
            all += row;
            if (isShadow[static_cast<std::size_t>(y)]) shadows += row;
        }
        const float lift = (all - kDeepen * shadows) / std::max(all - shadows, 1e-3f);
        for (int y = first; y < (strip + 1) * stripPixels; ++y) {
            const float factor = isShadow[static_cast<std::size_t>(y)] ? kDeepen : lift;
            for (int x = 0; x < image.width(); ++x) {
                const Color color = toColor(image.at(x, y));
                image.at(x, y) = toPixel(Color{std::min(1.f, color.r * factor), std::min(1.f, color.g * factor),
                                               std::min(1.f, color.b * factor), color.a});
            }
        }
    }
    return image;
}

Image paintEarth() {
    constexpr float kSize = 256;
    Image image(256, 256, kWhite.shaded(0.93f));
    Painter earth(image);
    earth.noise(0.06f, 64, 15).noise(0.05f, 16, 16);
    Random random(17);
    earth.soft(12);
    for (int i = 0; i < 14; ++i) {
        const Vec2 at{random.range(0.f, kSize), random.range(0.f, kSize)};
        const Vec2 radii{random.range(12.f, 30.f), random.range(8.f, 20.f)};
        const Color patch = random.chance(0.5f) ? kInk.withAlpha(0.045f) : kChalk.withAlpha(0.1f);
        earth.seamless(at, 40, [&](Vec2 p) { earth.ellipse(p, radii, patch); });
    }
    // Clumps a foot to a metre across, of packed darker earth and of loose pale grit, which read as the ground's
    // grain from the driving seat, where the pebbles have melted into the smaller levels. Many and faint, so that none
    // stands out: a few dark ones marked out the picture's repeat along a track.
    earth.soft(6);
    Random clumps(19);
    for (int i = 0; i < 130; ++i) {
        const Vec2 at{clumps.range(0.f, kSize), clumps.range(0.f, kSize)};
        const float radius = clumps.range(5.f, 14.f);
        const Vec2 radii{radius, radius * clumps.range(0.7f, 1.3f)};
        const Color clump = clumps.chance(0.5f) ? kInk.withAlpha(clumps.range(0.03f, 0.06f))
                                                : kChalk.withAlpha(clumps.range(0.07f, 0.12f));
        earth.seamless(at, 20, [&](Vec2 p) { earth.ellipse(p, radii, clump); });
    }
    earth.soft(0);
    // Pebbles, each lit from above and shaded below.
    for (int i = 0; i < 260; ++i) {
        const Vec2 at{random.range(0.f, kSize), random.range(0.f, kSize)};
        const Vec2 radii = Vec2{random.range(1.f, 2.4f), random.range(0.8f, 1.8f)};
        const Color stone = kWhite.shaded(random.range(0.8f, 1.05f));
        earth.seamless(at, 4, [&](Vec2 p) {
            earth.ellipse(p + Vec2{0, 0.7f}, radii, kInk.withAlpha(0.3f)).ellipse(p, radii, stone);
        });
    }
    earth.speckle(3000, random, kChalk.withAlpha(0.3f), kInk.withAlpha(0.2f));
    earth.noise(0.05f, 1, 18);
    return image;
}

Image paintRamp() {
    constexpr Color kPaint = Color::hex(0xFF7A1A), kCream = Color::hex(0xFFF1D6), kSteel = Color::hex(0x59616E);
    constexpr float kSize = 128;
    Image image(128, 128 * static_cast<int>(RampPart::Count));
    Random random(71);
    const auto part = [&](RampPart which) {
        return Painter(image).area({0, kSize * static_cast<float>(which)}, Vec2(kSize));
    };
    // Where the wheels run, the paint is darkened by rubber.
    const auto tyreTracks = [&](Painter& deck) {
        deck.soft(6);
        for (const float x : {0.27f, 0.73f}) deck.rect({x * kSize - 9, -8}, {18, kSize + 16}, kInk.withAlpha(0.12f));
        deck.soft(0);
    };
    // The paint rubbed thin along the edges, and chipped there in small flakes of the steel beneath, fewer further in:
    // large bare patches read as paint missed.
    const auto wornEdges = [&](Painter& deck) {
        deck.soft(3);
        for (const float x : {-2.f, kSize - 4}) deck.rect({x, -4}, {6, kSize + 8}, kSteel.withAlpha(0.22f));
        deck.soft(0);
        for (int i = 0; i < 16; ++i) {
            const float in = 5 * random.value() * random.value();
            deck.ellipse({random.chance(0.5f) ? in : kSize - in, random.range(0.f, kSize)},
                         {random.range(0.6f, 1.2f), random.range(0.9f, 2.f)}, kSteel.withAlpha(0.5f));
        }
    };

    Painter slope = part(RampPart::Slope);
    // The paint's shade changes softly across a plate; fine blotches and pale scuffs read as noise from the driving
    // seat, and the shadow of a car over them as ragged.
    slope.fill(kPaint.shaded(0.96f)).noise(0.03f, 24, 72);
    // Each plate painted a shade of its own, as plates are, bolted down along its joints.
    // Near by the slope is magnified several times over, and plates within a few hundredths of one another, under
    // fine joints, read as one flat sheet of orange: each is shaded apart, and darker towards its lower joint, where
    // the plate above laps over it, and the joints are broader.
    for (float y = 0; y < kSize; y += 32) {
        slope.rect({0, y}, {kSize, 32}, kPaint.shaded(random.range(0.88f, 1.04f)))
            .rect({0, y + 20}, {kSize, 12},
                  Brush::linear({0, y + 20}, kInk.withAlpha(0), {0, y + 32}, kInk.withAlpha(0.1f)));
    }
    slope.noise(0.05f, 10, 75);
    for (float y = 32; y < kSize; y += 32) {
        slope.rect({0, y - 2}, {kSize, 2.4f}, kInk.withAlpha(0.5f))
            .rect({0, y + 0.4f}, {kSize, 1.4f}, kChalk.withAlpha(0.34f));
        for (float x = 12; x < kSize; x += 26) {
            for (const float dy : {-5.f, 5.f})
                slope.circle({x, y + dy}, 1.6f, kInk.withAlpha(0.28f))
                    .circle({x - 0.4f, y + dy - 0.4f}, 0.8f, kChalk.withAlpha(0.35f));
        }
    }
    // Scratches along the way the wheels run, pale through the paint.
    for (int i = 0; i < 26; ++i) {
        const Vec2 from{random.range(10.f, kSize - 10), random.range(0.f, kSize)};
        slope.line(from, from + Vec2{random.range(-2.f, 2.f), random.range(8.f, 26.f)}, random.range(0.4f, 0.8f),
                   kCream.withAlpha(random.range(0.12f, 0.25f)));
    }
    // Cream edge lines, a hand in from each side, so that the slope's edges read from the driving seat.
    for (const float x : {7.f, kSize - 12}) slope.rect({x, 0}, {5, kSize}, kCream.shaded(0.95f));
    for (const float tip : {22.f, 74.f}) {
        const std::vector<Vec2> chevron{{64, tip},      {100, tip + 30}, {100, tip + 44},
                                        {64, tip + 14}, {28, tip + 44},  {28, tip + 30}};
        slope.polygon(chevron, kCream.shaded(0.97f), 0.5f);
    }
    tyreTracks(slope);
    wornEdges(slope);

    Painter top = part(RampPart::Top);
    // A fine, even grit for grip, rather than a grid of studs, which shimmered in rows as the car drove up to it: on
    // two plates, each of its own shade, bolted down along the joint between them and framed in steel along the sides.
    top.fill(kCream.shaded(0.93f)).noise(0.025f, 20, 73);
    for (const float y : {0.f, kSize / 2})
        top.rect({0, y}, {kSize, kSize / 2}, kInk.withAlpha(random.range(0.f, 0.07f)));
    top.speckle(700, random, kChalk.withAlpha(0.16f), kInk.withAlpha(0.06f));
    top.rect({0, kSize / 2 - 1.5f}, {kSize, 1.8f}, kInk.withAlpha(0.35f))
        .rect({0, kSize / 2 + 0.3f}, {kSize, 1.2f}, kChalk.withAlpha(0.4f));
    for (float x = 12; x < kSize; x += 26) {
        for (const float dy : {-5.f, 5.f})
            top.circle({x, kSize / 2 + dy}, 1.6f, kInk.withAlpha(0.25f))
                .circle({x - 0.4f, kSize / 2 + dy - 0.4f}, 0.8f, kChalk.withAlpha(0.35f));
    }
    for (const float x : {0.f, kSize - 6}) {
        top.rect({x, 0}, {6, kSize}, kSteel.shaded(1.5f))
            .rect({x < 1 ? x + 5 : x, 0}, {1, kSize}, kInk.withAlpha(0.35f))
            .rect({x < 1 ? x + 1 : x + 1, 0}, {1, kSize}, kChalk.withAlpha(0.35f));
    }
    for (int i = 0; i < 18; ++i) {
        const Vec2 from{random.range(10.f, kSize - 10), random.range(0.f, kSize)};
        top.line(from, from + Vec2{random.range(-2.f, 2.f), random.range(8.f, 26.f)}, random.range(0.4f, 0.8f),
                 kInk.withAlpha(random.range(0.06f, 0.14f)));
    }
    // The hazard bands where the top meets the slopes, plain cream here: their stripes are faces of the ramp's own,
    // coloured over it (`addRampHazard`), since painted here they were magnified near by into steps.
    constexpr float kBand = kSize * kRampBandShare;
    for (const float y : {0.f, kSize - kBand}) top.rect({0, y}, {kSize, kBand}, kCream);
    tyreTracks(top);

    Painter side = part(RampPart::Side);
    side.fill(kPaint.shaded(0.86f)).noise(0.05f, 12, 74);
    for (float x = 16; x < kSize; x += 32) {
        for (float y = 8; y < kSize; y += 16) side.circle({x, y}, 1.3f, kInk.withAlpha(0.3f));
    }
    side.soft(10).rect({-10, kSize - 20}, {kSize + 20, 30}, Color::hex(0x6B5238).withAlpha(0.55f)).soft(0);
    return image;
}

Image paintKerbStone() {
    constexpr Vec2 kSize{64, 32};
    constexpr float kArris = kKerbFace / kKerbStoneBreadth; // v
    Image image(64, 32, kWhite.shaded(0.97f));
    Painter stone(image);
    stone.noise(0.04f, 8, 19);
    // The face below the arris is in its own shade; the arris itself catches the light.
    stone.rect({0, kSize.y * (1 - kArris)}, {kSize.x, kSize.y * kArris}, kInk.withAlpha(0.06f));
    stone.rect({0, kSize.y * (1 - kArris) - 1.5f}, {kSize.x, 1.5f}, kChalk.withAlpha(0.5f));
    Random random(20);
    for (int i = 0; i < 4; ++i) {
        const Vec2 at{random.range(4.f, kSize.x - 4), random.range(2.f, kSize.y - 2)};
        stone.ellipse(at, {random.range(1.5f, 3.f), random.range(1.f, 2.f)}, kInk.withAlpha(0.14f));
    }
    stone.speckle(220, random, kChalk.withAlpha(0.3f), kInk.withAlpha(0.18f));
    stone.noise(0.04f, 1, 21);
    // The joint, where one stone meets the next, and the worn edge beside it.
    stone.rect({0, 0}, {1.6f, kSize.y}, kInk.withAlpha(0.55f)).rect({1.6f, 0}, {1.4f, kSize.y}, kInk.withAlpha(0.12f));
    stone.rect({kSize.x - 1.4f, 0}, {1.4f, kSize.y}, kChalk.withAlpha(0.2f));
    return image;
}

Image paintWornPaint() {
    constexpr float kSize = 256;
    // Tar showing through paint multiplies it down to about the road's own blue-grey: a neutral grey read brown in the
    // warm light of evening, as dirt on the paint.
    const Color tar = Color::hex(0x777D8A);
    Image image(256, 256, kWhite);
    Painter paint(image);
    paint.noise(0.04f, 32, 60).noise(0.025f, 6, 61);
    Random random(62);
    // The polish of tyres, soft and broad, so that a stripe is shaded rather than spotted; faint, as stronger it read
    // as grey smears across a crossing's stripes.
    paint.soft(10);
    for (int i = 0; i < 16; ++i) {
        const Vec2 at{random.range(0.f, kSize), random.range(0.f, kSize)};
        const Vec2 radii{random.range(10.f, 28.f), random.range(6.f, 16.f)};
        const Color scuff = tar.withAlpha(random.range(0.05f, 0.12f));
        paint.seamless(at, 40, [&](Vec2 p) { paint.ellipse(p, radii, scuff); });
    }
    // Stretches where the paint has worn thin and greyed, a hand to a metre long, so that a line a few car lengths
    // off, read from the picture's smaller levels, still breaks into paler and greyer lengths. Longer ones, which the
    // smallest levels keep, greyed whole lines seen a few car lengths off, where the lines must read.
    struct Stretches {
        int count;
        float soft;
        Vec2 radius, squash, alpha;
    };
    // Worn thin, the paint is broken by the tar's grit coming through, thickest in the middle of a stretch, over a
    // faint grey: an even grey wash read as a smear on a white stripe.
    Random grit(63);
    for (const Stretches& worn : {Stretches{22, 6, {9, 24}, {0.6f, 1.4f}, {0.2f, 0.4f}}}) {
        for (int i = 0; i < worn.count; ++i) {
            const Vec2 at{random.range(0.f, kSize), random.range(0.f, kSize)};
            const float radius = random.range(worn.radius.x, worn.radius.y);
            const Vec2 radii{radius, radius * random.range(worn.squash.x, worn.squash.y)};
            const float alpha = random.range(worn.alpha.x, worn.alpha.y);
            paint.soft(worn.soft);
            paint.seamless(at, std::max(radii.x, radii.y) + worn.soft,
                           [&](Vec2 p) { paint.ellipse(p, radii, tar.withAlpha(alpha * 0.4f)); });
            paint.soft(0.6f);
            const int flecks = static_cast<int>(radii.x * radii.y * alpha * 0.9f);
            for (int f = 0; f < flecks; ++f) {
                const Vec2 spot = grit.insideUnitCircle() * grit.range(0.f, 1.f);
                const Vec2 fleck{grit.range(0.6f, 1.6f), grit.range(0.5f, 1.2f)};
                const Color showing = tar.withAlpha(grit.range(0.35f, 0.6f));
                paint.seamless(at + spot * radii, 3, [&](Vec2 p) { paint.ellipse(p, fleck, showing); });
            }
        }
    }
    // Where the paint has come away it has done so in a few worn places, flakes gathered round each, and not
    // everywhere at once: spread evenly, they read from the kerb as dirt on the paint.
    paint.soft(1);
    for (int place = 0; place < 5; ++place) {
        const Vec2 centre{random.range(0.f, kSize), random.range(0.f, kSize)};
        const float reach = random.range(10.f, 22.f);
        for (int i = 0; i < 14; ++i) {
            const Vec2 at = centre + Vec2{random.range(-1.f, 1.f), random.range(-0.6f, 0.6f)} * reach;
            const std::vector<Vec2> flake =
                ragged(random, {0, 0}, {random.range(3.f, 9.f), random.range(2.f, 6.f)}, 1.5f);
            paint.seamless(at, 12, [&](Vec2 p) {
                std::vector<Vec2> placed;
                for (const Vec2& point : flake) placed.push_back(point + p);
                paint.polygon(placed, tar.withAlpha(0.8f));
            });
        }
    }
    paint.soft(0);
    for (int i = 0; i < 4; ++i) {
        crack(paint, random, {random.range(0.f, kSize), random.range(0.f, kSize)}, random.range(4, 9), 6, 0.9f,
              tar.withAlpha(0.45f));
    }
    // The paint's own grit, faint, and lighter as often as darker.
    paint.speckle(1600, random, kWhite.withAlpha(0.25f), tar.withAlpha(0.18f));
    return image;
}

Image paintWater() {
    constexpr float kSize = 128;
    Image image(128, 128, Color::hex(0x3FA0D4));
    Painter water(image);
    water.noise(0.07f, 32, 8).noise(0.04f, 8, 10);
    Random random(9);
    // Troughs in the shade of the sky, and crests that catch it.
    for (int i = 0; i < 60; ++i) {
        const Vec2 start{random.range(0.f, kSize), random.range(0.f, kSize)};
        const float length = random.range(5.f, 16.f), bow = random.range(0.6f, 1.6f);
        const bool isCrest = i % 3 != 0;
        const Color tone = isCrest ? kChalk.withAlpha(random.range(0.16f, 0.3f)) : kInk.withAlpha(0.1f);
        water.seamless(start, length + 2, [&](Vec2 p) {
            water.stroke({p, p + Vec2{length / 2, -bow}, p + Vec2{length, 0}}, isCrest ? 1.2f : 1.8f, tone);
        });
    }
    return image;
}

} // namespace kb::art
