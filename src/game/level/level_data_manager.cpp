/*
 * Carries a request for a level through to its scene: a short wait, a check of the number against
 * the chapter, the scene pack, then the map and the level scene on top of what is loaded. The
 * chapter is whatever `gameMode` names once the wait is over, not when the request was made. A
 * request that fails on the way ends in `onFailure`, which by default goes back to the chapter
 * select screen.
 */
#include "game/level/level_data_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/template.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/content/pending_downloads.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/level_data.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_progress.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "kits/dialogs/dialog.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

/// Lets the loading screen appear before the slow work starts.
constexpr float kStartDelay = 0.2f;
constexpr float kDeveloperSpeedUp = 5;

void openLevel(ChapterConfig& chapter, int level) {
    MapLoader::LoadMap(chapter.GetMapConfig(level), chapter.GetLightMode(level));
    SceneManager::loadAdditive(chapter.sceneName(level));
}

} // namespace

void LevelDataManager::onAwake() {
    if (claimPersistentInstance(instance, this)) ChapterConfigData = ChapterConfig::all();
}

void LevelDataManager::onUpdate() {
    if (Input::keyDown(Key::T)) Time::setScale(kDeveloperSpeedUp);
}

void LevelDataManager::RestartLevel(const std::string& levelText) {
    SceneManager::loadAdditive(LoadingScene::kSceneName);
    // Text that isn't a number becomes level 0, which StartSceneCo turns down.
    run(StartSceneCo(static_cast<int>(parseInteger(levelText).value_or(0))));
}

void LevelDataManager::RestartFreeDrive() { run(FreeDriveStart::drive({.light = freeDrive_mode})); }

void LevelDataManager::LoadNextLevel(int levelNum) {
    // Without a loader for the level data, the level is started all the same.
    if (!isLevelDynamicDataLoaded && LoadDynamicData::dynamicData) LoadDynamicData::dynamicData->LoadLevelData();
    RestartLevel(std::to_string(levelNum));
}

Routine LevelDataManager::StartSceneCo(int levelno, std::function<void()> onFailure) {
    co_await realSeconds(kStartDelay);
    ChapterConfig* chapter = ChapterConfig::find(gameMode);
    if (chapter) ChapterMaxLevel = chapter->ChapterLevelCount;
    // Levels count from 1, so in a chapter of 20 both 0 and 21 are refused.
    if (!chapter || levelno < 1 || levelno > chapter->ChapterLevelCount) {
        Log::warn("{} has no level {}", nameOf(gameMode.get()), levelno);
        co_return onFailure();
    }
    // The lambda holds the chapter's pointer and not a copy, so the config must stay alive until
    // the pack is ready.
    AssetBundleDownloadManager::LoadScenes(
        {chapter->sceneName(levelno)}, [=] { openLevel(*chapter, levelno); }, onFailure);
}

void LevelDataManager::abandonLevelStart() {
    LoadingScene::dismiss();
    Time::setScale(1);
    gameState = GameStates::CHAPTER_SELECT;
    SceneManager::load("ChapterSelect");
    Dialogs::show(kUnavailableDialog);
}

void LevelDataManager::LoadLevelPostChapterDownload(const std::string& source) {
    if (AssetBundleDownloadManager::IsChaptersCached) return;
    ChapterDownloadDataCache::SetData({source});
    ZivFirebaseEventsManager::ChapterDownloadPopupEvent("shown");
    AssetBundleDownloadManager::DownloadChapters(onChaptersDownloaded);
}

void LevelDataManager::onChaptersDownloaded() {
    AssetBundleDownloadManager::IsChaptersCached = true;
    ZivFirebaseEventsManager::ChapterDownloadPopupEvent("completed");
    Template::load("UI/Panels/LevelLoadingIntroPanel").instantiate();
}

void LevelDataManager::LoadTrafficLightScene() {
    // Free drive is settled here and never reaches the chapter lookup; its lights are added only
    // if the running kind's rules ask for them.
    if (gameMode.get() == GameMode::FREE_DRIVE) {
        if (runningKind().rules.openWorldLights) SceneManager::loadAdditive(kOpenWorldLightsScene);
        return;
    }
    ChapterConfig* chapter = ChapterConfig::find(gameMode);
    // A level number of 0 is read as level 1, and a mode with no chapter falls back to City1.
    const MapConfig region = chapter ? chapter->GetMapConfig(std::max(currentLevelNo, 1)) : MapConfig::City1;
    if (region == MapConfig::OpenWorld) return;
    SceneManager::loadAdditive("Traffic_Lights_" + nameOf(region));
}

void LevelDataManager::UnlockChapters() {
    // Goes through the enum itself, FREE_DRIVE included, so there is no list of modes to keep in
    // step.
    for (const GameMode mode : membersOf<GameMode>()) keys::chapterUnlocked(mode) = true;
}

} // namespace kb
