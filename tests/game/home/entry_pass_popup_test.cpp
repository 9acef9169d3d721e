/*
 * Drives the home screen's open-world door and the popup behind it through taps, checking the ways
 * in by clock, video and coins. The cases share one path: SetUp prepares a player's saved state
 * without loading a scene, open() sets the configuration, the wait's start and the coins and then
 * taps the door, and reopenAfter() moves the clock and opens the popup again. Those values have to
 * be in place before the popup opens. The state is global and outlives one opening, so a test with
 * several cases sets it anew for each.
 */
#include "engine/core/scene.hpp"
#include "engine/ui/query.hpp"
#include "engine/ui/text.hpp"
#include "game/data/entry_pass.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/time_sources.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/home/free_drive_sample_popup.hpp"
#include "scenes/scenes.hpp"
#include "support/engine_test.hpp"
#include "support/fingers.hpp"
#include "support/platform_test.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace kb {
namespace {

using namespace ZivGameConstants;

bool isShowing(std::string_view name) { return std::ranges::count(ui::visibleWidgets(), name, &Object::name) > 0; }

/// The home screen of a returning player who has not unlocked the open world.
class EntryPassPopup : public PlatformTest {
protected:
    void SetUp() override {
        ZivGDPRPopupShown = true;
        ZivConsentShown = 2;
        OnetimeLevelSelect = true;
        keys::chapterUnlocked(GameMode::School) = true;
        scenes::registerAll();
        EntryPass::canSetTimer = false;
        Clock::set(kStart);
    }

    /// With that configuration, the wait having begun at `kStart`, and that many coins.
    void open(const std::string& config, int coins = 500) {
        // std::exchange hands back the old value, so only a test's first call goes through the
        // first scene and waits for the loading bar; later calls just reload ChapterSelect.
        if (!std::exchange(isStarted_, true)) {
            SceneManager::load(scenes::kFirstScene);
            ASSERT_TRUE(runUntil([] { return SceneManager::isLoaded("ChapterSelect"); }));
            ASSERT_TRUE(runUntil([] { return !isShowing("LoadingBar"); }));
        }
        OpenWorldEntryData = config;
        EntryPass::StartTime = std::to_string(kStart.time_since_epoch().count());
        // The call takes a change rather than a total, hence the difference: from 499 to 500 it
        // adds 1.
        ScoreManager::UpdateCoinBalance(coins - ScoreManager::GetCoinBalance());
        SceneManager::load("ChapterSelect");
        runSeconds(1);
        tapWidget("OpenWorld");
        runSeconds(1);
    }

    /// Opens it again so far into the wait.
    void reopenAfter(std::chrono::milliseconds waited) {
        // Counted from kStart and not from the clock's present time, so the waits of successive
        // cases don't add up.
        Clock::set(kStart + waited);
        FreeDriveSamplePopup::instance->OpenPopup();
        runFrames(2);
    }

    static constexpr Clock::TimePoint kStart{std::chrono::milliseconds{1'700'000'000'000}};
    bool isStarted_ = false;

    // Takes a pointer to the member, so one helper reads whichever label a test names. The popup
    // has to exist by then, as its instance is dereferenced.
    static std::string text(Ref<ui::Text> FreeDriveSamplePopup::*field) {
        return (FreeDriveSamplePopup::instance.get()->*field)->text();
    }
};

TEST_F(EntryPassPopup, ItsOptionsAndTheirWordsFollowTheConfiguration) {
    struct Case {
        const char* config;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
        std::string videoText;
    };
    const Case cases[] = {
        {R"({"data": [{"key": "time", "count": 60}, {"key": "ftime", "count": 30}, {"key": "coin", "count": 500},
                      {"key": "video", "count": 1}]})",
         {"TimerPanel", "PassWithVideo"},
         {"PassWithCoins", "DriveOption"},
         "Drive now"},
        {R"({"data": [{"key": "time", "count": 0}, {"key": "coin", "count": 500}, {"key": "video", "count": 3}]})",
         {"PassWithCoins", "PassWithVideo"},
         {"TimerPanel", "DriveOption"},
         "3 VIDEOS"},
        {R"({"data": [{"key": "time", "count": 0}, {"key": "video", "count": 0}, {"key": "coin", "count": 0}]})",
         {},
         {"TimerPanel", "PassWithCoins", "PassWithVideo"},
         ""},
        // What the server sends that can't be read leaves the shipped configuration: a clock and one video.
        {"{broken", {"TimerPanel", "PassWithVideo"}, {"PassWithCoins"}, "Drive now"},
    };
    for (const Case& each : cases) {
        open(each.config);
        for (const std::string& name : each.shown) EXPECT_TRUE(isShowing(name)) << name << " in " << each.config;
        for (const std::string& name : each.hidden) EXPECT_FALSE(isShowing(name)) << name << " in " << each.config;
        // An empty videoText means that the words are not checked, as in the case that hides the
        // video option.
        if (!each.videoText.empty()) {
            EXPECT_EQ(text(&FreeDriveSamplePopup::samplingVideoText), each.videoText);
        }
        EXPECT_EQ(IsOpenWorldTimerEnabled.get(), isShowing("TimerPanel") ? 1 : 0);
    }
}

