#include "art/city/surface_pictures.hpp"

#include "art/city/materials.hpp"
#include "art/geometry/mesh_builder.hpp"
#include "art/paint/kept_pictures.hpp"
#include "art/paint/painter.hpp"
#include "art/safari/park_art.hpp"
#include "art/showroom/showroom.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "support/engine_test.hpp"
#include "support/picture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <tuple>

namespace kb::art {
namespace {

struct Picture {
    const char* name;
    std::function<Image()> paint;
    Color plain; ///< what the surface looked like from afar before it had a picture
    /// How its smaller levels are painted, for ground seen along.
    Image (*smaller)(const Image&, int) = smallerGround;
};

const Picture kPictures[] = {
    {"asphalt", paintAsphalt, Color::hex(0x6D727D)},
    {"paving", [] { return paintPaving(false); }, Color::hex(0xCBC4B8)},
    {"grass", [] { return paintGrass(false); }, Color::hex(0x74A85A), smallerLawn},
    {"grass_night", paintGrassAtNight, Color::hex(0x74A85A), smallerLawn},
    {"earth", paintEarth, Color::hex(0xEDEDED)},
    {"water", paintWater, Color::hex(0x3FA0D4)},
    // A light grey that the park's land tints, as it tinted the plain colour.
    {"savannah", paintSavannahGround, Color::hex(0xE6E6E6)},
};

// From afar only the smallest level of the picture is seen: its average is the town's colour there.
TEST(SurfacePictures, KeepThePaletteFromAfar) {
    for (const Picture& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        const Image image = picture.paint();
        Color sum{0, 0, 0, 0};
        for (const Pixel pixel : image.pixels()) {
            const Color color = toColor(pixel);
            sum = {sum.r + color.r, sum.g + color.g, sum.b + color.b, 0};
        }
        const auto count = static_cast<float>(image.pixels().size());
        EXPECT_NEAR(sum.r / count, picture.plain.r, 0.06f);
        EXPECT_NEAR(sum.g / count, picture.plain.g, 0.06f);
        EXPECT_NEAR(sum.b / count, picture.plain.b, 0.06f);
    }
}

/// How far the brightness of a picture's level strays from its average, as a share of it.
float spreadOf(const Image& image) {
    std::vector<float> brightness;
    for (const Pixel pixel : image.pixels()) {
        const Color color = toColor(pixel);
        brightness.push_back(0.3f * color.r + 0.59f * color.g + 0.11f * color.b);
    }
    const auto count = static_cast<float>(brightness.size());
    float mean = 0, squares = 0;
    for (const float value : brightness) mean += value / count;
    for (const float value : brightness) squares += (value - mean) * (value - mean) / count;
    return std::sqrt(squares) / mean;
}

// Ground seen along from the driving seat shows its picture's smaller levels from a few metres out. A lawn keeps its
// swells there, where one that read as one flat green from 5 m out had a spread of 0.02 to 0.03. Tar that repeats
// every 4 m shows no mark at the level where its repeats lie side by side in view, and near by it is a fine grain
// rather than a spatter: its 12 m picture's stones, magnified, read as pebbledash at a spread of 0.11.
TEST(SurfacePictures, LawnsKeepTheirSwellsAndTarItsFineGrainAtEachLevel) {
    struct Case {
        const char* name;
        int level;
        float least, most;
    };
    const Case cases[] = {
        {"grass", 2, 0.05f, 0.15f},   {"grass", 3, 0.05f, 0.15f}, {"grass", 4, 0.05f, 0.15f},
        {"asphalt", 0, 0.04f, 0.09f}, {"asphalt", 4, 0.f, 0.02f}, {"asphalt", 5, 0.f, 0.015f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at level " + std::to_string(c.level));
        const auto picture =
            std::ranges::find_if(kPictures, [&](const Picture& p) { return p.name == std::string_view(c.name); });
        Image image = picture->paint();
        for (int level = 0; level < c.level; ++level) image = halved(image);
        const float spread = spreadOf(image);
        EXPECT_GE(spread, c.least);
        EXPECT_LE(spread, c.most);
    }
}

// Tar 10 to 30 m off is read from the picture's second to fourth levels. Averaged down, they kept too little of its
// grit to read, by night under the headlights least of all, and the first two kept the larger pale stones as single
// pixels far paler than the rest, each drawn out sideways into a dash across the road. The painted levels keep their
// average, more grit from the second on, no pixel far from it, and at the fourth, where the picture's repeats lie side
// by side in view, no more than a faint grain.
TEST(SurfacePictures, TheTarsSmallerLevelsKeepItsGritWithNoPaleDashes) {
    const auto brightness = [](Pixel pixel) {
        const Color color = toColor(pixel);
        return 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    };
    const auto meanOf = [&](const Image& image) {
        float sum = 0;
        for (const Pixel pixel : image.pixels()) sum += brightness(pixel);
        return sum / static_cast<float>(image.pixels().size());
    };
    const auto farthest = [&](const Image& image) {
        const float mean = meanOf(image);
        float most = 0;
        for (const Pixel pixel : image.pixels()) most = std::max(most, std::abs(brightness(pixel) - mean));
        return most;
    };
    Image averaged = paintAsphalt();
    for (int level = 1; level <= kPaintedAsphaltLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        averaged = halved(averaged);
        const Image painted = smallerAsphalt(level);
        ASSERT_EQ(painted.width(), averaged.width());
        EXPECT_NEAR(meanOf(painted), meanOf(averaged), 0.005f);
        EXPECT_LT(farthest(painted), 0.05f);
        if (level == 1) {
            EXPECT_GT(farthest(averaged), 0.1f) << "the pale stones, averaged down";
        }
        if (level == 2 || level == 3) {
            EXPECT_GT(spreadOf(painted), 1.4f * spreadOf(averaged));
            EXPECT_GT(spreadOf(painted), 0.04f);
        }
        if (level == 4) {
            EXPECT_LE(spreadOf(painted), 0.02f);
        }
    }
}

/// How far a level's pixel strays at most from the average of the eight round it, in brightness; the picture wraps.
float mostApartFromNeighbours(const Image& image) {
    const auto at = [&](int x, int y) {
        const Color color =
            toColor(image.at((x + image.width()) % image.width(), (y + image.height()) % image.height()));
        return 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    };
    float most = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            float around = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) around += dx || dy ? at(x + dx, y + dy) / 8 : 0;
            most = std::max(most, std::abs(at(x, y) - around));
        }
    }
    return most;
}

// Seen along the ground, a level's pixel is drawn out sideways into a streak where it stands out from those round it:
// the lawn's and the savannah's painted levels keep their average, with no pixel far from its neighbours, where
// averaged down alone some stood out by a twentieth to a tenth of the brightness, and blended with them alone, by up
// to a twentieth, they still streaked from 30 m out. The savannah's, from the fourth on, which ground 40 m out is read
// from, are even: what varies there is the swells' picture laid over them. A lawn's keep its softened patches and
// passes further, and are even from the sixth, which ground 100 m out and more is read from.
TEST(SurfacePictures, GroundsSmallerLevelsKeepTheirAverageAndEvenOut) {
    // The lawn's picture for the night strays further from its average, and is seen under a fraction of the day's
    // light.
    const std::map<std::string_view, float> deeper{{"grass_night", kNightGrassDepth}};
    for (const char* name : {"grass", "grass_night", "savannah"}) {
        const float depth = deeper.contains(name) ? deeper.at(name) : 1;
        const auto picture =
            std::ranges::find_if(kPictures, [&](const Picture& p) { return p.name == std::string_view(name); });
        Image averaged = picture->paint();
        const Image full = averaged;
        for (int level = 1; level <= kPaintedGroundLevels; ++level) {
            SCOPED_TRACE(std::string(name) + " at level " + std::to_string(level));
            averaged = halved(averaged);
            const Image painted = picture->smaller(full, level);
            ASSERT_EQ(painted.width(), averaged.width());
            Vec3 paintedSum{0}, averagedSum{0};
            for (std::size_t i = 0; i < painted.pixels().size(); ++i) {
                paintedSum += toColor(painted.pixels()[i]).rgb();
                averagedSum += toColor(averaged.pixels()[i]).rgb();
            }
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(paintedSum[c] / averagedSum[c], 1, 0.01f);
            if (level < 2 || painted.width() < 4) continue;
            EXPECT_LT(mostApartFromNeighbours(painted), depth * (level == 2 ? 0.01f : 0.004f));
            if (level >= (picture->smaller == smallerLawn ? 6 : 4)) {
                EXPECT_LT(spreadOf(painted), 0.005f);
            }
            if (std::string_view(name) == "grass" && level == 2) {
                EXPECT_GE(spreadOf(painted), 0.01f) << "a faint swell";
            }
        }
    }
}

// The driver does not blend one level into the next, so where a level keeps much less of the grain than the one
// before, the step lies across a lawn as a line: the lawn's first level kept all of its grain and the second a third
// of it, a hard line 15 to 20 m out in the country road's field. Each level keeps at least a third of the spread
// of the one before, down to the third, which ground 30 m out is read from.
TEST(SurfacePictures, GroundsLevelsLoseTheirGrainInEvenSteps) {
    for (const char* name : {"grass", "grass_night", "savannah"}) {
        const auto picture =
            std::ranges::find_if(kPictures, [&](const Picture& p) { return p.name == std::string_view(name); });
        const Image full = picture->paint();
        float before = spreadOf(full);
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE(std::string(name) + " at level " + std::to_string(level));
            const float spread = spreadOf(picture->smaller(full, level));
            EXPECT_GE(spread, 0.35f * before);
            before = spread;
        }
    }
}

// Far off the ground's variation is its swells', laid over it sixteen times larger than its picture: mid grey on the
// whole, so that the palette holds, swelling paler and darker by a sixteenth or more, and so soft that no pixel of
// theirs, each a quarter or an eighth of the ground's picture across, stands out from those round it, nor at the seam
// where they repeat. They have no smaller levels: seen along the ground each step from one level to the next was a line
// across it, and in the park's sand a stack of them read as bands from 20 m out; read as they are, they also keep their
// whole spread far off, where the smaller levels had averaged most of it away. The savannah's by day are the one
// exception, with levels painted of their own (below).
TEST(SurfacePictures, GroundSwellsAreSoftAboutMidGreyAndOfOneLevel) {
    struct Case {
        const char* name;
        const std::vector<MaterialPtr>& materials;
        TexturePtr Material::*read = &Material::swells;
        bool oneLevel = true;
    };
    for (const Case& c :
         {Case{"grass_swells", cityMaterials()}, Case{"savannah_swells", parkMaterials(), &Material::swells, false},
          Case{"grass_swells_night", cityMaterials(), &Material::swellsAtNight},
          Case{"savannah_swells_night", parkMaterials(), &Material::swellsAtNight}}) {
        SCOPED_TRACE(c.name);
        const auto kept = std::ranges::find_if(townPictures(), [&](const KeptPicture& p) { return p.name == c.name; });
        ASSERT_NE(kept, townPictures().end());
        const Image swells = kept->paint();
        Vec3 sum{0};
        for (const Pixel& pixel : swells.pixels()) sum += toColor(pixel).rgb();
        const Vec3 mean = sum / static_cast<float>(swells.pixels().size());
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(mean[ch], 0.5f, 0.01f);
        EXPECT_GT(spreadOf(swells), 0.06f);
        EXPECT_LT(mostApartFromNeighbours(swells), 0.05f);
        const TexturePtr& read = (*c.materials[slot::Grass]).*c.read;
        ASSERT_TRUE(read);
        if (!c.oneLevel) continue;
        EXPECT_NE(read->options().filter, Filter::Mipmaps);
        EXPECT_NE(read->options().filter, Filter::Trilinear) << "the same levels, blended";
    }
}

