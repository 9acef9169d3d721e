#include "art/city/facades.hpp"

#include "art/city/buildings.hpp"
#include "art/city/model.hpp"

#include "art/paint/painter.hpp"
#include "engine/render/mesh.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace kb::art {
namespace {

/// The pixels of a facade's strip, from `fromX` to `toX` m across each of its bays but the first (which may hold a
/// door), and from `fromY` m under the storey's ceiling to its foot, or to `toY` m under the ceiling.
std::vector<Color> wallPixels(const Image& atlas, Facade facade, float fromX, float toX, float fromY,
                              float toY = kStoreyHeight) {
    const Vec2 rows = facadeRows(facade);
    const auto height = static_cast<float>(atlas.height());
    const float pixelsPerMetre = static_cast<float>(atlas.width()) / (kBaysPerStrip * kBayWidth);
    const int top = static_cast<int>((1 - rows.y) * height);
    const int foot = std::min(static_cast<int>((1 - rows.x) * height), top + static_cast<int>(toY * pixelsPerMetre));
    const int first = top + static_cast<int>(fromY * pixelsPerMetre);
    std::vector<Color> pixels;
    for (int bay = 1; bay < kBaysPerStrip; ++bay) {
        const float left = static_cast<float>(bay) * kBayWidth;
        for (int x = static_cast<int>((left + fromX) * pixelsPerMetre);
             x < static_cast<int>((left + toX) * pixelsPerMetre); ++x) {
            for (int y = first; y < foot; ++y) pixels.push_back(toColor(atlas.at(x, y)));
        }
    }
    return pixels;
}

// Gables, garages and the blocks over shop fronts are painted the wall's plain colour beside the textured wall: the
// wall's brick, stone or render, with its weathering, must average about that colour, or every such seam shows.
TEST(Facades, AWallAveragesItsPlainColourSoThatPlainPartsBesideItMatch) {
    struct Wall {
        Facade facade;
        float toX; ///< m into each bay that is wall from the ceiling down
    };
    const Wall kWalls[] = {
        {Facade::HouseCream, 0.3f},     {Facade::HouseBrick, 0.3f},      {Facade::TownBrick, 0.55f},
        {Facade::TownOchre, 0.55f},     {Facade::TownStone, 0.55f},      {Facade::FlatsWhite, 0.14f},
        {Facade::FlatsClay, 0.14f},     {Facade::ShopRed, 0.12f},        {Facade::School, 0.25f},
        {Facade::Lobby, 0.2f},          {Facade::BareRender, kBayWidth}, {Facade::BareBrick, kBayWidth},
        {Facade::BareStone, kBayWidth},
    };
    const Image atlas = paintFacades();
    for (const Wall& wall : kWalls) {
        SCOPED_TRACE(static_cast<int>(wall.facade));
        // Below a town house's cornice.
        const std::vector<Color> pixels = wallPixels(atlas, wall.facade, 0, wall.toX, 0.3f);
        ASSERT_FALSE(pixels.empty());
        Color sum{0, 0, 0, 0};
        for (const Color& color : pixels) sum = {sum.r + color.r, sum.g + color.g, sum.b + color.b, 0};
        const auto count = static_cast<float>(pixels.size());
        const Color plain = wallColor(wall.facade);
        EXPECT_NEAR(sum.r / count, plain.r, 0.06f);
        EXPECT_NEAR(sum.g / count, plain.g, 0.06f);
        EXPECT_NEAR(sum.b / count, plain.b, 0.06f);
    }
}

/// The pixels of a facade's strip, all the way across, from `fromY` to `toY` m under the storey's ceiling.
std::vector<Color> bandPixels(const Image& atlas, Facade facade, float fromY, float toY) {
    const auto height = static_cast<float>(atlas.height());
    const int top = static_cast<int>(std::round((1 - facadeRows(facade).y) * height));
    const float pixelsPerMetre = static_cast<float>(atlas.width()) / (kBaysPerStrip * kBayWidth);
    std::vector<Color> pixels;
    for (int y = top + static_cast<int>(fromY * pixelsPerMetre); y < top + static_cast<int>(toY * pixelsPerMetre); ++y)
        for (int x = 0; x < atlas.width(); ++x) pixels.push_back(toColor(atlas.at(x, y)));
    return pixels;
}

/// The average of some pixels and how far they spread from it.
std::pair<Vec3, float> spread(const std::vector<Color>& pixels) {
    Vec3 sum{0}, squares{0};
    for (const Color& color : pixels) sum += color.rgb(), squares += color.rgb() * color.rgb();
    const auto count = static_cast<float>(pixels.size());
    const Vec3 average = sum / count;
    return {average, glm::length(glm::sqrt(glm::max(squares / count - average * average, Vec3(0))))};
}

// Each smaller level of the atlas is painted for its distance: brick and stone there keep more of their detail than
// the full picture averaged down to that size, and each strip keeps its average, so that walls keep their colour from
// afar.
TEST(Facades, SmallerLevelsKeepTheWallsDetailAndTheirAverage) {
    struct Band {
        Facade facade;
        float fromY, toY; ///< m under the ceiling that are bare wall
        float gain;       ///< in the spread of its colours, at least: less on a wall near white, that has little room
    };
    constexpr Band kBands[] = {{Facade::HouseBrick, 0, 0.6f, 1.2f},
                               {Facade::BareStone, 0, 3, 1.05f},
                               {Facade::HouseBlue, 0, 0.6f, 0},
                               {Facade::Whitewash, 0, 2.4f, 0}};
    Image averaged = paintFacades(0);
    for (int level = 1; level <= kPaintedFacadeLevels; ++level) {
        SCOPED_TRACE(level);
        averaged = halved(averaged);
        const Image painted = paintFacades(level);
        ASSERT_EQ(painted.width(), averaged.width());
        ASSERT_EQ(painted.height(), averaged.height());
        for (const Band& band : kBands) {
            SCOPED_TRACE(static_cast<int>(band.facade));
            const Vec3 average = spread(bandPixels(painted, band.facade, 0, kStoreyHeight)).first;
            EXPECT_LT(glm::length(average - spread(bandPixels(averaged, band.facade, 0, kStoreyHeight)).first), 0.02f);
            if (level == kPaintedFacadeLevels) continue; // too few rows of bare wall
            const std::vector<Color> wall = bandPixels(painted, band.facade, band.fromY, band.toY);
            ASSERT_FALSE(wall.empty());
            EXPECT_GT(spread(wall).second,
                      band.gain * spread(bandPixels(averaged, band.facade, band.fromY, band.toY)).second);
        }
    }
}

// Far off, leaves wear a patch of the plain strip in place of their own picture: at each level that a far crown
// reads, clusters of light and shade that average what a crown's colours are raised by, so that it keeps its
// colour from afar; and the blank spot that everything else far off reads stays plain white.
TEST(Facades, FarLeavesAreClustersOfLightAndShadeAtEveryLevelTheyAreRead) {
    for (int level = 0; level < kPaintedFacadeLevels; ++level) {
        SCOPED_TRACE(level);
        const Image atlas = paintFacades(level);
        const Vec2 size(atlas.width(), atlas.height());
        const auto at = [&](Vec2 uv) {
            const IVec2 pixel(glm::clamp(Vec2{uv.x, 1 - uv.y} * size, Vec2(0), size - 1.f));
            return toColor(atlas.at(pixel.x, pixel.y));
        };
        constexpr int kSteps = 24;
        float sum = 0, squares = 0, darkest = 1, lightest = 0;
        for (int x = 0; x < kSteps; ++x) {
            for (int y = 0; y < kSteps; ++y) {
                const Vec2 share = (Vec2{x, y} + 0.5f) / static_cast<float>(kSteps);
                const float grey = at(farLeavesUv(share)).g;
                sum += grey, squares += grey * grey;
                darkest = std::min(darkest, grey), lightest = std::max(lightest, grey);
            }
        }
        const float mean = sum / (kSteps * kSteps);
        EXPECT_NEAR(mean, kFarLeavesAverage, 0.03f);
        EXPECT_GT(std::sqrt(squares / (kSteps * kSteps) - mean * mean), 0.06f);
        EXPECT_LT(darkest, 0.66f);
        EXPECT_GT(lightest, 0.9f);
        const Color blank = at(kBlankFacadeUv);
        EXPECT_EQ(blank.r + blank.g + blank.b, 3.f);
    }
}

// Render is trowelled smooth and painted: near by and at every smaller level it reads as one even surface, faint
// sweeps, the sand's roughness and a little dirt at its foot, never blotched like damp.
TEST(Facades, RenderReadsEvenAtEveryLevel) {
    constexpr Facade kRendered[] = {Facade::HouseBlue, Facade::HouseCream, Facade::TownOchre, Facade::TownSage,
                                    Facade::BareRender};
    for (int level = 0; level < kPaintedFacadeLevels; ++level) {
        SCOPED_TRACE(level);
        const Image painted = paintFacades(level);
        for (const Facade facade : kRendered) {
            SCOPED_TRACE(static_cast<int>(facade));
            // Between the windows, below a town house's cornice, down to the dirt at its foot.
            const float wallSpread = spread(wallPixels(painted, facade, 0, 0.3f, 0.3f)).second;
            EXPECT_LT(wallSpread, 0.04f); // 0.05 to 0.08 when the weather blotched it
        }
    }
}

// Yet a house's or a town front's render, and the bare render of gables and pilasters, is lined out in courses of
// blocks, as a rendered front is scored while wet: near by each joint is a groove in shade, so that the wall has a
// built face's order rather than reading as plain paint (a level or two smaller the grooves are fainter, as the render
// must read even there).
TEST(Facades, ARenderedFrontIsLinedOutInCourses) {
    constexpr int kCourses = 6;
    const Image painted = paintFacades(0);
    const float pixelsPerMetre = static_cast<float>(painted.width()) / (kBaysPerStrip * kBayWidth);
    for (const Facade facade :
         {Facade::HouseBlue, Facade::HouseYellow, Facade::TownOchre, Facade::TownSage, Facade::BareRender}) {
        SCOPED_TRACE(static_cast<int>(facade));
        const Vec2 rows = facadeRows(facade);
        const int top = static_cast<int>((1 - rows.y) * static_cast<float>(painted.height()));
        const float storey = (rows.y - rows.x) * static_cast<float>(painted.height());
        // Each row's green between the windows, and round each joint the darkest row against the course's middle.
        const auto row = [&](int y) {
            float sum = 0;
            int count = 0;
            for (int bay = 1; bay < kBaysPerStrip; ++bay)
                for (int x = static_cast<int>((static_cast<float>(bay) * kBayWidth + 0.1f) * pixelsPerMetre);
                     x < static_cast<int>((static_cast<float>(bay) * kBayWidth + 0.3f) * pixelsPerMetre); ++x, ++count)
                    sum += toColor(painted.at(x, top + y)).g;
            return sum / static_cast<float>(count);
        };
        for (int course = 1; course < kCourses - 1; ++course) {
            const float joint = storey * static_cast<float>(course) / kCourses, reach = storey / kCourses / 3;
            float darkest = 1;
            for (int y = static_cast<int>(joint - reach); y <= static_cast<int>(joint + reach); ++y)
                darkest = std::min(darkest, row(y));
            EXPECT_LT(darkest, row(static_cast<int>(joint + storey / kCourses / 2)) - 0.015f) << "course " << course;
        }
    }
}

// A bare face wears its strip of the atlas and no other, however it is shaped: a pilaster's picture runs up it, a
// wide gable's across, and a face taller than the strip is squeezed into it rather than showing the strips beside.
// Tinted, it averages the colour asked for.
TEST(Facades, BareWallsStayInTheirStripAndTakeTheirColour) {
    const Points kFaces[] = {
        {{0, 0, 0}, {0, 3.4f, 0}, {0, 0, 9}},                     // a gable
        {{0, 0, 0}, {0, 30, 0}, {0.9f, 30, 0}, {0.9f, 0, 0}},     // a pilaster
        {{0, 0, 0}, {0, 6, 0}, {14, 6, 0}, {14, 0, 0}},           // a tall and wide block
        {{0, 5, 0}, {0, 5, 0.9f}, {0.9f, 5, 0.9f}, {0.9f, 5, 0}}, // a pilaster's top
    };
    const BareWall brick = bareWallOf(Facade::TownBrick);
    EXPECT_EQ(brick.facade, Facade::BareBrick);
    for (const Points& corners : kFaces) {
        MeshBuilder builder;
        addBareWall(builder, corners, brick);
        const MeshPtr mesh = builder.build(slot::Count);
        ASSERT_FALSE(mesh->subMeshes[slot::Facade].empty());
        const Vec2 rows = facadeRows(Facade::BareBrick);
        float lowest = 1, highest = 0;
        for (const Vertex& vertex : mesh->vertices) {
            EXPECT_GE(vertex.uv.y, rows.x - 1e-5f);
            EXPECT_LE(vertex.uv.y, rows.y + 1e-5f);
            lowest = std::min(lowest, vertex.uv.y), highest = std::max(highest, vertex.uv.y);
            const Color seen = vertex.color * wallColor(Facade::BareBrick);
            EXPECT_NEAR(seen.r, wallColor(Facade::TownBrick).r, 1e-4f);
            EXPECT_NEAR(seen.b, wallColor(Facade::TownBrick).b, 1e-4f);
        }
        EXPECT_GT(highest - lowest, 0.2f * (rows.y - rows.x)) << "the picture is not squashed to a line";
    }
}

/// The mean brightness of some pixels.
float brightness(const std::vector<Color>& pixels) {
    float sum = 0;
    for (const Color& color : pixels) sum += (color.r + color.g + color.b) / 3;
    return pixels.empty() ? 0 : sum / static_cast<float>(pixels.size());
}

// A public building's storey is dressed stone: a cornice across its head, lit along its top fillet over the shade
// under its drip; a string course at its foot weathered pale along its top; and pilasters rusticated in courses, each
// joint a shaded groove under a lit bevel.
TEST(Facades, APublicBuildingsStoneHasACorniceAStringCourseAndRusticatedPilasters) {
    const Image atlas = paintFacades();
    // From `fromX` to `toX` m across each bay, and from `fromY` to `toY` m under the storey's ceiling.
    const auto seen = [&](float fromX, float toX, float fromY, float toY) {
        const float across = static_cast<float>(atlas.width()) / (kBaysPerStrip * kBayWidth);
        const float down = static_cast<float>(atlas.height()) / kFacadeStrips / kStoreyHeight;
        const int top = static_cast<int>(Facade::Civic) * atlas.height() / kFacadeStrips;
        std::vector<Color> pixels;
        for (int bay = 0; bay < kBaysPerStrip; ++bay)
            for (int x = static_cast<int>((static_cast<float>(bay) * kBayWidth + fromX) * across);
                 x < static_cast<int>((static_cast<float>(bay) * kBayWidth + toX) * across); ++x)
                for (int y = top + static_cast<int>(fromY * down); y < top + static_cast<int>(toY * down); ++y)
                    pixels.push_back(toColor(atlas.at(x, y)));
        return brightness(pixels);
    };
    // Between a pilaster and a window's frame.
    const float face = seen(0.3f, 0.7f, 1.2f, 1.8f);
    EXPECT_GT(seen(0.3f, 0.7f, 0, 0.04f), face + 0.05f) << "the cornice's fillet";
    EXPECT_LT(seen(0.3f, 0.7f, 0.29f, 0.33f), face - 0.08f) << "the shade under its drip";
    EXPECT_GT(seen(0.3f, 0.7f, 3.0f, 3.03f), face + 0.05f) << "the string course's top";
    // The pilaster's half at the foot of each bay, a course's joint against its block's middle.
    constexpr float kCourse = kStoreyHeight / 6;
    for (int course = 2; course < 5; ++course) {
        SCOPED_TRACE(course);
        const float joint = kCourse * static_cast<float>(course);
        EXPECT_LT(seen(0.02f, 0.15f, joint, joint + 0.03f), seen(0.02f, 0.15f, joint + 0.2f, joint + 0.3f) - 0.05f);
    }
}

// Dressed stone is cut block by block, each from its own stone: some warmer, some greyer, not one tint in shades.
TEST(Facades, DressedStonesBlocksDifferInHue) {
    const Image atlas = paintFacades();
    for (const Facade facade : {Facade::TownStone, Facade::Civic, Facade::BareStone}) {
        SCOPED_TRACE(static_cast<int>(facade));
        const Vec2 rows = facadeRows(facade);
        const int top = static_cast<int>((1 - rows.y) * static_cast<float>(atlas.height()));
        const float pixelsPerMetre = static_cast<float>(atlas.width()) / (kBaysPerStrip * kBayWidth);
        // The middle of each block of the strip's third course, whose joints lie every 1.5 m.
        float least = 1, most = 0;
        for (int block = 0; block < 8; ++block) {
            const int x = static_cast<int>((1.5f * static_cast<float>(block) + 0.35f) * pixelsPerMetre);
            const int y = top + static_cast<int>(kStoreyHeight / 6 * 2.5f * pixelsPerMetre);
            const Color color = toColor(atlas.at(x, y));
            const float warmth = (color.r - color.b) / std::max(color.r, 1e-3f);
            least = std::min(least, warmth), most = std::max(most, warmth);
        }
        EXPECT_GT(most - least, 0.03f);
    }
}

// A window box is planted: clumps of leaves in deeper and lighter greens over the box, some trailing over its front,
// dotted with flowers; not a row of like green lumps over a plain box.
TEST(Facades, AWindowBoxHoldsClumpsOfLeavesInFlower) {
    const Image atlas = paintFacades();
    const float across = static_cast<float>(atlas.width()) / (kBaysPerStrip * kBayWidth);
    const float down = static_cast<float>(atlas.height()) / kFacadeStrips / kStoreyHeight;
    // A house's second bay: its window's sill 2.25 m under the ceiling, from 0.85 m to 2.15 m across.
    const int top = static_cast<int>(Facade::HouseCream) * atlas.height() / kFacadeStrips;
    const auto pixels = [&](float fromY, float toY) {
        std::vector<Color> found;
        for (int x = static_cast<int>((kBayWidth + 0.85f) * across); x < static_cast<int>((kBayWidth + 2.15f) * across);
             ++x)
            for (int y = top + static_cast<int>(fromY * down); y < top + static_cast<int>(toY * down); ++y)
                found.push_back(toColor(atlas.at(x, y)));
        return found;
    };
    const auto isLeaf = [](const Color& c) { return c.g > c.r + 0.1f && c.g > c.b + 0.1f; };
    std::vector<float> greens;
    int flowers = 0;
    for (const Color& color : pixels(2.0f, 2.25f)) {
        if (isLeaf(color)) greens.push_back(color.g);
        flowers += color.r > color.g + 0.2f;
    }
    ASSERT_GT(greens.size(), 50u);
    float mean = 0, squares = 0;
    for (const float g : greens) mean += g, squares += g * g;
    mean /= static_cast<float>(greens.size());
    EXPECT_GT(std::sqrt(squares / static_cast<float>(greens.size()) - mean * mean), 0.04f) << "leaves of one green";
    EXPECT_GT(flowers, 15);
    const std::vector<Color> front = pixels(2.33f, 2.45f);
    EXPECT_GT(std::ranges::count_if(front, isLeaf), 10) << "no leaves trail over the box";
}

// A windowless wall never lights up at night.
// A shop's windows show what its board names: a florist's crates of blooms and a grocer's fruit, a fashion shop's
// rail of clothes, a bookshop's books, a pharmacy's bottles. Fronts chosen apart from the board put bottles under
// "FLOWERS" and clothes under "ICE CREAM".
TEST(Facades, AShopsWindowsShowWhatItsBoardNames) {
    const std::array<std::pair<Board, Goods>, 8> cases{{{Board::Flowers, Goods::Fruit},
                                                        {Board::Grocer, Goods::Fruit},
                                                        {Board::Fashion, Goods::Clothes},
                                                        {Board::Sports, Goods::Clothes},
                                                        {Board::Books, Goods::Boxes},
                                                        {Board::Toys, Goods::Boxes},
                                                        {Board::Pharmacy, Goods::Bottles},
                                                        {Board::IceCream, Goods::Bottles}}};
    for (const auto& [board, goods] : cases) {
        const Facade front = shopFront(goodsSoldBy(board));
        EXPECT_GE(front, Facade::ShopGreen) << static_cast<int>(board);
        EXPECT_LE(front, Facade::ShopCream) << static_cast<int>(board);
        EXPECT_EQ(goodsOf(front), goods) << static_cast<int>(board);
    }
    // Each of the four fronts is some shop's, so none of the atlas's shop strips goes unused.
    std::array<bool, 4> used{};
    for (int board = 0; board < kShopBoards; ++board)
        used[static_cast<size_t>(goodsSoldBy(static_cast<Board>(board)))] = true;
    EXPECT_TRUE(std::ranges::all_of(used, [](bool is) { return is; }));
}

// The band over a shop's front carries its board: in the colour that the shop's own draw gives it, unless the board
// would be lost against it, where it is cream. A florist's band followed its green front and left a high street's
// corner shop green where it had been cream.
TEST(Facades, AShopsBandCarriesItsBoardInAColourThatItReadsAgainst) {
    const Color green = wallColor(Facade::ShopGreen), red = wallColor(Facade::ShopRed),
                navy = wallColor(Facade::ShopNavy), cream = wallColor(Facade::ShopCream);
    const std::array<std::tuple<Board, int, Color>, 7> cases{{{Board::Flowers, 3, cream},
                                                              {Board::Flowers, 0, green},
                                                              {Board::Pizza, 1, cream},
                                                              {Board::Grocer, 0, cream},
                                                              {Board::Fashion, 2, cream},
                                                              {Board::Bakery, 2, navy},
                                                              {Board::Music, 1, red}}};
    for (const auto& [board, draw, band] : cases) {
        SCOPED_TRACE(static_cast<int>(board) * 10 + draw);
        EXPECT_EQ(shopBandColor(board, draw).rgb(), band.rgb());
    }
    for (int board = 0; board < kShopBoards; ++board) {
        for (int draw = 0; draw < 4; ++draw) {
            const Color band = shopBandColor(static_cast<Board>(board), draw), ground = boardColor(Board(board));
            EXPECT_GT(glm::length(band.rgb() - ground.rgb()), 0.3f) << board << " " << draw;
        }
    }
}

// A grocer's crates are heaped with fruit that reads as many round fruits, each in its own light with shade between
// them: along the lowest row of a heap the light falls to under three fifths of the heap's brightest between one
// fruit and the next. Five large discs overlapping in alternate shades read as one faceted blob, dark only where one
// crate ends and the next begins.
TEST(Facades, AGrocersCratesAreHeapedWithRoundFruitApart) {
    const Image atlas = paintFacades(0);
    const float pixelsPerMetre = static_cast<float>(atlas.width()) / (kBaysPerStrip * kBayWidth);
    // The lowest fruit of the lower shelf's heaps, just over their crates' rims, across each bay's window.
    const std::vector<Color> row =
        wallPixels(atlas, shopFront(Goods::Fruit), 0.3f, 2.7f, 1.98f, 1.98f + 1 / pixelsPerMetre);
    const std::size_t perBay = row.size() / (kBaysPerStrip - 1);
    for (int bay = 0; bay + 1 < kBaysPerStrip; ++bay) {
        SCOPED_TRACE(bay);
        int dips = 0;
        float peak = 0;
        for (std::size_t i = perBay * static_cast<std::size_t>(bay); i < perBay * static_cast<std::size_t>(bay + 1);
             ++i) {
            const float light = 0.3f * row[i].r + 0.59f * row[i].g + 0.11f * row[i].b;
            peak = std::max(peak, light);
            if (light < 0.6f * peak) ++dips, peak = light;
        }
        EXPECT_GE(dips, 12) << "of " << perBay << " pixels";
    }
}

// Down a street a smaller level's pixels are drawn tall and thin, and a window's goods, each of its own bright
// colour, read as streaks: the levels seen from there show them muted behind the glass, which the full picture
// averaged down to that size does not.
TEST(Facades, AShopsGoodsAreMutedInTheLevelsSeenDownAStreet) {
    Image averaged = paintFacades(0);
    for (int level = 1; level <= 3; ++level) {
        averaged = halved(averaged);
        if (level < 2) continue;
        SCOPED_TRACE(level);
        const Image painted = paintFacades(level);
        for (int front = 0; front < 4; ++front) {
            const Facade facade = nthFacade(Facade::ShopGreen, front);
            SCOPED_TRACE(static_cast<int>(facade));
            // The shop window's pane, from under its frame's head to over its sill.
            const auto pane = [&](const Image& atlas) {
                return spread(wallPixels(atlas, facade, 0.4f, 2.6f, 0.8f, 2.3f)).second;
            };
            EXPECT_LT(pane(painted), 0.75f * pane(averaged));
        }
    }
}

// A stack of containers is closed at its top: its walls alone left it open, a hollow with no edge along its rim
// from above. Every box has a roof facing the sky over its whole plan.
TEST(Buildings, AStackOfContainersIsRoofed) {
    Sketch sketch;
    addContainers(sketch, {0, 0}, 3, 1);
    const Mesh& mesh = sketch.shell.mesh();
    std::vector<float> roofs; // the height of each face that faces up, and its area
    float area = 0;
    for (const Mesh::Indices& indices : mesh.subMeshes) {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vertex &a = mesh.vertices[indices[i]], &b = mesh.vertices[indices[i + 1]],
                         &c = mesh.vertices[indices[i + 2]];
            const Vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
            if (facing.y < 0.99f * glm::length(facing)) continue;
            roofs.push_back(a.position.y);
            area += glm::length(facing) / 2;
            EXPECT_GT(a.color.r + a.color.g + a.color.b, 0.3f);
        }
    }
    std::sort(roofs.begin(), roofs.end());
    roofs.erase(std::unique(roofs.begin(), roofs.end()), roofs.end());
    EXPECT_EQ(roofs.size(), 3u);
    EXPECT_NEAR(roofs.back(), 3 * 2.6f, 0.01f);
    EXPECT_NEAR(area, 3 * 2.5f * 9, 0.1f);
}

