#include "engine/core/json.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace kb {
namespace {

/// A flat object of that many members, the shape of a remote document padded with keys that the game never reads.
void readObjectOfManyMembers(benchmark::State& state) {
    std::string text = "{";
    for (int i = 0; i < state.range(0); ++i) text += fmt::format(R"({}"key_{}": {})", i ? "," : "", i, i);
    text += "}";
    for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text, "bench.json").size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(readObjectOfManyMembers)->RangeMultiplier(8)->Range(8, 32'768)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kb
