/*
 * Pins the small rules that game code shares: number and price text, coin spending, ad placement
 * ids, the current screen's name, the daily calendar and the profile's distance. The tests set
 * saved values or open screens, call one rule and compare its answer, plus the coin balances where
 * the call changes them.
 */
#include "game/data/profile.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "support/game_data_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using SharedRules = GameDataTest;

TEST_F(SharedRules, NumbersAreWrittenAndRead) {
    for (const auto& [value, text] :
         {std::pair{0, ""}, {-999, "-999"}, {1000, "1,000"}, {-1234, "-1,234"}, {1'004'067, "1,004,067"}})
        EXPECT_EQ(NumericFormat(value), text);
    // Halves go up towards positive infinity, so 2.5 gives 3 but -2.5 gives -2.
    for (const auto& [value, rounded] : {std::pair{2.5f, 3.f}, {-2.5f, -2.f}, {2.4f, 2.f}})
        EXPECT_EQ(RoundAwayFromZero(value), rounded);
    // Currency marks and grouping commas are dropped, while text with two separate numbers or none
    // gives 0.
    for (const auto& [text, price] :
         {std::pair{"$1,234.56", 1234.56}, {"Rs. 99", 99.0}, {"1 or 2", 0.0}, {"free", 0.0}})
        EXPECT_EQ(ConvertCurencyText(text), price);
    for (const auto& [text, value] : {std::pair{"1.5", 1.5}, {"-1", 0.0}, {" 1", 0.0}, {"1.2.3", 0.0}})
        EXPECT_EQ(TryParseToDecimal(text), value);
    // Upper bounds are inclusive: 10 plays are still in "10" and 11 move to "20". Past 60 there is
    // one open bucket.
    for (const auto& [plays, bucket] : {std::pair{0, "10"}, {10, "10"}, {11, "20"}, {60, "60"}, {61, "61+"}}) {
        GamePlayCounter = plays;
        EXPECT_EQ(GetGameplays(), bucket);
    }
}

TEST_F(SharedRules, SpendsDrawOnBoughtCoinsFirst) {
    struct Case {
        int bought, earned;
        const char* label;
        int boughtAfter, earnedAfter;
    };
    // A price of 300 takes bought coins first and the rest from earned ones: 100 and 250 become 0
    // and 50. The label names the larger share, here EARNED with 200 against 100. With no bought
    // coins the earned balance is left alone.
    for (const Case& spend : {Case{500, 0, "BOUGHT", 200, 0},
                              {0, 1000, "EARNED", 0, 1000},
                              {200, 100, "BOUGHT", 0, 0},
                              {100, 250, "EARNED", 0, 50}}) {
        CoinsBought = spend.bought;
        CoinsEarned = spend.earned;
        EXPECT_EQ(IsCoinsBought(300), spend.label);
        EXPECT_EQ(std::pair(CoinsBought.get(), CoinsEarned.get()), std::pair(spend.boughtAfter, spend.earnedAfter));
    }
}

TEST_F(SharedRules, ARunningEventChoosesThePlacementOverTheMode) {
    gameMode = GameMode::FREE_DRIVE;
    EXPECT_EQ(GetInterstitialPlacementIdRevive(), "int_ow_revive");
    // The mode stays FREE_DRIVE from here on, so the changed ids come from the event alone.
    // COPBUST uses one id for both the end screen and the revive.
    SetRunningEvent(levelKind(SPECIAL_EVENT_SUB_TYPE::CHRISTMAS));
    EXPECT_EQ(GetInterstitialPlacementIdRevive(), "int_schoolduty_revive");
    SetRunningEvent(levelKind(SPECIAL_EVENT_SUB_TYPE::COPBUST));
    EXPECT_EQ(GetInterstitialPlacementIdEndScreen(), "copbust_lose");
    EXPECT_EQ(GetInterstitialPlacementIdRevive(), "copbust_lose");
}

TEST_F(SharedRules, TheScreenNameFollowsTheScreensThatAreUp) {
    struct Screen : Component {};
    const auto open = [](GameScreen screen) -> Object& {
        Object& object = Object::create("Screen");
        registerScreen(screen, object.add<Screen>());
        return object;
    };
    open(GameScreen::InLevel);
    Object& revive = open(GameScreen::RevivePopup);
    Object& pause = open(GameScreen::Pause);
    EXPECT_EQ(GetCurrentScreenName(), "pause");
    // A destroyed screen and, further down, one merely switched off both stop counting, and the
    // name falls back to a screen still up.
    pause.destroyNow();
    EXPECT_EQ(GetCurrentScreenName(), "revive");
    revive.setActive(false);
    EXPECT_EQ(GetCurrentScreenName(), "gameplay");
}

TEST_F(SharedRules, TheDailyCalendarIsNeverReadPastItsEnd) {
    EXPECT_EQ(GetDailyReward(29), "coins:14700");
    EXPECT_EQ(GetDailyReward(30), "");
    DayDailyRewardCollected = BoolList{true};
    // Days count from 0 and the last is 29. Day 7 lies past the end of the one-entry collected
    // list and counts as not collected; day 30 has no reward to offer.
    for (const auto& [day, available] : {std::pair{0, false}, {7, true}, {30, false}}) {
        platform::preferences().setInt("currentDay", day);
        EXPECT_EQ(DailyRewardAvailable(), available) << day;
    }
}

TEST_F(SharedRules, TheProfileAddsDistanceAndNotTime) {
    startData();
    runSeconds(3);
    Profile::profile->UpdateDistance(40);
    EXPECT_EQ(Profile::DistanceTravelled.get(), 40);
}

} // namespace
} // namespace kb
