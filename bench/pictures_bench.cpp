#include "engine/render/image.hpp"

#include <benchmark/benchmark.h>

namespace kb {
namespace {

/// What a thread of its own does with a downloaded promotion picture of that side: decode it and keep it as a PNG.
void keepPromotionPicture(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    Image picture(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            picture.at(x, y) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90, 255};
    const std::string bytes = picture.encodePng();
    for (auto _ : state) benchmark::DoNotOptimize(Image::decode(bytes)->encodePng().size());
}

BENCHMARK(keepPromotionPicture)->Arg(360)->Arg(1024)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kb
