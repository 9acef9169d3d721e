/*
 * Checks scratch cards from the prize table to the payout. The first tests build small JSON
 * tables, read them, and try the weighted draw and the deal without a running game. The
 * ScratchStock tests run on the home screen and follow the saved stock of cards through awards,
 * the cooldown, coin purchases and a doubling video. The last one drives the simpler ScratchCardUI
 * by reporting erase progress to it. Saved values and coins carry over between the steps of a
 * test, so the order of its calls matters.
 */
#include "at_home.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/random.hpp"
#include "engine/ui/text.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/tables.hpp"
#include "game/rewards/free_gift/reward_system.hpp"
#include "game/rewards/scratch/prize_table.hpp"
#include "game/rewards/scratch/scratch_card_ui.hpp"
#include "game/rewards/scratch/scratch_cards.hpp"
#include "game/services/ads/ads_type.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"

#include <gmock/gmock.h>

#include <map>

namespace kb {
namespace {

using namespace ScratchCards;
using namespace std::chrono_literals;

// The extra text is pasted between two commas, so it must be at least one whole JSON member.
// Passing another one drops the default isComposite, which is how a prize without a display kind
// is made.
std::string item(const std::string& name, int weight, const std::string& extra = R"("isComposite": true)") {
    return R"({"name": ")" + name + R"(", "probability": )" + std::to_string(weight) + R"(, "value": 100, )" + extra +
           R"(, "split": []})";
}

/// A table of `cells` cells and these items, keyed "1" onwards.
std::string table(int cells, const std::vector<std::string>& items) {
    // Items go in as raw JSON, so a test can also pass an entry that the reader must refuse. The
    // three braces at the end close items, scratchdata and the document.
    std::string text = R"({"scratchdata": {"totalcardstodisplay": )" + std::to_string(cells) + R"(, "items": {)";
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i ? ", \"" : "\"") + std::to_string(i + 1) + "\": " + items[i];
    return text + "}}}";
}

// Names run from Coins1 upwards and differ from each other, since a repeated name makes a table
// unreadable.
std::vector<std::string> prizes(int count) {
    std::vector<std::string> made;
    for (int i = 1; i <= count; ++i) made.push_back(item("Coins" + std::to_string(i), 10));
    return made;
}

TEST(ScratchPrizes, OnlyATableThatCanBeDealtIsRead) {
    EXPECT_TRUE(readScratchTable(Assets::text("rewards/scratchdata.json")));
    EXPECT_TRUE(readScratchTable(table(12, prizes(6))));
    // The flawed lists start from six good prizes and add one bad entry, so that entry alone can
    // be the cause of the refusal.
    std::vector<std::string> twice = prizes(6);
    twice.push_back(item("Coins1", 5));
    std::vector<std::string> shown = prizes(6);
    shown.push_back(item("Plain", 5, R"("isImageOnly": false)"));
    std::vector<std::string> badWeight = prizes(6);
    badWeight.push_back(R"({"name": "Coins9", "probability": "5", "value": 1, "isComposite": true})");
    // A prize other than the winner may fill two cells at most. Five prizes therefore cover 3 + 4
    // * 2 = 11 cells, one short of twelve, while six cover up to 13. Two cells can't hold the
    // winner's three.
    const std::pair<std::string, std::string> broken[] = {
        {"", "empty"},
        {"[]", "no object"},
        {table(2, prizes(6)), "two cells"},
        {table(12, prizes(5)), "five prizes for twelve cells"},
        {table(12, twice), "a name twice"},
        {table(12, shown), "no display kind"},
        {table(12, badWeight), "a weight as text"},
        {R"({"scratchdata": {"totalcardstodisplay": 12, "items": {"1": {}, "3": {}}}})", "a gap in the keys"},
    };
    for (const auto& [text, what] : broken) {
        // Declared inside the loop so that a reason left by an earlier table can't pass for this
        // one's.
        std::string why;
        EXPECT_FALSE(readScratchTable(text, &why)) << what;
        EXPECT_FALSE(why.empty()) << what;
    }
}

TEST(ScratchPrizes, TheDrawIsByWeightAndEmptyWeightsTakeTheLast) {
    // Weights 1, 1 and 2 add up to 4, so a draw of 0.25 reaches 1.0, the end of A's share, and
    // still belongs to A. A draw of 0.3 gives 1.2, in B's share, and 0.6 gives 2.4, in C's.
    const ScratchTable weighted = *readScratchTable(table(3, {item("A", 1), item("B", 1), item("C", 2)}));
    EXPECT_EQ(RandomItemWon(weighted, 0), 0);
    EXPECT_EQ(RandomItemWon(weighted, 0.25f), 0);
    EXPECT_EQ(RandomItemWon(weighted, 0.3f), 1);
    EXPECT_EQ(RandomItemWon(weighted, 0.6f), 2);
    EXPECT_EQ(RandomItemWon(weighted, 1), 2);
    const ScratchTable empty = *readScratchTable(table(3, {item("A", 0), item("B", 0), item("C", 0)}));
    EXPECT_EQ(RandomItemWon(empty, 0.5f), 2);
    EXPECT_THROW(RandomItemWon(ScratchTable{}, 0.5f), std::invalid_argument);
}

TEST(ScratchPrizes, EveryCardShowsItsPrizeThreeTimesAndNoOtherMoreThanTwice) {
    const ScratchTable shipped = *readScratchTable(Assets::text("rewards/scratchdata.json"));
    // The deals use their own seeded generator, so the 400 cards are the same on each run.
    Random random(11);
    std::map<std::string, int> won;
    for (int deal = 0; deal < 400; ++deal) {
        const DealtCard card = ScratchCards::deal(shipped, random);
        ASSERT_EQ(card.cells.size(), 12U);
        ASSERT_EQ(card.winning.size(), 3U);
        // Counts cells by prize index. The winner must reach exactly three, and card.winning must
        // point at cells that hold it.
        std::map<int, int> shown;
        for (const int prize : card.cells) ++shown[prize];
        EXPECT_EQ(shown[card.won], 3);
        for (const int cell : card.winning) EXPECT_EQ(card.cells[cell], card.won);
        for (const auto& [prize, count] : shown) EXPECT_TRUE(prize == card.won || count <= 2) << prize;
        for (std::size_t cell = 0; cell < card.cells.size(); ++cell) {
            // A Void cell carries an amount too, a whole number of hundreds from 100 to 9800.
            if (shipped.allPrizes[card.cells[cell]].prizeName != "Void") continue;
            EXPECT_EQ(card.values[cell] % 100, 0);
            EXPECT_GE(card.values[cell], 100);
            EXPECT_LE(card.values[cell], 9800);
        }
        ++won[shipped.allPrizes[card.won].prizeName];
    }
    EXPECT_GT(won["Coins1"], won["Coins4"]);
    EXPECT_GT(won["Void"], 0);
}

/// The stock, on the game that has just reached home.
class ScratchStock : public AtHome {
protected:
    // Dereferences the instance on each call, so it can't be used once the component is destroyed.
    static ScratchCardManagerUI& cards() { return *ScratchCardManagerUI::instance; }
};

TEST_F(ScratchStock, TheLastCardStartsTheCooldownWhichVideosShortenAnHourEach) {
    ASSERT_TRUE(ScratchCardManagerUI::instance);
    EXPECT_EQ(ScratchCardsAvailableCount(), 1);
    cards().prizeWon = "250";
    cards().PrizeName = "Coins2";
    const int before = ScoreManager::GetCoinBalance();
    cards().AwardPrize();
    EXPECT_EQ(ScoreManager::GetCoinBalance(), before + 250);
    EXPECT_EQ(ScratchCardsAvailableCount(), 0);
    EXPECT_TRUE(ScratchIsTimerActive.get());
    // The margin of two seconds allows for time that passes between the award and this reading.
    EXPECT_NEAR(std::chrono::duration<double>(cards().remaining()).count(), 4 * 3600, 2);
    // Both kinds of video take off 60 minutes: two make 120 and leave two of the four hours. Two
    // more cover the whole wait, and the frames that follow let the manager notice it.
    cards().ReduceCooldown(AdsType::rewarded_video);
    cards().ReduceCooldown(AdsType::intertitial_video);
    EXPECT_EQ(ScratchSkippedInterval.get(), 120);
    EXPECT_NEAR(std::chrono::duration<double>(cards().remaining()).count(), 2 * 3600, 2);
    cards().ReduceCooldown(AdsType::rewarded_video);
    cards().ReduceCooldown(AdsType::rewarded_video);
    runFrames(2);
    EXPECT_TRUE(iSscratchAvailableByTime.get());
    // The stock itself fell to 0 with the award above; this one card comes from the cooldown's
    // flag.
    EXPECT_EQ(ScratchCardManagerUI::cardsToScratch(), 1);
    // The card that the cooldown gave starts it again from the whole interval.
    cards().prizeWon = "No Prize";
    cards().AwardPrize();
    EXPECT_FALSE(iSscratchAvailableByTime.get());
    // The skipped minutes must go back to zero, or the 240 gathered here would swallow the next
    // four-hour wait as well.
    EXPECT_EQ(ScratchSkippedInterval.get(), 0);
}

TEST_F(ScratchStock, ASetReplacesTheStockAndTheExactPriceIsEnough) {
    ScratchCardsAvailableCount(2);
    // UpdateCoinBalance takes a change, not a total, so the difference brings the balance to
    // exactly 7500, the price of a set.
    ScoreManager::UpdateCoinBalance(7500 - ScoreManager::GetCoinBalance());
    cards().UnlockWithCurrency(nullptr);
    // Five, not seven: the two cards held before are not added to the set.
    EXPECT_EQ(ScratchCardsAvailableCount(), 5);
    EXPECT_EQ(ScoreManager::GetCoinBalance(), 0);
    EXPECT_TRUE(IsScratchCardPurchaseLeft.get());
    cards().UnlockWithCurrency(nullptr);
    EXPECT_EQ(ScoreManager::GetCoinBalance(), 0);
    EXPECT_EQ(ZivGameConstants::unlocktype.get(), "NoCoins.ScratchCard");
    // A negative stock is stored as none, and running out also clears the purchase flag.
    ScratchCardsAvailableCount(-3);
    EXPECT_EQ(ScratchCardsAvailableCount(), 0);
    EXPECT_FALSE(IsScratchCardPurchaseLeft.get());
}

// The video that doubles a prize pays as it closes even when the card's screen has gone meanwhile: the doubled
// prize once, with its card used up, and nothing left owed for the next start to pay again.
TEST_F(ScratchStock, ADoubleVideoPaysOnceWithItsCardAlsoWithTheCardsScreenGone) {
    ASSERT_TRUE(runUntil([] { return ZivAdHelper::IsRewardedReady(); }, 10));
    EXPECT_EQ(ScratchCardsAvailableCount(), 1);
    cards().ActivateScratchCard();
    runFrames(2);
    ASSERT_TRUE(RewardUIManager::instance);
    RewardUIManager& screen = *RewardUIManager::instance;
    cards().PrizeWon("250", "Coins2");
    screen.ShowRewardPanel();
    // Read after the panel is shown, so the 500 expected below, twice the prize of 250, must come
    // from the video.
    const int before = ScoreManager::GetCoinBalance();
    screen.WatchVideoToDoubleCoins();
    ASSERT_TRUE(services.ads().showing());
    // Removes the card manager while the ad is still showing; the reward screen stays and is used
    // again below.
    cards().destroyComponentNow();
    ASSERT_FALSE(ScratchCardManagerUI::instance);
    ASSERT_TRUE(runUntil([&] { return !services.ads().showing(); }));
    runFrames(2);
    EXPECT_EQ(ScoreManager::GetCoinBalance(), before + 500);
    EXPECT_EQ(ScratchCardsAvailableCount(), 0);
    EXPECT_FALSE(scratchDoubleOwed.isOwed());
    // Once the double is paid, neither a claim nor another request for a video may add coins, and
    // no ad opens.
    screen.ClaimTheRewardNow();
    screen.WatchVideoToDoubleCoins();
    EXPECT_FALSE(services.ads().showing());
    EXPECT_EQ(ScoreManager::GetCoinBalance(), before + 500);
}

TEST_F(ScratchStock, AServedTableThatCantBeDealtLeavesTheShippedOne) {
    const std::size_t shipped = ProbabilityManager::LoadTable().allPrizes.size();
    // Five prizes can't fill twelve cells, so the loader falls back to the shipped table; seven
    // can, and are taken. LoadTable is called again after each change because it returns the table
    // for the text held at that moment.
    ZivGameConstants::ScratchCardRewardData = table(12, prizes(5));
    EXPECT_EQ(ProbabilityManager::LoadTable().allPrizes.size(), shipped);
    ZivGameConstants::ScratchCardRewardData = table(12, prizes(7));
    EXPECT_EQ(ProbabilityManager::LoadTable().allPrizes.size(), 7U);
    // The served text is shared state that outlasts this test, so it is emptied for whatever runs
    // next.
    ZivGameConstants::ScratchCardRewardData.clear();
}

} // namespace
} // namespace kb

