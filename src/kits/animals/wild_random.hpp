#pragma once

#include "engine/core/random.hpp"

namespace kb {

/// The random source of the animals and the sounds of the wild, apart from the game's own: however long a herd is out,
/// the game's other draws come out as they would have.
Random& wildRandom();

} // namespace kb