// A house's plinth runs round its foot but leaves its door open: a band of render drawn across the doorway would
// read as a wall that the door stands behind.
TEST(Buildings, AHousesPlinthRunsRoundItsFootAndLeavesItsDoorOpen) {
    for (const Model& house : buildings(BuildingKind::House)) {
        // The front wall's ground storey, the nearest of the walls that face the street, spans the front; its door
        // is in the middle.
        std::vector<Vec3> facing;
        std::vector<std::array<Vertex, 3>> plain;
        for (const auto& part : house.near->parts()) {
            part->eachTriangle(slot::Facade, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
                for (const std::uint32_t i : {a, b, c}) {
                    const Vertex corner = part->corner(i);
                    if (corner.normal.z < -0.9f && corner.position.y < 1) facing.push_back(corner.position);
                }
            });
            part->eachTriangle(slot::Plain, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
                plain.push_back({part->corner(a), part->corner(b), part->corner(c)});
            });
        }
        float left = kInfinity, right = -kInfinity, front = kInfinity;
        for (const Vec3& corner : facing) front = std::min(front, corner.z);
        for (const Vec3& corner : facing) {
            if (corner.z > front + 0.01f) continue;
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
        }
        ASSERT_LT(left, right);
        const float door = (left + right) / 2;
        int plinth = 0;
        for (const auto& triangle : plain) {
            float low = kInfinity, high = -kInfinity, top = 0, nearest = kInfinity, farthest = -kInfinity;
            for (const Vertex& corner : triangle) {
                low = std::min(low, corner.position.x), high = std::max(high, corner.position.x);
                top = std::max(top, corner.position.y);
                nearest = std::min(nearest, corner.position.z), farthest = std::max(farthest, corner.position.z);
            }
            // Low faces standing just proud of the front wall, facing the street.
            const Vec3 normal =
                glm::cross(triangle[1].position - triangle[0].position, triangle[2].position - triangle[0].position);
            if (top > 0.5f || nearest < front - 0.1f || farthest > front + 0.01f || normal.z > -1e-4f) continue;
            ++plinth;
            EXPECT_FALSE(low < door + 0.5f && high > door - 0.5f)
                << "a plinth from " << low << " to " << high << " m runs across the door at " << door << " m";
        }
        EXPECT_GT(plinth, 0) << "no plinth along the front";
    }
}