namespace kb {
namespace {

TEST_F(ScratchStock, TheSimpleScreenPaysAtSixtyPercentOnceAndRestartsTheGiftsTimer) {
    ASSERT_TRUE(RewardSystem::instance);
    Object& holder = Object::create("SimpleScratch");
    auto& screen = holder.add<ScratchCardUI>();
    screen.scratchCardRoot = Template::load("ScratchCard/Card");
    screen.displayText = holder.addChild("Words").add<ui::Text>();
    screen.rewardSystem = RewardSystem::instance;
    runFrames(3);
    ASSERT_TRUE(screen.CardManager);
    // Erased first, so that finding the key later proves the award wrote it.
    store::erase(RewardSystem::LAST_REWARD_TIME);
    screen.prizeWon = "No Prize";
    // Just under the threshold nothing is awarded; 0.6 itself is enough.
    screen.OnEraseProgress(0.594f);
    EXPECT_FALSE(screen.hasPrizebeenAwarded);
    screen.OnEraseProgress(0.6f);
    EXPECT_EQ(screen.displayText->text(), "Better luck next time!");
    EXPECT_EQ(ScratchCardUI::ScratchCardsAvailable.get(), 0);
    EXPECT_TRUE(screen.startRemainingTimer);
    EXPECT_TRUE(store::has(RewardSystem::LAST_REWARD_TIME)) << "the gift's timer starts again";
    screen.OnEraseProgress(0.9f);
    EXPECT_EQ(ScratchCardUI::ScratchCardsAvailable.get(), 0) << "one award a card";

    // A prize of another card deals it at once, and that card pays in its turn.
    screen.GiveFreeScratchCard();
    // A prize of "0" stands for another card: the one given is used up and one is gained, so the
    // count stays at 1. The awarded flag is cleared as well, which lets the next erase pay 500.
    screen.prizeWon = "0";
    screen.OnEraseProgress(0.7f);
    EXPECT_EQ(ScratchCardUI::ScratchCardsAvailable.get(), 1);
    EXPECT_FALSE(screen.hasPrizebeenAwarded);
    screen.prizeWon = "500";
    screen.OnEraseProgress(0.65f);
    EXPECT_EQ(screen.displayText->text(), "Congrats you have won 500");
}

} // namespace
} // namespace kb
