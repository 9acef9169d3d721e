/*
 * Keeps one upgradable value of a car: its place on a ladder of levels, what that level is worth
 * and what the next one costs. The ladder comes from a JSON table or is filled up by rule, and the
 * player's level is then loaded over it from a saved entry for the car and stat. The ladder must
 * be in place before the level is loaded, because its length limits the level. Upgrading changes
 * only the memory until the level is saved.
 */
#include "game/data/upgradable_stat.hpp"

#include "game/data/documents.hpp"

#include <algorithm>

namespace kb {
namespace {

// Car "a" and stat "b" give the key "a_b_level".
SavedAt<int> savedLevel(const std::string& carId, const std::string& statKey, int whenAbsent = 0) {
    return SavedAt<int>{carId + "_" + statKey + "_level", whenAbsent};
}

int readInt(const Json& number) { return number ? truncatedInt(number) : 0; }

IntList readInts(const Json& list) {
    IntList values;
    for (const Json& item : list.items()) values.push_back(truncatedInt(item));
    return values;
}

} // namespace

int UpgradableStat::CurrentValue() const { return isUpgradable ? GetValueAtLevel(currentLevel) : defaultValue; }

int UpgradableStat::GetValueAtLevel(int level) const {
    // Level 1 reads entry 0. Level 0 and levels past the end fall back to the base value.
    return level >= 1 && level <= std::ssize(valuesPerLevel) ? valuesPerLevel[level - 1] : defaultValue;
}

int UpgradableStat::CurrentCost() const {
    // With five prices, level 4 reads entry 3 and level 5 gives 0, so the last entry is never
    // charged.
    const bool priced = currentLevel >= 1 && currentLevel < std::ssize(upgradeCosts);
    return CanUpgrade() && priced ? upgradeCosts[currentLevel - 1] : 0;
}

void UpgradableStat::Upgrade() {
    if (CanUpgrade()) ++currentLevel;
}

void UpgradableStat::LoadCurrentLevel(const std::string& carId, const std::string& statKey) {
    // The limit is the number of values, not `maxLevel`, so a saved level above 0 has an entry to
    // read even after the ladder has become shorter. A stat that can't be upgraded ends at level
    // 0.
    const int top = isUpgradable ? static_cast<int>(valuesPerLevel.size()) : 0;
    currentLevel = std::clamp(savedLevel(carId, statKey, currentLevel).get(), 0, top);
}

void UpgradableStat::SaveCurrentLevel(const std::string& carId, const std::string& statKey) const {
    savedLevel(carId, statKey) = currentLevel;
}

void UpgradableStat::ResetCurrentLevel(const std::string& carId, const std::string& statKey) {
    savedLevel(carId, statKey).erase();
    currentLevel = 0;
}

void UpgradableStat::SyncArraysWithMaxLevel() {
    if (maxLevel < 1) return;
    upgradeCosts.resize(maxLevel);
    // Only missing entries are made up. With a base of 100, an increment of 5, two values present
    // and a `maxLevel` of 4, the new ones are 110 and 115.
    for (int i = static_cast<int>(valuesPerLevel.size()); i < maxLevel; ++i)
        valuesPerLevel.push_back(defaultValue + increment * i);
    valuesPerLevel.resize(maxLevel);
}

// Replaces the whole stat except `increment`, which is carried over because it is not read from
// the table.
void UpgradableStat::FromHashtable(const Json& table) {
    if (!table.isObject()) table.fail("expected an object");
    *this = {.isUpgradable = readInt(table["isUpgradable"]) == 1,
             .defaultValue = readInt(table["defaultValue"]),
             .increment = increment};
    // Leaves the level at 0 and both lists empty, so `CurrentValue` gives the base value.
    if (!isUpgradable) return;
    currentLevel = readInt(table["currentLevel"]);
    maxLevel = readInt(table["maxLevel"]);
    upgradeCosts = readInts(table["upgradeCosts"]);
    valuesPerLevel = readInts(table["valuesPerLevel"]);
}

} // namespace kb
