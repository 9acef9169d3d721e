#include "engine/core/time.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/game_constants.hpp"
#include "game/data/level_data.hpp"
#include "game/data/papa_grumbold_data.hpp"
#include "game/data/prefs_broker.hpp"
#include "game/data/profile.hpp"
#include "game/data/remote_config.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "support/game_data_test.hpp"

#include <thread>

namespace kb {
namespace {

using namespace ZivGameConstants;
using testing::AnyOf;
using testing::ElementsAre;
using testing::Field;
using Constants = GameDataTest;

TEST_F(Constants, ReportsNameTheChapterAndTheCustomisationTheirWay) {
    for (const auto& [mode, letters] : {std::pair{GameMode::Field, "FI"},
                                        {GameMode::School, "SC"},
                                        {GameMode::Teacher, "TE"},
                                        {GameMode::VIP, "VIP"},
                                        {GameMode::Safari, "SC"},
                                        {GameMode::FREE_DRIVE, "SC"}}) {
        gameMode = mode;
        EXPECT_EQ(GiveMeCurrentModeShortLetters(), letters) << nameOf(mode);
    }
    gameMode = GameMode::Teacher;
    lastUnlockedLevel = "7";
    EXPECT_EQ(GetCurrentChapterFormattedString(), "Chapter Drive_Teachers:7");

    using enum CustomiseOptions;
    for (const auto& [option, name] : {std::pair{COLORS, "color"},
                                       {DECALS, "decal"},
                                       {RIMS, "rim"},
                                       {SPOILERS, "spoiler"},
                                       {NEONS, "neon"},
                                       {SPECTRUM, "none"},
                                       {POLICE_DECAL, "none"}})
        EXPECT_EQ(CustomiseOptionString(option), name);
}

TEST_F(Constants, NumbersThatScreensShow) {
    for (const auto& [speed, shown] : {std::pair{0.f, 0}, {50.f, 60}, {99.9f, 119}, {-10.f, -12}})
        EXPECT_EQ(GetShowSpeed(speed, 100, 120), shown) << speed;
    EXPECT_EQ(GetShowSpeed(50, 0, 120), 0) << "a car with no top speed shows none";

    EXPECT_EQ(Pause_Interstital_Timer_Minutes(), 2.f);
    Pause_Interstitial_Timer = 90;
    EXPECT_EQ(Pause_Interstital_Timer_Minutes(), 1.5f);

    for (int draw = 0; draw < 20; ++draw) EXPECT_THAT(GetDoubleCoinAmount(100), AnyOf(110, 120, 125, 135, 150));

    platform::preferences().setFloat("levelscore_Level_1_4", 2.5f);
    EXPECT_EQ(ScoreManager::GetScoreFor(4), 2.5f);
    EXPECT_EQ(ScoreManager::GetScoreFor(5), 0.f);

    EXPECT_EQ(GetDailyRewardAlternate(0), dailyRewards_alternate[0]);
    Saved<TextList>{"DailyRewardsAlternate"} = TextList{"coins:1", "crate:2"};
    EXPECT_EQ(GetDailyRewardAlternate(1), "crate:2");
    EXPECT_EQ(GetDailyRewardAlternate(2), "") << "a day past the tuned calendar has nothing";

    EXPECT_EQ(LANGUAGE_MAP_ATT("zh-Hant"), "Pressing 'Allow' uses device info for more relevant ad content");
    EXPECT_EQ(LANGUAGE_MAP_ATT("xx"), "");
}

TEST_F(Constants, TheDeviceIsSortedByItsDiagonalAndVibratesOnRequest) {
    for (const auto& [inches, type] : {std::pair{5.5, "androidPhone"},
                                       {6.0, "checkforkindle"},
                                       {7.0, "androidTAB7inches"},
                                       {8.0, "checkforkindle"},
                                       {10.0, "androidTAB10inches"},
                                       {11.0, "checkforkindle"},
                                       {13.0, "checkforkindle"}}) {
        GameConstants::androidDevSize = inches;
        EXPECT_EQ(GameConstants::androidDevType(), type) << inches;
    }
    GameConstants::ShowRateUsPopUp();
    EXPECT_EQ(platform::preferences().getInt("OnceRatePopedUp"), 1);

    const int before = services.device().vibrations();
    VibrateDevice(40);
    EXPECT_EQ(services.device().vibrations(), before + 1);
}

TEST_F(Constants, AChapterKnowsItsNightLevelsAndALevelDrawsItsScenes) {
    ChapterConfig chapter;
    EXPECT_FALSE(chapter.IsHavingNightLevel());
    chapter._City1NightScenes = {"School_Level_12"};
    chapter._City2NightScenes = {"School_Level_2"};
    EXPECT_TRUE(chapter.IsHavingNightLevel());
    EXPECT_TRUE(chapter.IsNightLevel(12));
    EXPECT_TRUE(chapter.IsNightLevel(2));
    EXPECT_FALSE(chapter.IsNightLevel(3));

    LevelConfig level;
    EXPECT_EQ(level.GetLevelScene(), "");
    EXPECT_EQ(level.GetEnvironmentScene(), "");
    level._levelScenes = {"Level_A", "Level_B"};
    level._environmentScenes = {"Town"};
    for (int draw = 0; draw < 10; ++draw) EXPECT_THAT(level.GetLevelScene(), AnyOf("Level_A", "Level_B"));
    EXPECT_EQ(level.GetEnvironmentScene(), "Town");
}

TEST_F(Constants, TheGarageNumbersAreRenumberedAndSortedStably) {
    PapaGrumboldData data{{{.CarName = "a", .CarNo = 3}, {.CarName = "b", .CarNo = 1}, {.CarName = "c", .CarNo = 3}}};
    data.UpdateCarNo("b", 5);
    data.UpdateCarNo("nobody", 2);
    EXPECT_THAT(data.cargrumbolddata,
                ElementsAre(Field(&CarGrumboldData::CarName, "a"), Field(&CarGrumboldData::CarName, "c"),
                            Field(&CarGrumboldData::CarName, "b"), Field(&CarGrumboldData::CarName, "")));
    EXPECT_EQ(data.cargrumbolddata[3].CarNo, 2) << "an unknown car adds a nameless entry";
    data.Sort();
    TextList order;
    for (const CarGrumboldData& entry : data.cargrumbolddata) order.push_back(entry.CarName);
    EXPECT_THAT(order, ElementsAre("", "a", "c", "b"));
}

TEST_F(Constants, TextsFromAnotherThreadTheRemoteNumbersAndThePlayTimeArrive) {
    startData();
    std::thread([] { PrefsBroker::SetString("greeting", "hello"); }).join();
    EXPECT_FALSE(store::has("greeting"));
    runFrames();
    EXPECT_EQ(platform::preferences().getString("greeting"), "hello");

    services.remoteConfig().setValue("some_count", "42");
    services.remoteConfig().setValue("some_share", "0.25");
    EXPECT_EQ(ZivFirebaseRemoteConfig::FetchInt("some_count"), 42);
    EXPECT_EQ(ZivFirebaseRemoteConfig::FetchFloat("some_share"), 0.25f);
    EXPECT_EQ(ZivFirebaseRemoteConfig::FetchInt("some_share"), std::nullopt);
    EXPECT_EQ(ZivFirebaseRemoteConfig::FetchFloat("no_such_key"), std::nullopt);

    runSeconds(3);
    Profile::TimeSpent = 10;
    Profile::profile->UpdateTime();
    EXPECT_EQ(Profile::TimeSpent.get(), 10 + static_cast<int>(Time::realTime()));
    EXPECT_GE(Profile::TimeSpent.get(), 13);
}

} // namespace
} // namespace kb
