/*
 * Plays sound effects through one shared instance, on a pool of sources that grows on demand. An
 * effect that finds no free source is dropped.
 */
#include "kits/audio/sound_player.hpp"

#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"

namespace kb {
namespace {
constexpr std::size_t kMostEffectsAtOnce = 8;
}

void SoundPlayer::playEffect(AudioClipPtr clip, float minPitch, float maxPitch) {
    AudioSource* source = instance ? instance->freeSource() : nullptr;
    if (!source) return;
    source->clip = std::move(clip);
    source->group = instance->effectsGroup;
    // Equal bounds take no draw from the random source.
    source->pitch = minPitch == maxPitch ? minPitch : rng().range(minPitch, maxPitch);
    source->play();
}

void SoundPlayer::onAwake() { claimPersistentInstance(instance, this); }

AudioSource* SoundPlayer::freeSource() {
    // An idle source is reused before one is added, so the pool stops at eight.
    for (const auto& source : effectSources_)
        if (!source->isPlaying()) return source.get();
    if (effectSources_.size() == kMostEffectsAtOnce) return nullptr;
    return effectSources_.emplace_back(object().add<AudioSource>()).get();
}

} // namespace kb
