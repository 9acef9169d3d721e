#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kb::art::synth {

/// Mono samples in -1..1.
using Samples = std::vector<float>;

inline constexpr int kSampleRate = 32000;
inline constexpr float kTau = 6.2831853f;

size_t sampleCount(float seconds);
Samples silence(float seconds);
/// The frequency of a MIDI note number; 69 is the A at 440 Hz.
float noteHz(int note);

/// One sine component of a timbre.
struct Partial {
    float ratio = 1; ///< to the fundamental
    float gain = 1;
    float decay = 0; ///< per second; 0 sustains
};

/// An instrument, as a sum of decaying partials under one envelope.
struct Timbre {
    std::vector<Partial> partials;
    float attackSeconds = 0.004f;
    float releaseSeconds = 0.08f;
    float vibratoDepth = 0; ///< as a fraction of the frequency
};

/// A note held for `seconds`; its release makes it a little longer.
Samples note(const Timbre& timbre, float hz, float seconds);
/// A sine that glides from one frequency to another while it dies away: thumps, pops and blips.
Samples sweep(float fromHz, float toHz, float seconds, float decay);
Samples noise(float seconds, uint32_t seed);

/// A two-pole filter.
struct Filter {
    enum class Kind { LowPass, BandPass, HighPass };
    Kind kind = Kind::LowPass;
    float hz = 1000;
    float resonance = 0.7f;
};
constexpr Filter lowPass(float hz) { return {Filter::Kind::LowPass, hz}; }
constexpr Filter highPass(float hz) { return {Filter::Kind::HighPass, hz}; }
constexpr Filter bandPass(float hz, float resonance) { return {Filter::Kind::BandPass, hz, resonance}; }

Samples filtered(Samples samples, Filter filter);
/// Filters as if the sound had been looping for ever, so that its end still meets its start.
Samples filteredLoop(Samples samples, Filter filter);
/// Rises over `attackSeconds`, decays at `decay` per second and reaches zero at the very end.
Samples shaped(Samples samples, float attackSeconds, float decay);
/// Scales the loudest sample to `peak`.
Samples normalised(Samples samples, float peak);
/// Adds the reflections of a small hall, whose tail is cut at the end of the sound.
Samples reverberated(Samples samples, float wet);

/// Adds `source` to `target` from `atSeconds` on; what doesn't fit is dropped.
void mix(Samples& target, std::span<const float> source, float atSeconds = 0, float gain = 1);
/// Shortens a sound to `seconds` by adding its tail to its start, which makes a seamless loop.
Samples foldedIntoLoop(Samples samples, float seconds);

} // namespace kb::art::synth
