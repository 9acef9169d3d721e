/*
 * Checks the multiplier wheel, a needle that swings to and fro over a half-circle dial cut into
 * five sectors. Time is fed in by hand through advance(), so angles and speeds can be worked out
 * exactly. Unlock() starts a spin, each change of multiplier is announced, and Collect() stops the
 * needle and reports first the sector and then its reward. MultiplierUIHandler listens on the same
 * object and marks the chosen sector until the next spin. The tests also cover which reward
 * documents may replace the built-in multipliers.
 */
#include "engine/core/scene.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui.hpp"
#include "game/offers/multiplier/multiplier_wheel.hpp"
#include "support/engine_test.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

using testing::ElementsAre;

class MultiplierWheelTest : public EngineTest {
protected:
    // Each call makes a separate wheel, so a test can hold several at once. Without counts the
    // built-in rewards 2, 3, 5, 3, 2 stay in place.
    MultiplierWheel& wheel(std::initializer_list<int> counts = {}) {
        Object& root = Object::create("Wheel");
        // The needle and the rewards are filled in while this scope is in force; the wheel is used
        // only after it has ended.
        const BuildScope asleep;
        auto& made = root.add<MultiplierWheel>();
        made.pointer = root.addChild("Needle");
        if (counts.size() > 0) {
            made.rewardConfig.rewards.clear();
            for (const int count : counts) made.rewardConfig.rewards.push_back({.count = count});
        }
        return made;
    }
};

TEST_F(MultiplierWheelTest, TheDialIsCutByItsSharesAndTheNeedleFindsTheSectorUnderIt) {
    MultiplierWheel& made = wheel();
    // The slots are running totals of the sector widths: 45, then 36, 18, 36 and 45 degrees add up
    // to 180.
    EXPECT_THAT(made.slots(), ElementsAre(45, 81, 99, 135, 180));
    EXPECT_EQ(made.startPoint(), 91);
    EXPECT_EQ(made.endPoint(), -89);
    EXPECT_EQ(made.needleAngle(), 91) << "it starts at the dial's start";
    // A sector includes its far edge, with the depth into the dial counted as 90 minus the angle.
    // 45 is 45 deep and still in sector 0, while 44 is 46 deep and in sector 1. 271 is the same
    // direction as -89, so it falls in the last sector.
    const std::pair<float, int> cases[] = {{91, 0}, {46, 0},  {45, 0},  {44, 1},  {9, 1},   {8, 2},
                                           {-9, 2}, {-10, 3}, {-45, 3}, {-46, 4}, {-89, 4}, {271, 4}};
    for (const auto& [angle, sector] : cases) EXPECT_EQ(made.MultiplierIndexAt(angle), sector) << angle;
    EXPECT_EQ(made.GetHighestReward(), 5);
}

