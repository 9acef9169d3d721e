#pragma once

#include "engine/audio/audio.hpp"

#include <cmath>

namespace kb {

/// Root-mean-square levels of the loopback mix.
struct Loudness {
    float left = 0;
    float right = 0;
    float total() const { return left + right; }
};

/// Listens to the loopback device, once the mixer's own fades are over.
inline Loudness listen(float seconds = 0.1f) {
    Audio::recordLoopback(0.05f);
    const std::vector<float> samples = Audio::recordLoopback(seconds);
    double energy[2] = {};
    for (std::size_t i = 0; i < samples.size(); ++i) energy[i % 2] += samples[i] * samples[i];
    const auto level = [&](double sum) {
        return static_cast<float>(std::sqrt(2 * sum / static_cast<double>(samples.size())));
    };
    return {level(energy[0]), level(energy[1])};
}

} // namespace kb
