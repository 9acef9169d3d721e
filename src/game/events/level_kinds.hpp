#pragma once

#include "game/data/level_kind.hpp"

namespace kb {

/// Every kind of level: a lesson, a bonus level, free drive, the safari map, and each kind of special event.
std::span<const LevelKind> allLevelKinds();

/// Defines the kinds of level, and the flows of those that differ from a lesson's.
void registerLevelKinds();

} // namespace kb