// The savannah's swells seen along the ground: a round patch that a row of the screen crosses in two or three steps
// comes out as a thin bright dash, and read at one level the plain's 3 to 6 m patches lay from 70 m out in horizontal
// yellow streaks. Each of their smaller levels is painted with only the patches that stay several rows high where it
// is read. So the 2 m level (read from some 70 m out) holds under half of the fine variation that its pixels would
// average down to, each pixel nearer the ground 6 m round it; and the broad swells are there still, with over two
// thirds of the spread that averaging down gives.
TEST(SurfacePictures, TheSavannahsSwellsKeepOnlyThePatchesThatReadAtEachLevel) {
    const TexturePtr& swells = parkMaterials()[slot::Grass]->swells;
    ASSERT_TRUE(swells);
    EXPECT_EQ(swells->options().filter, Filter::Mipmaps) << "one level, read whole from near and far";
    const Image full = paintSavannahSwells();
    // How far on average a pixel lies from the average of those within `reach` of it.
    const auto fineness = [](const Image& image, int reach) {
        const int width = image.width(), height = image.height();
        const auto luma = [&](int x, int y) {
            const Color c = toColor(image.at((x + width) % width, (y + height) % height));
            return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        };
        float apart = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                float around = 0;
                for (int dy = -reach; dy <= reach; ++dy)
                    for (int dx = -reach; dx <= reach; ++dx) around += luma(x + dx, y + dy);
                apart += std::abs(luma(x, y) - around / static_cast<float>((2 * reach + 1) * (2 * reach + 1)));
            }
        }
        return apart / static_cast<float>(width * height);
    };
    Image averaged = full;
    for (int level = 1; level <= 2; ++level) averaged = halved(averaged);
    const Image painted = smallerSavannahSwells(2);
    ASSERT_EQ(painted.width(), averaged.width());
    EXPECT_LT(fineness(painted, 1), 0.5f * fineness(averaged, 1));
    EXPECT_GT(spreadOf(painted), 0.67f * spreadOf(averaged));
}

// The savannah's swells carry its patches of bare sand and of thicker tussocks, 7 to 15 m across and smaller, which
// read from 20 m out to where the swells fade: at least a quarter of their pixels swell the ground by a tenth or more
// either way, and a tenth of them by three twentieths. Its soft swells alone did so in 15 % and 2 % of their pixels,
// and the plain read as one gradient at 50 to 150 m.
TEST(SurfacePictures, TheSavannahsSwellsLieInPatches) {
    const Image swells = paintSavannahSwells();
    int tenth = 0, more = 0;
    for (const Pixel& pixel : swells.pixels()) {
        const Color color = toColor(pixel);
        const float swell = std::abs(2 * (0.3f * color.r + 0.59f * color.g + 0.11f * color.b) - 1);
        tenth += swell > 0.1f, more += swell > 0.15f;
    }
    const auto count = static_cast<float>(swells.pixels().size());
    EXPECT_GT(static_cast<float>(tenth) / count, 0.25f);
    EXPECT_GT(static_cast<float>(more) / count, 0.1f);
}

// A lawn's swells are strewn with patches a few metres across, which read from 30 m out to where the swells fade:
// clover paler and bluer, dry turf yellower, thicker grass darker. Each pixel's brightness less that of the ground
// within 8 m of it: 0.023 in the swells of 4 m a pixel that a lawn had, which read as one soft gradient beyond 30 m;
// and a tenth of the pixels or more lean to the yellow of dry turf and as many to the blue of clover, where 6 % did.
TEST(SurfacePictures, ALawnsSwellsAreStrewnWithPatches) {
    const Image swells = paintLawnSwells();
    const int width = swells.width(), height = swells.height();
    ASSERT_EQ(width, kLawnSwellPixels);
    const int reach = static_cast<int>(std::lround(8 * static_cast<float>(width) / 256)); // the swells' 256 m
    const auto luma = [&](int x, int y) {
        const Color c = toColor(swells.at((x + width) % width, (y + height) % height));
        return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    };
    float squares = 0;
    int yellower = 0, bluer = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float around = 0;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) around += luma(x + dx, y + dy);
            around /= static_cast<float>((2 * reach + 1) * (2 * reach + 1));
            squares += (luma(x, y) - around) * (luma(x, y) - around);
            const Color c = toColor(swells.at(x, y));
            yellower += c.r > 1.25f * c.b, bluer += c.b > 1.15f * c.r;
        }
    }
    const auto count = static_cast<float>(width * height);
    EXPECT_GT(std::sqrt(squares / count), 0.03f);
    EXPECT_GT(static_cast<float>(yellower) / count, 0.1f);
    EXPECT_GT(static_cast<float>(bluer) / count, 0.1f);
}

// Far off, country grass reads the broader patches that its swells hold in their alpha: never whole, which would
// stand for none; drier as often as lusher, so the far ground keeps its colour; a third of the ground or more a patch
// that strays by a fifth of the range, as a wash that strays less reads as one green; and with no seam where the
// picture repeats nor a speck, no pixel a quarter of the range from the next (a patch's edge steps by 0.18 at most),
// as either 100 m out would be drawn into a streak. The other swells keep a whole alpha, and with it their own patches
// to the haze.
TEST(SurfacePictures, ALawnsSwellsHoldBroaderPatchesInTheirAlphaAndOtherSwellsNone) {
    const Image swells = paintLawnSwells();
    const int width = swells.width(), height = swells.height();
    const auto alpha = [&](int x, int y) {
        return static_cast<float>(swells.at((x + width) % width, (y + height) % height).a) / 255;
    };
    float sum = 0, most = 0, steepest = 0;
    int straying = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            sum += alpha(x, y), most = std::max(most, alpha(x, y));
            straying += std::abs(alpha(x, y) - 0.5f) > 0.1f;
            steepest =
                std::max({steepest, std::abs(alpha(x, y) - alpha(x + 1, y)), std::abs(alpha(x, y) - alpha(x, y + 1))});
        }
    }
    const auto count = static_cast<float>(width * height);
    EXPECT_LT(most, 0.99f);
    EXPECT_NEAR(sum / count, 0.5f, 0.02f);
    EXPECT_GT(static_cast<float>(straying) / count, 0.33f);
    EXPECT_LT(steepest, 0.25f);
    for (const char* name : {"grass_swells_night", "savannah_swells", "savannah_swells_night"}) {
        SCOPED_TRACE(name);
        const auto kept = std::ranges::find_if(townPictures(), [&](const KeptPicture& p) { return p.name == name; });
        ASSERT_NE(kept, townPictures().end());
        const Image other = kept->paint();
        EXPECT_TRUE(std::ranges::all_of(other.pixels(), [](const Pixel& pixel) { return pixel.a == 255; }));
    }
}

// A park track's earth is laid along it, and each lane's ruts are worn with the lines of tyres down their length: the
// columns across a rut differ in shade, the same all the way along, by a twentieth of the picture's brightness and
// more, where the earth's own grain, laid as the track's before, varied from column to column by under 2 %. The
// crown between a lane's ruts is grown over with dry grass, greener beside its red than the ruts.
TEST(SurfacePictures, AParkTracksRutsCarryTyresLinesAlongItAndItsCrownGrass) {
    const Image track = paintParkTrack();
    constexpr float kPerMetre = 256 / kTrackPictureMetres;
    ASSERT_EQ(track.width(), 256);
    std::vector<float> shade, greenOverRed;
    for (int x = 0; x < track.width(); ++x) {
        float brightness = 0, green = 0, red = 0;
        for (int y = 0; y < track.height(); ++y) {
            const Color c = toColor(track.at(x, y));
            brightness += 0.3f * c.r + 0.59f * c.g + 0.11f * c.b, green += c.g, red += c.r;
        }
        shade.push_back(brightness / static_cast<float>(track.height()));
        greenOverRed.push_back(green / red);
    }
    const float mean = std::accumulate(shade.begin(), shade.end(), 0.f) / static_cast<float>(shade.size());
    const auto columns = [&](float metres, float reach) {
        return std::pair{static_cast<int>((metres - reach) * kPerMetre),
                         static_cast<int>((metres + reach) * kPerMetre)};
    };
    const auto average = [&](const std::vector<float>& of, std::pair<int, int> range) {
        float sum = 0;
        for (int x = range.first; x < range.second; ++x) sum += of[static_cast<std::size_t>(x)];
        return sum / static_cast<float>(range.second - range.first);
    };
    float rutsGreen = 0;
    for (const float rut : kTrackRuts) {
        SCOPED_TRACE(rut);
        const auto [from, to] = columns(rut, 0.3f);
        const auto [least, most] = std::minmax_element(shade.begin() + from, shade.begin() + to);
        EXPECT_GT((*most - *least) / mean, 0.06f);
        rutsGreen += average(greenOverRed, {from, to}) / 2;
    }
    const float crownGreen = average(greenOverRed, columns((kTrackRuts[0] + kTrackRuts[1]) / 2, 0.3f));
    EXPECT_GT(crownGreen - rutsGreen, 0.008f);
}

// Within 15 m of the wheels a track is read at its picture's first two levels: its lanes and shoulders are pebbly
// earth there: at the second level over a quarter of the lanes' pixels stand out by a twentieth from the pixels round
// them, a stone or a crumb, where with the earth's own single-pixel speckle, melted into its average, one in six did.
TEST(SurfacePictures, AParkTracksLanesArePebblyAtItsSecondLevel) {
    const Image track = paintParkTrack();
    constexpr float kPerMetre = 256 / kTrackPictureMetres;
    const int size = track.width() / 2;
    std::vector<float> level(static_cast<std::size_t>(size * size));
    const auto brightness = [](Pixel p) { return (0.3f * p.r + 0.59f * p.g + 0.11f * p.b) / 255; };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            level[static_cast<std::size_t>(y * size + x)] =
                (brightness(track.at(2 * x, 2 * y)) + brightness(track.at(2 * x + 1, 2 * y)) +
                 brightness(track.at(2 * x, 2 * y + 1)) + brightness(track.at(2 * x + 1, 2 * y + 1))) /
                4;
    const auto at = [&](int x, int y) {
        return level[static_cast<std::size_t>(((y + size) % size) * size + (x + size) % size)];
    };
    // The lanes from the hump's edge to the shoulders' outer line, in the second level's pixels.
    int grainy = 0, count = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = static_cast<int>(0.9f * kPerMetre / 2); x < static_cast<int>(5.5f * kPerMetre / 2); ++x) {
            float round = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) round += at(x + dx, y + dy) / 25;
            grainy += std::abs(at(x, y) - round) > 0.05f * round, ++count;
        }
    }
    EXPECT_GT(static_cast<float>(grainy) / static_cast<float>(count), 0.25f);
}

