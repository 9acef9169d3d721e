/*
 * Loads a level's pack and scene behind its intro, then swaps the loading bar for the play button.
 * The start asks for the download; success leads through openLevel to the scene's load event and
 * on to OnLevelLoaded, while a failed download or a level past the chapter's end goes to giveUp.
 * The panel outlives scene loads and destroys itself once its level's scene is unloaded.
 */
#include "game/hud/level_loading_intro_panel.hpp"

#include "engine/core/strings.hpp"
#include "engine/ui/slider.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/hud/intro_analytics.hpp"
#include "game/level/characters/standing_characters.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "kits/tween/tween.hpp"

namespace kb {
namespace {

/// Where the bar waits for the level's pack.
constexpr float kHalfWay = 0.5f;
constexpr float kSettlingSeconds = 1;

} // namespace

// A panel that is not the registered instance stops here, so it neither overwrites the current
// level number nor outlives scene loads.
void LevelLoadingIntroPanel::onAwake() {
    InGameHUD::onAwake();
    if (instance.get() != this) return;
    ZivGameConstants::currentLevelNo = levelNo;
    SceneManager::keepAcrossLoads(object());
}

void LevelLoadingIntroPanel::onStart() {
    InGameHUD::onStart();
    LoadLevel();
}

void LevelLoadingIntroPanel::SetupIntro() {
    playButton->setActive(false);
    loadingPanel->setActive(true);
    loadingBar->value = 0;
    // The bar rests here until openLevel sends it on to 1.
    SetLoadingProgress(kHalfWay);
    introCharacter = object().getInChildren<InstantiateIntroCharacter>();
    IntroAnalytics::firstIntro("school_duty");
    showIntroTexts(levelNo);
    if (AudioManager::instance) AudioManager::instance->MuteSfx(true);
}

// Kills the running fill first, so two tweens never pull at the bar. If the pack arrives early,
// the bar turns from its way to 0.5 straight towards 1.
void LevelLoadingIntroPanel::SetLoadingProgress(float progress) {
    tween::killAll(*loadingBar);
    tween::fill(*loadingBar, progress, loadingAnimationDuration);
}

void LevelLoadingIntroPanel::LoadLevel() {
    ChapterConfig* chapter = ChapterConfigData;
    // With a count of 10, level 10 loads and level 11 gives up.
    if (!chapter || levelNo > chapter->ChapterLevelCount) return giveUp();
    ZivGameConstants::ChapterMaxLevel = chapter->ChapterLevelCount;
    // The download may end after the panel is gone, so each step runs only if the panel still
    // exists.
    const auto ifStillOpen = [panel = Ref<LevelLoadingIntroPanel>(this)](auto step) {
        return [panel, step] {
            if (panel) std::invoke(step, *panel);
        };
    };
    AssetBundleDownloadManager::LoadScenes({chapter->sceneName(levelNo)},
                                           ifStillOpen(&LevelLoadingIntroPanel::openLevel),
                                           ifStillOpen(&LevelLoadingIntroPanel::giveUp));
}

void LevelLoadingIntroPanel::openLevel() {
    ChapterConfig* chapter = ChapterConfigData;
    // Subscribed before the load begins, so the event cannot be missed.
    SceneManager::sceneLoaded.subscribe(this, &LevelLoadingIntroPanel::OnSceneLoaded);
    SetLoadingProgress(1);
    MapLoader::LoadMap(chapter->GetMapConfig(levelNo), chapter->GetLightMode(levelNo));
    SceneManager::loadAdditive(chapter->sceneName(levelNo));
}

void LevelLoadingIntroPanel::giveUp() {
    if (AudioManager::instance) AudioManager::instance->MuteSfx(false);
    object().destroy();
    LevelDataManager::abandonLevelStart();
}

void LevelLoadingIntroPanel::OnSceneLoaded(Scene& scene, LoadMode) {
    // Other scenes may load meanwhile. Only a level's scene ends the wait, and unsubscribing then
    // keeps the routine from running twice.
    if (!contains(scene.name(), "_Level_")) return;
    SceneManager::sceneLoaded.unsubscribe(this);
    // At once, or the next level's intro would wake to find this one still in its place.
    SceneManager::sceneUnloaded.subscribe(this, [this, name = scene.name()](Scene& gone) {
        // Scenes that come and go on top of the level have other names and leave the panel
        // standing.
        if (gone.name() == name) object().destroyNow();
    });
    run(OnLevelLoaded());
}

Routine LevelLoadingIntroPanel::OnLevelLoaded() {
    presetHandForNewPlayer(levelNo);
    co_await seconds(kSettlingSeconds);
    loadingPanel->setActive(false);
    playButton->setActive(true);
    if (introCharacter) introCharacter->EnableCharacterAnimation();
}

} // namespace kb
