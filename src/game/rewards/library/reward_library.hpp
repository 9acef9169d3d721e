#pragma once

#include <span>
#include <string>
#include <vector>

// Reward data that several features share: weighted reward lists, named unlock counts and a weighted chooser. The
// containers hold what was authored with them until a document replaces it.
namespace kb {
inline namespace Reward {

/// A reward feature that can be locked, unlocked and collected.
class IRewardFeature {
public:
    virtual ~IRewardFeature() = default;
    virtual const std::string& FeatureName() const = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual void Collect() = 0;
};

inline namespace Data {

/// One weighted reward. `itemId` is numbered by whoever uses the list.
struct RewardData {
    int itemId = 0;
    int iconId = 0;
    int count = 0;
    /// A fraction of 1.
    float probability = 0;

    int ItemId() const { return itemId; }
    int IconId() const { return iconId; }
    int Count() const { return count; }
    float Probability() const { return probability; }
};

/// {"rewards": [{"itemId": 1, "iconId": 1, "count": 100, "probability": 0.5}, ...]}
struct RewardCollectionSO {
    std::vector<RewardData> rewards;

    const std::vector<RewardData>& Rewards() const { return rewards; }
    /// A document that can't be read, or that lists no rewards, leaves the list as it was, and is logged.
    void Init(const std::string& json);
};

/// {"itemId": 1, "iconId": 1, "count": 100, "probability": 1}
struct RewardSO {
    RewardData reward;

    const RewardData& Reward() const { return reward; }
    /// A document that can't be read leaves the reward as it was, and is logged.
    void Init(const std::string& json);
};

struct RewardUnlockData {
    std::string key;
    int count = 0;

    const std::string& Key() const { return key; }
    int Count() const { return count; }
};

/// Counts by name: "time" and "ftime" in seconds, "coin" a price, "video" the videos needed.
/// {"data": [{"key": "time", "count": 60}, ...]}
struct RewardUnlockConfigSO {
    std::vector<RewardUnlockData> data;

    /// An entry without a text "key" and a whole "count" is skipped, and a negative count is none. A document that
    /// can't be read, or that has no other entry, leaves the counts as they were, and is logged.
    void Init(const std::string& json);
    /// The count of the first entry with exactly this key; 0 when there is none.
    int CountForKey(const std::string& key) const;
};

} // namespace Data

inline namespace Brain {

class IRewardBrain {
public:
    virtual ~IRewardBrain() = default;
    /// The index of the chosen reward.
    virtual int ChooseReward(std::span<const RewardData> rewards) = 0;
};

/// Chooses by probability, from the least likely up; a draw past them all takes the least likely.
class RewardBrainWeighted final : public IRewardBrain {
public:
    /// -1 for no rewards.
    int ChooseReward(std::span<const RewardData> rewards) override;
    /// The same for a given draw in [0, 1].
    static int ChooseReward(std::span<const RewardData> rewards, float draw);
};

} // namespace Brain
} // namespace Reward
} // namespace kb
