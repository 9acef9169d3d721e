#pragma once

#include "game/data/links.hpp"

namespace kb {

/// Assigns the links by which the folders below reach the garage.
void linkGarage();

/// What the garage needs of the folders above it.
namespace links {

// results: the level-end screen assigns the first, its decal and neon offers the last two (`linkUpsells`).

/// The level-end screen (`GameOver`) is up.
extern Link<bool()> isLevelEndScreenUp;
/// Its decal upsell or its neon upsell is up.
extern Link<bool()> isDecalUpsellUp;
extern Link<bool()> isNeonUpsellUp;

} // namespace links
} // namespace kb
