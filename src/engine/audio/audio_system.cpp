#include "engine/audio/audio_system.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"

namespace kb::detail {
namespace {

constexpr float kLowestPitch = 0.05f;

float pitchOf(const AudioSource& source) { return std::max(source.pitch, kLowestPitch); }

/// Falls as the inverse of the distance, bent so that it reaches zero at the far limit.
float attenuation(const AudioSource& source, float distance) {
    if (distance <= source.minDistance) return 1;
    return source.minDistance / distance * (1 - inverseLerp(source.minDistance, source.maxDistance, distance));
}

} // namespace

std::shared_ptr<Voice> AudioSystem::start(Voice voice) {
    return voices_.emplace_back(std::make_shared<Voice>(std::move(voice)));
}

void AudioSystem::beginFrame() {
    // What the device played since the last frame, as the voices move on by the same time.
    if (device) device->advance(Time::unscaledDeltaTime());
    for (const auto& voice : voices_) {
        if (!isRunning(*voice)) continue;
        voice->position += Time::unscaledDeltaTime() * pitchOf(*voice->source);
        const double length = voice->clip->length();
        if (voice->position < length) continue;
        if (voice->loops() && length > 0)
            voice->position = std::fmod(voice->position, length);
        else
            voice->state = Voice::State::Finished;
    }
}

void AudioSystem::endFrame() {
    for (const auto& voice : voices_) {
        if (!voice->source || (!voice->isOneShot && voice->source->clip != voice->clip))
            voice->state = Voice::State::Stopped;
        if (device) sendToDevice(*voice);
    }
    std::erase_if(voices_, [](const auto& voice) { return voice->isOver(); });
}

bool AudioSystem::isRunning(const Voice& voice) const {
    return voice.state == Voice::State::Playing && voice.source && (!paused || voice.source->ignoresGlobalPause);
}

AudioDevice::Settings AudioSystem::settingsOf(const Voice& voice) const {
    const AudioSource& source = *voice.source;
    AudioDevice::Settings settings{.pitch = pitchOf(source), .loop = voice.loops(), .running = isRunning(voice)};
    settings.gain = source.mute ? 0 : volume * clamp01(source.volume) * voice.volumeScale;
    if (source.group) settings.gain *= source.group->gain();
    if (source.spatialBlend > 0 && !listeners.empty()) {
        const Object& ears = listeners.back()->object();
        const Vec3 offset = ears.inverseTransformDirection(source.object().position() - ears.position());
        const float distance = glm::length(offset);
        settings.gain *= lerp(1, attenuation(source, distance), source.spatialBlend);
        // Near sounds surround the listener instead of jumping from ear to ear.
        settings.pan = clamp01(source.spatialBlend) * offset.x / std::max({distance, source.minDistance, 1.0f});
    }
    return settings;
}

void AudioSystem::sendToDevice(Voice& voice) {
    if (voice.isOver()) {
        // The device runs a little behind the clock: a sound that ended by itself is left to ring out.
        if (voice.channel) device->release(*voice.channel, voice.state == Voice::State::Finished);
        return;
    }
    if (!voice.channel) voice.channel = device->acquire(voice.clip, static_cast<float>(voice.position));
    if (voice.channel) device->apply(*voice.channel, settingsOf(voice));
}

} // namespace kb::detail