// A house's porch is roofed as the house is: its hood's two slopes, in front of the door, are tiles of the house's own
// cover that face the sky, where a plain red or grey prism read as a flat wedge beside the tiled roof.
TEST(Buildings, AHousesPorchIsTiledInItsOwnRoofsCover) {
    const auto stripOf = [](float v) { return floorToInt((1 - v) * static_cast<float>(RoofCover::Count)); };
    for (const Model& house : buildings(BuildingKind::House)) {
        float front = kInfinity, highest = -kInfinity;
        int roofStrip = -1;
        std::vector<std::array<Vertex, 3>> tiles;
        for (const auto& part : house.near->parts()) {
            part->eachTriangle(slot::Facade, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
                for (const std::uint32_t i : {a, b, c}) {
                    const Vertex corner = part->corner(i);
                    if (corner.normal.z < -0.9f && corner.position.y < 1) front = std::min(front, corner.position.z);
                }
            });
            part->eachTriangle(slot::Roof, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
                tiles.push_back({part->corner(a), part->corner(b), part->corner(c)});
                for (const std::uint32_t i : {a, b, c}) {
                    if (part->corner(i).position.y <= highest) continue;
                    highest = part->corner(i).position.y;
                    roofStrip = stripOf(part->corner(i).uv.y);
                }
            });
        }
        int porch = 0;
        for (const auto& triangle : tiles) {
            const Vec3 middle = (triangle[0].position + triangle[1].position + triangle[2].position) / 3.f;
            if (middle.z > front - 0.2f || middle.y < 2.3f || middle.y > 3.6f) continue;
            ++porch;
            const Vec3 facing =
                glm::cross(triangle[1].position - triangle[0].position, triangle[2].position - triangle[0].position);
            EXPECT_GT(facing.y, 0.3f * glm::length(facing)) << "a porch's tiles face away from the sky";
            for (const Vertex& corner : triangle) EXPECT_EQ(stripOf(corner.uv.y), roofStrip);
        }
        EXPECT_GE(porch, 4) << "no tiled porch in front of the door";
    }
}

