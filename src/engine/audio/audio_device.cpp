/*
 * Plays clips through OpenAL, either to the speakers or into memory. `acquire` finds or makes the
 * clip's buffer and cues it on a free channel, `apply` starts and adjusts that channel, and
 * `release` hands it back for reuse. A loopback device has no clock of its own: its mix moves on
 * only when `record` or `advance` renders it.
 */
#include "engine/audio/audio_device.hpp"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <limits>
#include <map>

namespace kb::detail {
namespace {

constexpr int kLoopbackRate = 48000;
constexpr int kStereo = 2;
/// Brings a centred sound back to its own level in each ear. The output limiter catches any overload.
constexpr float kCentrePanMakeUp = 1.68f;
/// A longer clip would hold up a frame while it is made.
constexpr float kBackgroundSynthesisSeconds = 5;

using Pcm = std::vector<ALshort>;

Pcm synthesisePcm(const AudioClipPtr& clip) {
    const std::vector<float> samples = clip->synthesise();
    Pcm pcm(samples.size());
    std::ranges::transform(samples, pcm.begin(), [](float sample) {
        // Clamped first, since a value beyond the range of a short can't be converted: 1.2 gives
        // 32767, as 1 does.
        return static_cast<ALshort>(std::clamp(sample, -1.0f, 1.0f) * std::numeric_limits<ALshort>::max());
    });
    return pcm;
}

ALint stateOf(ALuint channel) {
    ALint state = AL_STOPPED;
    alGetSourcei(channel, AL_SOURCE_STATE, &state);
    return state;
}

} // namespace

// Members are destroyed from last to first, so the context goes before the device it was made on.
struct AudioDevice::State {
    struct Buffer {
        std::future<Pcm> pending;
        ALuint id = 0;
    };

    Output output;
    std::unique_ptr<ALCdevice, decltype(&alcCloseDevice)> device{nullptr, alcCloseDevice};
    std::unique_ptr<ALCcontext, decltype(&alcDestroyContext)> context{nullptr, alcDestroyContext};
    std::map<AudioClipPtr, Buffer> buffers;
    std::vector<ALuint> channels;
    std::vector<ALuint> released; ///< free once they have stopped
    std::vector<float> scratch;   ///< the loopback mix that goes by unheard
};

std::unique_ptr<AudioDevice> AudioDevice::open(Output output) {
    auto state = std::make_unique<State>(output);
    std::vector<ALCint> attributes{ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE};
    if (output == Output::Loopback) {
        state->device.reset(alcLoopbackOpenDeviceSOFT(nullptr));
        attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                             ALC_FLOAT_SOFT, ALC_FREQUENCY, kLoopbackRate});
    } else {
        state->device.reset(alcOpenDevice(nullptr));
    }
    // The attributes are pairs of key and value, and a zero ends the list.
    attributes.push_back(0);
    if (state->device) state->context.reset(alcCreateContext(state->device.get(), attributes.data()));
    if (!state->context || !alcMakeContextCurrent(state->context.get())) return nullptr;
    // OpenAL's own fading with distance is off, so a position sets only the direction and `gain`
    // alone the level.
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, kCentrePanMakeUp);
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(state)));
}

AudioDevice::AudioDevice(std::unique_ptr<State> state) : state_(std::move(state)) {}

AudioDevice::~AudioDevice() {
    // Sources go first, because a buffer still attached to one can't be deleted. Both need the
    // context to be current, so it is let go last.
    alDeleteSources(static_cast<ALsizei>(state_->channels.size()), state_->channels.data());
    for (const auto& [clip, buffer] : state_->buffers) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
}

std::optional<AudioDevice::Channel> AudioDevice::acquire(const AudioClipPtr& clip, float position) {
    // The buffer comes first: a channel taken while the clip is still being made would be lost
    // from the free list.
    const std::optional<ALuint> buffer = bufferOf(clip);
    const std::optional<Channel> channel = buffer ? freeChannel() : std::nullopt;
    if (!channel) return std::nullopt;
    // Back to the initial state, in which the buffer may be changed and from which `apply` will
    // start the channel.
    alSourceRewind(*channel);
    alSourcei(*channel, AL_BUFFER, static_cast<ALint>(*buffer));
    alSourcef(*channel, AL_SEC_OFFSET, position);
    return channel;
}

