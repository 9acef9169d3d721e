#include "art/city/facades.hpp"
#include "art/city/materials.hpp"
#include "art/city/signs.hpp"
#include "art/city/surface_pictures.hpp"
#include "art/paint/kept_pictures.hpp"

#include <benchmark/benchmark.h>

#include <functional>

namespace kb {
namespace {

/// The pictures that the town's materials paint at start-up, each alone; the sum is what painting adds to a launch.
const std::pair<const char*, std::function<Image()>> kTownPictures[] = {
    {"asphalt", art::paintAsphalt},
    {"paving", [] { return art::paintPaving(false); }},
    {"grass", [] { return art::paintGrass(false); }},
    {"roofs", [] { return art::paintRoofs(false); }},
    {"earth", art::paintEarth},
    {"kerb", art::paintKerbStone},
    {"water", art::paintWater},
    {"facades", [] { return art::paintFacades(0); }},
    {"facades_1", [] { return art::paintFacades(1); }},
    {"lit_windows", art::paintLitWindows},
    {"signs", art::paintSigns},
};

void paintTownPicture(benchmark::State& state) {
    const auto& [name, paint] = kTownPictures[state.range(0)];
    state.SetLabel(name);
    for (auto _ : state) benchmark::DoNotOptimize(paint().pixels().data());
}

BENCHMARK(paintTownPicture)->DenseRange(0, std::size(kTownPictures) - 1)->Unit(benchmark::kMillisecond);

/// What a start pays to read the pictures that the build painted: all of them, or those whose names begin with the
/// label (the facades' smaller levels, "facades_").
void readTownPictures(benchmark::State& state) {
    const std::string_view prefix = state.range(0) ? "facades_" : "";
    state.SetLabel(std::string(prefix.empty() ? "all" : prefix));
    for (auto _ : state) {
        for (const art::KeptPicture& picture : art::townPictures()) {
            if (picture.name.starts_with(prefix)) benchmark::DoNotOptimize(art::keptPicture(picture).pixels().data());
        }
    }
}

BENCHMARK(readTownPictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kb
