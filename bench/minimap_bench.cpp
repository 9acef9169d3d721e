/*
 * Times whole frames of a drive through the city, with the minimap absent, small or full-screen.
 * Set-up installs an offline platform, registers the scenes and loads the map, then adds a car for
 * the minimap to follow and a camera behind it. Each iteration moves both along the route before
 * the clock starts, then runs, draws and presents a frame. Times and triangles are kept for each
 * frame and reported as medians, while the draw calls are those of the last frame.
 */
#include "art/sound/sounds.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/frame.hpp"
#include "game/data/saved_settings.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/open_world/minimap/minimap_ui_handler.hpp"
#include "kits/localisation/localisation.hpp"
#include "kits/minimap/mini_map.hpp"
#include "kits/roads/road_map.hpp"
#include "platform/platform.hpp"
#include "scenes/level/city/city.hpp"
#include "scenes/open_world/open_world.hpp"
#include "scenes/shell/toolkit.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace kb {
namespace {

constexpr double kFrameSeconds = 1.0 / 30;

enum class Shown { None, Small, FullScreen };

/// The city at 1280 x 720 from a chase camera that drives a route a metre a frame, with the minimap following it: not
/// at all, small over the corner as in a lesson, or full-screen, where its whole town is in view. The difference from
/// the first is what the map costs a frame.
void minimapFrame(benchmark::State& state, MapConfig config, Shown shown) {
    Engine engine;
    const auto profile = std::filesystem::temp_directory_path() / "kerbside_minimap_bench";
    // Clears what an earlier run left behind, so that each run starts from an empty profile.
    std::filesystem::remove_all(profile);
    engine.install<platform::Platform>(platform::Options{.profileFolder = profile.string(), .offline = true});
    ZivGameConstants::QLevel = 3; // as start-up sets it on this machine: the map's texture is 1024 pixels square
    art::registerSounds();
    Localisation::start();
    scenes::registerCity();
    scenes::registerToolkit();
    scenes::registerOpenWorld();
    MapLoader::LoadMap(config, LightMode::Day);
    if (shown != Shown::None) MapLoader::LoadMiniMap();
    for (int frame = 0; frame < 3; ++frame) engine.frame(kFrameSeconds);

    Object& car = Object::create("Car");
    Object& camera = Object::create("Camera");
    camera.add<Camera>().farClip = 1200;
    camera.setTag(kMainCameraTag);
    // The same condition as the minimap's load above: without that load there is no map to give a
    // target to.
    if (shown != Shown::None) {
        bl_MiniMap::instance->setTarget(&car);
        MinimapUIHandler::instance->ShowMap(0);
        if (shown == Shown::FullScreen) MinimapUIHandler::instance->FullScreenMap();
    }
    const Polyline path = RoadMap::named().route({"high_west", "post_office"})->path;
    // Lets the new car, camera and map settle in before anything is timed.
    for (int frame = 0; frame < 3; ++frame) engine.frame(kFrameSeconds);

    std::vector<double> milliseconds;
    std::vector<double> triangles;
    for (auto _ : state) {
        // The number of samples is also the distance in metres, so the first frame stands at 0 and
        // the next at 1. Past the route's end it wraps to the start.
        const RoadPose pose = path.poseAt(repeat(static_cast<float>(milliseconds.size()), path.length()));
        car.setPose(pose.pose());
        // The camera sits 9 m behind the car and 4.5 m above it, turned with the road's heading
        // and tilted by 12 degrees.
        camera.setPose({pose.position - pose.forward() * 9.0f + kUp * 4.5f, euler(12, pose.heading, 0)});
        const auto start = std::chrono::steady_clock::now();
        engine.frame(kFrameSeconds);
        drawFrame();
        display::present();
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        triangles.push_back(renderStats().triangles - renderStats().shadowTriangles);
    }
    // Sorts a copy. With an even count it takes the upper of the two middle values: of 300
    // samples, index 150. There has to be at least one sample.
    const auto median = [](std::vector<double> values) {
        std::ranges::sort(values);
        return values[values.size() / 2];
    };
    state.counters["median_ms"] = median(milliseconds);
    state.counters["in_view"] = median(triangles);
    state.counters["draw_calls"] = renderStats().drawCalls;
}

// The fixed count makes every variant cover the same 300 steps of the route, so their medians
// compare like with like.
void alongTheRoute(benchmark::internal::Benchmark* run) {
    run->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(300);
}

BENCHMARK_CAPTURE(minimapFrame, lesson_without_map, MapConfig::City1, Shown::None)->Apply(alongTheRoute);
BENCHMARK_CAPTURE(minimapFrame, lesson_with_small_map, MapConfig::City1, Shown::Small)->Apply(alongTheRoute);
BENCHMARK_CAPTURE(minimapFrame, open_world_full_screen, MapConfig::OpenWorld, Shown::FullScreen)->Apply(alongTheRoute);

} // namespace
} // namespace kb
