#pragma once

#include "game/data/named_enum.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The reward tables of the free and the VIP crate: which rewards a crate gives, in which order they cycle, how
// they are weighted, and how the crates fill. One JSON document a crate.
namespace kb {
inline namespace CrateSystem {

KB_NAMED_ENUM(CrateType, FREE, VIP, SUPREME)
KB_NAMED_ENUM(RewardType, COINS, BLUEPRINTS, KEYS, VEHICLE, MAX)
KB_NAMED_ENUM(RewardState, LOCKED, OPEN, COLLECTED)
KB_NAMED_ENUM(CrateSource, LEVELSELECT, GAMEOVER)

/// One reward.
struct CRewardData {
    RewardType Type = RewardType::COINS;
    /// A car's catalogue name for a `VEHICLE`, and otherwise a label.
    std::string RewardName;
    /// Coins or blueprints; never below 0.
    int RewardAmount = 0;
    /// What the reward popup's video multiplies it by.
    int RewardMultiplier = 1;
    /// A weight in percent.
    int RewardProbability = 0;

    /// For the log.
};

/// One entry of a table, which one opening uses.
struct RewardCollectionData {
    std::string RewardCollectionName;
    std::vector<CRewardData> RewardDataList;
    /// One reward drawn by weight; otherwise the first.
    bool UseProbability = false;
    int RewardProbability = 0;
};

/// A crate's whole table.
struct CrateRewardData {
    /// The folder of all shipped crate data.
    static constexpr const char* AssetPath = "Crate/Data";

    std::vector<RewardCollectionData> CrateRewardsCollection;
    /// Every opening uses entry 0; otherwise the entries cycle by the crate's open count.
    bool UseProbability = false;
    RewardState State = RewardState::LOCKED;
    CrateType Type = CrateType::FREE;
    /// Openings after which the "Post" values replace the "Pre" values.
    int CrateOpenCountLimit = 0;
    /// Levels that fill the VIP crate.
    int CrateUnlockCountByLevelPre = 5;
    int CrateUnlockCountByLevelPost = 10;
    /// Videos that unlock the free crate early; read from the free table only.
    int CrateUnlockCountByVideo = 10;
    /// Minutes between free crates.
    float RewardIntervalTimePre = 10;
    float RewardIntervalTimePost = 15;

    int CrateOpenByMaxCountLimit(int crateOpenCount) const;
    std::int64_t RewardIntervalTimeInMilliseconds(int crateOpenCount) const;
    std::int64_t RewardIntervalTimeInMillisecondsPre() const;
    std::int64_t RewardIntervalTimeInMillisecondsPost() const;
};

/// The table that a crate ships with. `CopyJSONToClipBoard` hands its document to the author.
struct CrateRewardCollection {
    CrateRewardData CrateRewards;

    void CopyJSONToClipBoard() const;
};

/// Reads a table. Fails, with no partial table, when the text is no JSON object, lacks "CrateRewardsCollection" or
/// an entry's "RewardDataList", or holds a value of the wrong JSON type. Numbers are cut toward zero, and those
/// too large for their field saturate.
std::optional<CrateRewardData> readCrateRewardData(const std::string& json);
/// The document that `readCrateRewardData` reads back as the same table.
std::string writeCrateRewardData(const CrateRewardData& table);

/// A weighted range of whole numbers.
struct CrateRange {
    CrateRange(int min, int max, float weight) : Min(min), Max(max), Weight(weight) {}

    int Min;
    int Max;
    float Weight;
};

namespace RandomRange {
/// A range chosen by weight, then a number n in it with `Min` < n <= `Max` (`Min` when they are equal). Throws
/// `std::invalid_argument` for no ranges.
int Range(std::span<const CrateRange> ranges);
/// The index of the range that a draw in [0, 1] takes. Throws as `Range` does.
std::size_t Choose(std::span<const CrateRange> ranges, float draw);
} // namespace RandomRange

} // namespace CrateSystem
} // namespace kb
