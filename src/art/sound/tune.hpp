#pragma once

#include <string_view>

#include "art/sound/instruments.hpp"

namespace kb::art::synth {

/// What the band plays in every bar, one character an eighth note; '-' holds and '.' rests.
struct Groove {
    std::string_view bass;   ///< '1' the root, '3' the third, '5' the fifth, '8' the octave
    std::string_view chords; ///< 'x' the whole chord, '1' to '4' one of its notes from the lowest up
    std::string_view kick;   ///< 'x' a stroke, 'o' a light one
    std::string_view snare;
    std::string_view shaker;
    float swing = 0; ///< how late the off-beats fall, as a fraction of an eighth note
};

/// Bars of four beats, written in C major or A minor.
struct Section {
    std::string_view chords; ///< one a bar: "C G7 Am Fmaj7 Dm7"
    std::string_view melody; ///< eight steps a bar: "E5 - G5 . C6 - - . | ..."
};

/// A looping piece in the form verse, verse, bridge. The second voice takes the repeat of the verse.
struct Tune {
    std::string_view name;
    float beatsPerMinute = 100;
    int transpose = 0; ///< semitones
    Instrument lead = Instrument::Marimba;
    Instrument secondVoice = Instrument::Flute;
    Instrument accompaniment = Instrument::ElectricPiano;
    Groove groove;
    Section verse;
    Section bridge;
};

float lengthInSeconds(const Tune& tune);
/// Plays the tune into a seamless loop. Throws std::invalid_argument if it is miswritten.
Samples perform(const Tune& tune);
/// A short phrase in the notation of `Section::melody`, padded or cut to `seconds`.
Samples phrase(Instrument instrument, std::string_view melody, float stepSeconds, float seconds);

} // namespace kb::art::synth
