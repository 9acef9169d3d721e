/*
 * Loads reward lists, single rewards and unlock counts from JSON, and picks a reward by weight.
 * Each Init hands a reader to replaceFrom, which swaps the result in only once the whole document
 * has been read. ChooseReward sorts the rewards by probability and leaves the pick to
 * weightedWalk.
 */
#include "game/rewards/library/reward_library.hpp"

#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "game/rewards/library/weighted_walk.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

namespace kb {
inline namespace Reward {
namespace {

RewardData readReward(const Json& object) {
    if (!object.isObject()) object.fail("expected an object");
    return {.itemId = object["itemId"].asInt(0),
            .iconId = object["iconId"].asInt(0),
            .count = object["count"].asInt(0),
            .probability = object["probability"].asFloat(0)};
}

/// An entry with a text key and a whole count; a negative count is none.
std::optional<RewardUnlockData> readUnlock(const Json& entry) {
    if (!entry.isObject() || !entry["key"].isText() || !entry["count"].isNumber()) return std::nullopt;
    const double count = entry["count"].asDouble();
    // The range is checked before the cast, since converting a double that doesn't fit an int is
    // undefined. So 2.5 and 3e9 are skipped, while -5 passes and becomes 0.
    if (count != std::trunc(count) || std::abs(count) > std::numeric_limits<int>::max()) return std::nullopt;
    return RewardUnlockData{.key = entry["key"].asText(), .count = std::max(static_cast<int>(count), 0)};
}

/// The items of the list under `field`; throws `DocumentError` for a document that has none.
template <class Read> auto readList(const std::string& json, std::string_view field, Read read) {
    const Json list = Json::parse(json, "rewards")[field];
    std::vector<decltype(read(list))> items;
    // A reader that throws on one item rejects the whole list.
    for (const Json& item : list.items()) items.push_back(read(item));
    if (items.empty()) list.fail("expected a list of one or more");
    return items;
}

/// Keeps `kept` unless the document reads.
template <class T, class Read> void replaceFrom(T& kept, const std::string& json, Read read) {
    try {
        // The assignment runs only after `read` has returned, so a throw partway leaves `kept`
        // whole. New data replaces the old and is not merged with it.
        kept = read(json);
    } catch (const DocumentError& error) {
        Log::warn("The reward document stays as shipped: {}", error.what());
    }
}

} // namespace

void RewardCollectionSO::Init(const std::string& json) {
    replaceFrom(rewards, json, [](const std::string& text) { return readList(text, "rewards", readReward); });
}

void RewardSO::Init(const std::string& json) {
    replaceFrom(reward, json, [](const std::string& text) { return readReward(Json::parse(text, "reward")); });
}

void RewardUnlockConfigSO::Init(const std::string& json) {
    replaceFrom(data, json, [](const std::string& text) {
        const Json list = Json::parse(text, "rewards")["data"];
        std::vector<RewardUnlockData> entries;
        // Unlike the reward list, a bad entry here is dropped and the others still count.
        for (const Json& item : list.items())
            if (std::optional<RewardUnlockData> entry = readUnlock(item)) entries.push_back(std::move(*entry));
        if (entries.empty()) list.fail("expected one or more entries with a text key and a whole count");
        return entries;
    });
}

int RewardUnlockConfigSO::CountForKey(const std::string& key) const {
    // A result of 0 can mean a missing key or a stored count of 0.
    const auto entry = std::ranges::find(data, key, &RewardUnlockData::key);
    return entry == data.end() ? 0 : entry->count;
}

int RewardBrainWeighted::ChooseReward(std::span<const RewardData> rewards) {
    return ChooseReward(rewards, drawUpTo(1));
}

int RewardBrainWeighted::ChooseReward(std::span<const RewardData> rewards, float draw) {
    if (rewards.empty()) return -1;
    std::vector<int> order(rewards.size());
    std::iota(order.begin(), order.end(), 0);
    // Indices are sorted, not rewards, so the answer refers to the caller's list; ties keep their
    // list order. Probabilities 0.5, 0.125, 0.375 give the order 1, 2, 0 and running totals 0.125,
    // 0.5, 1. A draw of 0.3 returns 2; a draw of 1 is below none and returns 1.
    std::ranges::stable_sort(order, {}, [&](int i) { return rewards[i].probability; });
    std::vector<float> weights;
    for (int i : order) weights.push_back(rewards[i].probability);
    return order[weightedWalk(weights, draw, WalkBound::Below).value_or(0)];
}

} // namespace Reward
} // namespace kb
