#pragma once

#include "game/data/links.hpp"

#include <memory>
#include <string>
#include <vector>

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

// scenes: the fleet (`registerGarage`).

/// Makes the meshes of these cars off the main thread, unless they are about already, and holds them for as long as
/// the answer lasts: the garage asks for the cars beside the one on show, so that a tap on Next or Previous makes
/// none.
extern Link<std::shared_ptr<const void>(const std::vector<std::string>& cars)> carModelsAhead;

} // namespace links
} // namespace kb