TEST(Facades, WindowlessWallsHaveNoLitWindows) {
    const Image lit = paintLitWindows();
    for (const Facade facade : {Facade::Whitewash, Facade::Container}) {
        SCOPED_TRACE(static_cast<int>(facade));
        for (const Color& color : wallPixels(lit, facade, 0, kBayWidth, 0))
            ASSERT_LT(color.r + color.g + color.b, 0.01f);
    }
}

// By night each light of a tower's window is a room of its own: about half of them lit, and at least one window of each
// tower lit in part. Whole windows lit two on and two off, as a strip is four bays wide, read as one pattern stamped up
// a tower. Yet from afar a window is a pixel or two, its rooms one glow: each window is lit in more rooms or in fewer
// than the one half a strip along, by half its lights or more, so that a column of windows changes as the storeys'
// shift does.
TEST(Facades, ATowersLitWindowsAreLitRoomByRoom) {
    struct Tower {
        Facade facade;
        float paneLeft, paneWidth; ///< m across its bays
        int lights;                ///< a window's
    };
    const Image lit = paintLitWindows();
    const float pixelsPerMetre = static_cast<float>(lit.width()) / (kBaysPerStrip * kBayWidth);
    for (const Tower& tower :
         {Tower{Facade::FlatsWhite, 0.5f, 2, 3}, Tower{Facade::FlatsClay, 0.5f, 2, 3},
          Tower{Facade::OfficeBlue, 0.08f, 2.84f, 2}, Tower{Facade::OfficeTeal, 0.08f, 2.84f, 2},
          Tower{Facade::OfficeRibbon, 0.04f, 2.92f, 2}, Tower{Facade::OfficeDark, 0.08f, 2.84f, 2}}) {
        SCOPED_TRACE(static_cast<int>(tower.facade));
        // Below any blind, 1.9 m under the storey's ceiling, in the middle of each light.
        const int y = static_cast<int>((1 - facadeRows(tower.facade).y) * static_cast<float>(lit.height()) +
                                       1.9f * pixelsPerMetre);
        int litRooms = 0, partlyLit = 0;
        std::array<int, kBaysPerStrip> litInBay{};
        for (int bay = 0; bay < kBaysPerStrip; ++bay) {
            int litHere = 0;
            for (int light = 0; light < tower.lights; ++light) {
                const float x = static_cast<float>(bay) * kBayWidth + tower.paneLeft +
                                tower.paneWidth * (static_cast<float>(light) + 0.5f) / static_cast<float>(tower.lights);
                const Color seen = toColor(lit.at(static_cast<int>(x * pixelsPerMetre), y));
                litHere += seen.r + seen.g + seen.b > 0.3f ? 1 : 0;
            }
            litRooms += litHere;
            partlyLit += litHere > 0 && litHere < tower.lights ? 1 : 0;
            litInBay[bay] = litHere;
        }
        for (int bay = 0; bay < kBaysPerStrip / 2; ++bay)
            EXPECT_GE(std::abs(litInBay[bay] - litInBay[bay + kBaysPerStrip / 2]), tower.lights / 2) << "bay " << bay;
        const int rooms = kBaysPerStrip * tower.lights;
        EXPECT_GE(litRooms, rooms / 4);
        EXPECT_LE(litRooms, rooms * 3 / 4);
        EXPECT_GE(partlyLit, 1);
    }
}

