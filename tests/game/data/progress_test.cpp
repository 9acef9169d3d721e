/*
 * Tests how coins and completed levels turn into saved balances, opened chapters and the next
 * level to play. The fixture replaces the level loader with one that records level numbers, and
 * defines two empty scenes for navigation to land on. Tests set up progress through completeLevels
 * and the saved keys, call the game's functions, and then look at preferences, globals, logged
 * events or the loaded scene.
 */
#include "game/data/chapter_config.hpp"
#include "game/data/links.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/shell/level_start.hpp"
#include "support/game_data_test.hpp"
#include "support/scoped.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using testing::ElementsAre;

class Progress : public GameDataTest {
protected:
    Progress() {
        for (const char* scene : {"LevelSelect", "ChapterSelect"}) SceneManager::define(scene, [](Scene&) {});
    }

    bool arrivesAt(const char* scene) {
        // Frames run before the check so that a scene change asked for just before can take
        // effect.
        runFrames();
        return SceneManager::isLoaded(scene);
    }

    // Opens School and sets the thresholds of the others, so that the number of completed levels
    // decides what opens next.
    static void setThresholds(int field, int teacher, int vip, int openWorld) {
        keys::chapterUnlocked(GameMode::School) = true;
        keys::chapterLevelsNeeded(GameMode::Field) = field;
        keys::chapterLevelsNeeded(GameMode::Teacher) = teacher;
        keys::chapterLevelsNeeded(GameMode::VIP) = vip;
        keys::chapterLevelsNeeded(GameMode::FREE_DRIVE) = openWorld;
    }

    IntList loadedLevels;
    // The lambda writes to loadedLevels, which is declared first and therefore destroyed after
    // this link.
    const ScopedLink<void(int)> loading_{links::loadLevel, [this](int level) { loadedLevels.push_back(level); }};
};

TEST_F(Progress, BalancesAddExactlyAndStayInRange) {
    int announcements = 0;
    const ScopedSubscription heard(ScoreManager::OnCoinBalanceUpdate, [&] { ++announcements; });
    constexpr int kMost = std::numeric_limits<int>::max();
    // Each change works on the balance that the last one left. 100 - 250 stops at 0; 16,777,217 is
    // 2^24 + 1, which a float would round; and adding the largest int to that stays at the largest
    // int instead of overflowing.
    for (const auto& [change, balance] :
         {std::pair{100, 100}, {-250, 0}, {16'777'217, 16'777'217}, {kMost, kMost}, {0, kMost}}) {
        ScoreManager::UpdateCoinBalance(change);
        EXPECT_EQ(platform::preferences().getInt("coinbalance"), balance);
    }
    // Neither of these two calls raises the coin event, so the count stays at five, one for each
    // change in the loop, the change by 0 included.
    ScoreManager::UpdateCoinBalanceWithoutHUDChange(-kMost);
    ScoreManager::UpdateRBPBalance(3);
    EXPECT_EQ(announcements, 5);
    EXPECT_EQ(ScoreManager::GetCoinBalance(), 0);
    EXPECT_EQ(platform::preferences().getInt("rbpbalance"), 3);
}

TEST_F(Progress, AGainMarksTheGarageOnceACarCostsLessThanTheBalance) {
    services.device().setOnline(false);
    startData();
    UnlockCar(defaultBus);
    // The balance must be above the price: 800 leaves the mark off and 801 sets it. Dropping to
    // 301 afterwards doesn't take it away again.
    ScoreManager::UpdateCoinBalance(800); // the price of the cheapest car
    EXPECT_FALSE(CarUnlockBlip);
    ScoreManager::UpdateCoinBalance(1);
    EXPECT_TRUE(CarUnlockBlip);
    ScoreManager::UpdateCoinBalance(-500);
    EXPECT_TRUE(CarUnlockBlip);
}

// The first coins come before anything has written the starting bus as owned: the garage has nothing new yet.
TEST_F(Progress, TheBusThatEveryPlayerStartsWithIsNoCarToBeHad) {
    services.device().setOnline(false);
    startData();
    ScoreManager::UpdateCoinBalance(500);
    EXPECT_FALSE(CarUnlockBlip);
}

