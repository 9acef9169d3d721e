#pragma once

#include "engine/core/routine.hpp"
#include "game/data/named_enum.hpp"

#include <functional>

namespace kb {

/// The option that a level end offers to put on the player's car.
KB_NAMED_ENUM(UpsellOption, Color, Color_Spectrum, Decal, Neon, Neon_Spectrum, Rim, Spoiler)

/// Frames the car for the offered option: the spoiler, the wheel or the decal camera; for the others the garage's
/// proper default view where the garage's camera switcher is, or else the showcase's default camera.
void frameForUpsell(UpsellOption offered);

/// A second of game time after the offer's car has been made, frames it for the option and runs `showOption`, which
/// opens that option's row. Run it on the offer, so that an offer closed within the second does neither.
Routine showcaseUpsell(UpsellOption offered, std::function<void()> showOption);

} // namespace kb
