#include <cmath>

#include "art/sound/effects.hpp"
#include "art/sound/sounds.hpp"
#include "art/sound/tune.hpp"

namespace kb::art::synth {
namespace {

using enum Instrument;

constexpr float kSquelchSeconds = 0.12f;

/// The burst of static as a radio opens or closes.
Samples squelch(uint32_t seed) {
    return shaped(filtered(noise(kSquelchSeconds, seed), bandPass(2400, 0.7f)), 0.002f, 30);
}

/// One voiced syllable through a small loudspeaker: a buzz at the speaker's pitch, shaped by two formants.
Samples syllable(float pitchHz, float firstFormant, float secondFormant, float seconds) {
    Samples buzz = silence(seconds);
    for (size_t i = 0; i < buzz.size(); ++i) {
        const float time = float(i) / float(kSampleRate);
        // A slight fall in pitch, as speech has, and a sawtooth for its many harmonics.
        const float phase = pitchHz * time * (1 - 0.12f * time / seconds);
        buzz[i] = 2 * (phase - std::floor(phase)) - 1;
    }
    Samples voiced = filtered(buzz, bandPass(firstFormant, 2.5f));
    mix(voiced, filtered(buzz, bandPass(secondFormant, 3)), 0, 0.6f);
    return shaped(std::move(voiced), 0.02f, 4);
}

/// A radio call: static, some syllables in a clipped voice over a hiss, and static again. Each seed is another call.
Samples radioLine(uint32_t seed, float seconds) {
    constexpr float kFormants[][2] = {{700, 1200}, {400, 2200}, {550, 1700}, {300, 2500}, {650, 1000}};
    const Samples chance = noise(1, seed);
    Samples samples = silence(seconds);
    mix(samples, squelch(seed), 0, 0.8f);
    const float pitch = 120 + 70 * std::abs(chance[0]);
    float at = kSquelchSeconds + 0.05f;
    for (int i = 1; at < seconds - 0.4f; ++i) {
        const float length = 0.1f + 0.12f * std::abs(chance[size_t(i)]);
        const auto* formant = kFormants[size_t(std::abs(chance[size_t(i + 50)]) * 4.99f)];
        mix(samples, syllable(pitch * (1 + 0.1f * chance[size_t(i + 100)]), formant[0], formant[1], length), at, 0.9f);
        // Words, and the pauses between them.
        at += length + (i % 3 == 0 ? 0.14f : 0.03f);
    }
    mix(samples, filtered(noise(seconds, seed + 7), bandPass(1800, 0.6f)), 0, 0.06f);
    mix(samples, squelch(seed + 1), at + 0.05f, 0.8f);
    // The small band of a handset's speaker.
    return filtered(filtered(std::move(samples), highPass(320)), lowPass(3200));
}

/// A call to go, and a whoop of the siren.
Samples chaseStart(uint32_t seed, float seconds) {
    Samples samples = radioLine(seed, seconds - 0.7f);
    samples.resize(sampleCount(seconds));
    Samples whoop = sweep(500, 1300, 0.35f, 2);
    mix(whoop, sweep(1300, 700, 0.3f, 3), 0.35f, 1);
    mix(samples, whoop, seconds - 0.7f, 0.5f);
    return samples;
}

Samples inHall(Samples samples) { return shaped(reverberated(std::move(samples), 0.3f), 0, 0.8f); }

/// Cuffs on: a bright fanfare that lands home.
Samples busted(std::string_view lead, std::string_view bass, float seconds) {
    constexpr float kStep = 0.11f;
    Samples samples = phrase(Glockenspiel, lead, kStep, seconds);
    mix(samples, phrase(Marimba, lead, kStep, seconds), 0, 0.6f);
    mix(samples, phrase(Bass, bass, kStep, seconds), 0, 0.6f);
    mix(samples, kickDrum(), 0, 0.7f);
    mix(samples, kickDrum(), 8 * kStep, 0.7f);
    return inHall(std::move(samples));
}

/// Away round the corner: a line that slides off and doesn't come back.
Samples escaped(std::string_view lead, std::string_view bass, float seconds) {
    constexpr float kStep = 0.14f;
    Samples samples = phrase(Clarinet, lead, kStep, seconds);
    mix(samples, phrase(Bass, bass, kStep, seconds), 0, 0.4f);
    return inHall(std::move(samples));
}

using namespace sounds;

constexpr Effect kEffects[] = {
    {kPoliceRadio[0], 1.8f, 0.3f, [](float s) { return radioLine(31, s); }},
    {kPoliceRadio[1], 2.2f, 0.3f, [](float s) { return radioLine(47, s); }},
    {kPoliceRadio[2], 1.6f, 0.3f, [](float s) { return radioLine(59, s); }},
    {kChaseStart[0], 2, 0.35f, [](float s) { return chaseStart(71, s); }},
    {kChaseStart[1], 2.3f, 0.35f, [](float s) { return chaseStart(83, s); }},
    {kChaseChatter[0], 2.6f, 0.18f, [](float s) { return radioLine(97, s); }},
    {kChaseChatter[1], 3.2f, 0.18f, [](float s) { return radioLine(101, s); }},
    {kChaseChatter[2], 2.2f, 0.18f, [](float s) { return radioLine(113, s); }},
    {kChaseChatter[3], 2.9f, 0.18f, [](float s) { return radioLine(127, s); }},
    {kBustedTracks[0], 2.4f, 0.55f,
     [](float s) { return busted("C5 E5 G5 C6 - G5 C6 E6 G6 - - - - - -", "C3 - - - - G2 - - C3 - - - - -", s); }},
    {kBustedTracks[1], 2.4f, 0.55f,
     [](float s) { return busted("G4 C5 D5 E5 - D5 E5 G5 C6 - - - - - -", "C3 - - - - G2 - - C2 - - - - -", s); }},
    {kEscapedTracks[0], 2.4f, 0.4f,
     [](float s) { return escaped("E5 - D5 - C5 - Bb4 - A4 - - - -", "A2 - - - F2 - - - E2 - - - -", s); }},
    {kEscapedTracks[1], 2.4f, 0.4f,
     [](float s) { return escaped("G5 - F5 - Eb5 - D5 - C5 - - - -", "C3 - - - Ab2 - - - G2 - - - -", s); }},
};

} // namespace

std::span<const Effect> policeEffects() { return kEffects; }

} // namespace kb::art::synth
