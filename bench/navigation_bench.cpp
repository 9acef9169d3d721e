#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "kits/navigation/path_finder.hpp"
#include "kits/roads/road_map.hpp"

#include <benchmark/benchmark.h>

namespace kb {
namespace {

const std::vector<int> kWholeMap{0, 1, 2};

/// What a map load adds for navigation: the graph of both towns and the country roads.
void roadGraphBuild(benchmark::State& state) {
    const RoadMap& map = RoadMap::named();
    size_t nodes = 0;
    for (auto _ : state) nodes = RoadGraph::fromLanes(map, kWholeMap).nodes.size();
    state.counters["nodes"] = static_cast<double>(nodes);
}

/// The frames that a route across the whole map takes, from the depot in the west to the coach station in the east,
/// at the arrows' 50 nodes a frame.
void crossMapRoute(benchmark::State& state) {
    const RoadMap& map = RoadMap::named();
    Engine engine;
    auto& finder = Object::create("Map").add<RoadPathFinder>();
    finder.load(RoadGraph::fromLanes(map, kWholeMap));
    finder.setNodesPerFrame(50);
    int frames = 0;
    size_t points = 0;
    for (auto _ : state) {
        bool answered = false;
        finder.findPath({.origin = map.findLot("depot")->gate.position,
                         .target = map.findLot("coach_station")->gate.position,
                         .onFound = [&](const FoundPath& path) {
                             answered = true;
                             points = path ? path->size() : 0;
                         }});
        for (frames = 0; !answered; ++frames) engine.frame(1.0 / 30);
    }
    state.counters["frames"] = frames;
    state.counters["points"] = static_cast<double>(points);
}

BENCHMARK(roadGraphBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(crossMapRoute)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kb
