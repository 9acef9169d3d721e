#pragma once

#include <span>

#include "art/sound/tune.hpp"

namespace kb::art::synth {

/// All of the game's music, each tune under its resource name.
std::span<const Tune> songbook();

} // namespace kb::art::synth
