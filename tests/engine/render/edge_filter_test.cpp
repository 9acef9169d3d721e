#include "engine/render/edge_filter.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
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

// A slanted edge between dark and light is smoothed along its length and nowhere else; dots a few pixels apart on a
// plain ground, a surface's grain, are left as drawn while their slope is faint, however their colour stands out,
// and smoothed once it is not.
TEST(EdgeFilter, SmoothsEdgesAndLeavesFaintGrain) {
    constexpr int kWidth = 64, kHeight = 64, kGrainRows = 32;
    const Pixel ground{200, 100, 100, 255}, dark{30, 40, 60, 255}, light{240, 230, 200, 255};
    struct Case {
        const char* grain;
        Pixel dot;
        bool smoothed;
    };
    const Case cases[] = {
        {"a dot of another colour, barely brighter", {100, 240, 180, 255}, false},
        {"a white dot", {255, 255, 255, 255}, true},
        {"a dark dot", {20, 20, 20, 255}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grain);
        std::vector<Pixel> picture(kWidth * kHeight);
        const auto edgeAt = [](int y) { return ((y - kGrainRows) * 5 + 20) / 3.0; };
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                picture[static_cast<std::size_t>(y * kWidth + x)] =
                    y < kGrainRows ? (x % 4 == 1 && y % 4 == 1 ? c.dot : ground) : (x < edgeAt(y) ? dark : light);
        std::vector<Pixel> smoothed = picture;
        EdgeFilter::filter(smoothed.data(), kWidth, kHeight);
        int grainMoved = 0, edgeMoved = 0, strays = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const std::size_t at = static_cast<std::size_t>(y * kWidth + x);
                if (smoothed[at] == picture[at]) continue;
                if (y < kGrainRows - 2) ++grainMoved;
                else if (y >= kGrainRows + 2 && std::abs(x - edgeAt(y)) <= 2.0) ++edgeMoved;
                else if (y >= kGrainRows + 2) ++strays;
            }
        EXPECT_GT(edgeMoved, 60) << "the edge left jagged";
        EXPECT_EQ(strays, 0) << "pixels away from the edge moved";
        if (c.smoothed)
            EXPECT_GT(grainMoved, 100) << "the dots left unsmoothed";
        else
            EXPECT_EQ(grainMoved, 0) << "the faint grain blurred";
    }
}

} // namespace
} // namespace kb
