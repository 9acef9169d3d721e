#include "game/level/level_data_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/template.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/level_data.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_progress.hpp"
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

void openLevel(ChapterConfig& chapter, int level, const std::function<void()>& onFailure) {
    const std::string scene = chapter.sceneName(level);
    if (!SceneManager::canLoad(scene)) return onFailure();
    MapLoader::LoadMap(chapter.GetMapConfig(level), chapter.GetLightMode(level));
    SceneManager::loadAdditive(scene);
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
    run(StartSceneCo(static_cast<int>(parseInteger(levelText).value_or(0))));
}

void LevelDataManager::LoadNextLevel(int levelNum) {
    if (!isLevelDynamicDataLoaded && LoadDynamicData::dynamicData) LoadDynamicData::dynamicData->LoadLevelData();
    RestartLevel(std::to_string(levelNum));
}

Routine LevelDataManager::StartSceneCo(int levelno, std::function<void()> onFailure) {
    co_await realSeconds(kStartDelay);
    ChapterConfig* chapter = ChapterConfig::find(gameMode);
    if (chapter) ChapterMaxLevel = chapter->ChapterLevelCount;
    if (!chapter || levelno < 1 || levelno > chapter->ChapterLevelCount) {
        Log::warn("{} has no level {}", nameOf(gameMode.get()), levelno);
        co_return onFailure();
    }
    // TODO(content): outside School, only once `LoadScenes` has the level's scene; if that fails, `onFailure`
    openLevel(*chapter, levelno, onFailure);
}

void LevelDataManager::abandonLevelStart() {
    LoadingScene::dismiss();
    Time::setScale(1);
    gameState = GameStates::CHAPTER_SELECT;
    SceneManager::load("ChapterSelect");
    Dialogs::show(kUnavailableDialog);
}

void LevelDataManager::LoadLevelPostChapterDownload(const std::string& /*source*/) {
    // TODO(content): unless `IsChaptersCached`: `ChapterDownloadDataCache::SetData(source)`, the popup's "shown" event,
    // and `DownloadChapters`, which ends in `onChaptersDownloaded`
}

void LevelDataManager::onChaptersDownloaded() {
    // TODO(content): set `IsChaptersCached`
    ZivFirebaseEventsManager::ChapterDownloadPopupEvent("completed");
    Template::load("UI/Panels/LevelLoadingIntroPanel").instantiate();
}

void LevelDataManager::LoadTrafficLightScene() {
    ChapterConfig* chapter = ChapterConfig::find(gameMode);
    const MapConfig region = chapter ? chapter->GetMapConfig(std::max(currentLevelNo, 1)) : MapConfig::City1;
    if (region == MapConfig::OpenWorld) return;
    SceneManager::loadAdditive("Traffic_Lights_" + nameOf(region));
}

void LevelDataManager::UnlockChapters() {
    for (const GameMode mode : membersOf<GameMode>()) keys::chapterUnlocked(mode) = true;
}

} // namespace kb
