#pragma once

#include "game/data/links.hpp"

namespace kb {

/// Assigns the links by which the folders below reach the garage.
void linkGarage();

/// What the garage needs of the folders above it.
namespace links {

// results. TODO(results): the level-end screen's decal and neon upsells assign the last two.

/// The level-end screen (`GameOver`) is up.
extern Link<bool()> isLevelEndScreenUp;
/// Its decal upsell or its neon upsell is up.
extern Link<bool()> isDecalUpsellUp;
extern Link<bool()> isNeonUpsellUp;

} // namespace links
} // namespace kb