// Near by, each hip of a hipped roof is capped with the ridge's tiles from the roof's picture, standing over the arris
// Near by, an office's corner piers stand on a plinth course of coursed stone darker than the piers, under a moulded
// foot: bands that slope out from the piers' faces over the plinth, lit paler than the cove in shade above them. The
// piers stood on a plain block of one flat colour.
TEST(Buildings, AnOfficesCornerPiersStandOnAPlinthUnderAMouldedFoot) {
    const auto luma = [](Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
    for (const Model& office : buildings(BuildingKind::Office)) {
        struct Face {
            Vec3 middle, normal;
            Color color;
        };
        std::vector<Face> plain, stone;
        for (const auto& [slot, into] : {std::pair{int(slot::Plain), &plain}, {int(slot::Facade), &stone}})
            office.near->eachTriangle(slot, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
                const Vertex &p = office.near->corner(a), &q = office.near->corner(b), &r = office.near->corner(c);
                const Vec3 normal = glm::cross(q.position - p.position, r.position - p.position);
                if (glm::length(normal) < 1e-6f) return;
                into->push_back({(p.position + q.position + r.position) / 3.f, glm::normalize(normal), p.color});
            });
        // The foot's sloping bands, low on the piers, facing out from them and up.
        std::vector<Face> sloping;
        for (const Face& face : plain)
            if (face.middle.y > 0.6f && face.middle.y < 1.05f && face.normal.y > 0.3f && face.normal.y < 0.95f)
                sloping.push_back(face);
        ASSERT_GE(sloping.size(), 2u * 3 * 2 * 2) << "two piers, each with two sloping bands round three faces";
        const auto byAPier = [&](const Face& face, float within) {
            return std::ranges::any_of(sloping, [&](const Face& band) {
                return glm::length(Vec2(face.middle.x - band.middle.x, face.middle.z - band.middle.z)) < within;
            });
        };
        float lit = 0, cove = 10, plinth = 0, pier = 0;
        for (const Face& face : sloping) lit = std::max(lit, luma(face.color));
        for (const Face& face : plain)
            if (std::abs(face.normal.y) < 0.1f && face.middle.y > 0.88f && face.middle.y < 1.05f && byAPier(face, 0.3f))
                cove = std::min(cove, luma(face.color));
        for (const Face& face : stone) {
            // The pier's own faces, and the plinth's, stand a few centimetres from a band of the foot on each side.
            if (!byAPier(face, 0.3f) || std::abs(face.normal.y) > 0.1f) continue;
            if (face.middle.y < 0.7f) plinth = std::max(plinth, luma(face.color));
            if (face.middle.y > 1.5f) pier = std::max(pier, luma(face.color));
        }
        EXPECT_LT(cove, 0.6f * lit) << "the cove under the pier's face in shade";
        EXPECT_GT(plinth, 0) << "no plinth of coursed stone";
        EXPECT_LT(plinth, 0.8f * pier) << "the plinth as pale as the pier";
    }
}

