/*
 * Generates and processes the raw samples that effects and music are made of. Sources such as
 * `note`, `sweep` and `noise` create a buffer; `filtered`, `shaped`, `reverberated` and
 * `normalised` take one by value and return it changed, so calls can be nested and a caller can
 * move its buffer in. `mix` alone among the public functions works in place, adding one buffer to
 * another. Lengths and positions go through `sampleCount`, so equal times round to equal sample
 * counts.
 */
#include "art/sound/synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace kb::art::synth {
namespace {

constexpr float kStep = 1.0f / kSampleRate;
// Just under half the sample rate. Partials above it are skipped in `note`, as they would fold
// back as false lower tones.
constexpr float kHighestPartialHz = 0.45f * kSampleRate;
constexpr float kVibratoHz = 5.2f;
constexpr float kVibratoOnsetSeconds = 0.35f;
constexpr float kEndFadeSeconds = 0.015f;

/// The running state of a `Filter`: a state-variable filter, which is stable at any frequency.
class FilterState {
public:
    // The tangent makes the cutoff land on the frequency asked for. It grows without bound towards
    // half the sample rate, so `hz` must stay below that, and `resonance` must not be zero.
    explicit FilterState(Filter filter)
        : kind_(filter.kind), gain_(std::tan(0.5f * kTau * filter.hz * kStep)), damping_(1 / filter.resonance) {}

    float step(float input) {
        const float band = (bandMemory_ + gain_ * (input - lowMemory_)) / (1 + gain_ * (gain_ + damping_));
        const float low = lowMemory_ + gain_ * band;
        bandMemory_ = 2 * band - bandMemory_;
        lowMemory_ = 2 * low - lowMemory_;
        switch (kind_) {
        case Filter::Kind::LowPass: return low;
        // Scaling by the damping gives a gain of 1 at the centre frequency, whatever the
        // resonance.
        case Filter::Kind::BandPass: return damping_ * band;
        case Filter::Kind::HighPass: return input - damping_ * band - low;
        }
        return input;
    }

private:
    Filter::Kind kind_;
    float gain_;
    float damping_;
    float bandMemory_ = 0;
    float lowMemory_ = 0;
};

void addPartial(Samples& samples, const Partial& partial, float hz, float vibratoDepth) {
    const float fade = std::exp(-partial.decay * kStep);
    float gain = partial.gain;
    float cycle = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] += gain * std::sin(kTau * cycle);
        float bend = 1;
        if (vibratoDepth > 0) {
            const float time = float(i) * kStep;
            bend += vibratoDepth * std::min(time / kVibratoOnsetSeconds, 1.0f) * std::sin(kTau * kVibratoHz * time);
        }
        cycle += hz * partial.ratio * bend * kStep;
        // Keeping the cycle between 0 and 1 preserves the float's precision, so long notes stay in
        // tune.
        cycle -= std::floor(cycle);
        gain *= fade;
        // The gain only falls, so the rest can be skipped. A partial of gain 1 and decay 5 stops
        // after about 2.3 seconds.
        if (constexpr float kInaudible = 1e-5f; gain < kInaudible) break;
    }
}

void applyEnvelope(Samples& samples, float attackSeconds, float releaseSeconds) {
    // Both ramps are cut to the buffer's length. A time of zero gives zero steps, so the loops
    // never divide by zero.
    const size_t attack = std::min(sampleCount(attackSeconds), samples.size());
    const size_t release = std::min(sampleCount(releaseSeconds), samples.size());
    for (size_t i = 0; i < attack; ++i) samples[i] *= float(i) / float(attack);
    for (size_t i = 0; i < release; ++i) {
        const float left = float(i) / float(release);
        samples[samples.size() - 1 - i] *= left * left;
    }
}

/// One echo that repeats and grows duller each time round.
void addComb(Samples& wet, const Samples& dry, size_t delay) {
    constexpr float kFeedback = 0.76f;
    constexpr float kBrightness = 0.55f;
    constexpr float kDenormalGuard = 1e-12f;
    Samples line(delay);
    float dulled = 0;
    for (size_t i = 0, at = 0; i < dry.size(); ++i, at = at + 1 == delay ? 0 : at + 1) {
        wet[i] += line[at];
        // A one-pole low-pass inside the feedback path, so each round loses more treble than the
        // last.
        dulled += kBrightness * (line[at] - dulled);
        line[at] = dry[i] + kFeedback * dulled + kDenormalGuard;
    }
}

/// Smears echoes in time without colouring them.
void diffuse(Samples& samples, size_t delay) {
    constexpr float kFeedback = 0.5f;
    Samples line(delay);
    for (size_t i = 0, at = 0; i < samples.size(); ++i, at = at + 1 == delay ? 0 : at + 1) {
        const float stored = samples[i] + kFeedback * line[at];
        samples[i] = line[at] - kFeedback * stored;
        line[at] = stored;
    }
}

} // namespace