// The plain 15 to 40 m from the track is read from its swells alone, where its own picture has evened out: they are
// strewn with round bare spots and stands of tussocks a few metres across, so that, read between their pixels as the
// driver reads them, a point lies on average more than a hundredth of the brightness from the ring 3 m round it. At
// 4 m a pixel, with patches of 7 m and more, it lay 0.0036 from it and the plain read as one smooth gold there; at 2 m
// a pixel, with the smaller patches a pixel or two across, 0.0065, and they were drawn out into streaks.
TEST(SurfacePictures, TheSavannahsSwellsChangeWithinAFewMetres) {
    const Image swells = paintSavannahSwells();
    constexpr float kMetresAcross = 128, kRing = 3;
    const float perPixel = kMetresAcross / static_cast<float>(swells.width());
    const auto brightness = [&](int x, int y) {
        const Color c = toColor(swells.at((x % swells.width() + swells.width()) % swells.width(),
                                          (y % swells.height() + swells.height()) % swells.height()));
        return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    };
    const auto at = [&](Vec2 metres) {
        const Vec2 p = metres / perPixel - 0.5f, corner = glm::floor(p), t = p - corner;
        const int x = static_cast<int>(corner.x), y = static_cast<int>(corner.y);
        return glm::mix(glm::mix(brightness(x, y), brightness(x + 1, y), t.x),
                        glm::mix(brightness(x, y + 1), brightness(x + 1, y + 1), t.x), t.y);
    };
    float apart = 0;
    int count = 0;
    for (float y = 0.7f; y < kMetresAcross; y += 2) {
        for (float x = 0.3f; x < kMetresAcross; x += 2) {
            float ring = 0;
            for (int step = 0; step < 16; ++step) {
                const float angle = static_cast<float>(step) * kPi / 8;
                ring += at(Vec2{x, y} + kRing * Vec2{std::cos(angle), std::sin(angle)}) / 16;
            }
            apart += std::abs(at({x, y}) - ring), ++count;
        }
    }
    EXPECT_GT(apart / static_cast<float>(count), 0.01f);
}

// A lawn beside a road is seen over 60 to 100 m: anywhere in the lawn's swells, a stretch that long each way holds
// swells of its own, paler and darker. Its swells were 16 m a pixel, in swells of 32 to 85 m, and such a stretch lay
// in one of them: the lawn read as one green. The least spread of any such stretch, as `spreadOf` measures it:
TEST(SurfacePictures, ALawnsSwellsVaryWithinTheStretchThatARoadsideLawnShows) {
    constexpr float kSwellsAcross = 256; // m of lawn, sixteen times its 16 m picture
    constexpr float kStretch = 96;       // m
    const auto leastSpread = [&](const Image& swells) {
        const int window = static_cast<int>(kStretch / kSwellsAcross * static_cast<float>(swells.width()));
        float least = 1;
        for (int y = 0; y < swells.height(); ++y) {
            for (int x = 0; x < swells.width(); ++x) {
                Image stretch(window, window);
                for (int dy = 0; dy < window; ++dy)
                    for (int dx = 0; dx < window; ++dx)
                        stretch.at(dx, dy) = swells.at((x + dx) % swells.width(), (y + dy) % swells.height());
                least = std::min(least, spreadOf(stretch));
            }
        }
        return least;
    };
    const auto kept =
        std::ranges::find_if(townPictures(), [](const KeptPicture& p) { return p.name == "grass_swells"; });
    ASSERT_NE(kept, townPictures().end());
    // 0.057 when this was written; the swells of 16 m a pixel had 0.032.
    EXPECT_GT(leastSpread(kept->paint()), 0.045f);
}

// Tar near by is cracked here and there: long sealed cracks and hairlines, thin lines of pixels darker than the grit
// round them that run on for a metre and more. Before, its darkest pixels were the aggregate's stones, a pixel or two
// each, and the road read as new tar everywhere but on its relaid stretches.
TEST(SurfacePictures, TheTarIsCrackedInLongThinLines) {
    const Image tar = paintAsphalt();
    const int width = tar.width(), height = tar.height();
    const auto brightness = [&](int x, int y) {
        const Color color = toColor(tar.at((x + width) % width, (y + height) % height));
        return 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    };
    float mean = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) mean += brightness(x, y) / static_cast<float>(width * height);
    // The largest run of dark pixels touching one another, and how far it reaches.
    std::vector<bool> dark(static_cast<size_t>(width * height)), seen(dark.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) dark[static_cast<size_t>(y * width + x)] = brightness(x, y) < mean - 0.05f;
    int largest = 0, reach = 0;
    for (size_t start = 0; start < dark.size(); ++start) {
        if (!dark[start] || seen[start]) continue;
        std::vector<IVec2> open{{static_cast<int>(start) % width, static_cast<int>(start) / width}};
        seen[start] = true;
        IVec2 min = open[0], max = open[0];
        int count = 0;
        while (!open.empty()) {
            const IVec2 at = open.back();
            open.pop_back();
            ++count;
            min = glm::min(min, at), max = glm::max(max, at);
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const IVec2 next = at + IVec2{dx, dy};
                    if (next.x < 0 || next.y < 0 || next.x >= width || next.y >= height) continue;
                    const auto index = static_cast<size_t>(next.y * width + next.x);
                    if (dark[index] && !seen[index]) seen[index] = true, open.push_back(next);
                }
            }
        }
        if (count > largest) largest = count, reach = std::max(max.x - min.x, max.y - min.y);
    }
    EXPECT_GT(reach, 24) << "pixels across the longest crack, of a picture 4 m across in " << width;
    EXPECT_LT(largest, width * height / 50) << "a crack is a thin line, not a patch";
}

// A lawn is mown in passes two metres wide, paler and darker in turn, where the rows of the picture varied only with
// its swells and tufts; and they still are at its third smaller level, which a lawn 30 to 45 m off is read from,
// where passes a metre wide had averaged away.
TEST(SurfacePictures, ALawnIsMownInPassesThatReadFromAfar) {
    const Image lawn = paintGrass(false);
    constexpr int kPasses = 8; // across the picture, each 2 m of its 16 m
    for (const int level : {0, 3}) {
        SCOPED_TRACE(level);
        const Image picture = level > 0 ? smallerLawn(lawn, level) : lawn;
        const int pass = picture.height() / kPasses;
        std::vector<float> rows(static_cast<size_t>(picture.height()));
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const Color c = toColor(picture.at(x, y));
                rows[static_cast<size_t>(y)] +=
                    (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) / static_cast<float>(picture.width());
            }
        }
        // How strongly the rows' shade swings `times` over the picture, the picture wrapping round.
        const auto swing = [&](int times) {
            std::complex<float> sum{0};
            for (size_t y = 0; y < rows.size(); ++y)
                sum += rows[y] * std::polar(1.f, -2 * kPi * static_cast<float>(times * static_cast<int>(y)) /
                                                     static_cast<float>(rows.size()));
            return std::abs(sum);
        };
        // Finer than the lawn's broad swells, none as strong as the passes'.
        for (int times = 3; times <= 12; ++times) {
            if (times == kPasses / 2) continue;
            EXPECT_GT(swing(kPasses / 2), 1.25f * swing(times)) << times;
        }
        // Each row less the rows round it over a pass each way, so that the broad swells leave them.
        std::vector<float> fine(rows.size());
        for (size_t y = 0; y < rows.size(); ++y) {
            float around = 0;
            for (int d = -pass; d < pass; ++d) around += rows[(y + rows.size() + static_cast<size_t>(d)) % rows.size()];
            fine[y] = rows[y] - around / static_cast<float>(2 * pass);
        }
        // How alike the rows are a pass apart, from -1 (opposite) to 1.
        float together = 0, alone = 0;
        for (size_t y = 0; y < fine.size(); ++y) {
            together += fine[y] * fine[(y + static_cast<size_t>(pass)) % fine.size()];
            alone += fine[y] * fine[y];
        }
        EXPECT_LT(together / alone, -0.5f) << "a pass and the next laid the other way";
    }
}

// By night the lawns' swells are deeper: under the night's dim light the day's came to a level or two of the screen's
// on a lawn, which read as one dark green.
TEST(SurfacePictures, ALawnsSwellsAreDeeperByNight) {
    EXPECT_GT(spreadOf(townPicture("grass_swells_night")), 1.4f * spreadOf(townPicture("grass_swells")));
}

// By night a lawn's grain strays further from the same average: under the lamps the day's shares of light and shade
// came to a few levels of the screen's, and the lawn read as one smooth dark green. So do the levels that a lawn up
// to 30 m out is read from, and its palest blades lean to the grey of dew rather than the day's lime.
TEST(SurfacePictures, ALawnsGrainIsDeeperByNightAndItsBladesDewy) {
    const Image day = paintGrass(false), night = paintGrassAtNight();
    for (int level = 0; level <= 3; ++level) {
        SCOPED_TRACE(level);
        const Image dayLevel = level > 0 ? smallerLawn(day, level) : day;
        const Image nightLevel = level > 0 ? smallerLawn(night, level) : night;
        EXPECT_GT(spreadOf(nightLevel), 0.8f * kNightGrassDepth * spreadOf(dayLevel));
    }
    // The blue over the green of the palest tenth of each picture's pixels.
    const auto palestBlueness = [](const Image& image) {
        std::vector<Vec3> colors;
        for (const Pixel& pixel : image.pixels()) colors.push_back(toColor(pixel).rgb());
        std::ranges::sort(colors, std::greater{}, [](const Vec3& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; });
        Vec3 sum{0};
        for (std::size_t i = 0; i < colors.size() / 10; ++i) sum += colors[i];
        return sum.b / sum.g;
    };
    EXPECT_GT(palestBlueness(night), palestBlueness(day) + 0.1f);
}

