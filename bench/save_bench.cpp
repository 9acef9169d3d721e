#include "platform/preferences.hpp"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

namespace kb {
namespace {

/// The game saves after nearly every write, so this is the price of changing one value of a long-played profile.
void saveOneChangedValue(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("kerbside-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        platform::Preferences store(folder);
        for (int key = 0; key < 2000; ++key) store.setInt("Schoollevelstars_Level_" + std::to_string(key), key);
        store.save();

        int coins = 0;
        for (auto _ : state) {
            store.setInt("coins", ++coins);
            store.save();
        }
    }
    std::filesystem::remove_all(folder);
}

BENCHMARK(saveOneChangedValue)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
} // namespace kb
