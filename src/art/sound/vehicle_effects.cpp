/*
 * Builds vehicle and street sounds from sines and seeded noise, without recordings. Small builders
 * such as `click`, `thud`, `hiss` and `clang` each make one layer, and the larger ones place these
 * in time with `mix`, which drops whatever runs past the end of its target. The sounds meant to
 * loop either fold their tail into their start, filter as a loop, or fit whole cycles into their
 * length. `kEffects` ties each sound to its builder, and `vehicleEffects` hands out that table.
 */
#include <cmath>

#include "art/sound/effects.hpp"
#include "art/sound/sounds.hpp"

namespace kb::art::synth {
namespace {

/// How an engine sounds at pitch 1.
struct EngineVoice {
    int firingsPerSecond; ///< a multiple of the cylinders, so that a loop holds whole cycles
    int cylinders;
    float exhaustHz; ///< the note at which each firing rings
    float brightnessHz;
    float clatter; ///< the share of noise in a firing: high for a diesel
};

/// A train of firings. Each cylinder has a strength of its own, which gives the engine its beat.
Samples engine(const EngineVoice& voice, float seconds) {
    constexpr float kFiringSeconds = 0.09f;
    constexpr float kCylinderSpread = 0.3f;
    constexpr float kMisfire = 0.12f;
    constexpr float kRumbleCutHz = 35;
    // Used as a table of random numbers, not as sound. The first `cylinders` entries set the
    // lasting strength of each cylinder, and those after them vary the single firings.
    const Samples chance = noise(seconds, uint32_t(voice.firingsPerSecond));
    Samples firing = sweep(2 * voice.exhaustHz, voice.exhaustHz, kFiringSeconds, 55);
    mix(firing, sweep(5.3f * voice.exhaustHz, 3.1f * voice.exhaustHz, kFiringSeconds, 110), 0, 0.55f);

    // The extra time keeps the ring of the last firings, which the fold below adds to the start.
    Samples samples = silence(seconds + kFiringSeconds);
    // Needs whole seconds, as a fraction would leave a silent gap. At 30 firings for 2 s the last
    // of 60 starts at 1.967 s, and the next is due just as the loop restarts.
    for (int i = 0; i < int(seconds) * voice.firingsPerSecond; ++i) {
        const float at = float(i) / float(voice.firingsPerSecond);
        const float strength =
            1 + kCylinderSpread * chance[i % voice.cylinders] + kMisfire * chance[voice.cylinders + i];
        mix(samples, firing, at, strength);
        mix(samples, shaped(noise(0.04f, uint32_t(i)), 0.001f, 130), at, strength * voice.clatter);
    }
    // Folding comes first, so that the filters run over a sound that already loops; a plain
    // `filtered` would start from rest and spoil the join.
    samples = filteredLoop(foldedIntoLoop(std::move(samples), seconds), lowPass(voice.brightnessHz));
    return filteredLoop(std::move(samples), highPass(kRumbleCutHz));
}

// The centre frequency is also the seed, so layers at different frequencies get different noise.
Samples hiss(float hz, float seconds, float attackSeconds, float decay) {
    return shaped(filtered(noise(seconds, uint32_t(hz)), bandPass(hz, 0.9f)), attackSeconds, decay);
}

/// Metal or plastic meeting its like.
Samples click(float hz) {
    Samples samples = shaped(filtered(noise(0.05f, 3), bandPass(hz, 3)), 0.0005f, 140);
    mix(samples, sweep(hz, 0.8f * hz, 0.04f, 160), 0, 0.3f);
    return samples;
}

/// Something heavy coming to rest.
Samples thud(float hz) {
    // The pitch drops as it fades, from 171 to 95 Hz for a `hz` of 95, while low-passed noise adds
    // the impact.
    Samples samples = sweep(1.8f * hz, hz, 0.25f, 22);
    mix(samples, shaped(filtered(noise(0.15f, 4), lowPass(6 * hz)), 0.001f, 35), 0, 1.5f);
    return samples;
}

/// Sheet metal ringing at frequencies that share no fundamental.
Samples clang(float hz, float seconds) {
    const Timbre sheet{{{1, 1, 9}, {1.59f, 0.8f, 11}, {2.14f, 0.6f, 14}, {2.92f, 0.5f, 17}, {4.15f, 0.3f, 24}}, 0.001f};
    return note(sheet, hz, seconds);
}

// The click leads, the thud follows after 60 ms and the air after 80 ms. The last layer ends at
// 0.31 s, so shorter lengths cut it off.
Samples gearChange(float hz, float seconds) {
    Samples samples = silence(seconds);
    mix(samples, click(14 * hz), 0, 0.8f);
    mix(samples, thud(hz), 0.06f, 0.6f);
    mix(samples, hiss(3600, 0.22f, 0.02f, 16), 0.08f, 0.3f);
    return samples;
}

Samples airBrake(float seconds) {
    Samples samples = hiss(4200, seconds, 0.015f, 5.5f);
    mix(samples, hiss(1500, 0.25f, 0.004f, 20), 0, 0.8f);
    return samples;
}

// The door reaches its stop at 0.55 s and the thud lasts 0.25 s, so `seconds` should be at least
// 0.8 to hold it all.
Samples busDoor(float airHz, float stopGain, float seconds) {
    Samples samples = hiss(airHz, seconds, 0.04f, 5);
    mix(samples, click(1100), 0, 0.6f);
    mix(samples, thud(95), 0.55f, stopGain);
    return samples;
}

Samples carDoorOpen(float seconds) {
    Samples samples = silence(seconds);
    mix(samples, click(1900));
    mix(samples, click(1200), 0.07f);
    mix(samples, thud(150), 0.08f, 0.25f);
    return samples;
}

Samples carDoorClose(float seconds) {
    Samples samples = silence(seconds);
    mix(samples, thud(80));
    mix(samples, click(1500), 0.025f, 0.9f);
    return samples;
}

// The second click scales with the length: it comes at 24 ms in a sound of 0.06 s and at 80 ms in
// one of 0.2 s.
Samples twoClicks(float firstHz, float secondHz, float seconds) {
    Samples samples = silence(seconds);
    mix(samples, click(firstHz), 0, 0.6f);
    mix(samples, click(secondHz), 0.4f * seconds);
    return samples;
}

/// Two reeds a major third apart.
Samples horn(float hz, float seconds) {
    constexpr int kHarmonics = 10;
    Timbre reed{.partials = {}, .attackSeconds = 0.015f, .releaseSeconds = 0.07f};
    for (int n = 1; n <= kHarmonics; ++n) reed.partials.push_back({float(n), 1 / float(n)});
    // Leaves room for the release within `seconds`, which therefore has to be longer than 0.07.
    Samples samples = note(reed, hz, seconds - reed.releaseSeconds);
    // Slightly wider than a pure third of 1.25, so shared harmonics beat: at 400 Hz, 5 * 400 =
    // 2000 meets 4 * 501.6 = 2006.4.
    mix(samples, note(reed, 1.254f * hz, seconds - reed.releaseSeconds));
    return filtered(std::move(samples), lowPass(6 * hz));
}

Samples crash(float seconds) {
    constexpr int kShards = 9;
    Samples samples = shaped(filtered(noise(seconds, 5), lowPass(2200)), 0.002f, 9);
    mix(samples, thud(55), 0, 1.2f);
    mix(samples, clang(210, 0.6f), 0.01f, 0.2f);
    mix(samples, clang(335, 0.5f), 0.09f, 0.12f);
    const Samples chance = noise(0.01f, 6);
    for (int i = 0; i < kShards; ++i) {
        // Shards are 60 ms apart and shift by at most 25 ms either way, so they stay in order. The
        // next nine entries of `chance` set their pitches.
        const float at = 0.16f + 0.06f * float(i) + 0.025f * chance[i];
        mix(samples, click(4200 + 1500 * chance[kShards + i]), at, 0.5f - 0.045f * float(i));
    }
    return samples;
}

Samples propHit(float seconds) {
    Samples samples = silence(seconds);
    mix(samples, thud(110));
    mix(samples, clang(390, 0.4f), 0, 0.3f);
    return samples;
}

/// A tone that wavers round `centreHz`. With whole frequencies and whole cycles it loops cleanly.
Samples wail(float centreHz, float depthHz, float cycles, float seconds) {
    Samples samples = silence(seconds);
    const double rate = double(kTau) * cycles / seconds;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double time = double(i) / kSampleRate;
        // The integral of a frequency of `centreHz - depthHz * cos(rate * time)`, so the tone
        // starts at its lowest. With 900, 280 and one cycle in 3 s it climbs from 620 to 1180 Hz
        // at 1.5 s and returns. Putting the changing frequency straight into the sine would
        // distort the glide. `cycles` must not be 0, as `rate` divides.
        const double phase = double(kTau) * (centreHz * time - depthHz * std::sin(rate * time) / rate);
        samples[i] = float(std::sin(phase) + 0.2 * std::sin(2 * phase) + 0.2 * std::sin(3 * phase));
    }
    return samples;
}

// Each layer loops by itself, so their sum does too. Separate seeds keep the noises from moving
// together.
Samples skid(float seconds) {
    Samples samples = filteredLoop(noise(seconds, 7), bandPass(980, 18));
    mix(samples, filteredLoop(noise(seconds, 8), bandPass(1490, 22)), 0, 0.7f);
    mix(samples, filteredLoop(noise(seconds, 9), lowPass(500)), 0, 0.3f);
    mix(samples, wail(1010, 28, 14, seconds), 0, 0.035f);
    return samples;
}

Samples gravel(float seconds) {
    // With the power below, 0.99 becomes about 0.22 but 0.9 only about 0.0000001; being odd, it
    // keeps the sign. The band-pass then makes each spike ring.
    Samples stones = noise(seconds, 10);
    // A high odd power keeps only the rare large samples: single stones.
    for (float& sample : stones) sample = std::pow(sample, 151.0f);
    Samples samples = filteredLoop(std::move(stones), bandPass(1500, 1));
    mix(samples, filteredLoop(noise(seconds, 13), lowPass(260)), 0, 0.8f);
    return samples;
}

// Strikes half a loop apart alternate evenly. At 1 s the second rings until about 1.4 s, so the
// double length saves its tail for the fold.
Samples crossingBell(float seconds) {
    const Timbre bell{{{1, 1, 5}, {2.02f, 0.5f, 7}, {2.76f, 0.35f, 10}, {5.4f, 0.1f, 18}}, 0.001f, 0.3f};
    Samples samples = silence(2 * seconds);
    mix(samples, note(bell, 740, 0.6f));
    mix(samples, note(bell, 700, 0.6f), seconds / 2);
    return foldedIntoLoop(std::move(samples), seconds);
}

using namespace sounds;

// The lambdas fix everything but the length. Engines get 2 s, a whole number as `engine` needs,
// and their firing rates divide evenly by their cylinders.
constexpr Effect kEffects[] = {
    {kBusEngine.idle, 2, 0.2f,
     [](float s) {
         return engine({30, 6, 62, 900, 0.9f}, s);
     }},
    {kBusEngine.low, 2, 0.26f,
     [](float s) {
         return engine({36, 6, 62, 600, 0.7f}, s);
     }},
    {kBusEngine.high, 2, 0.3f,
     [](float s) {
         return engine({36, 6, 66, 1000, 0.9f}, s);
     }},
    {kCarEngine.idle, 2, 0.16f,
     [](float s) {
         return engine({36, 4, 78, 600, 0.35f}, s);
     }},
    {kCarEngine.low, 2, 0.22f,
     [](float s) {
         return engine({48, 4, 80, 550, 0.3f}, s);
     }},
    {kCarEngine.high, 2, 0.26f,
     [](float s) {
         return engine({48, 4, 88, 950, 0.45f}, s);
     }},
    {kSportEngine.idle, 2, 0.2f,
     [](float s) {
         return engine({48, 8, 85, 900, 0.4f}, s);
     }},
    {kSportEngine.low, 2, 0.24f,
     [](float s) {
         return engine({72, 8, 100, 850, 0.4f}, s);
     }},
    {kSportEngine.high, 2, 0.3f,
     [](float s) {
         return engine({72, 8, 118, 1700, 0.6f}, s);
     }},
    {kGearUp, 0.35f, 0.16f, [](float s) { return gearChange(105, s); }},
    {kGearDown, 0.35f, 0.16f, [](float s) { return gearChange(82, s); }},
    {kAirBrake, 0.9f, 0.3f, airBrake},
    {kBusDoorOpen, 0.95f, 0.32f, [](float s) { return busDoor(3400, 0.2f, s); }},
    {kBusDoorClose, 0.95f, 0.38f, [](float s) { return busDoor(2600, 0.6f, s); }},
    {kCarDoorOpen, 0.35f, 0.3f, carDoorOpen},
    {kCarDoorClose, 0.3f, 0.45f, carDoorClose},
    {kIndicatorTick, 0.06f, 0.25f, [](float s) { return twoClicks(2300, 1500, s); }},
    {kBeltClick, 0.2f, 0.35f, [](float s) { return twoClicks(1800, 3000, s); }},
    {kCarHorn, 0.5f, 0.4f, [](float s) { return horn(400, s); }},
    {kBusHorn, 0.75f, 0.45f, [](float s) { return horn(233, s); }},
    {kCrash, 1.0f, 0.65f, crash},
    {kPropHit, 0.5f, 0.45f, propHit},
    {kSirenRise, 1.4f, 0.2f, [](float s) { return shaped(wail(850, 400, 0.55f, s), 0.1f, 0.5f); }},
    {kSiren, 3, 0.16f, [](float s) { return wail(900, 280, 1, s); }},
    {kSkid, 2, 0.16f, skid},
    {kGravel, 2, 0.2f, gravel},
    {kCrossingBell, 1, 0.35f, crossingBell},
};

} // namespace

// The table has static storage, so the span stays valid.
std::span<const Effect> vehicleEffects() { return kEffects; }

} // namespace kb::art::synth
