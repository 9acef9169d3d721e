/*
 * Turns the health left into stars and the stars into coins, less a penalty for lives lost and
 * plus any time bonus kept.
 */
#include "game/events/core/event_reward.hpp"

#include <algorithm>

namespace kb {

namespace {
constexpr int kFullMarks = 3;
constexpr int kTwoStarHealth = 2;
} // namespace

int EventReward::stars(int health) const {
    // Tested first, so full health earns three stars even when there are only one or two lives.
    if (health >= lives) return kFullMarks;
    return health >= kTwoStarHealth ? 2 : 1;
}

int EventReward::base(int stars) const {
    if (baseByStars.empty()) return 0;
    // Raising stars to 1 first keeps the unsigned subtraction from wrapping; with 3 entries, 5
    // stars read the last, index 2.
    const auto index =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(stars, 1)) - 1, 0, baseByStars.size() - 1);
    return baseByStars[index];
}

int EventReward::penalty(int health) const { return penaltyPerLife * std::max(lives - health, 0); }

int EventReward::total(int stars, int health, bool bonusKept) const {
    const int coins = base(stars) - penalty(health) + (bonusKept ? timeBonus : 0);
    return floor ? std::max(coins, *floor) : coins;
}

} // namespace kb
