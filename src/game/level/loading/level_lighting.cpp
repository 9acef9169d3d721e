/*
 * Puts the map's sky, light and light-dependent materials in step with a `LightMode`. A request
 * stores the mode at once; a detached routine then waits for a `LightingScenarios`, has it replace
 * the environment, and raises `onLightingChanged`, on which the adapters that have woken swap
 * their materials.
 */
#include "game/level/loading/level_lighting.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace kb {
namespace {

Routine applyWhenMapIsThere(LightMode mode) {
    do {
        co_await nextFrame();
    } while (!LightingScenarios::instance);
    LightingScenarios::instance->apply(mode);
    LevelLighting::onLightingChanged.raise();
}

} // namespace

void LevelLighting::LoadLighting(LightMode mode) {
    Mode = mode;
    runDetached(applyWhenMapIsThere(mode));
}

void LevelLighting::SwitchLighting(LightMode mode) {
    Mode = mode;
    onPreLightSwitch.raise();
    LoadLighting(Mode);
}

void LevelLighting::PrepareLightMode(LightMode mode) { Mode = mode; }

void LightingScenarios::apply(LightMode mode) {
    const auto index = static_cast<size_t>(mode);
    // With three scenarios, index 3 is logged and the environment stays as it was.
    if (index >= scenarios.size()) return Log::error("{} has no lighting scenario {}", object().path(), index);
    environment() = *scenarios[index];
}

void LightingScenarios::onDestroy() { environment() = Environment::day(); }

void SurfaceLightingAdapter::onAwake() {
    LevelLighting::onLightingChanged.subscribe(this, &SurfaceLightingAdapter::apply);
}

void SurfaceLightingAdapter::apply() {
    // The adapter reads the stored `Mode`, as the event carries none. It indexes the array
    // unchecked, so it must be 0 to 2.
    object().require<MeshRenderer>().materials.at(index) = materials[static_cast<size_t>(LevelLighting::Mode)];
}

} // namespace kb
