/*
 * Checks the free gift from the reading of time texts, through its timer, up to its screen. The
 * timer takes an offset from the time service or falls back on the device, and compares its `now`
 * with the saved LastRewardTime to tell whether the gift is due. Opening a box pays coins and
 * starts that wait again. The clock tests run a RewardSystem alone, while the screen tests tap
 * through the Rewards scene and reach it by RewardInterface::instance, which is null once the
 * screen has closed.
 */
#include "at_home.hpp"
#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/query.hpp"
#include "engine/ui/text.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/rewards/free_gift/reward_interface.hpp"
#include "game/rewards/free_gift/reward_system.hpp"
#include "game/rewards/reward_times.hpp"
#include "game/rewards/rewards_state.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "support/fingers.hpp"
#include "support/platform_test.hpp"
#include "support/scoped.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

using namespace ZivGameConstants;
using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

constexpr auto kTimePath = "api/json/est/now";

// The moment is written with +00:00 while utcOffset says -05:00, so a reader that applied the
// second field as well would be five hours out.
std::string timeDocument(Clock::TimePoint moment) {
    return R"({"currentDateTime": ")" + RewardTimes::roundTrip(moment) + R"(", "utcOffset": "-05:00:00"})";
}

/// The gift's timer alone, on the platform's clock and server.
class GiftClock : public PlatformTest {
protected:
    // Returns once the timer has its answer or has given up on the service. A failed wait is only
    // recorded, since the fatal assertions of GoogleTest cannot be used in a function that returns
    // a value.
    RewardSystem& start() {
        RewardSystem& timer = Object::create("RewardSystem").add<RewardSystem>();
        EXPECT_TRUE(runUntil([&] { return timer.isInitialized; }, 5));
        return timer;
    }
    static std::chrono::milliseconds ahead(const RewardSystem& timer) { return timer.now - Clock::utcNow(); }
};

