/*
 * Controls playback by creating voices in the audio system and setting their state; no device is
 * touched here. A source has at most one voice for `clip`, plus any number of one-shots.
 * `clipVoice` decides whether the first still counts, and most methods go through it.
 */
#include "engine/audio/audio_source.hpp"

#include "engine/audio/audio_system.hpp"

namespace kb {

using detail::AudioSystem;
using detail::Voice;

void AudioSource::play() {
    if (!activeAndEnabled()) return;
    if (Voice* voice = clipVoice(); voice && voice->state == Voice::State::Paused) return resume();
    // Uses the member itself, not `clipVoice()`, so that a voice left from an earlier `clip` is
    // stopped too.
    if (clipVoice_) clipVoice_->state = Voice::State::Stopped;
    clipVoice_ = clip ? engineSystem<AudioSystem>().start({.source = this, .clip = clip}) : nullptr;
}

void AudioSource::playOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!activeAndEnabled() || !oneShot) return;
    // Drops finished voices here, so that the list does not grow with every shot.
    std::erase_if(oneShots_, [](const auto& voice) { return voice->isOver(); });
    oneShots_.push_back(engineSystem<AudioSystem>().start(
        {.source = this, .clip = std::move(oneShot), .isOneShot = true, .volumeScale = volumeScale}));
}

void AudioSource::stop() {
    // The voices are marked before the pointers are dropped, as letting go of a voice does not set
    // its state.
    if (clipVoice_) clipVoice_->state = Voice::State::Stopped;
    for (const auto& voice : oneShots_) voice->state = Voice::State::Stopped;
    clipVoice_.reset();
    oneShots_.clear();
}

void AudioSource::pause() {
    // Only the voice of `clip` is paused; one-shots play on.
    if (Voice* voice = clipVoice()) voice->state = Voice::State::Paused;
}

void AudioSource::resume() {
    if (Voice* voice = clipVoice()) voice->state = Voice::State::Playing;
}

bool AudioSource::isPlaying(const AudioClip& wanted) const {
    // Compares the clip of the voice itself, so the field `clip` plays no part, and a paused voice
    // does not count.
    const auto plays = [&](const auto& voice) {
        return voice && voice->clip.get() == &wanted && voice->state == Voice::State::Playing;
    };
    return plays(clipVoice_) || std::ranges::any_of(oneShots_, plays);
}

bool AudioSource::isPlaying() const {
    const Voice* voice = clipVoice();
    return (voice && voice->state == Voice::State::Playing) ||
           std::ranges::any_of(oneShots_, [](const auto& oneShot) { return !oneShot->isOver(); });
}

float AudioSource::time() const {
    const Voice* voice = clipVoice();
    return voice ? static_cast<float>(voice->position) : 0;
}

void AudioSource::onEnable() {
    if (playOnEnable) play();
}

Voice* AudioSource::clipVoice() const {
    // A voice that is over or belongs to another clip is not returned, so `pause` and `resume`
    // can't revive it.
    return clipVoice_ && !clipVoice_->isOver() && clipVoice_->clip == clip ? clipVoice_.get() : nullptr;
}

// Added at the back, which keeps the list in the order of enabling.
void AudioListener::onEnable() { engineSystem<AudioSystem>().listeners.emplace_back(this); }

void AudioListener::onDisable() { std::erase(engineSystem<AudioSystem>().listeners, Ref<AudioListener>(this)); }

} // namespace kb
