#include <cmath>

#include "art/sound/effects.hpp"
#include "art/sound/sounds.hpp"

namespace kb::art::synth {
namespace {

/// A voice that glides from one pitch to another, bright with `harmonics` overtones that fall away by `rolloff`, with
/// a vibrato, under a swell and fade.
Samples call(float fromHz, float toHz, float seconds, int harmonics, float rolloff, float vibratoHz = 0,
             float vibratoDepth = 0) {
    Samples samples = silence(seconds);
    float phase = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = float(i) / float(samples.size());
        const float wobble = 1 + vibratoDepth * std::sin(kTau * vibratoHz * float(i) / kSampleRate);
        phase += kTau * (fromHz + (toHz - fromHz) * t) * wobble / kSampleRate;
        float value = 0, gain = 1;
        for (int n = 1; n <= harmonics; ++n, gain *= rolloff) value += gain * std::sin(float(n) * phase);
        // Swells for the first fifth, and dies away over the last half.
        const float envelope = std::min(1.0f, 5 * t) * std::min(1.0f, 2 * (1 - t));
        samples[i] = value * envelope;
    }
    return samples;
}

/// Breath or a rasp to go with a call.
Samples breath(float hz, float seconds, uint32_t seed) {
    return shaped(filtered(noise(seconds, seed), bandPass(hz, 0.8f)), 0.05f * seconds, 2 / seconds);
}

/// A hornbill's hollow hoots, coming faster and faster.
Samples hornbill(float seconds) {
    Samples samples = silence(seconds);
    float at = 0, gap = 0.42f;
    for (int i = 0; i < 7 && at < seconds - 0.2f; ++i, at += gap, gap *= 0.8f)
        mix(samples, call(410, 360, 0.16f, 3, 0.35f), at, 0.6f + 0.05f * float(i));
    return reverberated(filtered(std::move(samples), lowPass(2400)), 0.25f);
}

/// A small bird's trill of quick chirps, falling a little at the end.
Samples trill(float seconds) {
    Samples samples = silence(seconds);
    for (int i = 0; i < 14; ++i) {
        const float top = i < 10 ? 3400 : 3400 - 180 * float(i - 9);
        mix(samples, call(top, top - 700, 0.055f, 2, 0.2f), 0.07f * float(i), 0.7f);
    }
    return reverberated(std::move(samples), 0.3f);
}

/// A dove: coo, a longer COO, coo.
Samples dove(float seconds) {
    Samples samples = silence(seconds);
    mix(samples, call(430, 470, 0.3f, 2, 0.3f), 0.05f, 0.6f);
    mix(samples, call(500, 430, 0.55f, 2, 0.3f), 0.45f);
    mix(samples, call(450, 410, 0.35f, 2, 0.3f), 1.1f, 0.7f);
    return filtered(std::move(samples), lowPass(1500));
}

/// Monkeys whooping and shrieking to each other.
Samples monkeys(float seconds) {
    Samples samples = silence(seconds);
    for (int i = 0; i < 6; ++i) {
        const float at = 0.2f * float(i);
        mix(samples, call(320 + 40 * float(i), 720 + 60 * float(i), 0.17f, 4, 0.45f), at, 0.5f);
        mix(samples, breath(900, 0.17f, uint32_t(20 + i)), at, 0.12f);
    }
    for (int i = 0; i < 3; ++i)
        mix(samples, call(1250, 950, 0.22f, 5, 0.5f, 30, 0.02f), 1.35f + 0.28f * float(i), 0.55f);
    return reverberated(filtered(std::move(samples), lowPass(5000)), 0.2f);
}

/// An elephant's trumpet: brassy, rising, wavering and breaking off.
Samples trumpet(float seconds) {
    Samples samples = silence(seconds);
    mix(samples, call(480, 820, 0.55f * seconds, 9, 0.78f, 7, 0.025f));
    mix(samples, call(820, 640, 0.45f * seconds, 9, 0.75f, 9, 0.03f), 0.52f * seconds);
    mix(samples, breath(1800, seconds, 31), 0, 0.35f);
    return reverberated(filtered(std::move(samples), bandPass(1100, 0.5f)), 0.2f);
}

/// A lion's roar, then grunts that tail off.
Samples roar(float seconds) {
    Samples samples = silence(seconds);
    mix(samples, call(150, 95, 1.1f, 8, 0.7f, 5, 0.04f), 0);
    mix(samples, breath(450, 1.1f, 41), 0, 0.7f);
    for (int i = 0; i < 4; ++i) {
        const float at = 1.25f + 0.42f * float(i);
        mix(samples, call(120, 85, 0.28f, 7, 0.65f), at, 0.7f - 0.12f * float(i));
        mix(samples, breath(380, 0.28f, uint32_t(50 + i)), at, 0.4f - 0.07f * float(i));
    }
    return reverberated(filtered(std::move(samples), lowPass(1600)), 0.3f);
}

/// A hippo's deep honking grunts.
Samples hippo(float seconds) {
    Samples samples = silence(seconds);
    for (int i = 0; i < 5; ++i) {
        const float at = 0.34f * float(i);
        mix(samples, call(105 - 4 * float(i), 80, 0.26f, 6, 0.6f), at, 0.8f);
        mix(samples, breath(300, 0.26f, uint32_t(60 + i)), at, 0.4f);
    }
    return reverberated(filtered(std::move(samples), lowPass(1200)), 0.25f);
}

/// Wind over the grass and insects far off, as a seamless loop.
Samples parkAmbience(float seconds) {
    Samples wind = filteredLoop(noise(seconds, 71), lowPass(420));
    Samples insects = filteredLoop(noise(seconds, 72), bandPass(4600, 3));
    Samples samples = silence(seconds);
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = float(i) / kSampleRate;
        // Whole cycles in the loop's length, so that its end meets its start.
        const float gust = 0.6f + 0.4f * std::sin(kTau * 2 * t / seconds) * std::sin(kTau * 3 * t / seconds);
        const float chirr = 0.5f + 0.5f * std::sin(kTau * 28 * t);
        const float swell = 0.55f + 0.45f * std::sin(kTau * 4 * t / seconds);
        samples[i] = gust * wind[i] + 0.35f * chirr * swell * insects[i];
    }
    return samples;
}

/// A call that dies away to nothing at its very end.
template <Samples (*make)(float)> Samples faded(float seconds) { return shaped(make(seconds), 0.004f, 0.8f); }

constexpr Effect kEffects[] = {
    {sounds::kWildHornbill, 2.4f, 0.5f, faded<hornbill>}, {sounds::kWildTrill, 1.3f, 0.35f, faded<trill>},
    {sounds::kWildDove, 1.6f, 0.45f, faded<dove>},        {sounds::kWildMonkeys, 2.4f, 0.5f, faded<monkeys>},
    {sounds::kWildTrumpet, 1.8f, 0.6f, faded<trumpet>},   {sounds::kWildRoar, 3.2f, 0.65f, faded<roar>},
    {sounds::kWildHippo, 2.0f, 0.6f, faded<hippo>},       {sounds::kParkAmbient, 12, 0.25f, parkAmbience},
};

} // namespace

std::span<const Effect> wildEffects() { return kEffects; }

} // namespace kb::art::synth
