/*
 * Pins how saved settings reach the preference store and how they read back: list encodings, crash
 * survival, limits and defaults, setter side effects, writes from another thread and the day count
 * since the first launch. Tests write through a property or straight into the store and look at
 * the other side, which fixes both the key and the reading rule. What is already on disk is told
 * apart from what is only in memory by reading a copy of the profile folder.
 */
#include "game/data/links.hpp"
#include "game/data/list_encoding.hpp"
#include "game/data/prefs_broker.hpp"
#include "game/data/time_sources.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "support/game_data_test.hpp"
#include "support/scoped.hpp"

#include <filesystem>
#include <thread>

namespace kb {
namespace {

using namespace ZivGameConstants;
using namespace std::chrono_literals;
using platform::preferences;

class SavedValues : public GameDataTest {
protected:
    /// What the next start would read if the process died now.
    platform::PreferenceMap afterCrash() const {
        // A second store is opened on a copy of the folder, so only values already written to disk
        // show up and the live store is neither flushed nor disturbed by looking.
        const TemporaryFolder copy;
        std::filesystem::copy(profile.path(), copy.path(), std::filesystem::copy_options::recursive);
        return platform::Preferences(copy.path()).all();
    }

    // Checks both directions: the exact stored text, which existing profiles depend on, and the
    // list read back from it. Each call overwrites the same key.
    template <class List> static void expectStoredAs(const List& list, const std::string& text) {
        const Saved<List> saved{"list"};
        saved = list;
        EXPECT_EQ(preferences().getString("list"), text);
        EXPECT_EQ(saved.get(), list) << text;
    }
};

TEST_F(SavedValues, ListsKeepTheirEncodings) {
    expectStoredAs(IntList{1, 256}, "AQEAAAAAAQAA");
    expectStoredAs(IntList{}, "AQ==");
    expectStoredAs(IntList{-1}, "Af////8=");
    expectStoredAs(FloatList{1}, "AAAAgD8=");
    expectStoredAs(BoolList{true, false, true}, "AgMAAAAF");
    expectStoredAs(BoolList(9, true), "AgkAAAD/AQ==");
    expectStoredAs(TextList{"ab", "c"}, "AwIB|abc");
    expectStoredAs(TextList{}, "Aw==|");
    expectStoredAs(TextList{""}, "AwA=|");
    // Entries follow the bar with nothing between them, so an entry may hold a bar itself. The
    // part in front decides the cuts, which is why it is the same as for "ab" and "c".
    expectStoredAs(TextList{"a|", "c"}, "AwIB|a|c");
    // Lengths count UTF-16 units, not bytes: the bus takes two and the letter one, giving the same
    // prefix as "ab" and "c".
    expectStoredAs(TextList{"🚌", "ж"}, "AwIB|🚌ж");
}

TEST_F(SavedValues, CorruptListsReadAsEmptyAndNotAsTheirDefault) {
    for (const char* text : {"", "AQEA", "AAAAgD8=", "not base64!!", "AQ"}) {
        preferences().setString("list", text);
        // The key exists, so the default of 7 must not step in: unreadable text means an empty
        // list.
        EXPECT_EQ(store::read("list", IntList{7}), IntList{}) << text;
    }
    for (const char* text : {"AwIB", "Aw|ab", "AwIB|ab", "AQIB|abc", "|"})
        EXPECT_EQ(list_encoding::decode<TextList>(text), TextList{}) << text;
    EXPECT_EQ(list_encoding::decode<BoolList>("Av////8B"), BoolList{});

    BoolList twenty(20, false);
    std::fill_n(twenty.begin(), 8, true);
    EXPECT_EQ(list_encoding::decode<BoolList>("AhQAAAD/"), twenty);
}

// An entry may be 255 characters long. At 256 the write reports false and leaves the stored list
// as it was.
TEST_F(SavedValues, AnOverlongEntryLeavesTheOldList) {
    ASSERT_TRUE(store::write("list", TextList{std::string(255, 'a')}, Flush::Now));
    EXPECT_FALSE(store::write("list", TextList{std::string(256, 'b')}, Flush::Now));
    EXPECT_EQ(store::read("list", TextList{}), TextList{std::string(255, 'a')});
}

TEST_F(SavedValues, WritesSurviveACrashUnlessTheyWaitForALaterSave) {
    sfx = 2.5f;
    ABSOn = false;
    keys::levelUnlocked(GameMode::School, 5) = true;
    // The mode is the one write here that does not reach the disk by itself, so it is absent from
    // the map below.
    gameMode = GameMode::FREE_DRIVE;
    EXPECT_EQ(afterCrash(),
              (platform::PreferenceMap{{"newsfx", 2.5f}, {"ABSOn", 0}, {"Schoolislevelunlocked__Level_5", 1}}));

    // This write goes to disk at once and takes the waiting mode with it. Its key already ends in
    // the new mode's name.
    ftue_level_shown = true;
    const auto saved = afterCrash();
    EXPECT_EQ(std::get<std::string>(saved.at("CurrentGameMode")), "FREE_DRIVE");
    EXPECT_EQ(std::get<int>(saved.at("ftue_level_shownFREE_DRIVE")), 1);
}

TEST_F(SavedValues, WritesMadeTogetherSurviveACrashAllOrNone) {
    {
        const store::Together purchase;
        keys::levelUnlocked(GameMode::School, 5) = true;
        {
            const store::Together inner;
            ABSOn = false;
        }
        // Neither the end of the inner scope nor an explicit save reaches the disk while the outer
        // scope is open; both values land when that one closes.
        store::save();
        EXPECT_EQ(afterCrash(), platform::PreferenceMap{});
    }
    EXPECT_EQ(afterCrash(), (platform::PreferenceMap{{"ABSOn", 0}, {"Schoolislevelunlocked__Level_5", 1}}));
}

TEST_F(SavedValues, OddStoredValuesReadByEachPropertysRule) {
    // The same stored 2 counts as true for the first flag and as false for the second.
    for (const char* key : {"isDrivingBusFtueShown", "IsOnBoardFlowEnded"}) preferences().setInt(key, 2);
    EXPECT_TRUE(isDrivingBusFtueShown);
    EXPECT_FALSE(IsOnBoardFlowEnded);

    sfx = 0;
    music = 9;
    EXPECT_FLOAT_EQ(sfx, 0.0001f);
    EXPECT_FLOAT_EQ(music, 6);
    // A float under this key is cut to a whole number, 2.9 to 2, not rounded. Below, a mode name
    // in the wrong case falls back to School.
    preferences().setFloat("sensitivity", 2.9f);
    EXPECT_EQ(tiltSensitivity.get(), 2);
    preferences().setString("CurrentGameMode", "teacher");
    EXPECT_EQ(gameMode.get(), GameMode::School);
    EXPECT_FLOAT_EQ(RewardInterval, 0.25f);
}

TEST_F(SavedValues, SettersHaveTheirSideEffects) {
    gameMode = GameMode::Teacher;
    gameMode = GameMode::VIP;
    EXPECT_EQ(_prevgameMode, "Drive_Teachers");

    std::string reported;
    const ScopedLink setUserPropertyLink(
        links::setUserProperty,
        [&](const std::string& name, const std::string& value) { reported = name + "=" + value; });
    CoinsEarned = -40;
    EXPECT_EQ(reported, "total_coins_earned=0");

    SpecialAccessPurchased = true;
    EXPECT_TRUE(AllAccessPassOwned);
}

TEST_F(SavedValues, DefaultsFollowOrSeedThemselves) {
    FieldUnlockVideoCount = 20;
    // Until it is first written the counter follows the count, so this takes 20 to 19 and stores
    // it. Raising the count to 50 afterwards no longer moves it.
    --FieldUnlockVideoCounter;
    FieldUnlockVideoCount = 50;
    EXPECT_EQ(FieldUnlockVideoCounter.get(), 19);

    EXPECT_EQ(NotEnoughCoinIAPListLeftColumnList.get(), TextList{"steal"});
    EXPECT_EQ(preferences().getString("NotEnoughCoinIAPListLeftColumn"), "AwU=|steal");
    IntermScreenStoreUpsellOrder = TextList{"", "steal"};
    EXPECT_EQ(IntermScreenStoreUpsellOrder.get().size(), 7u);
}

TEST_F(SavedValues, AnotherThreadsWritesArriveInOrderOnTheNextFrame) {
    startData();
    std::thread([] {
        PrefsBroker::SetInt("count", 1);
        PrefsBroker::SetInt("count", 2);
        PrefsBroker::SetFloat("value", 0.5f);
    }).join();
    // The thread has already been joined, so its writes are complete and still not visible; they
    // are applied when a frame runs, the 2 after the 1.
    EXPECT_FALSE(store::has("count"));
    runFrames();
    EXPECT_EQ(preferences().getInt("count"), 2);
    EXPECT_EQ(preferences().getFloat("value"), 0.5f);
}

TEST_F(SavedValues, DaysAreWhole24HourSpansSinceTheFirstLaunch) {
    preferences().setString("DateString", "-8602016068854775808"); // 1970-01-01 00:00 UTC, marked as local
    startData();
    // The day is the number of whole 24-hour spans plus one: 25h holds one span and gives day 2. A
    // clock set back by 23h cuts to zero spans and stays on day 1.
    for (const auto& [elapsed, day] : {std::pair{9h, 1}, {25h, 2}, {-23h, 1}}) {
        Clock::set(Clock::TimePoint{elapsed});
        EXPECT_EQ(DateMaster::returnDays(), day);
    }
}

TEST_F(SavedValues, TheFirstLaunchIsRemembered) {
    startData();
    // 49h holds two whole spans, hence day 3. That works only if startData recorded the launch
    // time before the clock moved.
    Clock::set(Clock::utcNow() + 49h);
    EXPECT_EQ(DateMaster::returnDays(), 3);
    EXPECT_TRUE(preferences().getString("DateString").starts_with('-'));
}

} // namespace
} // namespace kb