// A lawn 10 to 20 m off is read from its picture and its first smaller level, where its blades were a faint mottle of
// single pixels and it read as one smooth green. Each pixel's brightness less that of the 5 by 5 round it, as a share
// of the average: 0.051 and 0.025 in that lawn, 0.090 and 0.036 in its tufts of blades.
TEST(SurfacePictures, ALawnsBladesReadNearBy) {
    const auto fineSpread = [](const Image& image) {
        const int width = image.width(), height = image.height();
        const auto luma = [&](int x, int y) {
            const Color c = toColor(image.at((x + width) % width, (y + height) % height));
            return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        };
        float squares = 0, sum = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                float around = 0;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) around += luma(x + dx, y + dy) / 25;
                squares += (luma(x, y) - around) * (luma(x, y) - around);
                sum += luma(x, y);
            }
        }
        const auto count = static_cast<float>(width * height);
        return std::sqrt(squares / count) / (sum / count);
    };
    const Image lawn = paintGrass(false);
    EXPECT_GT(fineSpread(lawn), 0.07f);
    EXPECT_GT(fineSpread(smallerLawn(lawn, 1)), 0.032f);
}

// A square's slabs are of several batches: paler and darker, and some of a warmer or a cooler stone, where every slab
// was within a twentieth of the stone's own shade and a square read as slabs all alike.
TEST(SurfacePictures, PavingSlabsDifferInShadeAndStone) {
    constexpr int kSlabs = 4, kSlab = 64; // a slab a side, pixels
    const Image paving = paintPaving(false);
    std::vector<float> brightnesses, warmths;
    for (int i = 0; i < kSlabs * kSlabs; ++i) {
        Vec3 sum{0};
        int count = 0;
        for (int y = 8; y < kSlab - 8; ++y)
            for (int x = 8; x < kSlab - 8; ++x, ++count)
                sum += toColor(paving.at(i % kSlabs * kSlab + x, i / kSlabs * kSlab + y)).rgb();
        const Vec3 mean = sum / static_cast<float>(count);
        brightnesses.push_back(0.3f * mean.r + 0.59f * mean.g + 0.11f * mean.b);
        warmths.push_back(mean.r - mean.b);
    }
    const auto spread = [](const std::vector<float>& values) {
        float mean = 0, squares = 0;
        for (const float value : values) mean += value / static_cast<float>(values.size());
        for (const float value : values) squares += (value - mean) * (value - mean) / static_cast<float>(values.size());
        return std::sqrt(squares);
    };
    // 0.047 and 0.014 when this was written; 0.020 and 0.003 in slabs all alike.
    EXPECT_GT(spread(brightnesses), 0.035f) << "slabs paler and darker";
    EXPECT_GT(spread(warmths), 0.008f) << "slabs of warmer and cooler stone";
}

// Slabs near by are laid in darker joints, and some are worn paler in the middle or stained, and some chipped at a
// corner, where every slab was a clean, even square in joints at three quarters of its shade. The joints' middle
// lines against the slabs' insides: 0.75 in those slabs, 0.60 now. A stain lies towards an edge, where in the middle
// of slab after slab it read as the picture's repeat.
TEST(SurfacePictures, PavingSlabsAreWornStainedAndChippedInDarkerJoints) {
    constexpr int kSlabs = 4, kSlab = 64; // a slab a side, pixels
    const Image paving = paintPaving(false);
    const auto luma = [&](int x, int y) {
        const Color c = toColor(paving.at(x, y));
        return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    };
    const auto meanOver = [&](int x0, int y0, int width, int height) {
        float sum = 0;
        for (int y = y0; y < y0 + height; ++y)
            for (int x = x0; x < x0 + width; ++x) sum += luma(x, y);
        return sum / static_cast<float>(width * height);
    };
    float joints = 0, insides = 0;
    int chipped = 0, marked = 0;
    for (int i = 0; i < kSlabs * kSlabs; ++i) {
        const int x0 = i % kSlabs * kSlab, y0 = i / kSlabs * kSlab;
        const float inside = meanOver(x0 + 8, y0 + 8, kSlab - 16, kSlab - 16);
        insides += inside;
        // The joint runs along the top and left of each slab's square, its middle on their first pixels.
        joints += (meanOver(x0 + 8, y0, kSlab - 16, 1) + meanOver(x0, y0 + 8, 1, kSlab - 16)) / 2;
        for (const IVec2& corner : {IVec2{2, 2}, IVec2{kSlab - 7, 2}, IVec2{2, kSlab - 7}, IVec2{kSlab - 7, kSlab - 7}})
            chipped += meanOver(x0 + corner.x, y0 + corner.y, 5, 5) < 0.85f * inside;
        float strays = 0;
        for (const IVec2& at : {IVec2{24, 24}, IVec2{8, 24}, IVec2{40, 24}, IVec2{24, 8}, IVec2{24, 40}})
            strays = std::max(strays, std::abs(meanOver(x0 + at.x, y0 + at.y, 16, 16) - inside));
        marked += strays > 0.03f * inside;
    }
    EXPECT_LT(joints / insides, 0.68f) << "joints darker";
    EXPECT_GE(chipped, 4) << "corners chipped";
    EXPECT_GE(marked, 3) << "slabs worn or stained";
    EXPECT_LE(marked, kSlabs * kSlabs * 3 / 4) << "and not every one";
}

// Paving 15 to 40 m off is read from the picture's second to fourth levels. Averaged down, its joints melted into
// the slabs' shade, two joints crossing left a dark spot at every corner, and the slabs' stains and worn middles
// blurred into blotches: each painted level keeps its joints darker than the slabs by an eighth and more to the
// third level (averaged, 0.91 of them there), no darker where they cross than along them (averaged, 0.03 to 0.07
// darker at every level), each slab of about one shade inside, and the averaged level's average.
TEST(SurfacePictures, PavingsSmallerLevelsKeepEvenJointsAndEvenSlabs) {
    const auto luma = [](Pixel pixel) { return glm::dot(toColor(pixel).rgb(), Vec3(0.3f, 0.59f, 0.11f)); };
    struct Found {
        float joints, crossings, slabs, spread, average;
    };
    // Along the joints (their pixels on the slabs' edges, away from the crossings), at the crossings, inside the
    // slabs, how far each slab's inside strays from its own mean on average, and the whole picture's mean.
    const auto measure = [&](const Image& image) {
        const int side = image.width(), slab = side / 4, margin = std::max(1, slab / 8);
        Found found{};
        int joints = 0, crossings = 0, slabs = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const float value = luma(image.at(x, y));
                found.average += value / static_cast<float>(side * side);
                const bool onX = x % slab == 0, onY = y % slab == 0;
                const int inX = std::min(x % slab, slab - x % slab), inY = std::min(y % slab, slab - y % slab);
                if (onX && onY)
                    found.crossings += value, ++crossings;
                else if ((onX && inY > margin) || (onY && inX > margin))
                    found.joints += value, ++joints;
            }
        }
        for (int i = 0; i < 16; ++i) {
            std::vector<float> inside;
            for (int y = i / 4 * slab + margin + 1; y < (i / 4 + 1) * slab - margin; ++y)
                for (int x = i % 4 * slab + margin + 1; x < (i % 4 + 1) * slab - margin; ++x)
                    inside.push_back(luma(image.at(x, y)));
            const float mean = std::accumulate(inside.begin(), inside.end(), 0.f) / static_cast<float>(inside.size());
            for (const float value : inside) found.spread += std::abs(value - mean) / static_cast<float>(inside.size());
            found.slabs += mean;
            slabs += 1;
        }
        found.joints /= static_cast<float>(joints), found.crossings /= static_cast<float>(crossings);
        found.slabs /= static_cast<float>(slabs), found.spread /= static_cast<float>(slabs);
        return found;
    };
    Image averaged = paintPaving(false);
    for (int level = 1; level <= kPaintedPavingLevels; ++level) {
        SCOPED_TRACE(level);
        averaged = halved(averaged);
        const Image painted = smallerPaving(level);
        ASSERT_EQ(painted.width(), averaged.width());
        const Found was = measure(averaged), is = measure(painted);
        if (level <= 3) {
            EXPECT_LT(is.joints, 0.88f * is.slabs) << "joints melted into the slabs";
        }
        EXPECT_GT(is.crossings, is.joints - 0.01f) << "a dark spot where two joints cross";
        if (level == 2 || level == 3) {
            EXPECT_LT(is.spread, 0.8f * was.spread) << "slabs blotched inside";
        }
        EXPECT_NEAR(is.average / was.average, 1, 0.01f);
    }
}

// Far off a kerb's stones melt into one tone, where each joint was a dark dash at every level; near by the joints show.
TEST(KerbStones, MeltIntoOneToneFarOffAndKeepTheirJointsNearBy) {
    const auto alongRows = [](const Image& image) {
        float most = 0;
        for (int y = 0; y < image.height(); ++y) {
            float low = 3, high = 0;
            for (int x = 0; x < image.width(); ++x) {
                const float sum = glm::dot(toColor(image.at(x, y)).rgb(), Vec3(1));
                low = std::min(low, sum), high = std::max(high, sum);
            }
            most = std::max(most, high - low);
        }
        return most;
    };
    Image averaged = paintKerbStone();
    for (int level = 1; level <= kPaintedKerbLevels; ++level) {
        SCOPED_TRACE(level);
        averaged = halved(averaged);
        const Image painted = smallerKerbStones(level);
        ASSERT_EQ(painted.width(), averaged.width());
        if (level <= 2) {
            EXPECT_GT(alongRows(painted), 0.2f) << "the joint";
        } else if (level >= 4) {
            EXPECT_LT(alongRows(painted), 0.02f);
        }
        EXPECT_GT(alongRows(averaged), 0.05f) << "the joint's dash, averaged down";
        float paintedSum = 0, averagedSum = 0;
        for (std::size_t i = 0; i < painted.pixels().size(); ++i) {
            paintedSum += glm::dot(toColor(painted.pixels()[i]).rgb(), Vec3(1));
            averagedSum += glm::dot(toColor(averaged.pixels()[i]).rgb(), Vec3(1));
        }
        EXPECT_NEAR(paintedSum / averagedSum, 1, 0.01f);
    }
}

// The turntable's smaller levels are the metal averaged down, its grooves and sheen where they were, but for the
// lathe's rings closer than a few of their pixels: averaged down, rings two pixels apart folded into broad false
// ripples across the disc, which read as a moire at a slant. Painted alone, the finest rings are gone from the first.
TEST(Turntable, SmallerLevelsAreTheMetalAveragedWithoutItsFinestRings) {
    const auto named = [](std::string_view name) {
        const auto pictures = showroom::keptPictures();
        const auto found = std::ranges::find_if(pictures, [&](const KeptPicture& p) { return p.name == name; });
        EXPECT_NE(found, pictures.end()) << name;
        return found->paint();
    };
    const auto luma = [](Pixel pixel) {
        const Color c = toColor(pixel);
        return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    };
    Image averaged = named("turntable");
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        averaged = halved(averaged);
        const Image painted = named("turntable_" + std::to_string(level));
        ASSERT_EQ(painted.width(), averaged.width());
        float paintedSum = 0, averagedSum = 0, apart = 0, most = 0;
        for (std::size_t i = 0; i < painted.pixels().size(); ++i) {
            const float own = luma(painted.pixels()[i]), other = luma(averaged.pixels()[i]);
            paintedSum += own, averagedSum += other;
            apart += std::abs(own - other);
            most = std::max(most, std::abs(own - other));
        }
        EXPECT_NEAR(paintedSum / averagedSum, 1, 0.02f); // the grooves, painted at 32 pixels, come out a little darker
        EXPECT_LT(apart / static_cast<float>(painted.pixels().size()), 0.02f) << "the same metal";
        if (level == 1) {
            EXPECT_GT(most, 0.02f) << "the finest rings, which averaged down fold into ripples";
        }
    }
}

