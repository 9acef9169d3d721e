/*
 * Checks how a reward is picked by probability and how reward data is read from JSON. The chooser
 * first gets fixed draws, whose answers are exact, then ten thousand random ones, whose shares
 * need only be near. The other tests begin with authored data and call Init several times on one
 * object, so what a call leaves behind is the starting state of the next.
 */
#include "engine/core/random.hpp"
#include "game/rewards/library/reward_library.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

using ::testing::ElementsAre;

// The itemId is the list's size before the push, so it equals the reward's index.
std::vector<RewardData> withProbabilities(std::initializer_list<float> probabilities) {
    std::vector<RewardData> rewards;
    for (float probability : probabilities)
        rewards.push_back({.itemId = static_cast<int>(rewards.size()), .probability = probability});
    return rewards;
}

TEST(RewardLibrary, TheChooserWalksFromTheLeastLikelyAndFallsBackOnIt) {
    // For 0.5, 0.2, 0.3 the running sums from the smallest are 0.2, 0.5 and 1.0, so 0.45 lands on
    // index 2. The fourth row adds up to 0.6, so a draw of 0.8 passes every sum and falls back to
    // index 2. Equal weights keep their list order.
    const struct {
        std::vector<RewardData> rewards;
        float draw;
        int chosen;
    } cases[] = {
        {withProbabilities({0.5f, 0.2f, 0.3f}), 0.1f, 1},
        {withProbabilities({0.5f, 0.2f, 0.3f}), 0.45f, 2},
        {withProbabilities({0.5f, 0.2f, 0.3f}), 0.99f, 0},
        {withProbabilities({0.3f, 0.2f, 0.1f}), 0.8f, 2},
        {withProbabilities({0.25f, 0.25f, 0.25f, 0.25f}), 0.3f, 1},
        {withProbabilities({0.25f, 0.25f, 0.25f, 0.25f}), 1.0f, 0},
        {withProbabilities({0.4f}), 0.9f, 0},
    };
    for (const auto& [rewards, draw, chosen] : cases)
        EXPECT_EQ(RewardBrainWeighted::ChooseReward(rewards, draw), chosen) << draw;
    EXPECT_EQ(RewardBrainWeighted::ChooseReward({}, 0.5f), -1);

    // A fixed seed keeps the counts the same from run to run. The margin of 200 is four standard
    // deviations for a share of one half (50) and five for one fifth (40).
    rng() = Random(3);
    RewardBrainWeighted brain;
    std::vector<int> chosen(3);
    const std::vector<RewardData> rewards = withProbabilities({0.5f, 0.2f, 0.3f});
    for (int i = 0; i < 10'000; ++i) ++chosen[brain.ChooseReward(rewards)];
    EXPECT_NEAR(chosen[0], 5000, 200);
    EXPECT_NEAR(chosen[1], 2000, 200);
}

TEST(RewardLibrary, UnlockCountsSkipTheEntriesThatCannotBeUsed) {
    RewardUnlockConfigSO config{.data = {{"time", 1800}}};
    // The first document has an object where the list belongs; in the second each entry fails in
    // its own way, so 1800 must survive both.
    for (const char* unusable : {R"({"data": {"key": "time", "count": 5}})",
                                 R"({"data": [{"count": 5}, {"key": "time"}, {"key": 7, "count": 5},
                                              {"key": "time", "count": 2.5}, {"key": "time", "count": "5"}, 3]})"}) {
        config.Init(unusable);
        EXPECT_EQ(config.CountForKey("time"), 1800) << unusable;
    }
    config.Init(R"({"data": [{"key": "time", "count": -40}, {"count": 9}, {"key": "coin", "count": 80},
                             {"key": "coin", "count": 90}]})");
    EXPECT_EQ(config.CountForKey("time"), 0) << "a negative count is none";
    EXPECT_EQ(config.CountForKey("coin"), 80) << "the first entry with the key counts";
}

TEST(RewardLibrary, ADocumentReplacesTheAuthoredDataOnlyIfItReadsAndListsSomething) {
    RewardUnlockConfigSO config{.data = {{"time", 60}, {"time", 90}, {"coin", 500}}};
    EXPECT_EQ(config.CountForKey("time"), 60);
    EXPECT_EQ(config.CountForKey("Time"), 0);
    EXPECT_EQ(config.CountForKey("video"), 0);
    for (const char* broken : {"", "{", R"({"data": []})", R"({"data": [{"key": 5}]})", R"({"rows": []})"}) {
        config.Init(broken);
        EXPECT_EQ(config.CountForKey("coin"), 500) << broken;
    }
    // The new list replaces the old one whole instead of merging, so "coin" drops from 500 to 0.
    config.Init(R"({"data": [{"key": "video", "count": 3}, {"key": "ftime"}]})");
    EXPECT_EQ(config.CountForKey("video"), 3);
    EXPECT_EQ(config.CountForKey("coin"), 0);

    RewardCollectionSO wheel{.rewards = withProbabilities({1})};
    wheel.Init(R"({"rewards": []})");
    EXPECT_EQ(wheel.Rewards().size(), 1u);
    wheel.Init(R"({"rewards": [{"itemId": 2, "iconId": 4, "count": 150, "probability": 0.25}, {"itemId": 3}]})");
    // Stops here on a wrong size, as the next check indexes the list. The second entry counts
    // although it gives nothing but an itemId.
    ASSERT_EQ(wheel.Rewards().size(), 2u);
    EXPECT_EQ(std::tuple(wheel.Rewards()[0].ItemId(), wheel.Rewards()[0].IconId(), wheel.Rewards()[0].Count(),
                         wheel.Rewards()[0].Probability()),
              std::tuple(2, 4, 150, 0.25f));

    RewardSO single{.reward = {.count = 7}};
    single.Init(R"({"count": "lots"})");
    EXPECT_EQ(single.Reward().Count(), 7);
    single.Init(R"({"itemId": 1, "count": 40})");
    EXPECT_EQ(single.Reward().Count(), 40);
}

} // namespace
} // namespace kb
