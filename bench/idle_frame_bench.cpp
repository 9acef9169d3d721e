/*
 * Times an engine frame over ten thousand objects, with a component that overrides nothing or one
 * that counts its updates; the difference between the two is the price of the update calls.
 */
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"

#include <benchmark/benchmark.h>

namespace kb {
namespace {

struct Idle : Component {};

struct Ticking : Component {
    void onUpdate() override { ++frames; }
    int frames = 0;
};

template <class Behaviour> void frameOfTenThousand(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 10'000; ++i) Object::create("Thing").add<Behaviour>();
    for (auto _ : state) engine.frame(1.0 / 30);
}

BENCHMARK(frameOfTenThousand<Idle>)->Unit(benchmark::kMicrosecond);
BENCHMARK(frameOfTenThousand<Ticking>)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kb
