#pragma once

#include "engine/audio/audio_clip.hpp"

#include <optional>

namespace kb::detail {

/// The mixer of the sound library: a number of channels, each playing one clip.
class AudioDevice {
public:
    enum class Output { Speakers, Loopback };
    using Channel = unsigned;

    struct Settings {
        float gain = 1;
        float pitch = 1;
        float pan = 0; ///< -1 left, 1 right
        bool loop = false;
        bool running = true;
    };

    /// Null if the machine has no such output.
    static std::unique_ptr<AudioDevice> open(Output output);
    ~AudioDevice();

    /// A channel cued `position` seconds into the clip. Nothing while all are busy or while a long
    /// clip is still being synthesised in the background: ask again next frame.
    std::optional<Channel> acquire(const AudioClipPtr& clip, float position);
    void apply(Channel channel, const Settings& settings);
    void release(Channel channel, bool letFinish);

    /// Loopback only: the next `seconds` of the mix, as left and right pairs.
    std::vector<float> record(float seconds);
    /// Loopback only: lets `seconds` of the mix go by unheard, as speakers would play them, so that what is
    /// recorded next is what sounds at that moment, not what was started and left to ring out since the last
    /// recording.
    void advance(float seconds);

private:
    struct State;
    explicit AudioDevice(std::unique_ptr<State> state);

    std::optional<unsigned> bufferOf(const AudioClipPtr& clip);
    std::optional<Channel> freeChannel();

    std::unique_ptr<State> state_;
};

} // namespace kb::detail
