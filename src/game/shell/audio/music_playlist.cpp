/*
 * Plays track lists on pairs of sources and passes the music between levels, garage and menu. A
 * list is drawn first, then the sources are checked, and then one endless routine alternates
 * between waiting for a track's end and changing to the next. `GameplayAudioLoopManager` outlives
 * scenes and can hand its playing source to `SoundPlayer` as the new background music.
 * `GarageAudioManager` quiets that manager when it starts and calls on it again when destroyed.
 * Track numbers, the menu level and the in-game mixer group come from `AudioManager`.
 */
#include "game/shell/audio/music_playlist.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "game/data/run_state.hpp"
#include "game/shell/audio/audio_hooks.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/shell/shell_state.hpp"
#include "kits/audio/sound_player.hpp"

namespace kb {
namespace {

constexpr float kGameplayTransitionSeconds = 2;
constexpr float kGarageTransitionSeconds = 1;
constexpr float kUnpauseDelaySeconds = 0.5f;

void applyMenuMusicSetting() {
    if (AudioManager::instance)
        AudioManager::instance->applyMenuMusicSetting();
    else
        Log::warn("A playlist woke before the audio manager");
}

} // namespace

AudioClipPtr MusicPlaylist::drawTrack() {
    const std::string name = fmt::format("Track_{}", AudioManager::GetRandomTrackNumber());
    AudioClipPtr track = Resources::find<AudioClip>(name);
    if (!track) Log::warn("{} is missing: skipped", name);
    return track;
}

// A missing track is not drawn again: seven draws with one missing leave a list of six.
void MusicPlaylist::drawTracks(int count) {
    tracks.clear();
    for (int i = 0; i < count; ++i)
        if (AudioClipPtr track = drawTrack()) tracks.push_back(std::move(track));
}

// Must succeed before anything plays, since the playing code uses both sources without checking
// them. With no background music the groups stay as they were.
bool MusicPlaylist::prepareSources() {
    if (!audioSources[0] || !audioSources[1]) {
        Log::warn("{}: a playlist needs two sources", object().path());
        return false;
    }
    if (const AudioSource* background = SoundPlayer::background())
        for (const auto& source : audioSources) source->group = background->group;
    return true;
}

// The old routines end first, or two loops would drive the same pair of sources. From index 0 the
// first track heard is `tracks[1]`, because a transition plays the one after the index; a list of
// one wraps round to its only track.
void MusicPlaylist::startPlaying() {
    stopAllRoutines();
    currentTrackIndex = 0;
    if (!tracks.empty()) run(playForEver());
}

Routine MusicPlaylist::playForEver() {
    for (bool isFirst = true;; isFirst = false) {
        co_await CrossfadeToNextTrack(isFirst);
        // The change starts early enough for the fade to end with the track: for a clip of 120
        // seconds and a transition of 2, just after 118.
        const float fadeStart = currentAudioSourcePlaying->clip->length() - transitionTime;
        while (currentAudioSourcePlaying->time() <= fadeStart) co_await nextFrame();
    }
}

// The fade runs to its end before the next track starts, so the two never overlap. At index 0,
// source 0 goes out and source 1 plays `tracks[1]`; at index 1 they swap, and source 0 plays
// `tracks[2]`. In a list of seven, index 6 wraps round to `tracks[0]`.
Routine MusicPlaylist::CrossfadeToNextTrack(bool crossFadeWithbackgroundSource) {
    currentSource = audioSources[currentTrackIndex % audioSources.size()];
    const Ref<AudioSource> nextSource = audioSources[(currentTrackIndex + 1) % audioSources.size()];
    // The first time, the background music is what fades. It is only turned down, not stopped, and
    // `GarageAudioManager::onDestroy` later restores its volume.
    const Ref<AudioSource> fading = crossFadeWithbackgroundSource ? SoundPlayer::background() : currentSource.get();
    nextSource->clip = tracks[(currentTrackIndex + 1) % tracks.size()];
    for (float elapsed = 0; elapsed < transitionTime;) {
        elapsed += Time::deltaTime();
        if (fading) fading->volume = 1 - clamp01(elapsed / transitionTime);
        co_await nextFrame();
    }
    currentSource->volume = 0;
    currentSource->stop();
    ++currentTrackIndex;
    nextSource->stop();
    nextSource->volume = 1;
    nextSource->loop = loopsTracks_;
    nextSource->play();
    // Set only now, so `playForEver` measures the clip and time of the new source, not the old
    // one.
    currentAudioSourcePlaying = nextSource;
}

GameplayAudioLoopManager::GameplayAudioLoopManager() : MusicPlaylist(kGameplayTransitionSeconds, true) {}

void GameplayAudioLoopManager::StartLoopMusic() {
    if (std::exchange(isAudioPlayingFromFirstScene, false))
        return Log::error("[MUSIC] start audio musics isAudioPlayingFromFirstScene");
    Log::error("[MUSIC] start audio musics");
    drawTracks(shellState().EnableAudioSiwthInAllModes ? AudioManager::bgAudioCount : 1);
    if (!prepareSources()) return;
    if (AudioSource* background = SoundPlayer::background()) background->stop();
    for (const auto& source : audioSources) {
        source->stop();
        source->loop = true;
    }
    // A list cut down to one by missing tracks also takes the simple looping path below. An empty
    // one goes to `startPlaying`, which then starts nothing.
    if (tracks.size() != 1) return startPlaying();

    stopAllRoutines();
    currentSource = audioSources.front();
    currentSource->clip = tracks.front();
    currentSource->volume = 1;
    if (!currentSource->group && AudioManager::instance)
        currentSource->group = AudioManager::instance->InGameMusicMixer;
    currentSource->play();
}

// Pausing, unlike stopping, lets a source that is handed on as menu music continue from its place.
// The volume goes back to 1 because a fade may have been cut off halfway. The sources are checked
// here because this can run when `prepareSources` has failed.
void GameplayAudioLoopManager::StopAudioMusics() {
    Log::error("[MUSIC] Stop audio musics");
    stopAllRoutines();
    for (const auto& source : audioSources) {
        if (!source) continue;
        source->volume = 1;
        source->loop = true;
        source->pause();
    }
}

void GameplayAudioLoopManager::SwitchBackTomenuMusic(bool fromGameManager) {
    if (AudioHooks::isLoadingScreenActive()) return Log::info("[MUSIC] Loading scene active – keep gameplay music");
    if (fromGameManager) invoke("UnPauseAudioListenerAfterTIme", kUnpauseDelaySeconds, [] { Audio::setPaused(false); });
    // The order counts: the routine must end before its source is given away, and the source must
    // be in place before `SwitchBackToMenuMusic`, which plays whatever is then the background.
    StopAudioMusics();
    CopyCurrentPlayingAudioSource();
    if (AudioManager::instance && SoundPlayer::background()) AudioManager::instance->SwitchBackToMenuMusic();
}

void GameplayAudioLoopManager::onAwake() {
    applyMenuMusicSetting();
    instance = this;
    SceneManager::keepAcrossLoads(object());
}

void GameplayAudioLoopManager::onStart() {
    StartLoopMusic();
    // Set after the call above; set before it, the flag would make that very call return without
    // starting any music.
    isAudioPlayingFromFirstScene = true;
}

// Nothing is handed on until a transition has finished, since only that sets
// `currentAudioSourcePlaying`.
void GameplayAudioLoopManager::CopyCurrentPlayingAudioSource() {
    if (!currentAudioSourcePlaying || !SoundPlayer::background()) return;
    SoundPlayer::instance->backgroundMusic = currentAudioSourcePlaying;
    currentAudioSourcePlaying->loop = true;
    // Only the first transition's outgoing source has never had a clip.
    if (currentSource->clip) return;
    // Stopped for the change of clip; `SwitchBackToMenuMusic` then finds it silent and starts it.
    // If the draw gives nothing, the old clip stays.
    if (AudioClipPtr fresh = drawTrack()) {
        currentAudioSourcePlaying->stop();
        currentAudioSourcePlaying->clip = std::move(fresh);
    }
}

GarageAudioManager::GarageAudioManager() : MusicPlaylist(kGarageTransitionSeconds, false) {}

void GarageAudioManager::onAwake() {
    drawTracks(AudioManager::bgAudioCount);
    applyMenuMusicSetting();
    instance = this;
}

void GarageAudioManager::onStart() {
    // Checked before the other music is stopped, so a garage without its two sources leaves that
    // music playing.
    if (!prepareSources()) return;
    if (GameplayAudioLoopManager::instance) GameplayAudioLoopManager::instance->StopAudioMusics();
    AudioHooks::stopMapMusic.raise();
    startPlaying();
}

void GarageAudioManager::onDestroy() {
    for (const auto& source : audioSources)
        if (source) source->stop();
    AudioSource* background = SoundPlayer::background();
    if (!background) return;
    // The garage's first transition may have left this at 0. It is made audible and stopped before
    // the hand-back, which starts the background source again.
    background->volume = 1;
    background->stop();
    if (AudioManager::instance && GameplayAudioLoopManager::instance)
        GameplayAudioLoopManager::instance->SwitchBackTomenuMusic(false);
}

} // namespace kb
