#pragma once

#include "engine/core/json.hpp"
#include "game/data/saved.hpp"

namespace kb {

/// A car's health or speed: a base value and a ladder of levels, counted from 1, bought with coins.
struct UpgradableStat {
    bool isUpgradable = true;
    int defaultValue = 0;
    int currentLevel = 0;
    int maxLevel = 0;
    /// Entry n - 1 is the price of the step from level n to the next.
    IntList upgradeCosts;
    /// Entry n - 1 is the value at level n.
    IntList valuesPerLevel;
    /// The step between the values that `SyncArraysWithMaxLevel` makes up.
    int increment = 1;

    int CurrentValue() const;
    /// `defaultValue` for a level that is not on the ladder.
    int GetValueAtLevel(int level) const;
    /// 0 when there is no step to buy.
    int CurrentCost() const;
    bool IsMaxed() const { return isUpgradable && currentLevel >= maxLevel; }
    bool CanUpgrade() const { return isUpgradable && currentLevel < maxLevel; }
    int syncedMaxLevel() const { return maxLevel; }

    /// Does not save; `SaveCurrentLevel` does.
    void Upgrade();
    void LoadCurrentLevel(const std::string& carId, const std::string& statKey);
    void SaveCurrentLevel(const std::string& carId, const std::string& statKey) const;
    void ResetCurrentLevel(const std::string& carId, const std::string& statKey);

    /// Pads or cuts both lists to `maxLevel` entries.
    void SyncArraysWithMaxLevel();
    void FromHashtable(const Json& table);
    Json ToHashtable() const;
};

} // namespace kb