// The turntable's metal keeps its sheen, its plates and the lamps' pools: its brightest parts stand above the rest
// rather than being cut off at white, where they had lain over most of the disc and left it flat. And the wall's
// panels under the accent strip are lit from the strip down, each of its own shade, where the band was one sheet.
TEST(Turntable, KeepsItsLightAndTheWallItsPanels) {
    const auto pictures = showroom::keptPictures();
    const auto metal = std::ranges::find_if(pictures, [](const KeptPicture& p) { return p.name == "turntable"; });
    ASSERT_NE(metal, pictures.end());
    const Image image = metal->paint();
    std::vector<float> lumas;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (glm::length(Vec2(x, y) + 0.5f - Vec2(image.width() / 2.f)) > 0.95f * image.width() / 2.f) continue;
            const Color c = toColor(image.at(x, y));
            lumas.push_back(0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
        }
    }
    std::ranges::sort(lumas);
    const auto at = [&](float share) { return lumas[static_cast<std::size_t>(share * (lumas.size() - 1))]; };
    EXPECT_LT(at(0.5f), 0.92f) << "the middle of the metal cut off at white";
    EXPECT_GT(at(0.95f) - at(0.1f), 0.12f) << "the sheen, plates and pools";

    const MeshPtr hall = showroom::hallMesh();
    ASSERT_GT(hall->subMeshes.size(), std::size_t{showroom::kWallSlot});
    std::map<int, std::pair<float, float>> panels; // by heading: the light at the skirting and under the strip
    for (const std::uint32_t index : hall->subMeshes[showroom::kWallSlot]) {
        const Vertex& corner = hall->vertices[index];
        if (glm::length(Vec2(corner.position.x, corner.position.z)) < showroom::kHallRadius - 0.005f) continue;
        if (corner.position.y > 3.5f) continue; // the band over the windows
        const float heading = std::atan2(corner.position.x, corner.position.z) * kRadToDeg;
        auto& [low, high] = panels[static_cast<int>(std::floor((heading + 360 - 7.5f) / 30)) % 12];
        (corner.position.y < 1 ? low : high) = std::max(corner.position.y < 1 ? low : high, corner.color.r);
    }
    ASSERT_EQ(panels.size(), 12u);
    std::set<int> shades;
    for (const auto& [panel, light] : panels) {
        EXPECT_GT(light.second, 1.9f * light.first) << panel;
        shades.insert(static_cast<int>(light.second * 100));
    }
    EXPECT_GE(shades.size(), 4u) << "panels of one shade";
}

// In both looks the turntable's metal stands paler than the floor round it, so that it reads as a steel disc on the
// floor: in the dark look the two were one navy, and the disc a flat slate on the floor.
TEST(Turntable, StandsPalerThanTheFloorInBothLooks) {
    const auto luma = [](Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
    for (const showroom::Look& look : {showroom::lightLook(), showroom::darkLook()})
        EXPECT_GT(luma(look.stageTop), 1.05f * luma(look.floor)) << look.stageTop.r;
    const showroom::Look dark = showroom::darkLook();
    EXPECT_GT(luma(dark.stageTop), 1.4f * luma(dark.floor)) << "by night the disc as dark as the floor";
}

// The turntable's rim reads as plates round a lit bevel, where it was one plain dark band: seams a little proud of its
// side at even headings, each dark with a lit lip, and the side darkening from the bevel to the floor.
TEST(Turntable, RimIsPlatedBetweenALitBevelAndADarkFoot) {
    const MeshPtr stage = showroom::stageMesh();
    ASSERT_GT(stage->subMeshes.size(), std::size_t{showroom::kStageSlot});
    std::set<int> seams;
    bool darkSeam = false, litLip = false;
    float foot = 10, bevel = 0;
    for (const std::uint32_t index : stage->subMeshes[showroom::kStageSlot]) {
        const Vertex& corner = stage->vertices[index];
        const float radius = glm::length(Vec2(corner.position.x, corner.position.z));
        if (radius > showroom::kStageRadius + 0.003f) {
            seams.insert(static_cast<int>(std::lround(std::atan2(corner.position.x, corner.position.z) * kRadToDeg)));
            darkSeam = darkSeam || corner.color.r < 0.5f;
            litLip = litLip || corner.color.r > 1.5f;
        } else if (corner.position.y < -showroom::kStageHeight + 0.01f) {
            foot = std::min(foot, corner.color.r);
        } else if (corner.position.y > -0.01f) {
            bevel = std::max(bevel, corner.color.r);
        }
    }
    EXPECT_GE(seams.size(), 16u);
    EXPECT_TRUE(darkSeam && litLip);
    EXPECT_GT(bevel, 1.8f * foot);
}

// The turntable ends in a lit ring: small lights of the accent's colour let into its top just inside the rim, evenly
// round it, three to each of its plates and clear of their seams, and beyond them a polished lip brighter than the
// plates, where the disc had faded into its bevel with no edge and its only light was a band round its side.
TEST(Turntable, EndsInARingOfLightsAndABrightLip) {
    const MeshPtr stage = showroom::stageMesh();
    ASSERT_GT(stage->subMeshes.size(), std::size_t{showroom::kAccentSlot});
    std::map<int, int> lights; // corners on the top, by the light they belong to
    constexpr float kSpacing = 360.f / 48;
    for (const std::uint32_t index : stage->subMeshes[showroom::kAccentSlot]) {
        const Vertex& corner = stage->vertices[index];
        if (corner.position.y < 0) continue; // the band round the side
        const float radius = glm::length(Vec2(corner.position.x, corner.position.z));
        EXPECT_GT(radius, showroom::kStageRadius - 0.5f);
        EXPECT_LT(radius, showroom::kStageRadius - 0.15f) << "on the bevel";
        EXPECT_GT(corner.normal.y, 0.99f);
        const float heading = std::fmod(std::atan2(corner.position.x, corner.position.z) * kRadToDeg + 360, 360.f);
        const float fromSeam = std::abs(std::remainder(heading, 360.f / 16));
        EXPECT_GT(fromSeam, 0.2f * kSpacing) << heading;
        ++lights[static_cast<int>(std::floor(heading / kSpacing)) % 48];
    }
    EXPECT_EQ(lights.size(), 48u);

    const auto pictures = showroom::keptPictures();
    const auto metal = std::ranges::find_if(pictures, [](const KeptPicture& p) { return p.name == "turntable"; });
    ASSERT_NE(metal, pictures.end());
    const Image image = metal->paint();
    const float middle = image.width() / 2.f;
    float lip = 0, plates = 0;
    int lipPixels = 0, platePixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const float share = glm::length(Vec2(x, y) + 0.5f - Vec2(middle)) / middle;
            const Color c = toColor(image.at(x, y));
            const float luma = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
            if (share > 0.975f && share < 0.995f) lip += luma, ++lipPixels;
            if (share > 0.75f && share < 0.95f) plates += luma, ++platePixels;
        }
    ASSERT_GT(lipPixels, 0);
    EXPECT_GT(lip / static_cast<float>(lipPixels), 1.2f * plates / static_cast<float>(platePixels));
}

// The mean brightness of each ring a hundredth of a round picture's radius wide, from its middle out.
std::array<float, 100> ringBrightness(const Image& image) {
    std::array<float, 100> sums{}, counts{};
    const float middle = image.width() / 2.f;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const auto ring = static_cast<std::size_t>(glm::length(Vec2(x, y) + 0.5f - Vec2(middle)) / middle * 100);
            if (ring >= sums.size()) continue;
            const Color c = toColor(image.at(x, y));
            sums[ring] += 0.3f * c.r + 0.59f * c.g + 0.11f * c.b, ++counts[ring];
        }
    for (std::size_t ring = 0; ring < sums.size(); ++ring) sums[ring] /= std::max(counts[ring], 1.f);
    return sums;
}

// The turntable's middle disc is turned in rings: seen across the hall, where a smaller level is read, its brightness
// round the disc rises and falls from ring to ring by more than the brushing's grain, where it was one even sheet
// under a faint ripple.
TEST(Turntable, MiddleDiscIsTurnedInRingsThatReadFromAfar) {
    const auto pictures = showroom::keptPictures();
    for (const std::string_view name : {"turntable", "turntable_2"}) {
        SCOPED_TRACE(name);
        const auto metal = std::ranges::find_if(pictures, [&](const KeptPicture& p) { return p.name == name; });
        ASSERT_NE(metal, pictures.end());
        const std::array<float, 100> rings = ringBrightness(metal->paint());
        // Between the middle's groove and the plates, away from the grooves: how far the rings' means swing within
        // each fifth of a radius.
        float leastSwing = 1;
        for (std::size_t from = 38; from + 18 <= 70; from += 6) {
            float low = 1, high = 0;
            for (std::size_t ring = from; ring < from + 18; ++ring) {
                low = std::min(low, rings[ring]);
                high = std::max(high, rings[ring]);
            }
            leastSwing = std::min(leastSwing, high - low);
        }
        EXPECT_GT(leastSwing, 0.11f) << "a ripple of 0.07 to 0.08 of white";
    }
}

