#include "art/sound/sounds.hpp"
#include "camera_flight.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/level/props/breakable_object.hpp"
#include "game/level/traffic/traffic_config.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/level/city/city.hpp"

#include <benchmark/benchmark.h>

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

    flyCameraAlong(state, engine, camera, path, 1, kFrameSeconds);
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
