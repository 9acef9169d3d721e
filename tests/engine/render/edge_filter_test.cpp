#include "engine/render/edge_filter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kb {
namespace {

// The bands smooth the picture where it lies and may run in any order, side by side: each reads its neighbours' rows
// as they were. Edges cross every seam between the bands here.
TEST(EdgeFilter, BandsInAnyOrderSmoothAsOnePassDoes) {
    constexpr int kWidth = 50, kHeight = 3 * EdgeFilter::kBandRows + 7;
    std::vector<Pixel> picture(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Two slanting edges and a thin line, up the whole height.
            const bool inside = (x * 3 + y) % 37 < 18 || x == (y * 2) % kWidth;
            picture[static_cast<std::size_t>(y * kWidth + x)] =
                inside ? Pixel{230, 220, 40, 255} : Pixel{20, static_cast<std::uint8_t>(60 + y), 90, 255};
        }
    std::vector<Pixel> whole = picture;
    EdgeFilter::filter(whole.data(), kWidth, kHeight);
    ASSERT_NE(whole, picture) << "nothing smoothed";

    std::vector<Pixel> backwards = picture;
    EdgeFilter filter;
    filter.begin(backwards.data(), kWidth, kHeight);
    ASSERT_EQ(filter.bands(), 4u);
    for (std::size_t band = filter.bands(); band-- > 0;) filter.filterBand(band);
    EXPECT_EQ(backwards, whole);
}

// By the picture's sides a square's reads are clamped to it, as the driver clamps a texture read, and away from them
// they are taken where they lie: a picture smooths the same as in one wider by copies of its side columns. Edges
// run steeply into both sides, so that the reads there reach past them.
TEST(EdgeFilter, BySidesAsInAWiderPictureOfTheirColumns) {
    constexpr int kHeight = 40, kMargin = 6;
    for (const int width : {50, 51}) {
        SCOPED_TRACE(width);
        const int wider = width + 2 * kMargin;
        std::vector<Pixel> picture(static_cast<std::size_t>(width * kHeight));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < width; ++x) {
                const bool inside = (x * 2 + y * 3) % 23 < 11 || (x + 2 * y) % 17 == 0;
                picture[static_cast<std::size_t>(y * width + x)] =
                    inside ? Pixel{240, 200, 30, 255} : Pixel{static_cast<std::uint8_t>(10 + 5 * y), 50, 120, 255};
            }
        std::vector<Pixel> padded(static_cast<std::size_t>(wider * kHeight));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < wider; ++x)
                padded[static_cast<std::size_t>(y * wider + x)] =
                    picture[static_cast<std::size_t>(y * width + std::clamp(x - kMargin, 0, width - 1))];
        std::vector<Pixel> smoothed = picture;
        EdgeFilter::filter(smoothed.data(), width, kHeight);
        EdgeFilter::filter(padded.data(), wider, kHeight);
        int apart = 0, moved = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < width; ++x) {
                const std::size_t at = static_cast<std::size_t>(y * width + x);
                apart += smoothed[at] != padded[static_cast<std::size_t>(y * wider + x + kMargin)];
                moved += (x < 3 || x >= width - 3) && smoothed[at] != picture[at];
            }
        EXPECT_GT(moved, 20) << "nothing smoothed by the sides";
        EXPECT_EQ(apart, 0);
    }
}

// Each form of the filter's steps that this processor runs gives the plain form's picture to the byte, over pictures
// whose widths leave every form a remainder past its last whole vector, with edges at every slope, lines a pixel wide,
// and noise of every brightness up to the sides.
TEST(EdgeFilter, EveryFormHereSmoothsAsThePlainOne) {
    ASSERT_GE(EdgeFilter::formsHere().size(), 1u);
    EXPECT_EQ(EdgeFilter::formsHere().front(), EdgeFilter::Form::Plain);
    EXPECT_EQ(EdgeFilter::quickest(), EdgeFilter::formsHere().back());
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{3, 2}, Size{17, 9}, Size{50, 40}, Size{51, 71}, Size{333, 101}}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        std::vector<Pixel> picture(static_cast<std::size_t>(size.width * size.height));
        std::uint32_t noise = 12345;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                noise = noise * 1664525u + 1013904223u;
                const auto grain = static_cast<std::uint8_t>(noise >> 24);
                // Eight slants from nearly flat to nearly upright, a line a pixel wide, and noise in the last band.
                const int slant = 1 + (x / 42) % 8;
                const bool inside = (x * slant + y * (9 - slant)) % 29 < 13 || x == (y * 3) % size.width;
                picture[static_cast<std::size_t>(y * size.width + x)] =
                    y > size.height * 3 / 4 ? Pixel{grain, static_cast<std::uint8_t>(grain ^ 0x5A), 255, 0}
                    : inside                ? Pixel{250, 210, 35, 255}
                                            : Pixel{15, static_cast<std::uint8_t>(40 + y % 64), 120, 255};
            }
        std::vector<Pixel> plain = picture;
        EdgeFilter::filter(plain.data(), size.width, size.height, EdgeFilter::Form::Plain);
        if (size.width > 3) {
            ASSERT_NE(plain, picture) << "nothing smoothed";
        }
        for (const EdgeFilter::Form form : EdgeFilter::formsHere()) {
            SCOPED_TRACE(static_cast<int>(form));
            std::vector<Pixel> smoothed = picture;
            EdgeFilter::filter(smoothed.data(), size.width, size.height, form);
            EXPECT_EQ(smoothed, plain);
        }
    }
}

