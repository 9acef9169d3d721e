#pragma once

#include "engine/audio/audio_source.hpp"

namespace kb {

/// The background music and a pool of sources for sound effects, kept across scenes.
class SoundPlayer : public Component {
public:
    static inline Ref<SoundPlayer> instance;

    /// Plays the menus' music. A playlist may put one of its own sources here.
    Ref<AudioSource> backgroundMusic;
    AudioMixerGroupPtr effectsGroup;

    /// `instance`'s background music; null if either is missing.
    static AudioSource* background() { return instance ? instance->backgroundMusic.get() : nullptr; }
    /// Plays the clip on a free source at a random pitch between the bounds. Nothing without an `instance`.
    static void playEffect(AudioClipPtr clip, float minPitch = 1, float maxPitch = 1);

private:
    void onAwake() override;

    /// Null when every source of a full pool is busy.
    AudioSource* freeSource();

    std::vector<Ref<AudioSource>> effectSources_;
};

} // namespace kb
