#pragma once

#include <optional>
#include <span>

namespace kb {

/// How an event turns the health left at its end into stars and coins: a base by stars, less a penalty
/// for each life lost, plus a time bonus kept, and never below the kind's floor where it has one.
struct EventReward {
    /// By stars, from one.
    std::span<const int> baseByStars;
    int lives = 3;
    int penaltyPerLife = 0;
    int timeBonus = 0;
    std::optional<int> floor;

    /// 3 at full health, 2 from 2 lives up to one short of full, else 1.
    int stars(int health) const;
    int base(int stars) const;
    int penalty(int health) const;
    int total(int stars, int health, bool bonusKept) const;
};

} // namespace kb