// By the hall's own light no ring of the turntable's middle disc outshines the rest: the eight lamps over its plates
// light the disc in a broad ring (each pool falling off as the cube of one less the square of the share of its range,
// over the key and the fill at 0.7 of a pool's middle), and under it the outer bands of the metal read as one broad
// band, a sixth brighter than the brightest of the inner ones, where the painted pools' tails lifted it too.
// The top is parted into what takes the shadow and what does not by where the shadow may fall, seen from above: the
// part that takes it holds all of that reach that lies on the top, the two parts together are the whole top with no
// gap or overlap, and a reach off to one side or in the middle leaves most of the top out. No face has a side over a
// metre, the most that takes the lamps' pools at its corners.
TEST(Turntable, TheTopTakesTheShadowAllOverWhereItMayFallAndLittleBeyond) {
    struct Case {
        const char* name;
        Vec2 low, high;
        float mostShare; ///< of the top's area that takes the shadow
    };
    const Case cases[] = {
        {"a small car in the middle", {-1.1f, -2.4f}, {1.5f, 2.6f}, 0.16f},
        {"a long bus overhanging both ends", {-1.6f, -7.5f}, {2.2f, 7.2f}, 0.5f},
        {"off to one side", {2.5f, -1}, {4.5f, 1}, 0.12f},
        {"the whole stage", {-7, -7}, {7, 7}, 1},
    };
    const float inside = showroom::kStageRadius - 0.12f;
    const auto polygon = [](float corner, int sides) {
        return sides * corner * corner * std::sin(2 * kPi / static_cast<float>(sides)) / 2;
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Bounds reach;
        reach.include(Vec3{test.low.x, -1, test.low.y});
        reach.include(Vec3{test.high.x, 1, test.high.y});
        const showroom::StageTop top = showroom::stageTop(reach);
        float taking = 0, total = 0, longest = 0;
        std::vector<std::array<Vec2, 3>> takingTriangles;
        for (const MeshPtr& part : {top.shadowed, top.clear}) {
            for (const Mesh::Indices& indices : part->subMeshes) {
                for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                    std::array<Vec2, 3> flat;
                    for (std::size_t c = 0; c < 3; ++c) {
                        const Vec3& at = part->vertices[indices[i + c]].position;
                        flat[c] = {at.x, at.z};
                    }
                    const Vec2 ab = flat[1] - flat[0], ac = flat[2] - flat[0];
                    longest = std::max({longest, glm::length(ab), glm::length(ac), glm::distance(flat[1], flat[2])});
                    const float area = std::abs(ab.x * ac.y - ab.y * ac.x) / 2;
                    total += area;
                    if (part == top.shadowed) {
                        taking += area;
                        takingTriangles.push_back(flat);
                    }
                }
            }
        }
        EXPECT_NEAR(total, polygon(inside, 72), 0.01f) << "the parts leave a gap or overlap";
        EXPECT_LE(longest, 1) << "a face too large to take the lamps' pools at its corners";
        EXPECT_LE(taking, test.mostShare * total + 0.01f);
        // Points of the reach on the top, on a grid across it, each inside a triangle that takes the shadow.
        const auto within = [](const std::array<Vec2, 3>& t, Vec2 p) {
            const auto side = [](Vec2 a, Vec2 b, Vec2 q) {
                return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
            };
            const float s0 = side(t[0], t[1], p), s1 = side(t[1], t[2], p), s2 = side(t[2], t[0], p);
            constexpr float kOnAnEdge = 1e-4f;
            return (s0 >= -kOnAnEdge && s1 >= -kOnAnEdge && s2 >= -kOnAnEdge) ||
                   (s0 <= kOnAnEdge && s1 <= kOnAnEdge && s2 <= kOnAnEdge);
        };
        int missed = 0;
        constexpr int kSteps = 40;
        for (int x = 0; x <= kSteps; ++x) {
            for (int z = 0; z <= kSteps; ++z) {
                const Vec2 p = glm::mix(test.low, test.high, Vec2(x, z) / static_cast<float>(kSteps));
                if (glm::length(p) > inside * std::cos(kPi / 72)) continue;
                if (std::ranges::none_of(takingTriangles, [&](const auto& t) { return within(t, p); })) ++missed;
            }
        }
        EXPECT_EQ(missed, 0) << "a shadow may fall where the top takes none";
    }
}

TEST(Turntable, NoRingOfTheMiddleDiscOutshinesTheRestUnderTheHallsLamps) {
    const auto pictures = showroom::keptPictures();
    const std::vector<Vec3> lamps = showroom::lampPositions();
    const auto lampLight = [&](float share) {
        float light = 0;
        constexpr int kSteps = 64;
        for (int step = 0; step < kSteps; ++step) {
            const float turn = 2 * kPi * static_cast<float>(step) / kSteps;
            const Vec2 at = share * showroom::kStageRadius * Vec2(std::cos(turn), std::sin(turn));
            for (const Vec3& lamp : lamps) {
                const Vec2 apart = at - Vec2(lamp.x, lamp.z);
                const float reach = 1 - glm::dot(apart, apart) / (showroom::kLampRange * showroom::kLampRange);
                if (reach > 0) light += reach * reach * reach / kSteps;
            }
        }
        return 0.7f + light;
    };
    for (const std::string_view name : {"turntable", "turntable_1"}) {
        SCOPED_TRACE(name);
        const auto metal = std::ranges::find_if(pictures, [&](const KeptPicture& p) { return p.name == name; });
        ASSERT_NE(metal, pictures.end());
        const std::array<float, 100> rings = ringBrightness(metal->paint());
        // The brightest ring as lit, between the middle's groove and the plates, of the inner half and the outer.
        float inner = 0, outer = 0;
        for (std::size_t ring = 38; ring < 70; ++ring) {
            const float lit = rings[ring] * lampLight((static_cast<float>(ring) + 0.5f) / 100);
            (ring < 54 ? inner : outer) = std::max(ring < 54 ? inner : outer, lit);
        }
        EXPECT_LT(outer, 1.1f * inner);
        EXPECT_GT(outer, 0.95f * inner) << "the outer bands sunk in shade";
    }
}

// The turntable stands on the floor in a dark gap round its foot, 2.5 cm or more wide at every heading, its inner edge
// under the rim: the disc's side had run straight into the floor's polish.
TEST(Turntable, StandsInADarkGapRoundItsFoot) {
    const MeshPtr hall = showroom::shadowedFloorMesh();
    ASSERT_GT(hall->subMeshes.size(), std::size_t{showroom::kTrimSlot});
    const auto& corners = hall->subMeshes[showroom::kTrimSlot];
    const auto covers = [&](Vec2 point) {
        for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
            const Vertex &a = hall->vertices[corners[i]], &b = hall->vertices[corners[i + 1]],
                         &c = hall->vertices[corners[i + 2]];
            if (std::abs(a.position.y + showroom::kStageHeight) > 0.01f || a.color.r > 0.4f) continue;
            const auto side = [&](Vec3 from, Vec3 to) {
                return (to.x - from.x) * (point.y - from.z) - (to.z - from.z) * (point.x - from.x);
            };
            const float ab = side(a.position, b.position), bc = side(b.position, c.position),
                        ca = side(c.position, a.position);
            if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0)) return true;
        }
        return false;
    };
    for (int heading = 0; heading < 360; ++heading) {
        const Vec2 way{std::sin(heading * kDegToRad), std::cos(heading * kDegToRad)};
        for (const float out : {-0.01f, 0.005f, 0.025f})
            EXPECT_TRUE(covers(way * (showroom::kStageRadius + out))) << heading;
        EXPECT_FALSE(covers(way * (showroom::kStageRadius + 0.07f))) << heading;
    }
}

// The wall's panels are lacquered and bowed a little, so that the hall's key light glints along those across the hall
// from the garage's camera: flat, their sight line from there mirrored off any of them passed 55 degrees or more from
// the light, and no highlight fell on them. Bowed, it passes within 25 degrees of it on the panels that face the
// camera.
TEST(ShowroomWall, PanelsGlintInTheHallsLightSeenFromTheGaragesCamera) {
    EXPECT_EQ(showroom::materials()[showroom::kWallSlot]->shading, Shading::Glossy);
    const MeshPtr hall = showroom::hallMesh();
    // Where the garage's camera stands, towards the car's front right, and the hall's key light.
    const Vec3 eye = Vec3{std::sin(42 * kDegToRad), 0, std::cos(42 * kDegToRad)} * 12.f + Vec3{0, 2.5f, 0};
    const Vec3 toLight = glm::normalize(Vec3{0.35f, 0.9f, 0.42f});
    float nearest = 180;
    for (const std::uint32_t index : hall->subMeshes[showroom::kWallSlot]) {
        const Vertex& corner = hall->vertices[index];
        const float heading = std::atan2(corner.position.x, corner.position.z) * kRadToDeg;
        if (corner.position.y > 3.5f || std::abs(std::remainder(heading - 222, 360.f)) > 20) continue;
        const Vec3 sight = glm::normalize(corner.position - eye);
        const Vec3 mirrored = glm::reflect(sight, corner.normal);
        nearest = std::min(nearest, std::acos(std::clamp(glm::dot(mirrored, toLight), -1.f, 1.f)) * kRadToDeg);
    }
    EXPECT_LT(nearest, 25);
}

// The showroom's floor is slabs a metre square, sixteen to its four-metre repeat, each of its own shade; and seen
// across the hall, where a smaller level is read, their joints still read, each level painting them afresh a pixel
// or more wide: averaged down, joints a few pixels wide melted into the slabs and the floor read as one sheet. Each
// level keeps the average of the one averaged down, so the floor's colour holds from afar.
TEST(ShowroomFloor, SlabsOfTheirOwnShadesWhoseJointsReadAtEveryLevel) {
    const auto named = [](const std::string& name) {
        const auto pictures = showroom::keptPictures();
        const auto found = std::ranges::find_if(pictures, [&](const KeptPicture& p) { return p.name == name; });
        EXPECT_NE(found, pictures.end()) << name;
        return found == pictures.end() ? Image(4, 4) : found->paint();
    };
    const auto luma = [](Pixel pixel) { return glm::dot(toColor(pixel).rgb(), Vec3(0.3f, 0.59f, 0.11f)); };
    const Image floor = named("floor");
    ASSERT_EQ(floor.width(), 512);
    constexpr int kSlabs = 4, kSlab = 128;
    std::set<int> shades;
    float darkest = 1, palest = 0;
    for (int slab = 0; slab < kSlabs * kSlabs; ++slab) {
        float sum = 0;
        int count = 0;
        for (int y = slab / kSlabs * kSlab + 8; y < (slab / kSlabs + 1) * kSlab - 8; ++y)
            for (int x = slab % kSlabs * kSlab + 8; x < (slab % kSlabs + 1) * kSlab - 8; ++x)
                sum += luma(floor.at(x, y)), ++count;
        const float shade = sum / static_cast<float>(count);
        shades.insert(static_cast<int>(shade * 100));
        darkest = std::min(darkest, shade), palest = std::max(palest, shade);
    }
    EXPECT_GE(shades.size(), 8u) << "slabs of a few shades, whose repeat shows";
    EXPECT_GT(palest - darkest, 0.1f);
    EXPECT_LT(palest - darkest, 0.35f) << "a patchwork";

    Image averaged = floor;
    for (int level = 0; level <= 4; ++level) {
        SCOPED_TRACE(level);
        const Image painted = level == 0 ? floor : named("floor_" + std::to_string(level));
        ASSERT_EQ(painted.width(), 512 >> level);
        const int side = painted.width(), slab = side / kSlabs;
        float all = 0, joints = 0;
        int jointPixels = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const float value = luma(painted.at(x, y));
                all += value;
                // The joints' first pixel across, where they lie on the slabs' edges.
                if (x % slab == 0 || y % slab == 0) joints += value, ++jointPixels;
            }
        }
        const float mean = all / static_cast<float>(side * side);
        EXPECT_LT(joints / static_cast<float>(jointPixels), 0.9f * mean) << "joints melted into the slabs";
        if (level > 0) {
            averaged = halved(averaged);
            float averagedSum = 0;
            for (const Pixel pixel : averaged.pixels()) averagedSum += luma(pixel);
            EXPECT_NEAR(mean / (averagedSum / static_cast<float>(side * side)), 1, 0.04f);
        }
    }
}