TEST_F(MultiplierWheelTest, TheNeedleSweepsFasterOverHigherMultipliersAndTurnsBackAtEitherEnd) {
    MultiplierWheel& made = wheel();
    std::vector<int> shown;
    made.OnValueUpdatedEvent.subscribeUnowned([&](int multiplier) { shown.push_back(multiplier); });
    made.Unlock();
    EXPECT_THAT(shown, ElementsAre(2)) << "the start reports the first sector";

    // 45 degrees at 200/s, 36 at 400/s, 18 at 800/s: one sweep of the dial in 0.225 + 0.09 + 0.0225 + 0.09 + 0.225 s.
    float lowest = 180, highest = -180;
    bool reversedAtEnd = false;
    // Two seconds hold about three sweeps of 0.6525 s, enough to touch both ends. The exact
    // comparisons below work because the needle is held at the ends and does not overshoot.
    for (int step = 0; step < 2000; ++step) {
        const float before = made.needleAngle();
        made.advance(0.001f);
        lowest = std::min(lowest, made.needleAngle());
        highest = std::max(highest, made.needleAngle());
        if (before == made.endPoint() && made.needleAngle() > before) reversedAtEnd = true;
    }
    EXPECT_EQ(lowest, -89);
    EXPECT_EQ(highest, 91);
    EXPECT_TRUE(reversedAtEnd);
    ASSERT_GE(shown.size(), 9u);
    // The way back starts in the sector where the first sweep ended, so that 2 is not reported
    // again: five values out and four back make nine.
    EXPECT_THAT(std::vector(shown.begin(), shown.begin() + 9), ElementsAre(2, 3, 5, 3, 2, 3, 5, 3, 2));

    // From the start, 0.2 s at 200/s is still in the first sector. The step that leaves it, at 44.8, is the last
    // at 200/s: the 19 after it go at 400/s.
    MultiplierWheel& timed = wheel();
    timed.Unlock();
    for (int i = 0; i < 200; ++i) timed.advance(0.001f);
    EXPECT_NEAR(timed.needleAngle(), 51, 0.01);
    // Together with the 200 steps before, 231 steps of 0.2 degrees bring the needle from 91 to
    // 44.8, just past the first sector. That leaves 19 of the 250 steps for the higher speed.
    for (int i = 0; i < 50; ++i) timed.advance(0.001f);
    EXPECT_EQ(timed.CurrentMultiplier(), 3);
    EXPECT_NEAR(timed.needleAngle(), 44.8f - 19 * 0.4f, 0.01);
}

TEST_F(MultiplierWheelTest, TheOffsetInASlotIsMeasuredFromTheEdgeTheNeedleLeaves) {
    MultiplierWheel& made = wheel();
    for (auto& reward : made.rewardConfig.rewards) reward.probability = 0.2f; // 36 degrees each
    // 50 degrees into the dial, 14 into the second share.
    made.setNeedleAngle(made.startPoint() - 51);
    EXPECT_NEAR(made.GetOffsetFromSlot(1), 14, 1e-3);
    EXPECT_EQ(made.GetOffsetFromSlot(0), 0) << "outside its share";
    // An index below or beyond the sectors gives 0 as well, so the caller cannot tell it from a
    // needle outside the share.
    EXPECT_EQ(made.GetOffsetFromSlot(-1), 0);
    EXPECT_EQ(made.GetOffsetFromSlot(9), 0);

    // On the way back it is measured from the share's far edge.
    made.Unlock();
    while (made.needleAngle() != made.endPoint()) made.advance(0.001f);
    // One more step turns the needle round. Setting the angle afterwards keeps the direction, so
    // the same 50 degrees now count from the edge at 72 and give 22.
    made.advance(0.001f);
    ASSERT_GT(made.needleAngle(), made.endPoint());
    made.setNeedleAngle(made.startPoint() - 51);
    EXPECT_NEAR(made.GetOffsetFromSlot(1), 22, 1e-3);
}

TEST_F(MultiplierWheelTest, NeighboursWithOneMultiplierKeepOneSpeed) {
    MultiplierWheel& made = wheel({2, 2, 2, 2, 2});
    int changes = 0;
    made.OnValueUpdatedEvent.subscribeUnowned([&](int) { ++changes; });
    made.Unlock();
    for (int i = 0; i < 900; ++i) made.advance(0.001f);
    // The one report is the start's own. Crossing into a sector with the same multiplier is not
    // announced.
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(made.needleAngle(), 91 - 180, 0.01) << "0.9 s at 200 degrees a second reaches the far end";
}

