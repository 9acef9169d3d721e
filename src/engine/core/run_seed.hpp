#pragma once

#include <cstdint>

namespace kb {

/// The seed the running engine's random source began from, for a part of the game that keeps draws of its own and
/// must not follow how many the others have taken.
std::uint64_t runSeed();

} // namespace kb
