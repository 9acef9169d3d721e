#pragma once

#include "art/sound/synth.hpp"

namespace kb::art::synth {

/// The band that plays the music and the jingles.
enum class Instrument { Marimba, ElectricPiano, Guitar, Glockenspiel, Vibraphone, Flute, Clarinet, Pad, Bass };

const Timbre& timbreOf(Instrument instrument);

Samples kickDrum();
Samples brushedSnare();
Samples shaker();

} // namespace kb::art::synth