// An office's planters are boxes of coursed stone under a coping, each holding a row of plants in flower: several
// mounds of leaves, each with its heads of flowers, rather than one green bush.
TEST(Buildings, AnOfficesPlantersAreStoneBoxesOfFloweringPlants) {
    const Model& office = buildings(BuildingKind::Office)[0];
    ASSERT_EQ(office.closeUps.size(), 2u);
    for (const Model::CloseUp& planter : office.closeUps) {
        int flowers = 0, leaves = 0;
        planter.near->eachTriangle(slot::Plain, [&](std::uint32_t a, std::uint32_t, std::uint32_t) {
            const Color color = planter.near->corner(a).color;
            flowers += color.r > color.g || color.b > color.g;
        });
        for (const int leafSlot : {slot::Foliage, slot::LeafCard})
            planter.near->eachTriangle(leafSlot, [&](std::uint32_t, std::uint32_t, std::uint32_t) { ++leaves; });
        EXPECT_GE(flowers, 4 * 3 * 8) << "four plants or more, each with three heads of eight faces";
        EXPECT_GT(leaves, 100);
    }
    // The boxes' sides in the stone of the facades' atlas.
    int stone = 0;
    office.near->eachTriangle(slot::Facade, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 middle =
            (office.near->corner(a).position + office.near->corner(b).position + office.near->corner(c).position) / 3.f;
        stone += middle.y > 0.12f && middle.y < 0.52f && std::abs(middle.z - 2) < 0.7f &&
                 std::abs(std::abs(middle.x) - 6) < 1.6f;
    });
    EXPECT_GE(stone, 2 * 8);
}

