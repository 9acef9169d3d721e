#include "art/sound/instruments.hpp"

#include <map>

namespace kb::art::synth {

const Timbre& timbreOf(Instrument instrument) {
    using enum Instrument;
    // Higher partials die sooner, as in anything struck or plucked: that is what keeps these soft.
    static const std::map<Instrument, Timbre> kTimbres{
        {Marimba, {{{1, 1, 5}, {4, 0.28f, 18}, {10, 0.05f, 45}}, 0.002f, 0.3f}},
        {ElectricPiano, {{{1, 0.8f, 1.6f}, {2, 0.3f, 3}, {3, 0.1f, 5}, {4, 0.04f, 7}, {7, 0.03f, 20}}, 0.005f, 0.14f}},
        {Guitar, {{{1, 0.8f, 3.5f}, {2, 0.45f, 5}, {3, 0.25f, 8}, {4, 0.12f, 11}, {5, 0.06f, 15}}, 0.003f, 0.12f}},
        {Glockenspiel, {{{1, 0.8f, 3.5f}, {3, 0.12f, 9}, {5.4f, 0.05f, 20}}, 0.002f, 0.45f}},
        {Vibraphone, {{{1, 0.8f, 1.8f}, {4, 0.14f, 7}}, 0.004f, 0.35f, 0.002f}},
        {Flute, {{{1, 0.55f, 0.3f}, {2, 0.12f, 0.6f}, {3, 0.04f, 1}}, 0.045f, 0.1f, 0.005f}},
        {Clarinet, {{{1, 0.5f, 0.4f}, {3, 0.14f, 1}, {5, 0.04f, 2}}, 0.03f, 0.09f, 0.003f}},
        {Pad, {{{0.998f, 0.5f}, {1.002f, 0.35f}, {2.002f, 0.16f}, {2.996f, 0.06f}}, 0.35f, 0.5f}},
        // Strong overtones let a small speaker suggest the fundamental that it cannot play.
        {Bass, {{{1, 0.9f, 1.8f}, {2, 0.5f, 3.5f}, {3, 0.2f, 6}, {4, 0.08f, 9}}, 0.008f, 0.06f}},
    };
    return kTimbres.at(instrument);
}

Samples kickDrum() { return sweep(130, 48, 0.22f, 16); }

Samples brushedSnare() {
    Samples snare = shaped(filtered(noise(0.2f, 11), bandPass(2400, 0.8f)), 0.003f, 26);
    mix(snare, sweep(240, 180, 0.1f, 40), 0, 0.35f);
    return snare;
}

Samples shaker() { return shaped(filtered(noise(0.09f, 12), bandPass(7500, 1.2f)), 0.01f, 50); }

} // namespace kb::art::synth
