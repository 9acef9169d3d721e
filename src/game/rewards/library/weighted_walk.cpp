/*
 * Picks an index by running total, and supplies the random draw for it.
 */
#include "game/rewards/library/weighted_walk.hpp"

#include "engine/core/random.hpp"

namespace kb {

std::optional<std::size_t> weightedWalk(std::span<const float> weights, double draw, WalkBound bound) {
    double running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        // With weights 0.25 and 0.75, a draw of 0.25 gives index 1 under Below, otherwise 0.
        if (bound == WalkBound::Below ? draw < running : draw <= running) return i;
    }
    return std::nullopt;
}

float drawUpTo(float most) {
    constexpr int kBits = 24;
    // A float holds 24 bits exactly, and dividing by the largest such value lets the result reach
    // `most` itself.
    constexpr auto kLargest = static_cast<float>((1 << kBits) - 1);
    return static_cast<float>(rng().bits() >> (64 - kBits)) / kLargest * most;
}

} // namespace kb
