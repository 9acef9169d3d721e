#include "engine/render/edge_filter.hpp"

#include <gtest/gtest.h>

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

} // namespace
} // namespace kb
