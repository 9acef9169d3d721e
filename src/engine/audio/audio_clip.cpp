/*
 * Stores a sound as its facts and a function, so creating a clip runs no synthesis.
 */
#include "engine/audio/audio_clip.hpp"

#include "engine/core/resources.hpp"

namespace kb {

AudioClip::AudioClip(std::string name, float seconds, int sampleRate, Synthesiser synthesiser)
    : name_(std::move(name)), length_(seconds), sampleRate_(sampleRate), synthesiser_(std::move(synthesiser)) {}

AudioClipPtr AudioClip::named(std::string_view name) { return Resources::load<AudioClip>(name); }

} // namespace kb