// where its two slopes meet and facing out from the roof; from afar the roof is its slopes alone.
TEST(Roofs, AHipRoofsHipsAreCappedNearBy) {
    constexpr float kTop = 6, kRise = 3;
    Sketch s;
    s.hipRoof({{-5, 0}, {5, 8}}, kTop, kRise, RoofCover::RedTile, 0.5f);
    const Model roof = s.finish({{-6, -1}, {6, 9}});
    // A slope's every triangle reaches its eaves; a cap's lies wholly in the ridge's rows of the red tiles' strip.
    const auto caps = [](const Mesh& mesh) {
        std::vector<std::array<Vertex, 3>> found;
        const Mesh::Indices& triangles = mesh.subMeshes[slot::Roof];
        for (std::size_t i = 0; i < triangles.size(); i += 3) {
            const std::array corners{mesh.vertices[triangles[i]], mesh.vertices[triangles[i + 1]],
                                     mesh.vertices[triangles[i + 2]]};
            if (std::ranges::all_of(corners, [](const Vertex& v) { return v.uv.y > roofV(RoofCover::RedTile, 0.85f); }))
                found.push_back(corners);
        }
        return found;
    };
    EXPECT_TRUE(caps(*roof.far->whole()).empty());
    const auto near = caps(*roof.near->whole());
    ASSERT_EQ(near.size(), 4u * 2 * 2); // four hips, each two faces of two triangles
    const Vec3 middle{0, kTop, 4};
    for (const auto& [a, b, c] : near) {
        const Vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
        const Vec3 centre = (a.position + b.position + c.position) / 3.f;
        EXPECT_GT(glm::dot(facing, centre - middle), 0) << "a cap's face turned into the roof";
        EXPECT_GT(glm::dot(a.normal, centre - middle), 0);
        EXPECT_GT(centre.y, kTop);
        EXPECT_LT(centre.y, kTop + kRise + 0.2f);
        EXPECT_LE(std::max({a.uv.y, b.uv.y, c.uv.y}), roofV(RoofCover::RedTile, 1));
    }
}

} // namespace
} // namespace kb::art
