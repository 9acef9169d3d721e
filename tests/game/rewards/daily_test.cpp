/*
 * Checks the daily reward in two layers. The rule is tested on a bare manager with the clock set
 * by hand, and the popup by tapping through the home scenes. Both rest on the saved LastClaimDate
 * and CurrentDayIndex, so each claim in a test depends on those before it.
 */
#include "at_home.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/query.hpp"
#include "game/data/saved_rewards.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/rewards/daily/daily_rewards.hpp"
#include "scenes/rewards/rewards.hpp"
#include "support/fingers.hpp"
#include "support/platform_test.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

using namespace ZivGameConstants;
using namespace std::chrono;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

Clock::TimePoint at(year_month_day day, hours hour, minutes minute = minutes(0)) {
    return time_point_cast<milliseconds>(sys_days(day) + hour + minute);
}

class DailyRule : public PlatformTest {
protected:
    DailyRule() {
        scenes::registerRewards();
        manager = Object::create("Daily").add<DailyRewardManager>();
        runFrames();
    }
    /// The amount claimed at that moment, or none.
    std::optional<int> claimAt(Clock::TimePoint moment) {
        Clock::set(moment);
        if (!manager->CanClaimReward()) return std::nullopt;
        // The amount is read before UpdateStatus, which moves the index on to the next day's
        // reward.
        const int amount = manager->GetTodayReward().amount;
        manager->UpdateStatus();
        return amount;
    }
    int day(int index) const { return manager->rewardsConfig->rewards[index].amount; }

    Ref<DailyRewardManager> manager;
};

TEST_F(DailyRule, ClaimsOnDaysInARowWalkTheListAndAMissedDayStartsItAgain) {
    ASSERT_EQ(manager->rewardsConfig->rewards.size(), 7u);
    // Each row depends on the claims above it. 19:59 on June 3 is a minute short of 24 hours and
    // gives nothing, while 20:00 is enough. The claim on June 6 comes 32.5 hours after the last
    // and skips June 5, so the list starts again at day 0.
    const struct {
        Clock::TimePoint moment;
        std::optional<int> day;
    } claims[] = {
        {at(2025y / June / 2, 20h), 0},
        {at(2025y / June / 3, 19h, 59min), std::nullopt},
        {at(2025y / June / 3, 20h), 1},
        {at(2025y / June / 4, 23h, 30min), 2},
        {at(2025y / June / 6, 8h), 0},
        {at(2025y / June / 7, 8h), 1},
        {at(2025y / June / 7, 8h, 1min), std::nullopt},
    };
    for (const auto& [moment, index] : claims)
        EXPECT_EQ(claimAt(moment), index ? std::optional(day(*index)) : std::nullopt)
            << fmt::format("{}", moment.time_since_epoch().count());
    EXPECT_EQ(store::read<int>("CurrentDayIndex", -1), 2);

    // Carries on from June 7, 08:00: i = 2 is June 8, 09:00, and i = 6 is June 12 with the last of
    // the seven rewards.
    for (int i = 2; i < 7; ++i) EXPECT_EQ(claimAt(at(2025y / June / 6, 9h) + days(i)), day(i));
    EXPECT_EQ(claimAt(at(2025y / June / 13, 9h)), day(0)); // after the last, the first
}

TEST_F(DailyRule, ANewPlayerWaitsForAFirstLevelAndDamagedStateStartsAtTheFirstDay) {
    isNewUser = true;
    EXPECT_FALSE(manager->CanClaimReward());
    DailyRewardManager::IsGamePlayed(true);
    EXPECT_EQ(claimAt(Clock::utcNow()), day(0));
    EXPECT_EQ(manager->GetRemainingTime(), 24h);

    // Both indexes lie outside 0 to 6 and would read past the list of rewards, so they must go
    // back to 0 along with the unreadable date.
    for (const auto& [text, index] : {std::pair{"", 9}, {"not a date", -3}}) {
        store::write<std::string>("LastClaimDate", text, Flush::Now);
        store::write<int>("CurrentDayIndex", index, Flush::Now);
        manager->CheckDateAndResetIfNeeded();
        EXPECT_EQ(manager->CurrentDayIndex(), 0) << text;
        EXPECT_TRUE(manager->CanClaimReward());
    }
}

/// A player who has played a level.
class DailyPopup : public AtHome {
protected:
    // The flag is set first, so that all that AtHome::SetUp starts already finds a level played.
    void SetUp() override {
        DailyRewardManagerState::IsGamePlayed = true;
        AtHome::SetUp();
    }
    void tapSchool() {
        tapWidget("SchoolChapter");
        runSeconds(0.5);
    }
};

TEST_F(DailyPopup, TheChapterButtonShowsTheDayAndClaimPaysOnceThenGoesOn) {
    const int before = ScoreManager::GetCoinBalance();
    tapSchool();
    ASSERT_TRUE(shows("DailyRewardsPopup"));
    EXPECT_FALSE(SceneManager::isLoaded("LevelSelect"));
    // The second tap may not pay again: the balance grows by 250 once, and a single tap event is
    // logged.
    tapWidget("Claim");
    tapWidget("Claim");
    ASSERT_TRUE(runUntil([] { return SceneManager::isLoaded("LevelSelect"); }, 5));
    EXPECT_EQ(ScoreManager::GetCoinBalance(), before + 250);
    EXPECT_EQ(store::read<int>("CurrentDayIndex", 0), 1);
    EXPECT_THAT(loggedEvents("display_dialy_reward"),
                ElementsAre("display_dialy_reward count=250 action=shown source=school_duty",
                            "display_dialy_reward button_name=claim count=250 action=tap source=school_duty"));

    // A day later the second reward, 400, is on offer. Closing takes nothing and does not go on to
    // the levels, so the balance stays and the next tap on the chapter shows the popup again.
    Clock::set(Clock::utcNow() + 24h);
    SceneManager::load("ChapterSelect");
    runSeconds(1);
    tapSchool();
    EXPECT_THAT(shownTexts(), ::testing::Contains(HasSubstr("400")));
    tapWidget("Close");
    runSeconds(1);
    EXPECT_FALSE(shows("DailyRewardsPopup"));
    ASSERT_TRUE(runUntil([&] { return !services.ads().showing(); })); // an interstitial follows the popup
    EXPECT_TRUE(SceneManager::isLoaded("ChapterSelect"));
    EXPECT_EQ(ScoreManager::GetCoinBalance(), before + 250);
    tapSchool();
    EXPECT_TRUE(shows("DailyRewardsPopup"));
    // Frames run between press and release so that the key is seen as held. Escape must close the
    // popup alone and leave the scene loaded.
    Input::Feed::key(Key::Escape, true);
    runFrames();
    Input::Feed::key(Key::Escape, false);
    runSeconds(0.5);
    EXPECT_FALSE(shows("DailyRewardsPopup"));
    EXPECT_TRUE(SceneManager::isLoaded("ChapterSelect"));
}

} // namespace
} // namespace kb