// The floor is a ring from under the turntable's rim to under the skirting, so that no edge of it is seen: lit most at
// the rim beyond the lamps over the stage, whose pools spill past it, less between them, and least by the wall.
TEST(ShowroomFloor, IsLitFromTheRimOutAndEndsUnderTheRimAndTheSkirting) {
    const auto radius = [](Vec3 p) { return glm::length(Vec2(p.x, p.z)); };
    // The floor's triangles, from its three pieces, and how many of them share each edge: the floor's own edges are
    // those of one triangle.
    std::vector<std::array<Vertex, 3>> triangles;
    for (const MeshPtr& mesh :
         {showroom::floorBetweenTheShadowsMesh(), showroom::shadowedFloorMesh(), showroom::floorByTheWallMesh()}) {
        ASSERT_GT(mesh->subMeshes.size(), std::size_t{showroom::kFloorSlot});
        const Mesh::Indices& floor = mesh->subMeshes[showroom::kFloorSlot];
        for (std::size_t i = 0; i + 2 < floor.size(); i += 3)
            triangles.push_back({mesh->vertices[floor[i]], mesh->vertices[floor[i + 1]], mesh->vertices[floor[i + 2]]});
    }
    using Edge = std::pair<std::tuple<long, long>, std::tuple<long, long>>;
    const auto edge = [](Vec3 from, Vec3 to) {
        const auto key = [](Vec3 p) { return std::tuple{std::lround(p.x * 1000), std::lround(p.z * 1000)}; };
        const std::tuple<long, long> a = key(from), b = key(to);
        return a < b ? Edge{a, b} : Edge{b, a};
    };
    std::map<Edge, int> edgeUses;
    for (const auto& triangle : triangles) {
        for (std::size_t corner = 0; corner < 3; ++corner)
            ++edgeUses[edge(triangle[corner].position, triangle[(corner + 1) % 3].position)];
    }
    float rimBrightest = 0, rimDimmest = 10, wallBrightest = 0;
    int innerEdges = 0, outerEdges = 0;
    for (const auto& triangle : triangles) {
        for (int corner = 0; corner < 3; ++corner) {
            const Vertex& a = triangle[static_cast<std::size_t>(corner)];
            const Vertex& b = triangle[static_cast<std::size_t>((corner + 1) % 3)];
            const bool atRim = radius(a.position) < showroom::kStageRadius;
            const bool atWall = radius(a.position) > showroom::kHallRadius - 0.1f;
            if (atRim || atWall)
                (atRim ? rimBrightest : wallBrightest) = std::max(atRim ? rimBrightest : wallBrightest, a.color.r);
            if (atRim) rimDimmest = std::min(rimDimmest, a.color.r);
            if (edgeUses[edge(a.position, b.position)] != 1) continue;
            const float middle = radius((a.position + b.position) / 2.f);
            if (atRim && radius(b.position) < showroom::kStageRadius) {
                ++innerEdges;
                EXPECT_LT(middle, showroom::kStageRadius) << "the floor's edge out from under the rim";
                EXPECT_GT(middle, showroom::kStageRadius - 0.5f) << "floor hidden under the stage";
            } else {
                ++outerEdges;
                EXPECT_GT(middle, showroom::kHallRadius - 0.1f) << "the floor's edge out from under the skirting";
            }
        }
    }
    EXPECT_GT(innerEdges, 0);
    EXPECT_GT(outerEdges, 0);
    EXPECT_GT(rimBrightest, 1.1f * rimDimmest) << "no pools beyond the lamps";
    EXPECT_GT(rimDimmest, 1.2f * wallBrightest);
}

// The hall's floor takes the shadow's look-up only where a shadow can fall as the key light does: round the stage, as
// far as a vehicle standing on it within its rim and as tall as the tallest casts, and by the wall, where the
// furniture casts. The floor between, the wall and all the hall above are drawn with none, and no shadow reaches the
// wall: it falls furthest out on the floor, short of the skirting. Together the three floors are the one ring.
TEST(ShowroomFloor, TakesShadowsOnlyWhereTheyFall) {
    const Vec3 toLight = glm::normalize(showroom::kToKeyLight);
    const float floor = -showroom::kStageHeight;
    // Where a point's shadow falls on the floor, how far out from the middle.
    const auto shadowAt = [&](Vec3 p) {
        const Vec3 on = p - toLight * ((p.y - floor) / toLight.y);
        return glm::length(Vec2(on.x, on.z));
    };
    float stageReach = 0;
    for (int heading = 0; heading < 360; ++heading) {
        const Vec3 rim{showroom::kStageRadius * std::sin(heading * kDegToRad), 0,
                       showroom::kStageRadius * std::cos(heading * kDegToRad)};
        stageReach = std::max(stageReach, shadowAt(rim + Vec3{0, showroom::kTallestOnStage, 0}));
    }
    const MeshPtr furniture = showroom::furnitureMesh();
    float furnitureNearest = showroom::kHallRadius, furthest = 0;
    for (const Vertex& corner : furniture->vertices) {
        furnitureNearest = std::min(furnitureNearest, shadowAt(corner.position));
        furthest = std::max(furthest, shadowAt(corner.position));
    }
    EXPECT_LT(furthest, showroom::kHallRadius - 0.08f) << "a shadow on the skirting or the wall";

    // The unshadowed floor's nearest and furthest points from the middle: a triangle's nearest lies on one of its
    // edges, as the middle is off the floor.
    const MeshPtr hall = showroom::floorBetweenTheShadowsMesh();
    const Mesh::Indices& unshadowed = hall->subMeshes[showroom::kFloorSlot];
    ASSERT_FALSE(unshadowed.empty());
    float nearest = showroom::kHallRadius, farthest = 0, area = 0;
    const auto flat = [](const Vertex& v) { return Vec2(v.position.x, v.position.z); };
    const auto triangleArea = [](Vec2 a, Vec2 b, Vec2 c) {
        return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    };
    for (std::size_t i = 0; i + 2 < unshadowed.size(); i += 3) {
        for (int corner = 0; corner < 3; ++corner) {
            const Vec2 a = flat(hall->vertices[unshadowed[i + static_cast<std::size_t>(corner)]]);
            const Vec2 b = flat(hall->vertices[unshadowed[i + static_cast<std::size_t>((corner + 1) % 3)]]);
            const float along = std::clamp(glm::dot(-a, b - a) / glm::dot(b - a, b - a), 0.f, 1.f);
            nearest = std::min(nearest, glm::length(a + (b - a) * along));
            farthest = std::max(farthest, glm::length(a));
        }
        area += triangleArea(flat(hall->vertices[unshadowed[i]]), flat(hall->vertices[unshadowed[i + 1]]),
                             flat(hall->vertices[unshadowed[i + 2]]));
    }
    EXPECT_GT(nearest, stageReach) << "a vehicle's shadow on the floor drawn with none";
    EXPECT_LT(farthest, furnitureNearest) << "the furniture's shadow on the floor drawn with none";

    const auto areaOf = [&](const MeshPtr& mesh) {
        float sum = 0;
        const Mesh::Indices& floorIn = mesh->subMeshes[showroom::kFloorSlot];
        for (std::size_t i = 0; i + 2 < floorIn.size(); i += 3)
            sum += triangleArea(flat(mesh->vertices[floorIn[i]]), flat(mesh->vertices[floorIn[i + 1]]),
                                flat(mesh->vertices[floorIn[i + 2]]));
        return sum;
    };
    const float byTheWall = areaOf(showroom::floorByTheWallMesh());
    area += areaOf(showroom::shadowedFloorMesh()) + byTheWall;
    // The ring of 24 sides from under the rim to under the skirting; the floor up to the furniture's shadows, uncut,
    // stands for the two pieces round the stage and between.
    const auto polygon = [](float corner) { return 12 * corner * corner * std::sin(2 * kPi / 24); };
    const float inner = showroom::kStageRadius - 0.15f,
                outer = (showroom::kHallRadius - 0.08f) / std::cos(kPi / 24) + 0.02f;
    EXPECT_NEAR(area, polygon(outer) - polygon(inner), 0.01f) << "the floors leave a gap or overlap";
    EXPECT_NEAR(areaOf(showroom::floorUpToTheFurnitureMesh()) + byTheWall, polygon(outer) - polygon(inner), 0.01f)
        << "the uncut floor leaves a gap or overlaps";
}

// The wall under the windows is clad in panels about a metre and a half wide at most, between joints where a darker
// wall behind them shows, where it was twelve panels each some fourteen metres across that read as one smooth sheet.
TEST(ShowroomWall, IsCladInNarrowPanelsWithDarkJoints) {
    const MeshPtr hall = showroom::hallMesh();
    ASSERT_GT(hall->subMeshes.size(), std::size_t{showroom::kWallSlot});
    std::set<int> edges; // panels' corners, by heading in tenths of a degree
    std::vector<float> panels;
    float brightestBehind = 0;
    for (const std::uint32_t index : hall->subMeshes[showroom::kWallSlot]) {
        const Vertex& corner = hall->vertices[index];
        if (corner.position.y > 3.5f) continue; // the band over the windows
        const float radius = glm::length(Vec2(corner.position.x, corner.position.z));
        if (radius > showroom::kHallRadius + 0.01f) {
            brightestBehind = std::max(brightestBehind, corner.color.r);
        } else if (radius > showroom::kHallRadius - 0.005f) {
            panels.push_back(corner.color.r);
            const float heading = std::fmod(std::atan2(corner.position.x, corner.position.z) * kRadToDeg + 360, 360.f);
            edges.insert(static_cast<int>(std::lround(heading * 10)) % 3600);
        }
    }
    ASSERT_GE(edges.size(), 2u);
    const float mostApart = 1.5f / showroom::kHallRadius * kRadToDeg * 10;
    int widest = 3600 - *edges.rbegin() + *edges.begin();
    for (auto at = edges.begin(); std::next(at) != edges.end(); ++at) widest = std::max(widest, *std::next(at) - *at);
    EXPECT_LT(static_cast<float>(widest), mostApart) << "panels wider than a metre and a half";
    EXPECT_GT(brightestBehind, 0) << "no wall behind the joints";
    std::ranges::sort(panels);
    EXPECT_LT(brightestBehind, 0.7f * panels[panels.size() / 2]) << "joints as pale as the panels";
}

