#pragma once

#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"

namespace kb::detail {

/// One playing of a clip.
struct Voice {
    enum class State { Playing, Paused, Finished, Stopped };

    Ref<AudioSource> source;
    AudioClipPtr clip;
    bool isOneShot = false;
    float volumeScale = 1;
    State state = State::Playing;
    double position = 0; ///< seconds
    std::optional<AudioDevice::Channel> channel;

    bool isOver() const { return state == State::Finished || state == State::Stopped; }
    bool loops() const { return !isOneShot && source->loop; }
};

/// Moves the voices along on the engine's real time, and keeps the device, if any, in step with them.
class AudioSystem final : public System {
public:
    std::unique_ptr<AudioDevice> device;
    std::vector<Ref<AudioListener>> listeners;
    bool paused = false;
    float volume = 1;

    std::shared_ptr<Voice> start(Voice voice);

private:
    void beginFrame() override;
    void endFrame() override;

    bool isRunning(const Voice& voice) const;
    AudioDevice::Settings settingsOf(const Voice& voice) const;
    void sendToDevice(Voice& voice);

    std::vector<std::shared_ptr<Voice>> voices_;
};

} // namespace kb::detail
