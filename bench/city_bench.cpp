#include "art/sound/sounds.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/frame.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/level/props/breakable_object.hpp"
#include "game/level/traffic/traffic_config.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/level/city/city.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace kb {
namespace {

constexpr double kFrameSeconds = 1.0 / 30;

void defineCity() {
    art::registerSounds();
    scenes::registerCity();
}

void loadCity(Engine& engine, MapConfig config, LightMode mode) {
    MapLoader::LoadMap(config, mode);
    for (int frame = 0; frame < 3; ++frame) engine.frame(kFrameSeconds);
}

/// The first load of a run also paints the textures and plans the city, so run one alone to see that. The open
/// world has both towns and the country roads on, and the road graph made over all three.
void cityLoad(benchmark::State& state, MapConfig config) {
    Engine engine;
    defineCity();
    for (auto _ : state) loadCity(engine, config, LightMode::Day);
}

void startTraffic(MapConfig config, Traffic::Level density) {
    SceneManager::loadAdditive("Traffic_Lights_" + nameOf(config));
    Traffic::Initialise();
    Traffic::SetVehicleTrafficLevel(density);
    Traffic::SetPedestrianTrafficLevel(density);
    Traffic::LoadAllTrafficSpawner();
}

/// The city at 1280 x 720, from a chase camera that travels a route a metre a frame. With no player to be far from,
/// all of the town's strollers stay awake, so the logic costs more than in a lesson.
void cityDrive(benchmark::State& state, MapConfig config, LightMode mode, std::vector<std::string> through,
               Traffic::Level density = Traffic::Level::NONE) {
    Engine engine;
    defineCity();
    loadCity(engine, config, mode);
    for (BreakableObject* prop : findAllOfType<BreakableObject>())
        setActiveIfAny(prop->breakableLight, mode == LightMode::Night);
    Object& camera = Object::create("Camera");
    camera.add<Camera>().farClip = 1200;
    camera.setTag(kMainCameraTag);
    const Polyline path = RoadMap::named().route(through)->path;
    camera.setPosition(path.pointAt(0));
    if (density != Traffic::Level::NONE) startTraffic(config, density);
    for (int frame = 0; frame < 3; ++frame) engine.frame(kFrameSeconds);

    std::vector<double> milliseconds, logic, triangles, calls, mainCpu;
    const auto threadMs = [] { // the main thread's own processor time, to which waiting on a busy machine adds nothing
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    for (auto _ : state) {
        const RoadPose pose = path.poseAt(repeat(static_cast<float>(milliseconds.size()), path.length()));
        camera.setPose({pose.position + kUp * 5.f, euler(10, pose.heading, 0)});
        const auto start = std::chrono::steady_clock::now();
        const auto elapsed = [&] {
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        };
        const double cpu0 = threadMs();
        engine.frame(kFrameSeconds);
        logic.push_back(elapsed());
        drawFrame();
        display::present();
        milliseconds.push_back(elapsed());
        mainCpu.push_back(threadMs() - cpu0);
        triangles.push_back(renderStats().triangles - renderStats().shadowTriangles);
        calls.push_back(renderStats().drawCalls);
    }
    const auto percentile = [](std::vector<double> values, size_t percent) {
        std::ranges::sort(values);
        return values[(values.size() - 1) * percent / 100];
    };
    state.counters["median_ms"] = percentile(milliseconds, 50);
    state.counters["p99_ms"] = percentile(milliseconds, 99);
    state.counters["logic_ms"] = percentile(logic, 50);
    state.counters["logic_p99_ms"] = percentile(logic, 99);
    state.counters["in_view"] = percentile(triangles, 50);
    state.counters["most_in_view"] = percentile(triangles, 100);
    state.counters["draw_calls"] = percentile(calls, 50);
    state.counters["main_cpu_ms"] = percentile(mainCpu, 50);
}

void alongTheRoute(benchmark::internal::Benchmark* run) {
    run->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(450);
}

BENCHMARK_CAPTURE(cityLoad, town, MapConfig::City1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK_CAPTURE(cityLoad, open_world, MapConfig::OpenWorld)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(2);
BENCHMARK_CAPTURE(cityDrive, high_street, MapConfig::City1, LightMode::Day, {"high_west", "post_office"})
    ->Apply(alongTheRoute);
BENCHMARK_CAPTURE(cityDrive, high_street_in_dense_traffic, MapConfig::City1, LightMode::Day,
                  {"high_west", "post_office"}, Traffic::Level::HIGH)
    ->Apply(alongTheRoute);
BENCHMARK_CAPTURE(cityDrive, grand_avenue_in_dense_traffic, MapConfig::City2, LightMode::Day, {"bank", "grand_east"},
                  Traffic::Level::HIGH)
    ->Apply(alongTheRoute);
BENCHMARK_CAPTURE(cityDrive, high_street_by_night, MapConfig::City1, LightMode::Night, {"high_west", "post_office"})
    ->Apply(alongTheRoute);
BENCHMARK_CAPTURE(cityDrive, bank_street, MapConfig::City2, LightMode::Day, {"dock_2", "boutiques", "north_2"})
    ->Apply(alongTheRoute);

} // namespace
} // namespace kb