// Every pixel comes out opaque, as the program writes it, in every form, whether or not the pixels about it were:
// pixels that are not lie alone or in short runs at every place of a row among opaque ones, in every band, on the
// edges and off them, so that the forms' runs of pixels tested at once are each partly opaque.
TEST(EdgeFilter, EveryFormMakesEachPixelOpaqueAmongOpaqueOnes) {
    constexpr int kWidth = 203, kHeight = 2 * EdgeFilter::kBandRows + 5;
    std::vector<Pixel> picture(kWidth * kHeight);
    int seeThrough = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool inside = (x * 2 + y * 5) % 27 < 12;
            // Runs of one to three pixels, 41 pixels apart, so that each row's runs fall at other places in it.
            const int along = (x + 13 * y) % 41;
            const auto alpha = static_cast<std::uint8_t>(along < 1 + y % 3 ? (x * 37 + y) % 255 : 255);
            seeThrough += alpha != 255;
            picture[static_cast<std::size_t>(y * kWidth + x)] =
                inside ? Pixel{240, 215, 30, alpha} : Pixel{20, static_cast<std::uint8_t>(45 + y), 110, alpha};
        }
    ASSERT_GT(seeThrough, 500);
    std::vector<Pixel> plain = picture;
    EdgeFilter::filter(plain.data(), kWidth, kHeight, EdgeFilter::Form::Plain);
    ASSERT_TRUE(std::ranges::all_of(plain, [](const Pixel& pixel) { return pixel.a == 255; }));
    for (const EdgeFilter::Form form : EdgeFilter::formsHere()) {
        SCOPED_TRACE(static_cast<int>(form));
        std::vector<Pixel> smoothed = picture;
        EdgeFilter::filter(smoothed.data(), kWidth, kHeight, form);
        EXPECT_EQ(std::ranges::count_if(smoothed, [](const Pixel& pixel) { return pixel.a != 255; }), 0);
        EXPECT_EQ(smoothed, plain);
    }
}

// Parts of the picture whose smoothing is not looked at, as a sky filled over it once smoothed, are left as they are,
// and what lies in them out of the filter's reach of the rest changes nothing outside them: the rest comes out as the
// whole picture smoothed, in every form. One part takes every column from a row (so whole bands lie in it), the
// others begin at odd and even columns and rows.
TEST(EdgeFilter, PartsLeftOutStayAsTheyAreAndTheRestSmoothsAsTheWhole) {
    constexpr int kWidth = 101, kHeight = 3 * EdgeFilter::kBandRows + 20, kReach = 4;
    const EdgeFilter::Above parts[] = {{0, kWidth, 70}, {17, 30, 40}, {60, 25, 21}};
    const auto inAPart = [&parts](int x, int y) {
        return std::ranges::any_of(parts, [x, y](const EdgeFilter::Above& part) {
            return x >= part.x && x < part.x + part.width && y >= part.y;
        });
    };
    std::vector<Pixel> picture(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool inside = (x * 3 + y * 2) % 31 < 14 || x == (y * 5) % kWidth;
            picture[static_cast<std::size_t>(y * kWidth + x)] =
                inside ? Pixel{235, 205, 45, 255} : Pixel{25, static_cast<std::uint8_t>(50 + y), 100, 255};
        }
    // Out of the reach of everything outside the parts, another picture altogether.
    std::vector<Pixel> otherwise = picture;
    std::uint32_t noise = 777;
    int changed = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            bool reached = false;
            for (int v = std::max(0, y - kReach); v <= std::min(kHeight - 1, y + kReach); ++v)
                for (int u = std::max(0, x - kReach); u <= std::min(kWidth - 1, x + kReach); ++u)
                    reached |= !inAPart(u, v);
            if (reached) continue;
            noise = noise * 1664525u + 1013904223u;
            otherwise[static_cast<std::size_t>(y * kWidth + x)] =
                Pixel{static_cast<std::uint8_t>(noise >> 24), static_cast<std::uint8_t>(noise >> 16), 30, 255};
            ++changed;
        }
    ASSERT_GT(changed, 1000);
    std::vector<Pixel> whole = picture;
    EdgeFilter::filter(whole.data(), kWidth, kHeight);
    for (const EdgeFilter::Form form : EdgeFilter::formsHere()) {
        SCOPED_TRACE(static_cast<int>(form));
        std::vector<Pixel> smoothed = otherwise;
        EdgeFilter filter;
        filter.begin(smoothed.data(), kWidth, kHeight, form, parts);
        for (std::size_t band = 0; band < filter.bands(); ++band) filter.filterBand(band);
        int apart = 0, movedOutside = 0, movedInside = 0, leftInside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const std::size_t at = static_cast<std::size_t>(y * kWidth + x);
                // A square's pixels are (2i, 2j) to (2i + 1, 2j + 1).
                const int left = x / 2 * 2, low = y / 2 * 2;
                if (!inAPart(left, low) || !inAPart(left + 1, low) || !inAPart(left, low + 1) ||
                    !inAPart(left + 1, low + 1)) {
                    if (!inAPart(x, y)) {
                        apart += smoothed[at] != whole[at];
                        movedOutside += whole[at] != picture[at];
                    }
                    continue;
                }
                leftInside += smoothed[at] != otherwise[at];
                movedInside += whole[at] != picture[at];
            }
        EXPECT_GT(movedOutside, 300) << "nothing smoothed outside";
        EXPECT_GT(movedInside, 300) << "nothing that the parts would have smoothed";
        EXPECT_EQ(apart, 0) << "outside the parts, as the whole";
        EXPECT_EQ(leftInside, 0) << "in the parts, as they were";
    }
}

} // namespace
} // namespace kb
