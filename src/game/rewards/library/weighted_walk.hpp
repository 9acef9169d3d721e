#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace kb {

/// Whether a walk takes an entry when the draw is below the running total there, or also when it equals it.
enum class WalkBound { Below, AtMost };

/// The walk that every weighted reward draw shares: adds `weights` up in order and gives the first index at which
/// the running total passes `draw` by `bound`; none when it runs out. The callers keep their own scale of weights
/// and draw, and their own fallback.
std::optional<std::size_t> weightedWalk(std::span<const float> weights, double draw, WalkBound bound);

/// A draw from 0 to `most`, both ends possible, from the game's random source.
float drawUpTo(float most);

} // namespace kb
