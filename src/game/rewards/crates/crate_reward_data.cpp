/*
 * Reads a crate's reward table from JSON, writes it back, works out its limits and waits from the
 * open count, and picks numbers from weighted ranges. Reading goes from the root down through the
 * entries to their rewards, and a value of the wrong type throws a `DocumentError`, which
 * `readCrateRewardData` turns into an empty result. Optional fields that are absent keep the
 * initial values of their struct. Reader and writer share the field names as plain literals, so a
 * renamed field has to change on both sides.
 */
#include "game/rewards/crates/crate_reward_data.hpp"

#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "game/data/documents.hpp"
#include "game/rewards/library/weighted_walk.hpp"
#include "platform/device.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace kb {
inline namespace CrateSystem {
namespace {

using Written = nlohmann::ordered_json;

// Brings a double into the range of `T` before the cast, because casting a number that `T` can't
// hold is undefined in C++. For an int, 3e9 becomes 2147483647 and -3e9 becomes -2147483648.
template <class T> T saturated(double value) {
    constexpr auto kLeast = static_cast<double>(std::numeric_limits<T>::lowest());
    constexpr auto kMost = static_cast<double>(std::numeric_limits<T>::max());
    // The largest 64-bit number rounds up as a double, and a cast from there would wrap round to the least.
    if (value >= kMost) return std::numeric_limits<T>::max();
    return static_cast<T>(std::max(value, kLeast));
}

double number(const Json& value) {
    if (!value.isNumber()) value.fail("expected a number");
    return value.asDouble();
}

// Fractions are cut toward zero, so 7.9 reads as 7 and -7.9 as -7. A value that tests false leaves
// the field as it was.
void read(const Json& value, int& field) {
    if (value) field = saturated<int>(std::trunc(number(value)));
}

void read(const Json& value, float& field) {
    if (value) field = saturated<float>(number(value));
}

void read(const Json& value, bool& field) {
    if (!value) return;
    if (!value.isBool()) value.fail("expected true or false");
    field = value.asBool();
}

void read(const Json& value, std::string& field) {
    if (value) field = textOf(value);
}

/// By member name, as written; a text that holds a number is taken as that number, and any other text as 0.
template <NamedEnum E> void read(const Json& value, E& field) {
    if (!value) return;
    if (!value.isText()) value.fail("expected a name");
    const std::string text = value.asText();
    if (const std::optional<E> member = parseEnum<E>(text)) {
        field = *member;
        return;
    }
    // Reached when no member has this name. The whole text has to be a number: "2" and "2.9" both
    // give 2, while "2x" stops short of the end and gives 0.
    double parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    const bool isNumber = error == std::errc() && end == text.data() + text.size();
    field = static_cast<E>(isNumber ? saturated<int>(std::trunc(parsed)) : 0);
}

// An absent list fails just as one of another type does, so an entry without rewards has to be
// written with an empty list.
Json requiredList(const Json& object, std::string_view field) {
    const Json list = object[field];
    if (!list.isArray()) list.fail("expected a list");
    return list;
}

CRewardData readReward(const Json& object) {
    if (!object.isObject()) object.fail("expected an object");
    CRewardData reward;
    read(object["Type"], reward.Type);
    read(object["RewardName"], reward.RewardName);
    read(object["RewardAmount"], reward.RewardAmount);
    read(object["RewardMultiplier"], reward.RewardMultiplier);
    read(object["RewardProbability"], reward.RewardProbability);
    reward.RewardAmount = std::max(reward.RewardAmount, 0); // a debt is no reward
    return reward;
}

RewardCollectionData readEntry(const Json& object) {
    if (!object.isObject()) object.fail("expected an object");
    RewardCollectionData entry;
    // The list is the one field that an entry can't do without; the reads after it are optional.
    for (const Json& reward : requiredList(object, "RewardDataList").items())
        entry.RewardDataList.push_back(readReward(reward));
    read(object["RewardCollectionName"], entry.RewardCollectionName);
    read(object["UseProbability"], entry.UseProbability);
    read(object["RewardProbability"], entry.RewardProbability);
    return entry;
}

CrateRewardData readTable(const Json& root) {
    if (!root.isObject() || !root.has("CrateRewardsCollection")) root.fail("No Proper Data");
    CrateRewardData table;
    for (const Json& entry : requiredList(root, "CrateRewardsCollection").items())
        table.CrateRewardsCollection.push_back(readEntry(entry));
    read(root["UseProbability"], table.UseProbability);
    read(root["State"], table.State);
    read(root["Type"], table.Type);
    read(root["CrateOpenCountLimit"], table.CrateOpenCountLimit);
    read(root["CrateUnlockCountByLevelPre"], table.CrateUnlockCountByLevelPre);
    read(root["CrateUnlockCountByLevelPost"], table.CrateUnlockCountByLevelPost);
    read(root["CrateUnlockCountByVideo"], table.CrateUnlockCountByVideo);
    read(root["RewardIntervalTimePre"], table.RewardIntervalTimePre);
    read(root["RewardIntervalTimePost"], table.RewardIntervalTimePost);
    return table;
}

// 10 minutes give 600000 and half a minute gives 30000. A product too large for 64 bits stops at
// the largest number.
std::int64_t milliseconds(float minutes) {
    constexpr float kMillisecondsPerMinute = 60 * 1000;
    return saturated<std::int64_t>(minutes * kMillisecondsPerMinute);
}

} // namespace

// The limit itself already counts as passed: with a limit of 3, counts 0 to 2 take the "Pre" value
// and 3 onward the "Post" value. A limit of 0 gives "Post" from the first opening.
int CrateRewardData::CrateOpenByMaxCountLimit(int crateOpenCount) const {
    return crateOpenCount < CrateOpenCountLimit ? CrateUnlockCountByLevelPre : CrateUnlockCountByLevelPost;
}

std::int64_t CrateRewardData::RewardIntervalTimeInMilliseconds(int crateOpenCount) const {
    return crateOpenCount < CrateOpenCountLimit ? RewardIntervalTimeInMillisecondsPre()
                                                : RewardIntervalTimeInMillisecondsPost();
}

std::int64_t CrateRewardData::RewardIntervalTimeInMillisecondsPre() const {
    return milliseconds(RewardIntervalTimePre);
}

std::int64_t CrateRewardData::RewardIntervalTimeInMillisecondsPost() const {
    return milliseconds(RewardIntervalTimePost);
}

void CrateRewardCollection::CopyJSONToClipBoard() const {
    platform::device().copyToClipboard(writeCrateRewardData(CrateRewards));
}

std::optional<CrateRewardData> readCrateRewardData(const std::string& json) {
    try {
        // The table is a local of `readTable`, so an exception part-way drops it whole.
        return readTable(Json::parse(json, "crate rewards"));
    } catch (const DocumentError& error) {
        Log::info("{}", error.what());
        return std::nullopt;
    }
}

std::string writeCrateRewardData(const CrateRewardData& table) {
    // Without `array()` a table that has no entries would be written as a JSON null, which
    // `requiredList` refuses on reading back. The reward lists below start the same way.
    Written entries = Written::array();
    for (const RewardCollectionData& entry : table.CrateRewardsCollection) {
        Written rewards = Written::array();
        for (const CRewardData& reward : entry.RewardDataList)
            rewards.push_back({{"Type", nameOf(reward.Type)},
                               {"RewardName", reward.RewardName},
                               {"RewardAmount", reward.RewardAmount},
                               {"RewardMultiplier", reward.RewardMultiplier},
                               {"RewardProbability", reward.RewardProbability}});
        entries.push_back({{"RewardCollectionName", entry.RewardCollectionName},
                           {"RewardDataList", rewards},
                           {"UseProbability", entry.UseProbability},
                           {"RewardProbability", entry.RewardProbability}});
    }
    const Written document = {{"CrateRewardsCollection", entries},
                              {"UseProbability", table.UseProbability},
                              {"State", nameOf(table.State)},
                              {"Type", nameOf(table.Type)},
                              {"CrateOpenCountLimit", table.CrateOpenCountLimit},
                              {"CrateUnlockCountByLevelPre", table.CrateUnlockCountByLevelPre},
                              {"CrateUnlockCountByLevelPost", table.CrateUnlockCountByLevelPost},
                              {"CrateUnlockCountByVideo", table.CrateUnlockCountByVideo},
                              {"RewardIntervalTimePre", table.RewardIntervalTimePre},
                              {"RewardIntervalTimePost", table.RewardIntervalTimePost}};
    return document.dump(2);
}

std::size_t RandomRange::Choose(std::span<const CrateRange> ranges, float draw) {
    if (ranges.empty()) throw std::invalid_argument("At least one range must be included.");
    // A single range is taken without dividing by its weight, which may then be 0.
    if (ranges.size() == 1) return 0;
    const float sum = std::accumulate(ranges.begin(), ranges.end(), 0.0f,
                                      [](float total, const CrateRange& range) { return total + range.Weight; });
    std::vector<float> shares;
    // The last range gets no share of its own: a walk that settles on none of the others falls to
    // it. Weights 1, 1 and 2 make shares of 0.25 and 0.25, which leaves 0.5 to the last, rounding
    // errors included.
    for (const CrateRange& range : ranges.first(ranges.size() - 1)) shares.push_back(range.Weight / sum);
    return weightedWalk(shares, draw, WalkBound::AtMost).value_or(ranges.size() - 1);
}

int RandomRange::Range(std::span<const CrateRange> ranges) {
    const CrateRange& taken = ranges[Choose(ranges, drawUpTo(1))];
    // The upper bound is left out of the draw, so both ends move up by one: `Min` 0 and `Max` 10
    // give 1 to 10. A reversed range gives `Min`, as an equal one does.
    return taken.Max <= taken.Min ? taken.Min : rng().range(taken.Min + 1, taken.Max + 1);
}

} // namespace CrateSystem
} // namespace kb