TEST_F(EntryPassPopup, TheClockCountsTheFirstWaitThenTheLongerOneAndDaysPastADay) {
    const auto wait = [](int first, int later) {
        return fmt::format(R"({{"data": [{{"key": "ftime", "count": {}}}, {{"key": "time", "count": {}}}]}})", first,
                           later);
    };
    struct Case {
        int first, later;
        int waited; // ms
        bool firstPassDone;
        const char* shown;
    };
    // The first row leaves 300 - 9.5 = 290.5 seconds, shown as 4:50 with the half dropped. The
    // second differs only in firstPassDone and counts from 1800: 1790.5 seconds, or 29:50. Past a
    // day only whole days are shown, so 89,990.5 seconds give 1 day and 200,000 give 2. The last
    // has waited its full 300 seconds, and its empty text stands for a pass that is due.
    for (const Case& each : {Case{300, 1800, 9'500, false, "00:04:50"},
                             {300, 1800, 9'500, true, "00:29:50"},
                             {300, 90'000, 9'500, true, "1 day"},
                             {300, 200'000, 0, true, "2 days"},
                             {300, 1800, 300'000, false, ""}}) {
        EntryPass::FirstVideoPassDone = each.firstPassDone ? 1 : 0;
        open(wait(each.first, each.later));
        reopenAfter(std::chrono::milliseconds(each.waited));
        if (*each.shown) {
            EXPECT_EQ(text(&FreeDriveSamplePopup::timerText), each.shown);
            EXPECT_FALSE(isShowing("DriveOption"));
        } else {
            EXPECT_TRUE(isShowing("DriveOption")) << "the free pass is due";
            EXPECT_FALSE(isShowing("TimerPanel"));
        }
    }
}

TEST_F(EntryPassPopup, ACoinPassIsPaidOnlyWhenTheCoinsAreThereAndThenDrivesIn) {
    const char* config = R"({"data": [{"key": "time", "count": 0}, {"key": "coin", "count": 500}]})";
    // One coin short of the price, the tap must leave the balance as it was.
    open(config, 499);
    tapWidget("PassWithCoins");
    runFrames(2);
    EXPECT_TRUE(isShowing("NotEnoughCoinsPopup"));
    EXPECT_EQ(ScoreManager::GetCoinBalance(), 499);
    EXPECT_FALSE(runUntil([] { return SceneManager::isLoaded("City_1"); }, 1)) << "a shortfall is no pass";

    // Opening again reloads the home and adds the missing coin, so the price of 500 takes the
    // balance exactly to 0.
    open(config, 500);
    tapWidget("PassWithCoins");
    EXPECT_TRUE(runUntil([] { return SceneManager::isLoaded("FreeDrive_Day_S1"); }, 2));
    EXPECT_EQ(ScoreManager::GetCoinBalance(), 0);
    EXPECT_TRUE(isFreeDriveSampling);
    EXPECT_TRUE(EntryPass::canSetTimer) << "the next start begins a new wait";
}

TEST_F(EntryPassPopup, TheDoorDrivesStraightInOnceTheOpenWorldIsUnlocked) {
    // Set before open(), since that call already taps the door.
    keys::chapterUnlocked(GameMode::FREE_DRIVE) = true;
    open("");
    EXPECT_FALSE(isShowing("FreeDriveSamplePopup"));
    EXPECT_TRUE(runUntil([] { return SceneManager::isLoaded("FreeDrive_Day_S1"); }, 2));
}

} // namespace
} // namespace kb
