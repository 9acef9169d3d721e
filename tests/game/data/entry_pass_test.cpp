#include "game/data/entry_pass.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/time_sources.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "support/game_data_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using EntryPassTest = GameDataTest;

TEST_F(EntryPassTest, TheConfigurationTakesUsableEntriesAndElseKeepsWhatItHad) {
    EntryPassConfig config = EntryPassConfig::current();
    EXPECT_EQ(config.CountForKey("time"), 1800);
    EXPECT_EQ(config.CountForKey("ftime"), 300);
    EXPECT_EQ(config.CountForKey("coin"), 500);
    EXPECT_EQ(config.CountForKey("video"), 1);

    for (const char* unusable : {"not json", "{}", R"({"data": {"key": "time", "count": 5}})", R"({"data": []})",
                                 R"({"data": [{"count": 5}, {"key": "time"}, {"key": 7, "count": 5},
                                              {"key": "time", "count": 2.5}, {"key": "time", "count": "5"}, 3]})"}) {
        EXPECT_FALSE(config.read(unusable)) << unusable;
        EXPECT_EQ(config.CountForKey("time"), 1800) << unusable;
    }

    ASSERT_TRUE(config.read(R"({"data": [{"key": "time", "count": -40}, {"count": 9}, {"key": "coin", "count": 80},
                                          {"key": "coin", "count": 90}]})"));
    EXPECT_EQ(config.CountForKey("time"), 0) << "a negative count is none";
    EXPECT_EQ(config.CountForKey("coin"), 80) << "the first entry with the key counts";
    EXPECT_EQ(config.CountForKey("video"), 0) << "the document replaces the shipped entries";

    OpenWorldEntryData = R"({"data": [{"key": "video", "count": 3}]})";
    EXPECT_EQ(EntryPassConfig::current().CountForKey("video"), 3);
    OpenWorldEntryData = "{broken";
    EXPECT_EQ(EntryPassConfig::current().CountForKey("video"), 1);
}

TEST_F(EntryPassTest, AWaitBeginsOnlyWhenNoneHasOrANewOneMay) {
    constexpr auto kEarlier = "1000";
    struct Case {
        const char* saved;
        bool canSetTimer;
        bool timerOn;
        bool unlocked;
        bool begins;
    };
    for (const Case& when : {Case{nullptr, false, true, false, true},
                             {kEarlier, false, true, false, false},
                             {kEarlier, true, true, false, true},
                             {"yesterday", false, true, false, true},
                             {nullptr, false, false, false, false},
                             {nullptr, true, true, true, false}}) {
        if (when.saved)
            EntryPass::StartTime = when.saved;
        else
            EntryPass::StartTime.erase();
        EntryPass::canSetTimer = when.canSetTimer;
        IsOpenWorldTimerEnabled = when.timerOn ? 1 : 0;
        keys::chapterUnlocked(GameMode::FREE_DRIVE) = when.unlocked;

        EntryPass::SetStartTime();
        const std::string now = std::to_string(ServerTimeManager::NOW());
        EXPECT_EQ(EntryPass::StartTime.get(), when.begins  ? now
                                              : when.saved ? when.saved
                                                           : "")
            << (when.saved ? when.saved : "none") << " " << when.canSetTimer << when.timerOn << when.unlocked;
    }

    EntryPass::StartTime = kEarlier;
    EXPECT_EQ(EntryPass::GetStartTime(), TimeHelper::FromUnixTime(1000));
    EntryPass::StartTime = "soon";
    EXPECT_EQ(EntryPass::GetStartTime(), Clock::utcNow()) << "a start that can't be read is no start";
}

TEST_F(EntryPassTest, TheFirstPassOrUnlockIsReportedAsTheFirstOnce) {
    EXPECT_EQ(EntryPass::firstTimeOr("entry_pass_timer"), "ftue_entry_pass_timer");
    EXPECT_EQ(EntryPass::firstTimeOr("ow_entry_pass_coins"), "ow_entry_pass_coins");
    EXPECT_EQ(EntryPass::takenBefore.get(), "true");

    EntryPass::videosSaved = -3;
    EXPECT_EQ(EntryPass::EntryPassVideoCounter(), 0);
}

} // namespace
} // namespace kb