void AudioDevice::apply(Channel channel, const Settings& settings) {
    alSourcef(channel, AL_GAIN, settings.gain);
    alSourcef(channel, AL_PITCH, settings.pitch);
    alSourcei(channel, AL_LOOPING, settings.loop);
    // Places the sound on a half circle of radius 1 before the listener: a pan of 0.6 gives x 0.6
    // and z -0.8. The `max` keeps a pan slightly beyond 1 from giving the root of a negative
    // number.
    alSource3f(channel, AL_POSITION, settings.pan, 0, -std::sqrt(std::max(0.0f, 1 - settings.pan * settings.pan)));

    const ALint state = stateOf(channel);
    // A stopped channel is left alone, so a clip that has run out does not start again.
    if (settings.running && (state == AL_INITIAL || state == AL_PAUSED)) alSourcePlay(channel);
    if (!settings.running && state == AL_PLAYING) alSourcePause(channel);
}

void AudioDevice::release(Channel channel, bool letFinish) {
    // A channel left looping would never stop, and so would never come free.
    alSourcei(channel, AL_LOOPING, AL_FALSE);
    if (!letFinish) alSourceStop(channel);
    state_->released.push_back(channel);
}

std::vector<float> AudioDevice::record(float seconds) {
    if (state_->output != Output::Loopback) return {};
    // A frame is one left and right pair: 0.25 seconds are 12000 frames, or 24000 floats.
    const auto frames = static_cast<ALCsizei>(seconds * kLoopbackRate);
    std::vector<float> samples(static_cast<std::size_t>(frames) * kStereo);
    alcRenderSamplesSOFT(state_->device.get(), samples.data(), frames);
    return samples;
}

void AudioDevice::advance(float seconds) {
    if (state_->output != Output::Loopback || seconds <= 0) return;
    const auto frames = static_cast<ALCsizei>(seconds * kLoopbackRate);
    state_->scratch.resize(static_cast<std::size_t>(frames) * kStereo);
    alcRenderSamplesSOFT(state_->device.get(), state_->scratch.data(), frames);
}

std::optional<unsigned> AudioDevice::bufferOf(const AudioClipPtr& clip) {
    // The key shares ownership of the clip, so its address can't pass to another clip while the
    // buffer exists.
    State::Buffer& buffer = state_->buffers[clip];
    if (buffer.id != 0) return buffer.id;
    if (!buffer.pending.valid()) {
        const bool inBackground = state_->output == Output::Speakers && clip->length() > kBackgroundSynthesisSeconds;
        // Deferred work runs inside `get` below, on this thread. That is the way for short clips
        // and for all loopback, where a clip is thus ready at once; a clip of 6 seconds for the
        // speakers gets a thread.
        buffer.pending = std::async(inBackground ? std::launch::async : std::launch::deferred, synthesisePcm, clip);
    }
    // Deferred work reports `deferred`, not `timeout`, so only an unfinished background thread
    // returns here.
    if (buffer.pending.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return std::nullopt;

    const Pcm pcm = buffer.pending.get();
    alGenBuffers(1, &buffer.id);
    alBufferData(buffer.id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(ALshort)),
                 clip->sampleRate());
    return buffer.id;
}

std::optional<AudioDevice::Channel> AudioDevice::freeChannel() {
    auto& released = state_->released;
    // A channel released with `letFinish` may still be sounding, and is passed over until it ends.
    const auto idle = std::ranges::find_if(released, [](ALuint channel) { return stateOf(channel) != AL_PLAYING; });
    if (idle != released.end()) {
        const Channel channel = *idle;
        released.erase(idle);
        return channel;
    }
    ALuint channel = 0;
    alGenSources(1, &channel);
    if (channel == 0) return std::nullopt;
    return state_->channels.emplace_back(channel);
}

} // namespace kb::detail
