/*
 * Carries the loading screen through a change of scenes and takes it down when the next one has
 * settled. Enabling it subscribes to scene loads, and the arrival of another scene schedules
 * `Destruct`, which restores the free-drive sound, frees unheld textures and destroys the object.
 * `dismiss` destroys the screens directly, with none of that work. Two static flags tell other
 * code that a screen is up.
 */
#include "game/level/loading/loading_scene.hpp"

#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/texture.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_settings.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/shell/audio/audio_hooks.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/shell/audio/music_playlist.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "kits/audio/sound_player.hpp"

namespace kb {
namespace {

constexpr float kLingerSeconds = 3;
constexpr Saved<std::string> kTrackingStatus{"ATTSTATUS"};

bool isAskingToTrack() { return kTrackingStatus == "Requesting"; }

void restoreFreeDriveAudio(AudioManager& audio) {
    audio.run(audio.changeToInGameMixer());
    if (AudioSource* music = SoundPlayer::background()) music->spatialBlend = 0;
    audio.audioMaster.setLevel(MixerLevel::kGameMusic, settingToDecibels(ZivGameConstants::music));
    audio.MuteSfx(false);
    if (!runningKind().hud.ownMusic && GameplayAudioLoopManager::instance)
        GameplayAudioLoopManager::instance->StartLoopMusic();
    audio.audioMaster.setLevel(MixerLevel::kMaster, ZivGameConstants::MasterVolume);
    // While an intro is on screen the car sounds are left as they are.
    if (!HudLink::isAnyIntroVisibleOnScreen()) AudioHooks::switchCarSounds.raise(true);
}

} // namespace

void LoadingScene::dismiss() {
    // A started screen has been kept across loads, so unloading its scene might not remove it: the
    // objects are destroyed first, then the scene if it is still loaded.
    for (LoadingScene* screen : findAllOfType<LoadingScene>()) screen->object().destroy();
    if (SceneManager::isLoaded(kSceneName)) SceneManager::unload(kSceneName);
}

void LoadingScene::onEnable() {
    setActiveIfAny(overlayBG, isAskingToTrack());
    IsActive = true;
    // The function captures nothing and reads the static flag when called, so it stays valid after
    // this screen is gone.
    AudioHooks::isLoadingScreenActive = [] { return IsActive; };
    SceneManager::sceneLoaded.subscribe(this, [this](Scene& scene, LoadMode) {
        // The loading scene's own arrival must not start the countdown. In Safari no arrival does,
        // so the screen has to be removed by other means.
        if (scene.name() == kSceneName || ZivGameConstants::gameMode == GameMode::Safari) return;
        invoke("Destruct", kLingerSeconds, [this] { Destruct(); });
    });
}

void LoadingScene::onStart() {
    SceneManager::keepAcrossLoads(object());
    isLoadingSceneAdditive = true;
    Time::setScale(1);
}

void LoadingScene::onUpdate() {
    rehearseShaders();
    // Only enabling turns the overlay on, so once the status has moved on from "Requesting" it
    // stays off.
    if (overlayBG && overlayBG->activeSelf() && !isAskingToTrack()) overlayBG->setActive(false);
}

void LoadingScene::onDisable() { SceneManager::sceneLoaded.unsubscribe(this); }

void LoadingScene::onDestroy() {
    IsActive = false;
    isLoadingSceneAdditive = false;
}

void LoadingScene::Destruct() {
    // Several scenes can arrive within the 3 s, each asking for a `Destruct`; the first to run
    // drops those still waiting.
    cancelInvoke();
    const GameManager* level = GameManager::gameManager.get();
    if (MyCarCamera::instance && level && level->isFreeMode && AudioManager::instance)
        restoreFreeDriveAudio(*AudioManager::instance);
    Time::setScale(1);
    // A fun level's and a Christmas hunt's flows play their opening shots themselves.
    HudLink::updateHorn();
    // The screens left behind are gone by now: the pictures that only they showed, such as the home's rewards, are
    // painted again when next shown, and the level has their room.
    if (level) Resources::letGoOfUnheld<Texture>();
    object().destroy();
}

} // namespace kb