// The build paints the town's and the showroom's pictures ahead, and a start reads them: what it reads is what it
// would have painted.
TEST(KeptPictures, AreThePicturesTheirPaintersPaint) {
    for (const auto pictures : {townPictures(), showroom::keptPictures()}) {
        for (const KeptPicture& picture : pictures) {
            SCOPED_TRACE(picture.name);
            ASSERT_TRUE(readFile(keptPicturesFolder() + "/" + std::string(picture.name) + ".pixels"));
            const Image kept = keptPicture(picture), painted = picture.paint();
            ASSERT_EQ(kept.width(), painted.width());
            ASSERT_EQ(kept.height(), painted.height());
            EXPECT_TRUE(std::ranges::equal(kept.pixels(), painted.pixels()));
            EXPECT_EQ(keptPictureSize(picture), IVec2(painted.width(), painted.height()));
        }
    }
    EXPECT_EQ(keptPictureSize({"no_such_picture", [] { return Image(4, 4); }}), std::nullopt);
}

// A roof seen down the street picks a smaller level of its picture, where averaging would melt its courses into one
// colour: each level keeps a dark line under every course, and the strip's average, so the roof's colour holds.
TEST(Roofs, SmallerLevelsKeepTheCoursesAndTheAverage) {
    constexpr int kStrips = static_cast<int>(RoofCover::Count);
    Image averaged = paintRoofs(false);
    for (int level = 1; level <= kPaintedRoofLevels; ++level) {
        SCOPED_TRACE(level);
        averaged = halved(averaged);
        const Image painted = smallerRoofs(level);
        ASSERT_EQ(painted.width(), averaged.width());
        ASSERT_EQ(painted.height(), averaged.height());
        const int stripPixels = painted.height() / kStrips;
        const auto rowBrightness = [](const Image& image, int y) {
            float sum = 0;
            for (int x = 0; x < image.width(); ++x) sum += glm::dot(toColor(image.at(x, y)).rgb(), Vec3(1.f / 3));
            return sum / static_cast<float>(image.width());
        };
        for (int strip = 0; strip < kStrips; ++strip) {
            if (strip == static_cast<int>(RoofCover::Thatch)) continue;
            SCOPED_TRACE(strip);
            std::vector<float> rows;
            float paintedSum = 0, averagedSum = 0;
            for (int y = strip * stripPixels; y < (strip + 1) * stripPixels; ++y) {
                rows.push_back(rowBrightness(painted, y));
                paintedSum += rows.back();
                averagedSum += rowBrightness(averaged, y);
            }
            EXPECT_NEAR(paintedSum / averagedSum, 1, 0.02f);
            // Below the ridge, one row in each course's worth is much darker than the course's brightest.
            const int course = stripPixels / 8;
            for (int first = course; first + course <= stripPixels; first += course) {
                const auto [darkest, brightest] =
                    std::minmax_element(rows.begin() + first, rows.begin() + first + course);
                EXPECT_LT(*darkest, 0.85f * *brightest) << "course from row " << first;
            }
        }
    }
}

// The dark look shows the town beyond the showroom's windows by night, its own picture rather than the day's
// darkened, which left a dark-blue silhouette with a window lit here and there.
TEST(ShowroomView, TheDarkLookShowsTheTownByNightWithManyWindowsLit) {
    const showroom::Look day = showroom::lightLook(), night = showroom::darkLook();
    ASSERT_TRUE(day.view && night.view);
    ASSERT_NE(day.view, night.view);
    const auto pictures = showroom::keptPictures();
    ASSERT_GE(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].name, "showroom_view");
    EXPECT_EQ(pictures[1].name, "showroom_view_night");
    // The share of a picture's pixels that shine warm, as a lit window does, as the look shows them.
    const auto litShare = [](const Image& image, Color tint) {
        int lit = 0;
        for (const Pixel& pixel : image.pixels()) {
            const Color color = toColor(pixel) * tint;
            if (color.r > 0.55f && color.r - color.b > 0.2f) ++lit;
        }
        return static_cast<float>(lit) / static_cast<float>(image.pixels().size());
    };
    const Image byDay = pictures[0].paint(), byNight = pictures[1].paint();
    EXPECT_LT(litShare(byDay, night.window), 0.001f); // what the dark look showed before
    EXPECT_GT(litShare(byNight, night.window), 0.008f) << litShare(byNight, night.window);
    // And its sky is dark: the top rows average well under the day's.
    const auto skyBrightness = [](const Image& image) {
        float sum = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < image.width(); ++x) sum += toColor(image.at(x, y)).rgb().b;
        return sum / static_cast<float>(16 * image.width());
    };
    EXPECT_LT(skyBrightness(byNight), 0.5f * skyBrightness(byDay));
}

// A ramp's hazard band is faces of its own, coloured over a plain cream band of its picture, so that its stripes' edges
// are the faces' and stay sharp near by, where painted ones were magnified into steps: they tile the band edge to edge
// within the ramp's width, orange and ink in turn, each a parallelogram leaning the same way, and the band they read
// in the picture is one cream.
TEST(Ramps, TheirHazardStripesAreFacesOverAPlainBand) {
    constexpr float kHalf = 2.3f, kFrom = 1.03f, kTo = 1.5f, kY = 0.55f;
    MeshBuilder builder;
    builder.flat();
    addRampHazard(builder, kHalf, kY, kFrom, kTo);
    const Mesh& mesh = builder.mesh();
    float area = 0;
    std::set<std::tuple<int, int, int>> colours;
    Vec2 uvMin(1), uvMax(0);
    for (const Mesh::Indices& indices : mesh.subMeshes) {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vertex &a = mesh.vertices[indices[i]], &b = mesh.vertices[indices[i + 1]],
                         &c = mesh.vertices[indices[i + 2]];
            const Vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
            EXPECT_GT(facing.y, 0.99f * glm::length(facing));
            area += glm::length(facing) / 2;
            for (const Vertex* corner : {&a, &b, &c}) {
                EXPECT_NEAR(corner->position.y, kY, 1e-4f);
                EXPECT_LE(std::abs(corner->position.x), kHalf + 1e-4f);
                uvMin = glm::min(uvMin, corner->uv);
                uvMax = glm::max(uvMax, corner->uv);
            }
            colours.insert({static_cast<int>(a.color.r * 100), static_cast<int>(a.color.g * 100),
                            static_cast<int>(a.color.b * 100)});
        }
    }
    EXPECT_NEAR(area, 2 * kHalf * (kTo - kFrom), 1e-3f);
    EXPECT_EQ(colours.size(), 2u);
    // Where the stripes read the picture, it is one colour.
    const Image ramp = townPicture("ramp");
    const auto texel = [&](Vec2 uv) {
        return toColor(
            ramp.at(std::min(static_cast<int>(uv.x * static_cast<float>(ramp.width())), ramp.width() - 1),
                    std::min(static_cast<int>((1 - uv.y) * static_cast<float>(ramp.height())), ramp.height() - 1)));
    };
    const Color first = texel(uvMin);
    for (const Vec2& uv : {uvMax, Vec2{uvMin.x, uvMax.y}, Vec2{uvMax.x, uvMin.y}, (uvMin + uvMax) / 2.f}) {
        const Color other = texel(uv);
        EXPECT_NEAR(other.r, first.r, 0.02f);
        EXPECT_NEAR(other.g, first.g, 0.02f);
        EXPECT_NEAR(other.b, first.b, 0.02f);
    }
}

// Far off, a railing keeps its bars: no smaller level keeps less of any fence above the cut than the full picture
// does, and across the railing's strip, between its rails, its four bars a metre stand apart while they are four
// pixels apart or more, and further off one in two or in four, so that it is not a dark band. Averaged alone, the bars
// fell under the cut and a railing broke into dots; raised over the cut, the far ones ran together.
TEST(Fences, KeepTheirBarsFarOff) {
    const Image full = townPicture("fences");
    const int strips = static_cast<int>(FenceKind::Count);
    const auto share = [&](const Image& image, int strip) {
        const int height = image.height() / strips;
        int kept = 0;
        for (int y = strip * height; y < (strip + 1) * height; ++y)
            for (int x = 0; x < image.width(); ++x) kept += image.at(x, y).a >= 128;
        return static_cast<float>(kept) / static_cast<float>(height * image.width());
    };
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        const Image smaller = townPicture("fences_" + std::to_string(level));
        ASSERT_EQ(smaller.width(), full.width() >> level);
        for (int strip = 0; strip < strips; ++strip)
            EXPECT_GE(share(smaller, strip), share(full, strip) * 0.9f) << strip;
        // The middle row of the railing's strip, half way between its rails.
        const int height = smaller.height() / strips, row = height + height / 2;
        int bars = 0;
        for (int x = 0; x < smaller.width(); ++x)
            bars += smaller.at(x, row).a >= 128 && smaller.at((x + smaller.width() - 1) % smaller.width(), row).a < 128;
        EXPECT_EQ(bars, std::min(4, smaller.width() / 4));
    }
}

class GroundOnTheCard : public EngineTest {
protected:
    /// The picture on a plane seen from above, magnified so that its own pixels are read, unlit.
    static Image drawn(const TexturePtr& texture) {
        const MaterialPtr material = Material::unlit(kWhite, texture);
        Object& plane = Object::create("Plane");
        plane.setPosition({0, 0.05f, 0});
        plane.setLocalScale(Vec3(40));
        plane.add<MeshRenderer>(planeMesh(), material);
        Image picture = takePicture();
        plane.destroyNow();
        return picture;
    }
};

// The ground is most of what is drawn, and the lit windows are read over every wall by night: a software rasteriser
// reads a picture of sixteen bits a pixel at about twice the cost of one of eight bits a channel. Each comes back from
// the card as painted, where the same picture packed into sixteen bits comes back apart.
TEST_F(GroundOnTheCard, EachGroundsPictureAndTheLitWindowsAreReadAtEightBitsAChannel) {
    addSunlitGround({160, 120});
    addCamera({0, 8, -1}, {});
    const struct Case {
        TexturePtr texture;
        const char* picture;
    } cases[] = {
        {cityMaterials()[slot::Asphalt]->texture, "asphalt"},
        {cityMaterials()[slot::Earth]->texture, "earth"},
        {cityMaterials()[slot::Kerb]->texture, "kerb"},
        {cityMaterials()[slot::Marking]->texture, "worn_paint"},
        {cityMaterials()[slot::Water]->texture, "water"},
        {cityMaterials()[slot::Grass]->texture, "grass"},
        {parkMaterials()[slot::Grass]->texture, "savannah"},
        {cityMaterials()[slot::Facade]->emissionMap, "lit_windows"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.picture);
        const Image worn = drawn(each.texture);
        const auto remade = [&](bool packs) {
            return drawn(makeTexture(townPicture(each.picture), {.keepsPixels = false, .packsOpaque = packs}));
        };
        EXPECT_TRUE(worn.pixels().size() == remade(false).pixels().size() &&
                    std::ranges::equal(worn.pixels(), remade(false).pixels()));
        EXPECT_FALSE(std::ranges::equal(worn.pixels(), remade(true).pixels())) << "packing changes no pixel";
    }
}

} // namespace
} // namespace kb::art
