#include "camera_flight.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "game/data/saved_progress.hpp"
#include "game/level/safari/safari_map_loader.hpp"
#include "kits/roads/road_map.hpp"
#include "platform/platform.hpp"
#include "scenes/events/safari/safari_park.hpp"
#include "scenes/events/safari/safari_scenes.hpp"
#include "scenes/scenes.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace kb {
namespace {

constexpr double kFrameSeconds = 1.0 / 30;

/// Reads the safari pack's documents from the source tree, as the pack's reader does once it is downloaded: the
/// park's plan is made, and every scene built once apart.
void readThePack() {
    const auto folder = std::filesystem::canonical(installFolder() + "/assets").parent_path() / "packs" / "safari";
    std::vector<std::filesystem::path> files;
    for (const auto& file : std::filesystem::directory_iterator(folder)) files.push_back(file.path());
    std::ranges::sort(files);
    for (const auto& file : files)
        scenes::readSafariDocument(nullptr, file.stem().string(), Json::parse(*readFile(file), file.string()));
}

/// The game's registrations, on a platform of its own that is offline.
void registerTheGame(Engine& engine) {
    const auto profile = std::filesystem::temp_directory_path() / "kerbside_safari_bench";
    std::filesystem::remove_all(profile);
    engine.install<platform::Platform>(platform::Options{.profileFolder = profile.string(), .offline = true});
    scenes::registerAll();
}

void safariPack(benchmark::State& state) {
    Engine engine;
    registerTheGame(engine);
    for (auto _ : state) readThePack();
}

/// The park's six scenes, from the call to the minimap's arrival, less the loader's half-second wait.
void safariLoad(benchmark::State& state) {
    Engine engine;
    registerTheGame(engine);
    readThePack();
    ZivGameConstants::gameMode = GameMode::Safari;
    for (auto _ : state) {
        SafariMapLoader::LoadMap("bench", LightMode::Day);
        state.PauseTiming();
        for (double waited = 0; waited < SafariMapLoader::kLoadDelay; waited += kFrameSeconds)
            engine.frame(kFrameSeconds);
        state.ResumeTiming();
        for (int frame = 0; frame < 2; ++frame) engine.frame(kFrameSeconds);
        SafariMapLoader::LoadMiniMap();
        for (int frame = 0; frame < 2; ++frame) engine.frame(kFrameSeconds);
    }
}

/// The park at 1280 x 720, from a chase camera that travels from the gate past the savannah and the water hole, a
/// metre a frame, with the jeeps about.
void safariDrive(benchmark::State& state, LightMode light) {
    Engine engine;
    registerTheGame(engine);
    readThePack();
    ZivGameConstants::gameMode = GameMode::Safari;
    SafariMapLoader::LoadMap("bench", light);
    for (int frame = 0; frame < 20; ++frame) engine.frame(kFrameSeconds);
    Object& camera = Object::create("Camera");
    camera.add<Camera>().farClip = 1200;
    camera.setTag(kMainCameraTag);
    const Polyline path =
        RoadMap::named("safari").route({"main_gate", "savannah_view", "water_hole_view", "lodge"})->path;
    camera.setPosition(path.pointAt(0));
    for (int frame = 0; frame < 3; ++frame) engine.frame(kFrameSeconds);

    flyCameraAlong(state, engine, camera, path, 2, kFrameSeconds);
}

BENCHMARK(safariPack)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(safariLoad)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(safariDrive, by_day, LightMode::Day)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(450);
BENCHMARK_CAPTURE(safariDrive, by_night, LightMode::Night)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(450);

} // namespace
} // namespace kb
