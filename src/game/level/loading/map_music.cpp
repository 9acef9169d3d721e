/*
 * Plays a map's tracks in turn, with an audio source for each. Waking stops the other music,
 * shuffles the tracks, adds their sources and starts `CrossfadeToNextTrack`. That routine hands
 * over to the next source, waits until shortly before its end and starts itself again, with
 * `currentTrackIndex_` carrying the position between runs. `StopAudioAndMusic` breaks this chain.
 */
#include "game/level/loading/map_music.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "game/data/saved_settings.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/shell/audio/music_playlist.hpp"

namespace kb {
namespace {

constexpr float kTransitionSeconds = 2;

void applyVolumeSettings(AudioMixer& mixer) {
    for (const std::string_view level : {MixerLevel::kGameMusic, MixerLevel::kZooAmbient, MixerLevel::kZooMusic}) {
        mixer.setLevel(level, settingToDecibels(musicSettingInEffect()));
    }
    mixer.setLevel(MixerLevel::kEngine, 0);
    mixer.setLevel(MixerLevel::kSfx, settingToDecibels(ZivGameConstants::sfx));
}

} // namespace

void MapMusic::onAwake() {
    DisableMusic.subscribe(this, &MapMusic::StopAudioAndMusic);
    if (AudioManager::instance) AudioManager::instance->stopMenuMusic();
    if (GameplayAudioLoopManager::instance) GameplayAudioLoopManager::instance->StopAudioMusics();
    // Shuffling must come before the sources are added, because playback follows the order of
    // `audiosources`.
    rng().shuffle(mainAudios);
    for (const AudioData& track : mainAudios) AddAudio(track.audioClip, track.audioType);
    PlayNextTrack(true);
}

void MapMusic::AddAudio(AudioClipPtr clip, AudioType type) {
    if (!clip) return Log::error("{} has a track with no clip", object().path());
    AudioSource& source = object().add<AudioSource>();
    source.clip = std::move(clip);
    // A lone track depends on looping, since its routine returns after starting it.
    source.loop = true;
    audiosources.emplace_back(source);
    if (AudioManager* audio = AudioManager::instance.get()) {
        source.group = type == AudioType::Music ? audio->InGameMusicMixer : audio->SFXMixer;
        applyVolumeSettings(audio->audioMaster);
    }
}

void MapMusic::PlayNextTrack(bool crossFadeWithbackgroundSource) {
    run(CrossfadeToNextTrack(crossFadeWithbackgroundSource));
}

Routine MapMusic::CrossfadeToNextTrack(bool crossFadeWithbackgroundSource) {
    const size_t count = audiosources.size();
    if (count == 0) co_return;
    // A source that was added as this woke can't play until it has been enabled too.
    while (!audiosources.back()->activeAndEnabled()) co_await nextFrame();
    const Ref<AudioSource> current = audiosources[currentTrackIndex_ % count];
    // With three tracks the first run has current 0 and next 1, so the playing order is 1, 2, 0.
    // With one track both are the same source.
    const Ref<AudioSource> next = audiosources[(currentTrackIndex_ + 1) % count];

    // The first run has no track of its own to fade out, and a lone track can't fade into itself.
    if (count > 1 && !crossFadeWithbackgroundSource) {
        for (float elapsed = 0; elapsed < kTransitionSeconds;) {
            elapsed += Time::deltaTime();
            // At 0.5 s `next` is at 0.25 and `current` at 0.75; the two always add up to 1.
            next->volume = clamp01(elapsed / kTransitionSeconds);
            current->volume = 1 - next->volume;
            co_await nextFrame();
        }
    }
    // The old source is silenced and stopped before the new one is started. For a lone track they
    // are the same source, and the reverse order would leave it silent.
    current->volume = 0;
    current->stop();
    ++currentTrackIndex_;
    next->volume = 1;
    next->play();
    currentAudioSourceWhichIsPlaying = next;
    if (count == 1) co_return;

    // A 60 s clip is left once its time passes 58 s, which leaves the last two seconds for the
    // fade.
    do {
        co_await nextFrame();
    } while (next->time() <= next->clip->length() - kTransitionSeconds);
    PlayNextTrack(false);
}

void MapMusic::StopAudioAndMusic() {
    // The routines must stop first, or one of them could go on to change the volumes and start
    // another track.
    stopAllRoutines();
    for (const Ref<AudioSource>& source : audiosources) {
        source->volume = 1;
        source->pause();
    }
}

} // namespace kb
