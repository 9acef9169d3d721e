/*
 * Times a frame of one animal herd reacting to a moving car, first as engine work alone and then
 * with drawing included. Both benchmarks build the same fixture, which reads the park's documents,
 * loads the animals into a scene, picks out one herd and gives its brains the car as their threat.
 * An iteration moves the car one step before it runs the engine, so the animals react to a fresh
 * position. The drawn variant then aims a camera from behind the car at the herd, renders and
 * presents.
 */
#include "art/sound/sounds.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/events/safari/animals/animal_zone.hpp"
#include "kits/animals/animal_brain.hpp"
#include "scenes/events/safari/safari_animals.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace kb {
namespace {

std::string packDocument(std::string_view name) {
    const auto packs = std::filesystem::canonical(installFolder() + "/assets").parent_path() / "packs";
    // The assets path is made canonical first, so that its parent is the folder that really holds
    // it, even through a symbolic link. The document has to exist, as the result is dereferenced
    // at once.
    return *readFile(packs / "safari" / name);
}

/// The park's herds, as its pack makes them, with the savannah's zebras out and a car driving along their edge.
struct Savannah {
    Savannah() {
        art::registerSounds();
        scenes::registerSafariAnimals();
        park = scenes::SafariPark::read(Json::parse(packDocument("Safari.json"), "Safari.json"));
        const auto animals =
            scenes::SafariAnimals::read(Json::parse(packDocument("Safari_Animals.json"), "Safari_Animals.json"), park);
        // The builder holds the constructor's local by reference, so the scene has to be built
        // before this constructor returns.
        SceneManager::define("Animals", [&](Scene& scene) { scenes::addSafariAnimals(scene, park, animals); });
        SceneManager::load("Animals");
        engine.frame(1.0 / 30);
        for (AnimalZone* zone : findAllOfType<AnimalZone>())
            if (zone->object().name() == "Zebra of savannah") herd = zone;
        car = Object::create("Car");
        herd->animals.front()->parent()->setActive(true);
        // Inactive objects are searched too, so an animal that is still switched off gets its
        // threat as well.
        for (const Ref<Object>& animal : herd->animals)
            animal->getInChildren<AnimalBrain>(Search::IncludeInactive)->threat = *car;
        centre = herd->animals.front()->position();
    }

    /// Up and down the herd's edge, close enough to put some of it to flight.
    void driveOn() {
        along += 0.4f * direction;
        // The turn comes just past 60, by less than one step, so the next 0.4 lands inside again
        // and the direction can't flip twice. One leg takes about 300 frames.
        if (std::abs(along) > 60) direction = -direction;
        car->setPosition(centre + Vec3{along, 0, 22});
    }

    // Declared first, so it outlives the car's reference when the fixture is destroyed.
    Engine engine;
    scenes::SafariPark park;
    AnimalZone* herd = nullptr;
    Ref<Object> car;
    Vec3 centre;
    float along = -60, direction = 1;
};

/// The logic of the busiest herd, ten zebras, a frame.
void busiestHerdLogic(benchmark::State& state) {
    Savannah savannah;
    for (auto _ : state) {
        savannah.driveOn();
        savannah.engine.frame(1.0 / 30);
    }
    state.counters["animals"] = double(savannah.herd->animals.size());
}

/// The same frame drawn, at 1280 x 720, with the herd in view from the road.
void busiestHerdDrawn(benchmark::State& state) {
    Savannah savannah;
    environment() = Environment::day();
    Object& eye = Object::create("Camera");
    eye.add<Camera>();
    const auto draw = [&] {
        savannah.driveOn();
        savannah.engine.frame(1.0 / 30);
        eye.setPosition(savannah.car->position() + Vec3{0, 2.5f, 6});
        // Uses the eye's new position, so it has to follow the move.
        eye.setRotation(lookRotation(savannah.centre - eye.position()));
        drawFrame();
        display::present();
    };
    draw();
    for (auto _ : state) draw();
    state.counters["in_view"] = renderStats().triangles - renderStats().shadowTriangles;
    state.counters["draw_calls"] = renderStats().drawCalls;
}

BENCHMARK(busiestHerdLogic)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(busiestHerdDrawn)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
} // namespace kb