TEST(RewardTimes, MomentsReadBackExactlyAndCountdownsCountEveryHour) {
    const Clock::TimePoint moment = Clock::TimePoint(1'748'858'400'123ms);
    // The fraction has seven digits, so 123 ms is written as .1230000.
    EXPECT_EQ(RewardTimes::roundTrip(moment), "2025-06-02T10:00:00.1230000+00:00");
    EXPECT_EQ(RewardTimes::parse(RewardTimes::roundTrip(moment)), moment);
    // The first five texts name the same moment: 05:00 at -05:00 and 11:30 at +01:30 are both
    // 10:00 UTC, and a text without an offset is taken as UTC. A month 13 or anything after the
    // zone refuses the text.
    const std::pair<const char*, std::optional<std::int64_t>> texts[] = {
        {"2025-06-02T05:00:00-05:00", 1'748'858'400'000},
        {"2025-06-02T05:00-05:00", 1'748'858'400'000},
        {"2025-06-02T10:00:00Z", 1'748'858'400'000},
        {"2025-06-02T11:30:00+0130", 1'748'858'400'000},
        {"2025-06-02T10:00:00", 1'748'858'400'000},
        {"", std::nullopt},
        {"yesterday", std::nullopt},
        {"2025-13-02T10:00:00Z", std::nullopt},
        {"2025-06-02T10:00:00Z trailing", std::nullopt},
    };
    for (const auto& [text, ms] : texts) {
        const std::optional<Clock::TimePoint> read = RewardTimes::parse(text);
        EXPECT_EQ(read ? std::optional(read->time_since_epoch().count()) : std::nullopt, ms) << text;
    }
    // Parts of a second are cut off, not rounded: 899'999 ms shows 14:59 and not 15:00. Hours go
    // on past 24, and a time already over shows zeros.
    EXPECT_EQ(RewardTimes::countdown(899'999ms), "00:14:59");
    EXPECT_EQ(RewardTimes::countdown(26h + 3s), "26:00:03");
    EXPECT_EQ(RewardTimes::countdown(-5s), "00:00:00");
}

TEST_F(GiftClock, NowIsTheDevicesTimeMovedByTheServicesOffsetAndSetClockMovesItAll) {
    // The answer has to be in place before start, because the timer asks for it as it starts. The
    // tolerance below leaves room for the time the asking takes.
    serve(kTimePath, timeDocument(Clock::utcNow() + 2h));
    RewardSystem& timer = start();
    EXPECT_FALSE(timer.isErrorConnect);
    EXPECT_NEAR(std::chrono::duration<double>(timer.GlobalTimeOffset).count(), 7200, 1);

    // Moving the device by 25 hours must leave `now` two hours ahead of it, since the offset is
    // added to whatever the device says.
    Clock::set(Clock::utcNow() + 25h);
    runSeconds(2.5);
    EXPECT_NEAR(std::chrono::duration<double>(ahead(timer)).count(), 7200, 1.5);

    // The offset was measured once: a device clock moved later moves `now` by as much.
    Application::setPaused(true);
    Application::setPaused(false);
    // After a resume `now` stands still for more than 1.1 seconds and has moved on by 2.1, so a
    // reader in that time sees the old moment.
    const Clock::TimePoint before = timer.now;
    runSeconds(1.1);
    EXPECT_EQ(timer.now, before);
    runSeconds(1);
    EXPECT_GT(timer.now, before);
}

TEST_F(GiftClock, WithTheServiceDownItFallsBackOnTheDeviceAfterThreeRetries) {
    const Clock::TimePoint created = Clock::utcNow();
    // Three ways for an answer to be of no use: no time in it, no JSON, and a time that cannot be
    // read. All must end in the same fallback, with an offset of 0.
    for (const char* answer : {R"({"utcOffset": "-05:00:00"})", "not json", R"({"currentDateTime": "soon"})"}) {
        SCOPED_TRACE(answer);
        serve(kTimePath, answer);
        bool failed = false;
        // Subscribed before the timer exists, so that its announcement cannot be missed.
        const ScopedSubscription heard(RewardSystem::onInitialize,
                                       [&](bool error, const std::string&) { failed = error; });
        RewardSystem& timer = Object::create("RewardSystem").add<RewardSystem>();
        EXPECT_LT(std::chrono::abs(timer.now - created), 1min);
        ASSERT_TRUE(runUntil([&] { return timer.isInitialized; }, 5));
        runFrames();
        EXPECT_TRUE(timer.isErrorConnect);
        EXPECT_TRUE(failed);
        EXPECT_EQ(timer.connectrionRetries, 3);
        EXPECT_EQ(timer.GlobalTimeOffset, 0ms);
        // The timer goes at once and the listeners are cleared, so that the next round starts with
        // neither.
        timer.object().destroyNow();
        RewardSystem::onInitialize.clear();
    }
}

TEST_F(GiftClock, TheGiftIsDueAnIntervalAfterTheLastAndAClockSetBackOnlyLengthensTheWait) {
    RewardSystem& timer = start();
    // With no gift taken yet it is due, although the remaining time reads as a full interval.
    EXPECT_TRUE(timer.isRewardAvailable());
    EXPECT_EQ(timer.GetRemainingTime(), 15min);

    timer.ResetTimer();
    EXPECT_EQ(RewardTimes::parse(store::read<std::string>("LastRewardTime", "")), timer.now);
    runSeconds(1);
    EXPECT_EQ(RewardTimes::countdown(timer.GetRemainingTime()), "00:14:59");
    // The saved time is moved relative to `now`. At 14 minutes ago the gift is not due, at exactly
    // 15 it is. A time 10 minutes ahead, as a clock set back leaves it, means a wait of 25 minutes
    // and not a gift.
    for (const auto& [saved, due] :
         {std::pair{-14min, false}, {-15min, true}, {20min, false}, {10min, false}, {8760h, false}}) {
        store::write<std::string>("LastRewardTime", RewardTimes::roundTrip(timer.now + saved), Flush::Now);
        timer.CheckifRewardsAvailable();
        EXPECT_EQ(timer.isRewardAvailable(), due) << (saved / 1min) << " minutes";
    }
    // An unreadable time makes the gift due, so damaged data cannot shut the player out for good.
    store::write<std::string>("LastRewardTime", "garbled", Flush::Now);
    timer.CheckifRewardsAvailable();
    EXPECT_TRUE(timer.isRewardAvailable());
}

class FreeGift : public AtHome {
protected:
    void SetUp() override {
        AtHome::SetUp();
        // The screen tests tap for videos straight away, so one must be ready before they begin.
        ASSERT_TRUE(runUntil([] { return ZivAdHelper::IsRewardedReady(); }, 10));
    }

    void openGift() {
        tapWidget("FreeGift");
        // A failed assertion here leaves only this helper; the test that called it runs on.
        ASSERT_TRUE(runUntil([] { return SceneManager::isLoaded("Rewards"); }, 2));
        runSeconds(1);
    }

    // Only for use while the Rewards scene is open, as the instance is null after it closes.
    static RewardInterface& gift() { return *RewardInterface::instance; }
    static std::vector<int> amounts() {
        std::vector<int> coins;
        for (const Ref<RewardBox>& box : gift().Rboxes) coins.push_back(box->coins);
        return coins;
    }
    // The first box stands for them all.
    static bool boxesOpen() { return gift().Rboxes.front()->BoxButton->interactable; }
    /// The box worth that much.
    static std::string boxWorth(int coins) {
        // The prizes are shuffled, so a box has to be found by its coins and then tapped by its
        // name.
        for (const Ref<RewardBox>& box : gift().Rboxes)
            if (box->coins == coins) return box->object().name();
        return "";
    }
    /// Picks the box worth that much and closes the panel of the coins it paid.
    void takeBoxWorth(int coins) {
        tapWidget(boxWorth(coins));
        runSeconds(2);
        tapWidget("Close");
        runSeconds(1);
    }
    void pressBack() {
        Input::Feed::key(Key::Escape, true);
        runFrames();
        Input::Feed::key(Key::Escape, false);
        runSeconds(1);
    }
    void watchToTheEnd() {
        // The two frames after the video let its close take effect before the caller checks
        // anything.
        ASSERT_TRUE(runUntil([&] { return !services.ads().showing(); }));
        runFrames(2);
    }
};

TEST_F(FreeGift, FiveShuffledBoxesPayOnceAndTheDoubleVideoPaysThemAgain) {
    openGift();
    EXPECT_THAT(amounts(), UnorderedElementsAre(100, 200, 300, 400, 500));
    EXPECT_TRUE(boxesOpen());
    EXPECT_THAT(shownTexts(), Contains("Pick a box!"));

    const int before = ScoreManager::GetCoinBalance();
    tapWidget(boxWorth(300));
    runSeconds(2);
    EXPECT_EQ(ScoreManager::GetCoinBalance(), before + 300);
    EXPECT_EQ(gift().TotalCoinsDisplay->text(), std::to_string(before + 300));
    EXPECT_TRUE(store::has("LastRewardTime"));
    EXPECT_EQ(rewardSystemCoinsEarned, 300);

    // The double pays the 300 once more, so the balance is 600 up and the label shows the sum,
    // while the event counts just the 300 added.
    tapWidget("DoubleIt");
    watchToTheEnd();
    runSeconds(2);
    EXPECT_EQ(ScoreManager::GetCoinBalance(), before + 600);
    EXPECT_EQ(gift().CoinsWon->text(), "600");
    EXPECT_THAT(shownTexts(), Contains("Doubled! You found"));
    EXPECT_FALSE(shows("DoubleIt"));
    EXPECT_THAT(loggedEvents("unlock_item"), Contains(HasSubstr("count=300 source=chapterselect_screen "
                                                                "type=freegift_rewards_video")));

    runSeconds(3.5);
    EXPECT_TRUE(gift().TimeRemainingPanel->activeInHierarchy());
    EXPECT_FALSE(boxesOpen());
    EXPECT_EQ(ScoreManager::GetCoinBalance(), before + 600);
}

TEST_F(FreeGift, AnUnpaidDoubleVideoPaysNothingNowOrWithTheNextVideo) {
    openGift();
    tapWidget(boxWorth(500));
    runSeconds(2);
    const int paid = ScoreManager::GetCoinBalance();
    services.ads().setMode(platform::AdMode::CloseEarly);
    tapWidget("DoubleIt");
    watchToTheEnd();
    services.ads().setMode(platform::AdMode::Ready);
    // A different video, watched to its end, must not pay the double that was left unpaid. The
    // balance stays, and the double is still offered.
    ZivAdHelper::ShowRewardedVideo("revive");
    watchToTheEnd();
    runSeconds(1);
    EXPECT_EQ(ScoreManager::GetCoinBalance(), paid);
    EXPECT_TRUE(shows("DoubleIt"));

    services.device().setOnline(false);
    tapWidget("DoubleIt");
    EXPECT_TRUE(gift().noInternetPopup->activeSelf());
    EXPECT_FALSE(services.ads().showing());
}

TEST_F(FreeGift, WhileTheGiftIsNotDueTheCountdownShowsAndOneVideoAWaitOpensTheBoxes) {
    openGift();
    takeBoxWorth(100);
    EXPECT_FALSE(boxesOpen());
    // Only the tens of the seconds are compared, so the few seconds that ran since the box was
    // opened do not matter.
    EXPECT_THAT(shownTexts(), Contains(HasSubstr("00:14:5")));

    // The video opens the boxes before the 15 minutes are over. Taking a second box starts a new
    // wait but brings no second video: that returns only when a wait has run out, as checked after
    // the clock moves.
    tapWidget("CollectNow");
    watchToTheEnd();
    runSeconds(1);
    EXPECT_TRUE(boxesOpen());
    EXPECT_FALSE(shows("TimeRemaining"));
    tapWidget(boxWorth(200));
    runSeconds(2);
    pressBack();
    EXPECT_TRUE(shows("TimeRemaining"));
    EXPECT_FALSE(shows("CollectNow")); // once a wait

    Clock::set(Clock::utcNow() + 15min);
    runSeconds(2);
    EXPECT_TRUE(boxesOpen());
    EXPECT_TRUE(RewardInterface::isRewardsUnlockablebyVideo());
    // The earlier press only closed the panel of coins. With no panel open, the same key leaves
    // the scene.
    pressBack();
    EXPECT_FALSE(SceneManager::isLoaded("Rewards"));
    EXPECT_FALSE(rewardsState().RewardsOpen);
}

// The timer's video pays for the gift even when the gift's screen has gone while it played.
TEST_F(FreeGift, ATimerVideoMakesTheGiftDueAlsoWithItsScreenGone) {
    openGift();
    takeBoxWorth(100);
    tapWidget("CollectNow");
    ASSERT_TRUE(services.ads().showing());
    // The screen is closed under the running video, so its result can only be read from the static
    // functions; gift() would dereference null from here on.
    gift().CloseRewardInterface();
    runFrames(2);
    ASSERT_FALSE(RewardInterface::instance);
    watchToTheEnd();
    EXPECT_TRUE(RewardSystem::isRewardAvailablebyVideo());
    EXPECT_FALSE(RewardInterface::isRewardsUnlockablebyVideo()) << "once a wait";
}

TEST_F(FreeGift, OfflineTheButtonOpensTheHomesPopupAndTheLevelListsMarkFollowsTheGift) {
    services.device().setOnline(false);
    tapWidget("FreeGift");
    runSeconds(1);
    EXPECT_FALSE(SceneManager::isLoaded("Rewards"));
    EXPECT_TRUE(shows("NoInternetPopup"));
    services.device().setOnline(true);
    tapWidget("OK");

    SceneManager::load("LevelSelect");
    runSeconds(1);
    // The mark is hidden by its alpha and not removed: 1 while the gift is due, 0 after the timer
    // is reset.
    const auto mark = [] { return widget("GiftBlip").get<ui::Image>()->color.a; };
    EXPECT_EQ(mark(), 1);
    RewardSystem::instance->ResetTimer();
    runSeconds(1);
    EXPECT_EQ(mark(), 0);
}

TEST_F(FreeGift, ABoxOfNoCoinsCannotBeOpenedAndTheTotalCountsUpInSteps) {
    openGift();
    EXPECT_GE(gift().CoinIncrementStep(), 1);
    // The button is tapped directly on a box worth 0 or less. No LastRewardTime may be saved, or
    // the player would lose the gift to a box that pays nothing.
    for (const int tuned : {0, -50}) {
        gift().Rboxes[0]->coins = tuned;
        gift().Rboxes[0]->BoxButton->tap();
        runFrames();
        EXPECT_FALSE(store::has("LastRewardTime")) << tuned;
    }
    *gift().RewardCoins = {100, 200'000};
    // Even a prize of 200'000 must keep the step between 1 and 19. It is asked for 50 times, as a
    // single answer would say little if the step varies from call to call.
    for (int i = 0; i < 50; ++i) {
        const int step = gift().CoinIncrementStep();
        EXPECT_TRUE(step >= 1 && step < 20) << step;
    }
}

} // namespace
} // namespace kb