TEST_F(Progress, LevelsAreCountedChapterByChapter) {
    EXPECT_EQ(ScoreManager::GetUnlockedLevels(), 1);
    completeLevels(GameMode::Field, 20);
    completeLevels(GameMode::School, 2);
    keys::levelStars(GameMode::School, 9) = 3; // locked, so it does not count
    // With no chapter given the answer follows School here: two levels are done, so the third is
    // open. Field has all 20 done and gives 21, one more than it holds, so the result can't be
    // used as a level number unchecked.
    EXPECT_EQ(ScoreManager::GetUnlockedLevels(), 3);
    EXPECT_EQ(ScoreManager::GetUnlockedLevels(*ChapterConfig::find(GameMode::Field)), 21);
    EXPECT_EQ(GetTotalLevelsCompleted(), 22);
    EXPECT_EQ(platform::preferences().getInt("Fieldlevelstars_Level_20"), 3);
}

TEST_F(Progress, CompletedLevelsOpenAChapterOnceWithItsVehicle) {
    std::string logged;
    const ScopedLink logEventParameterLink(links::logEventParameter, [&](const auto&, const std::string& name,
                                                                         const links::ParameterValue& value,
                                                                         bool send) {
        // The value is a variant, so visit prints whichever type it holds. A full stop marks the
        // parameter that sends the event, which makes a second event easy to see in the text.
        std::visit([&](const auto& shown) { logged += fmt::format("{}={}{}", name, shown, send ? "." : " "); }, value);
    });
    // Ten School and five Field levels together reach Field's 15 but not Teacher's 25. The second
    // check below must log nothing, or the event would stand in the text twice.
    setThresholds(15, 25, 50, 65);
    completeLevels(GameMode::School, 10);
    completeLevels(GameMode::Field, 5);
    CheckUpdateScenario();
    CheckUpdateScenario();

    EXPECT_EQ(logged, "content_name=school_duty level=1 chapter_unlocked=field source=unlock_forever_levels_combine "
                      "type=level level_complete=15.");
    EXPECT_TRUE(IsChapterUnlocked(GameMode::Field));
    EXPECT_TRUE(isCarUnlocked(ChapterConfig::find(GameMode::Field)->DefaultVehiclePrefab));
    EXPECT_FALSE(IsChapterUnlocked(GameMode::Teacher));
}

TEST_F(Progress, OneChaptersLevelsCanOpenTheOpenWorld) {
    // Sixteen School levels meet the open world's 16 and miss the 50 of the others. School reaches
    // the threshold by itself, so the source names it, where the test above gets the combined
    // source.
    setThresholds(50, 50, 50, 16);
    completeLevels(GameMode::School, 16);
    TextList sources;
    unlockChaptersByLevels([&](const ChapterUnlock& unlock) { sources.push_back(unlock.source); });
    EXPECT_THAT(sources, ElementsAre("unlock_forever_levels_school_duty"));
    EXPECT_TRUE(IsOpenWorldUnlocked());
    EXPECT_EQ(OpenWorldUnlockMode.get(), "ow_unlock_forever_levels");
}

TEST_F(Progress, NextPlaysTheFollowingLevelOrReplaysWhileItIsLocked) {
    completeLevels(GameMode::School, 1);
    // Level 1 is done, so the first call loads 2. By the second call 2 is current but not
    // completed, which leaves 3 locked, and 2 is loaded again.
    PlayNextLevel();
    PlayNextLevel();
    EXPECT_THAT(loadedLevels, ElementsAre(2, 2));
}

TEST_F(Progress, OfflineOnlyTheFirstLevelsStartWithoutThePass) {
    struct Screen : Component {};
    Object& popup = Object::create("No internet");
    // Hidden at first, so that CloseNoInternetPopup gives true only after a refused start has
    // shown it.
    popup.setActive(false);
    registerScreen(GameScreen::Results, Object::create("Results").add<Screen>(), {.noInternet = popup});
    services.device().setOnline(false);
    completeLevels(GameMode::School, 5);

    // The next level after 2 is 3, which still starts offline. Level 4 is refused, shows the popup
    // and leaves 3 as the current level, so the same call loads 4 once the pass is owned.
    currentLevelNo = 2;
    PlayNextLevel();
    EXPECT_FALSE(CloseNoInternetPopup());
    PlayNextLevel();
    EXPECT_TRUE(CloseNoInternetPopup());
    EXPECT_THAT(loadedLevels, ElementsAre(3));

    AllAccessPassOwned = true;
    PlayNextLevel();
    EXPECT_THAT(loadedLevels, ElementsAre(3, 4));
}

