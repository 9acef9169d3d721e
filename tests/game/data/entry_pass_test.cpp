/*
 * Checks when a wait for the entry pass gets a start time, and how the helpers for names and
 * counts answer. The saved start, the permission to set a new one, the timer switch and the
 * chapter's unlocked state are shared globals, so each case sets all four before it calls
 * SetStartTime.
 */
#include "game/data/entry_pass.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/time_sources.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "support/game_data_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using EntryPassTest = GameDataTest;

TEST_F(EntryPassTest, AWaitBeginsOnlyWhenNoneHasOrANewOneMay) {
    constexpr auto kEarlier = "1000";
    struct Case {
        const char* saved;
        bool canSetTimer;
        bool timerOn;
        bool unlocked;
        bool begins;
    };
    // A start is written when the timer is on, the chapter is locked, and either no readable start
    // is saved or canSetTimer allows another. "yesterday" is no number, so it is replaced just as
    // a missing start is.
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
    // The first call adds ftue_ and sets takenBefore, so the second name comes back unchanged
    // although it is a different one.
    EXPECT_EQ(EntryPass::firstTimeOr("entry_pass_timer"), "ftue_entry_pass_timer");
    EXPECT_EQ(EntryPass::firstTimeOr("ow_entry_pass_coins"), "ow_entry_pass_coins");
    EXPECT_EQ(EntryPass::takenBefore.get(), "true");

    // A negative saved count reads as 0.
    EntryPass::videosSaved = -3;
    EXPECT_EQ(EntryPass::EntryPassVideoCounter(), 0);
}

} // namespace
} // namespace kb