TEST_F(MultiplierWheelTest, StoppingReportsTheSectorFirstAndTheHandlerMarksOnlyIt) {
    Object& root = Object::create("Dial");
    std::vector<Ref<ui::Graphic>> dividers;
    {
        const BuildScope asleep;
        const ui::Node bar = ui::box(kWhite);
        ui::screen(root, {bar});
        root.add<MultiplierWheel>();
        auto& marks = root.add<MultiplierUIHandler>();
        marks.bar = bar.get<ui::Graphic>();
        for (int i = 0; i < 5; ++i) {
            marks.highlights.push_back(root.addChild("Highlight"));
            marks.highlights.back()->setActive(false);
            // Five sectors need four dividers: number i stands between sectors i and i + 1, so
            // sector 2 lies between dividers 1 and 2.
            if (i < 4) marks.dividers.push_back(ui::box(kWhite).addTo(root).get<ui::Graphic>());
        }
        dividers = marks.dividers;
    }
    auto& made = *root.get<MultiplierWheel>();
    auto& marks = *root.get<MultiplierUIHandler>();
    std::vector<std::string> order;
    made.OnSpinStoppedEvent.subscribeUnowned([&](int index) { order.push_back(fmt::format("sector {}", index)); });
    made.OnRewardSelectedEvent.subscribeUnowned([&](const std::string& feature, const RewardData& reward) {
        order.push_back(fmt::format("{} x{}", feature, reward.count));
    });
    // Angle 0 is 90 degrees into the dial, between the slots 81 and 99, which makes it sector 2
    // with its multiplier 5.
    made.setNeedleAngle(0);
    made.Collect();
    EXPECT_THAT(order, ElementsAre("sector 2", "MultiplierWheel x5"));
    EXPECT_EQ(marks.selectedIndex, 2);
    EXPECT_TRUE(marks.highlights[2]->activeSelf());
    EXPECT_FALSE(marks.highlights[1]->activeSelf());
    // The two dividers that bound the middle sector stay white; the others grey.
    const auto white = [](const Ref<ui::Graphic>& divider) { return divider->color == kWhite; };
    const std::vector<bool> whites{white(dividers[0]), white(dividers[1]), white(dividers[2]), white(dividers[3])};
    EXPECT_THAT(whites, ElementsAre(false, true, true, false));

    made.Unlock();
    EXPECT_EQ(marks.selectedIndex, -1) << "a new spin clears the marks";
    EXPECT_FALSE(marks.highlights[2]->activeSelf());
    EXPECT_TRUE(std::ranges::all_of(dividers, white));
}

TEST_F(MultiplierWheelTest, ADocumentReplacesTheMultipliersOnlyWhenEverySectorHasOneOfTwoOrMore) {
    const auto counts = [](const MultiplierWheel& made) {
        std::vector<int> list;
        for (const RewardData& reward : made.rewardConfig.rewards) list.push_back(reward.count);
        return list;
    };
    const auto rewards = [](std::initializer_list<int> list) {
        std::string json = R"({"rewards": [)";
        for (const int count : list) json += fmt::format(R"({{"count": {}, "probability": 0.2}},)", count);
        // The loop leaves a comma behind the last entry, and this turns it into the closing
        // bracket. It needs at least one count to work on.
        json.back() = ']';
        return json + "}";
    };
    for (const std::string& refused : {std::string("not json"), rewards({2, 3, 4}), rewards({2, 3, 1, 3, 2}),
                                       rewards({2, 3, 0, 3, 2}), std::string(R"({"rewards": []})")}) {
        // The wheel begins with sevens, so the test can tell a refused document, which brings back
        // the built-in list, from an empty one, which leaves the sevens alone.
        MultiplierWheel& made = wheel({7, 7, 7, 7, 7});
        made.InitRewardData(refused);
        EXPECT_THAT(counts(made), ElementsAre(2, 3, 5, 3, 2)) << refused;
    }
    MultiplierWheel& kept = wheel({7, 7, 7, 7, 7});
    kept.InitRewardData("");
    EXPECT_THAT(counts(kept), ElementsAre(7, 7, 7, 7, 7)) << "no document keeps the list";
    MultiplierWheel& served = wheel();
    served.InitRewardData(rewards({4, 6, 10, 6, 4, 20}));
    EXPECT_THAT(counts(served), ElementsAre(4, 6, 10, 6, 4)) << "one a sector, the rest unused";
}

} // namespace
} // namespace kb
