/*
 * Gives the game plain functions over the state of the engine's one audio system: pause, volume
 * and output device. Pause and volume can be set without a device.
 */
#include "engine/audio/audio.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/math.hpp"

namespace kb::Audio {
namespace {

using detail::AudioDevice;

detail::AudioSystem& audioSystem() { return engineSystem<detail::AudioSystem>(); }

bool open(AudioDevice::Output output) {
    auto& device = audioSystem().device;
    // A device that is already open is kept, whichever output it has. After a failure the pointer
    // stays null, so a later call tries again.
    if (!device) device = AudioDevice::open(output);
    return device != nullptr;
}

} // namespace

void setPaused(bool paused) { audioSystem().paused = paused; }
bool paused() { return audioSystem().paused; }
void setVolume(float volume) { audioSystem().volume = clamp01(volume); }
float volume() { return audioSystem().volume; }

bool openDevice() { return open(AudioDevice::Output::Speakers); }
bool openLoopback() { return open(AudioDevice::Output::Loopback); }

std::vector<float> recordLoopback(float seconds) {
    const auto& device = audioSystem().device;
    return device ? device->record(seconds) : std::vector<float>{};
}

} // namespace kb::Audio
