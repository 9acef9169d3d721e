#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "game/shell/audio/audio_hooks.hpp"

#include <vector>

namespace kb {

class AudioSource;

/// Plays a map's tracks in a shuffled order, fading each out as it ends.
class MapMusic : public Component {
public:
    enum class AudioType { Music, SFX };
    struct AudioData {
        AudioType audioType = AudioType::Music;
        AudioClipPtr audioClip;
    };

    /// Raised by screens that leave the map. The music pauses for good.
    static inline Event<>& DisableMusic = AudioHooks::stopMapMusic;
    /// Raised as full-screen interfaces open (false) and close (true). The map's music plays on regardless.
    static inline Event<bool>& HandleAmbientMusic = AudioHooks::switchAmbientMusic;

    std::vector<AudioData> mainAudios;
    /// One for each track, in the shuffled order.
    std::vector<Ref<AudioSource>> audiosources;
    Ref<AudioSource> currentAudioSourceWhichIsPlaying;

    void AddAudio(AudioClipPtr clip, AudioType type);
    void PlayNextTrack(bool crossFadeWithbackgroundSource);
    void StopAudioAndMusic();

private:
    void onAwake() override;
    Routine CrossfadeToNextTrack(bool crossFadeWithbackgroundSource);

    size_t currentTrackIndex_ = 0;
};

} // namespace kb
