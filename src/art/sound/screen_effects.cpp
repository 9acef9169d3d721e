/*
 * Builds the short sounds of the game's screens from notes, pitch sweeps and noise, and offers
 * them as one table of recipes. The melodic ones play a phrase, some with more voices or knocks
 * mixed into the same buffer, and end in `inHall`, which adds the echo and the final fade.
 * `scratch` skips that last step because it has to loop. Reading the table synthesises nothing:
 * the caller runs a recipe with the entry's length and then scales the result to the entry's peak.
 */
#include "art/sound/effects.hpp"
#include "art/sound/sounds.hpp"
#include "art/sound/tune.hpp"

namespace kb::art::synth {
namespace {

using enum Instrument;

Samples inHall(Samples samples) {
    constexpr float kWet = 0.3f;
    constexpr float kDecay = 0.8f;
    // The echo doesn't lengthen the buffer, so its tail has to fit in the length asked for. The
    // decay thins it out: after 2 seconds the level is down to e^-1.6, about a fifth.
    return shaped(reverberated(std::move(samples), kWet), 0, kDecay);
}

Samples jingle(Instrument instrument, std::string_view melody, float stepSeconds, float seconds) {
    return inHall(phrase(instrument, melody, stepSeconds, seconds));
}

Samples star(float seconds) {
    Samples samples = phrase(Glockenspiel, "C6 G6 C7 - - -", 0.045f, seconds);
    mix(samples, sweep(260, 120, 0.16f, 22), 0, 0.9f);
    return inHall(std::move(samples));
}

/// Tonic, subdominant, dominant and home, in three parts.
Samples win(float seconds) {
    constexpr float kStep = 0.115f;
    // Three pickup notes come first. The other voices rest for those three steps and enter
    // together at 3 * 0.115 = 0.345 seconds.
    Samples samples = phrase(Marimba, "G4 C5 E5 G5 - . A5 - B5 - C6 - - - - -", kStep, seconds);
    mix(samples, phrase(Glockenspiel, ". . . G5 - . A5 - B5 - C6 E6 G6 C7 - -", kStep, seconds), 0, 0.4f);
    mix(samples, phrase(ElectricPiano, ". . . E4 - . F4 - G4 - E4 - - - - - - -", kStep, seconds), 0, 0.5f);
    mix(samples, phrase(Bass, ". . . C3 - . F2 - G2 - C3 - - - - - - -", kStep, seconds), 0, 0.6f);
    return inHall(std::move(samples));
}

/// A shrug, not a scolding.
Samples lose(float seconds) {
    constexpr float kStep = 0.15f;
    Samples samples = phrase(Clarinet, "G4 - F4 - Eb4 - D4 - C4 - - - -", kStep, seconds);
    mix(samples, phrase(Bass, "C3 - - - Ab2 - G2 - C2 - - - -", kStep, seconds), 0, 0.35f);
    return inHall(std::move(samples));
}

/// A pin pushed into the map: a soft knock, and two rising notes.
Samples mapMark(float seconds) {
    Samples samples = phrase(Marimba, "G5 D6 - -", 0.07f, seconds);
    mix(samples, sweep(180, 90, 0.06f, 30), 0, 0.7f);
    return inHall(std::move(samples));
}

/// A lid knocked loose, thrown open, and what was inside it ringing out.
Samples crateOpen(float seconds) {
    Samples samples = phrase(Glockenspiel, ". . . . C6 E6 G6 C7 E7 G7 - - - -", 0.05f, seconds);
    // The knocks fall at 0, 0.1 and 0.2 seconds, which are steps 0, 2 and 4 of the phrases. The
    // third lands with the first C6, so a new step length means moving the knocks too.
    mix(samples, sweep(140, 70, 0.07f, 26), 0, 0.8f);
    mix(samples, sweep(150, 75, 0.07f, 26), 0.1f, 0.7f);
    mix(samples, sweep(220, 90, 0.12f, 18), 0.2f, 0.9f);
    mix(samples, phrase(Marimba, ". . . . C5 - G5 - C6 - - -", 0.05f, seconds), 0, 0.4f);
    return inHall(std::move(samples));
}

/// A coin's edge over foil: a dry hiss that loops without a seam.
Samples scratch(float seconds) {
    // Both layers have the same length and get no envelope: a fade at either end would be heard as
    // a gap on each pass of the loop.
    Samples samples = filteredLoop(noise(seconds, 21), bandPass(3200, 1.4f));
    mix(samples, filteredLoop(noise(seconds, 23), highPass(6000)), 0, 0.4f);
    return samples;
}

using namespace sounds;

constexpr Effect kEffects[] = {
    {kTap, 0.08f, 0.3f, [](float s) { return sweep(420, 820, s, 50); }},
    {kCoin, 0.5f, 0.3f, [](float s) { return jingle(Glockenspiel, "G6 C7 -", 0.055f, s); }},
    {kCoinSplash, 1.2f, 0.3f,
     [](float s) { return jingle(Glockenspiel, "E6 A6 G6 C7 E6 D7 A6 C7 G6 E7 C7 D7 A6 E7", 0.05f, s); }},
    {kCoinsCounted, 0.9f, 0.35f, [](float s) { return jingle(Glockenspiel, "C6 E6 G6 C7 - - -", 0.05f, s); }},
    {kStar, 0.9f, 0.45f, star},
    {kWin, 2.6f, 0.6f, win},
    {kLose, 2.4f, 0.42f, lose},
    {kNotice, 0.7f, 0.32f, [](float s) { return jingle(Marimba, "G5 C6 -", 0.1f, s); }},
    {kWarning, 0.7f, 0.36f, [](float s) { return jingle(ElectricPiano, "F4 . D4 - -", 0.08f, s); }},
    {kLocked, 0.4f, 0.3f, [](float s) { return jingle(Marimba, "D4 A3 -", 0.07f, s); }},
    {kMapMark, 0.5f, 0.3f, mapMark},
    {kCrateOpen, 1.4f, 0.4f, crateOpen},
    {kScratch, 0.6f, 0.18f, scratch},
    {kBeltChime, 1.2f, 0.26f, [](float s) { return jingle(Vibraphone, "A5 - F5 - -", 0.15f, s); }},
};

} // namespace

std::span<const Effect> screenEffects() { return kEffects; }

} // namespace kb::art::synth