TEST_F(Progress, AFinishedChapterLeadsToTheLevelList) {
    gameMode = GameMode::Teacher;
    // All 20 Teacher levels are done, so there is no 21st to load.
    completeLevels(GameMode::Teacher, 20);
    PlayLastUnlockedLevel();
    EXPECT_TRUE(arrivesAt("LevelSelect"));
    EXPECT_EQ(gameState, GameStates::LEVEL_SELECT);
    EXPECT_TRUE(loadedLevels.empty());
}

TEST_F(Progress, ALevelThatCannotStartLeadsHome) {
    // Takes the place of the fixture's recording link for this test. PlayNextLevel has to catch
    // the error itself, or it would end the test before the scene is checked.
    const ScopedLink loadLevelLink(links::loadLevel, [](int) { throw std::runtime_error("no level manager"); });
    PlayNextLevel();
    EXPECT_TRUE(arrivesAt("ChapterSelect"));
}

TEST_F(Progress, TheChaptersHoldEnoughLevelsToReachEveryThreshold) {
    using enum GameMode;
    std::map<GameMode, int> levels;
    int total = 0;
    for (const ChapterConfig* chapter : ChapterConfig::all()) {
        levels[chapter->mode] = chapter->ChapterLevelCount;
        total += chapter->ChapterLevelCount;
    }
    // The counts add up to 90, the most levels that can be completed, so a threshold above that
    // could never be met.
    EXPECT_EQ(levels, (std::map<GameMode, int>{{Field, 20}, {School, 30}, {Teacher, 20}, {VIP, 20}}));
    for (const ChapterConfig* chapter : ChapterConfig::all()) EXPECT_LE(chapter->RequiredLevelsToUnlock, total);
    EXPECT_LE(UnlockFreeDrive_Levels, total);
}

TEST_F(Progress, ChaptersSayWhereAndWhenEachLevelIsPlayed) {
    ChapterConfig chapter;
    chapter._City1Scenes = {"School_Level_4"};
    // Spelt with a small l, unlike its neighbours: the level is found by the number in the name,
    // whatever the case of the letters before it.
    chapter._City2DuskScenes = {"School_level_7"};
    chapter._City1NightScenes = {"School_Level_12"};
    chapter._City2NightScenes = {"School_Level_4"};

    EXPECT_EQ(chapter.GetMapConfig(7), MapConfig::City2);
    EXPECT_EQ(chapter.GetLightMode(7), LightMode::Dusk);
    // Listed twice: the last list gives the region, and the first the light.
    EXPECT_EQ(chapter.GetMapConfig(4), MapConfig::City2);
    EXPECT_EQ(chapter.GetLightMode(4), LightMode::Day);
    // Level 4 stands in a night list too and is the first above 0. Nothing comes after 12, and the
    // search doesn't wrap round to 4.
    EXPECT_EQ(chapter.GetNextNightLevel(0), 4);
    EXPECT_EQ(chapter.GetNextNightLevel(12), std::nullopt);
    EXPECT_EQ(chapter.GetIntroTexts(0), "");
}

// The level list paints each level's button by these: the first city's levels, then the second's.
TEST_F(Progress, ChaptersListTheirLevelsByLight) {
    ChapterConfig chapter;
    chapter._City1Scenes = {"School_Level_8"};
    chapter._City2Scenes = {"School_Level_1"};
    // 9 stands before 3 so that sorting would show. Dusk keeps this order, while the night levels,
    // listed as 12 and then 2, come back sorted.
    chapter._City1DuskScenes = {"School_Level_9", "School_Level_3"};
    chapter._City2DuskScenes = {"School_Level_5"};
    chapter._City1NightScenes = {"School_Level_12"};
    chapter._City2NightScenes = {"School_Level_2"};
    EXPECT_EQ(chapter.GetDuskLevels(), (IntList{9, 3, 5})) << "in the lists' order";
    EXPECT_EQ(chapter.GetDayLevels(), (IntList{8, 1}));
    EXPECT_EQ(chapter.GetNightLevels(), (IntList{2, 12})) << "sorted";
    // A scene whose name gives no number is a fault in the chapter's data.
    chapter._City2DuskScenes = {"School_Level"};
    EXPECT_ANY_THROW(chapter.GetDuskLevels());
    chapter._City2DuskScenes = {"School_Level_five"};
    EXPECT_ANY_THROW(chapter.GetDuskLevels());
}

} // namespace
} // namespace kb