size_t sampleCount(float seconds) { return size_t(std::lround(double(seconds) * kSampleRate)); }

Samples silence(float seconds) { return Samples(sampleCount(seconds)); }

// Note 69 is the A at 440 Hz and 12 notes make an octave: 81 gives 880 Hz, 60 about 261.6 Hz.
float noteHz(int note) { return 440 * std::exp2(float(note - 69) / 12); }

Samples note(const Timbre& timbre, float hz, float seconds) {
    // The release comes on top of the length asked for, so a note rings on into the next one when
    // they are mixed.
    Samples samples = silence(seconds + timbre.releaseSeconds);
    for (const Partial& partial : timbre.partials) {
        if (hz * partial.ratio < kHighestPartialHz) addPartial(samples, partial, hz, timbre.vibratoDepth);
    }
    applyEnvelope(samples, timbre.attackSeconds, timbre.releaseSeconds);
    return samples;
}

Samples sweep(float fromHz, float toHz, float seconds, float decay) {
    constexpr float kGlideRate = 5; // time constants in the sound's length
    constexpr float kAttackSeconds = 0.002f;
    Samples samples = silence(seconds);
    float phase = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = std::sin(phase);
        // Falls from 1 to about e^-5, so the pitch moves fast at first and then settles. The kick
        // drum's 130 to 48 Hz is already near 55 Hz halfway through.
        const float toGo = std::exp(-kGlideRate * float(i) / float(samples.size()));
        phase += kTau * std::lerp(toHz, fromHz, toGo) * kStep;
    }
    return shaped(std::move(samples), kAttackSeconds, decay);
}

Samples noise(float seconds, uint32_t seed) {
    std::mt19937 generator(seed);
    Samples samples = silence(seconds);
    // The generator's raw output is fixed by the C++ standard, so a seed gives the same noise
    // everywhere, which a library distribution wouldn't promise.
    for (float& sample : samples) sample = 2 * float(generator()) / float(std::mt19937::max()) - 1;
    return samples;
}

Samples filtered(Samples samples, Filter filter) {
    FilterState state(filter);
    for (float& sample : samples) sample = state.step(sample);
    return samples;
}

Samples filteredLoop(Samples samples, Filter filter) {
    FilterState state(filter);
    // The first pass only charges the filter's memory. The second then starts in the state that
    // the end of the loop leaves behind, so the seam is smooth.
    for (float sample : samples) state.step(sample);
    for (float& sample : samples) sample = state.step(sample);
    return samples;
}

Samples shaped(Samples samples, float attackSeconds, float decay) {
    for (size_t i = 0; i < samples.size(); ++i) samples[i] *= std::exp(-decay * float(i) * kStep);
    applyEnvelope(samples, attackSeconds, kEndFadeSeconds);
    return samples;
}

Samples normalised(Samples samples, float peak) {
    float loudest = 0;
    for (float sample : samples) loudest = std::max(loudest, std::abs(sample));
    // Silence has no peak to scale, and dividing by it would fill the buffer with NaN.
    if (loudest == 0) return samples;
    for (float& sample : samples) sample *= peak / loudest;
    return samples;
}

Samples reverberated(Samples samples, float wet) {
    // Primes, so that the echoes never fall together.
    constexpr std::array<size_t, 4> kCombDelays{1117, 1291, 1453, 1621};
    constexpr std::array<size_t, 2> kDiffusionDelays{163, 401};
    Samples reflections(samples.size());
    // The combs run side by side on the dry sound and add up, hence the division by their number
    // below; the diffusers run one after the other on that sum.
    for (size_t delay : kCombDelays) addComb(reflections, samples, delay);
    for (size_t delay : kDiffusionDelays) diffuse(reflections, delay);
    mix(samples, reflections, 0, wet / kCombDelays.size());
    return samples;
}

void mix(Samples& target, std::span<const float> source, float atSeconds, float gain) {
    // What lies beyond the target's end is dropped; the target never grows.
    const size_t start = std::min(sampleCount(atSeconds), target.size());
    const size_t count = std::min(source.size(), target.size() - start);
    for (size_t i = 0; i < count; ++i) target[start + i] += gain * source[i];
}

Samples foldedIntoLoop(Samples samples, float seconds) {
    const size_t length = sampleCount(seconds);
    // With a length of 100, samples 130 and 230 are both added to sample 30, so a ringing tail
    // carries over into the loop's start. A buffer that is too short is padded with silence
    // instead.
    for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length);
    return samples;
}

} // namespace kb::art::synth
