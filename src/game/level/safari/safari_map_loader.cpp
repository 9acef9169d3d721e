#include "game/level/safari/safari_map_loader.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/loading/level_lighting.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/level/safari/cutscene_controller.hpp"
#include "game/services/analytics/events_manager.hpp"

namespace kb {
namespace {

Routine loadTheMap(std::string source, LightMode lightMode) {
    co_await realSeconds(SafariMapLoader::kLoadDelay);
    MapLoader::Instance = nullptr;
    MapLoader::IsMiniMapEnabled = false;
    ZivGameConstants::gameMode = GameMode::Safari;
    // No bonus level is played in the park: one left for it is over, or the park's game manager would run it.
    ZivGameConstants::isPlayingBonusLevel = false;
    ZivGameConstants::gameState = GameStates::GAME_PLAY;
    LevelLighting::PrepareLightMode(lightMode);
    std::vector<std::shared_ptr<SceneOperation>> loads{
        SceneManager::load(lightMode == LightMode::Day ? SafariMapLoader::mainMap : SafariMapLoader::safariNightMap)};
    for (const char* scene : SafariMapLoader::extraAssets) loads.push_back(SceneManager::loadAdditive(scene));
    co_await nextFrame();
    if (std::ranges::any_of(loads, [](const auto& load) { return load->failed; })) {
        Log::error("the safari park could not be loaded");
        SafariMapLoader::onLoadFailed.raise();
        co_return;
    }
    // The park is in: its sky takes the light asked for.
    LevelLighting::LoadLighting(lightMode);
    // The season's collectibles come to a drive round the park, by its row; a mission's has none.
    if (ZivGameConstants::gameMode == GameMode::Safari) MapLoader::addCollectablesScene();
    ZivFirebaseEventsManager::StartLevelEvent(source);
}

} // namespace

void SafariMapLoader::LoadMap(std::string source, LightMode lightMode) {
    runDetached(loadTheMap(std::move(source), lightMode));
}

std::vector<std::string> SafariMapLoader::GetScenes() {
    return {extraAssets[0], extraAssets[1], extraAssets[2], mainMap, miniMap};
}

void SafariMapLoader::LoadMiniMap() {
    MapLoader::IsMiniMapEnabled = true;
    const auto subscription = std::make_shared<SubscriptionId>();
    *subscription = SceneManager::sceneLoaded.subscribeUnowned([subscription](Scene& scene, LoadMode) {
        if (scene.name() != miniMap) return;
        SceneManager::sceneLoaded.unsubscribe(*subscription);
        onMiniMapLoaded.raise();
    });
    const auto load = SceneManager::loadAdditive(miniMap);
    // A minimap that can't be had would leave its listener, and whoever waits for it, for ever.
    load->completed.subscribeUnowned([weak = std::weak_ptr(load), subscription] {
        const auto done = weak.lock();
        if (!done || !done->failed) return;
        SceneManager::sceneLoaded.unsubscribe(*subscription);
        Log::error("the safari's minimap could not be loaded");
        onLoadFailed.raise();
    });
}

bool SafariMapLoader::IsFTUEShown() { return ftueShown.exists(); }

void SafariMapLoader::SetFTUEShown() {
    ftueShown = 1;
    store::save();
}

void SafariMapLoader::CompletedFTUE() { SceneManager::unload(mapFTUE); }

CutsceneController* SafariMapLoader::GetCutsceneController() {
    for (CutsceneController* controller : findAllOfType<CutsceneController>())
        if (controller->object().scene().name() == mapFTUE) return controller;
    return nullptr;
}

} // namespace kb
