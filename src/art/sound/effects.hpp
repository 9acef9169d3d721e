#pragma once

#include <span>
#include <string_view>

#include "art/sound/synth.hpp"

namespace kb::art::synth {

/// The recipe of a sound effect.
struct Effect {
    std::string_view name;
    float seconds;
    float peak; ///< sets its place in the mix, so that sources can all play at volume 1
    Samples (*make)(float seconds);
};

std::span<const Effect> vehicleEffects();
std::span<const Effect> screenEffects();
std::span<const Effect> policeEffects();

} // namespace kb::art::synth
