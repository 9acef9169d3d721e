/*
 * Loads the city scene and configures it once its `MapLoader` has woken. `LoadMap` stores the
 * configuration and light mode before loading, then leaves a detached routine to wait for
 * `Instance`, switch the regions, build the road graph and request the lighting. Collectibles and
 * the minimap are separate scenes added on top.
 */
#include "game/level/loading/map_loader.hpp"

#include "engine/core/scene.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/level/loading/level_lighting.hpp"
#include "kits/navigation/path_finder.hpp"
#include "kits/roads/road_map.hpp"

namespace kb {
namespace {

Routine setUpWhenLoaded(MapConfig config, LightMode mode) {
    while (!MapLoader::Instance) co_await nextFrame();
    MapLoader::Instance->LoadMapConfig(config);
    LevelLighting::LoadLighting(mode);
}

} // namespace

void MapLoader::LoadMap(MapConfig config, LightMode mode) {
    // Without this the routine could find the outgoing map's loader and configure that one.
    Instance = nullptr;
    IsMiniMapEnabled = false;
    currentConfig_ = config;
    LevelLighting::Mode = mode;
    SceneManager::load(kSceneName);
    addCollectablesScene();
    runDetached(setUpWhenLoaded(config, mode));
}

void MapLoader::addCollectablesScene() {
    if (!runningKind().own().collectibles()) return;
    const std::string scene = SeasonalEvent::GetCollectableSceneToLoad(ZivGameConstants::gameMode.get());
    if (!scene.empty()) SceneManager::loadAdditive(scene);
}

void MapLoader::LoadMiniMap() {
    IsMiniMapEnabled = true;
    SceneManager::loadAdditive(kMiniMapScene);
}

void MapLoader::LoadMapConfig(MapConfig config) {
    currentConfig_ = config;
    const Config& chosen = configs[static_cast<size_t>(config)];
    // With indices {0, 2}, region 1 is switched off. A listed number that has no region is
    // ignored.
    for (int i = 0; i < std::ssize(regions); ++i)
        setActiveIfAny(regions[i], std::ranges::find(chosen.indices, i) != chosen.indices.end());
    if (pathFinder) pathFinder->load(RoadGraph::fromLanes(RoadMap::named(), chosen.roadRegions));
}

} // namespace kb
