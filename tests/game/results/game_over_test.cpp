#include "engine/core/scene.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/game_constants.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/tables.hpp"
#include "game/data/test_drive.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/home/game_over_popup.hpp"
#include "game/level/game_manager.hpp"
#include "game/open_world/bonus_levels/bonus_level_end.hpp"
#include "game/open_world/bonus_levels/bonus_level_handler.hpp"
#include "game/results/game_over/game_over.hpp"
#include "game/results/game_over/test_drive_upsell.hpp"
#include "game/results/game_over/unlock_popups.hpp"
#include "game/results/results_state.hpp"
#include "game/results/stage/car_stage.hpp"
#include "game/vehicle/cars.hpp"
#include "kits/camera_rig/camera_brain.hpp"
#include "platform/preferences.hpp"
#include "scenes/scenes.hpp"
#include "support/fingers.hpp"
#include "support/platform_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

/// A returning player on the school bus, at the end of the first lesson.
class GameOverTest : public PlatformTest {
protected:
    void SetUp() override {
        ZivGDPRPopupShown = true;
        ZivConsentShown = 2;
        OnetimeLevelSelect = true;
        scenes::registerAll();
        SceneManager::load(scenes::kFirstScene);
        ASSERT_TRUE(runUntil([] { return SceneManager::isLoaded("ChapterSelect"); }));
        // The car panel at every level end, as the built-in flow has it, whatever the served flow begins with.
        game_over_user_general_Flow = {"TESTDRIVE"};
        gameMode = GameMode::School;
        currentLevelNo = 1;
        GameManager::lastLevel().thisLevelNumber = 1;
        GameManager::lastLevel().nextLevelNumber = 2;
        isTestDriving = resultsState().showPurchaseUpsellPostTD = false;
        GameOver::CarToShow.clear();
    }
    void TearDown() override { busUpsellOrder = busOrder_; }

    /// The screen after the lesson was won or lost, once its content is in.
    GameOver& endLevel(bool won) {
        Level_win_lose = won;
        SceneManager::load(GameOver::kSceneName);
        runSeconds(1);
        return *GameOver::_inst;
    }

    static int saved(const std::string& key) { return platform::preferences().getInt(key, -1); }
    static bool shows(const Ref<Object>& object) { return object && object->activeInHierarchy(); }

private:
    const TextList busOrder_ = busUpsellOrder;
};

// The second loss of a lesson since it was chosen opens the next one; until then Retry takes Next's place.
TEST_F(GameOverTest, RepeatedLossesUnlockTheNextLesson) {
    GameOver& first = endLevel(false);
    EXPECT_EQ(saved("levelretrycount_SchoolLevel1"), 1);
    EXPECT_FALSE(keys::levelUnlocked(GameMode::School, 2));
    EXPECT_TRUE(shows(first.failRetryButton));
    EXPECT_FALSE(shows(first.nextButton));
    EXPECT_TRUE(isNextButtonDisabledInThisGameOver);

    GameOver& second = endLevel(false);
    EXPECT_TRUE(keys::levelUnlocked(GameMode::School, 2));
    EXPECT_TRUE(shows(second.nextButton));
    EXPECT_FALSE(isNextButtonDisabledInThisGameOver);
    EXPECT_EQ(saved("levelcount_School1"), 2);
    EXPECT_EQ(saved("levelretrycount_SchoolLevel1"), 2);
}

TEST_F(GameOverTest, AWinLeavesTheRetriesAndCountsTheCoinsIn) {
    GameManager::lastLevel().oldCoinsBalance = ScoreManager::GetCoinBalance() - 100;
    keys::levelUnlocked(GameMode::School, 2) = true;
    GameOver& screen = endLevel(true);
    EXPECT_EQ(saved("levelretrycount_SchoolLevel1"), -1);
    EXPECT_LT(screen.score, ScoreManager::GetCoinBalance());
    runSeconds(3);
    EXPECT_EQ(screen.score, ScoreManager::GetCoinBalance());
    EXPECT_TRUE(shows(screen.nextButton));
}

// The rotation offers each car once round at most: owned cars, the player's own and those out of reach are
// passed over, and a rotation with nothing left to offer gives the panel up to the open world.
TEST_F(GameOverTest, TheRotationPassesOverWhatCannotBeOffered) {
    busUpsellOrder = {"vk_bus_006", "vk_bus_008", "vk_bus_003"};
    SetCurrentVehicle("hm_bus_001");
    UnlockCar("vk_bus_006");
    SavedAt<int>{"BusUpsellOrderCounter"} = 7;
    GameOver& screen = endLevel(true);
    EXPECT_EQ(GameOver::CarToShow, "vk_bus_008");
    EXPECT_EQ(screen.carStage()->shownCar(), "vk_bus_008");
    EXPECT_EQ(saved("BusUpsellOrderCounter"), 2);
    EXPECT_EQ(screen.GetCarToShow(GameOver::CarUpsellStatus::TEST_DRIVE), "vk_bus_003");
    EXPECT_EQ(saved("BusUpsellOrderCounter"), 0);

    // The two left are lent or the player's: nothing is offered, however often it is asked.
    SetCurrentVehicle("vk_bus_003");
    keys::testDriveUnlocked("vk_bus_008") = true;
    SavedAt<int>{"vk_bus_008_TDLPC"} = 1;
    EXPECT_EQ(screen.GetCarToShow(GameOver::CarUpsellStatus::TEST_DRIVE), "");
    busUpsellOrder = {};
    EXPECT_EQ(screen.GetCarToShow(GameOver::CarUpsellStatus::TEST_DRIVE), "");
    screen.SetupCarPanel();
    EXPECT_EQ(GameOver::CarToShow, "");
    EXPECT_EQ(screen.carStage()->model(), nullptr);
}

// The player's own car picks the rotation before the panel is set up: a car's moves, the buses' stays.
TEST_F(GameOverTest, TheRotationFollowsTheCarThePlayerDrives) {
    UnlockCar("hm_spt_006");
    SetCurrentVehicle("hm_spt_006");
    SavedAt<int>{"BusUpsellOrderCounter"} = 1;
    endLevel(true);
    EXPECT_FALSE(GameOver::upsellBus);
    EXPECT_EQ(saved("BusUpsellOrderCounter"), 1);
    EXPECT_GE(saved("CarUpsellOrderCounter"), 1);
    EXPECT_THAT(CarUpsellOrder, Contains(GameOver::CarToShow));
}

TEST_F(GameOverTest, CoinsBuyTheCarOnlyWhenTheyCoverItsPrice) {
    busUpsellOrder = {"vk_bus_006"};
    for (const int balance : {1199, 1200}) {
        SCOPED_TRACE(balance);
        ScoreManager::UpdateCoinBalance(balance - ScoreManager::GetCoinBalance());
        GameOver& screen = endLevel(true);
        tapWidget("BuyWithCoins");
        runSeconds(1);
        EXPECT_EQ(isCarUnlocked("vk_bus_006"), balance == 1200);
        EXPECT_EQ(ScoreManager::GetCoinBalance(), balance == 1200 ? 0 : 1199);
        EXPECT_EQ(shows(screen.UnlockedCarPanel), balance == 1200);
        if (balance == 1199) {
            EXPECT_EQ(platform::preferences().getString("unlocktype"), "NoCoins.vehicle");
            EXPECT_EQ(saved("CoinRequired"), 1200);
        }
    }
}

// The last test-drive video lends the car and drives on in it; the bus is kept to go back to.
TEST_F(GameOverTest, TheTestDriveVideoLendsTheCarAndDrivesOn) {
    busUpsellOrder = {"vk_bus_006"};
    SetCurrentVehicle("hm_bus_001");
    endLevel(false);
    tapWidget("TestDriveVideo");
    ASSERT_TRUE(runUntil([] { return TestDrive::running(); }, 10));
    EXPECT_EQ(CurrentCar.get(), "vk_bus_006");
    EXPECT_EQ(platform::preferences().getString("CarBeforeTestDrive"), "hm_bus_001");
    EXPECT_TRUE(TestDrive::running());
    EXPECT_FALSE(isCarUnlocked("vk_bus_006"));
    // The same video does not count towards owning the car.
    EXPECT_EQ(saved("vk_bus_006_NoAdsWatched"), -1);
}

// With the pass the test drive is free: it starts as after the last video, and gives nothing else.
TEST_F(GameOverTest, ThePassLendsTheCarWithoutAVideo) {
    busUpsellOrder = {"vk_bus_006"};
    SpecialAccessPurchased = true;
    endLevel(false);
    EXPECT_THAT(shownTexts(), Not(Contains("1 VIDEO")));
    tapWidget("TestDriveFree");
    runSeconds(2);
    EXPECT_EQ(CurrentCar.get(), "vk_bus_006");
    EXPECT_EQ(saved("vk_bus_006_TDWatchAdC"), 0);
    EXPECT_EQ(saved("vk_bus_006_TDLPC"), testDriveLevelsCount.get());
    EXPECT_FALSE(isCarUnlocked("vk_bus_006"));
    EXPECT_EQ(saved("vk_bus_006_NoAdsWatched"), -1);
}

// After a test drive has ended the car just driven is offered to keep, once.
TEST_F(GameOverTest, TheEndedTestDrivesCarIsOfferedOnce) {
    busUpsellOrder = {"vk_bus_008"};
    TestDrive::begin("vk_bus_006");
    testDriveLevelsCount = 1;
    SavedAt<int>{"vk_bus_006_TDLPC"} = 1;
    endLevel(true);
    EXPECT_EQ(CurrentCar.get(), "hm_bus_001");
    EXPECT_EQ(GameOver::CarToShow, "vk_bus_006");
    EXPECT_TRUE(TestDriveUpsell::_instance->showsPurchase());
    EXPECT_TRUE(shows(TestDriveUpsell::_instance->optionCoin));
    EXPECT_FALSE(shows(TestDriveUpsell::_instance->optionVideo));

    endLevel(true);
    EXPECT_FALSE(TestDriveUpsell::_instance->showsPurchase());
    EXPECT_EQ(GameOver::CarToShow, "vk_bus_008");
}

TEST(GameOverParts, TheAlternativeLinesTakeTurns) {
    EXPECT_EQ(TestDriveTextABTesting::next(std::nullopt), 0);
    for (const auto& [last, next] : {std::pair{0, 1}, {1, 2}, {2, 3}, {3, 0}, {7, 8}})
        EXPECT_EQ(TestDriveTextABTesting::next(last), next);
}

// The older notices: a second new-car notice in a scene gives way to the first, and each later tap is counted.
TEST_F(GameOverTest, TheOlderNewCarNoticeStaysSingle) {
    Scene& scene = SceneManager::active();
    Object& first = scene.add("NewCar");
    first.add<NewCarUnlocked>();
    Object& second = scene.add("NewCarAgain");
    second.add<NewCarUnlocked>();
    runFrames(2);
    EXPECT_EQ(NewCarUnlocked::instance.get(), first.get<NewCarUnlocked>());
    EXPECT_EQ(findObject("NewCarAgain"), nullptr);
    EXPECT_EQ(saved("carpopupcount"), 1);
    NewCarUnlocked::instance->OK();
    runFrames(2);
    EXPECT_EQ(saved("newcarunlockedpopuplater"), 1);
    EXPECT_EQ(findObject("NewCar"), nullptr);
}

TEST_F(GameOverTest, TheUnlockNoticesLeadToTheNewCarInTheGarageOrHome) {
    NewCarUnlocked& notice = SceneManager::active().add("NewCar").add<NewCarUnlocked>();
    runFrames(2);
    CarUnlockPopUpNumber = 3;
    notice.TryNow();
    EXPECT_EQ(saved("newcarunlockedpopuptrynow"), 1);
    EXPECT_TRUE(GameConstants::comingFromCarUnlockPopUp && resultsState().GarageFromCarUnlock);
    EXPECT_EQ(Last_Current_Index, 3);
    EXPECT_TRUE(runUntil([] { return SceneManager::isLoaded("Garage"); }, 5));

    SceneManager::active().add("NewChapter").add<NewChapterUnlocked>().ViewNow();
    EXPECT_TRUE(runUntil([] { return SceneManager::isLoaded("ChapterSelect"); }, 5));
    GameConstants::comingFromCarUnlockPopUp = resultsState().GarageFromCarUnlock = false;
}

TEST_F(GameOverTest, TheGarageButtonsMarkTheInterestShownAndTheRequiredCarsOpensTheGarage) {
    GameOver& screen = endLevel(false);
    for (void (GameOver::*button)() : {&GameOver::SetNotInterested, &GameOver::LevelEndGarage}) {
        isInterestShownInCarUpsell = false;
        (screen.*button)();
        EXPECT_TRUE(isInterestShownInCarUpsell);
    }
    screen.OpenGarageForRequiredCarLevel();
    EXPECT_TRUE(runUntil([] { return SceneManager::isLoaded("Garage"); }, 5));
}

TEST_F(GameOverTest, TheInAppReviewIsAskedForAndShownOnlyOnline) {
    services.device().setOnline(false);
    GameOverPopup::ShowGoogleInAppReviewPopup();
    runSeconds(0.5);
    EXPECT_THAT(shownTexts(), Not(Contains("Enjoying Kerbside?")));
    services.device().setOnline(true);
    GameOverPopup::ShowGoogleInAppReviewPopup();
    runSeconds(0.5);
    EXPECT_THAT(shownTexts(), Contains("Enjoying Kerbside?"));
}

TEST_F(GameOverTest, TheRatingIsAskedForEveryThirdTime) {
    std::vector<bool> asked;
    for (int call = 0; call < 6; ++call) asked.push_back(GameOverPopup::ShouldShowRateUsPopup());
    EXPECT_EQ(asked, (std::vector<bool>{false, false, true, false, false, true}));
}

// The screen keeps the tracking-consent popup shut; its buttons, reported after a loss, and the device's answers
// keep the consent's books.
TEST_F(GameOverTest, TheConsentPopupsButtonsAndTheDevicesAnswersKeepTheConsentsBooks) {
    GameOver& screen = endLevel(false);
    ASSERT_FALSE(shows(screen.attPopup));
    screen.attPopup->setActive(true);
    screen.isATTPopShown = true;
    tapWidget("Skip");
    runFrames(2);
    EXPECT_FALSE(shows(screen.attPopup));
    EXPECT_FALSE(screen.isATTPopShown);
    EXPECT_EQ(saved("isPlayerGivenPermissionforATT"), 0);
    EXPECT_THAT(loggedEvents("display_att_popup_custom"),
                Contains("display_att_popup_custom content_name=School_Duty level=1 action=tap button_name=deny "
                         "source=levelend session=1"));

    for (const auto& [answer, status, permission] :
         {std::tuple{&GameOver::userAcceptedOnATT, "Accepted", 1}, {&GameOver::userDeniedOnATT, "Denied", 2}}) {
        (screen.*answer)();
        EXPECT_EQ(platform::preferences().getString("ATTSTATUS", ""), status);
        EXPECT_EQ(saved("isPlayerGivenPermissionforATT"), permission);
    }
    screen.attResponseUnavailable("restricted by the device");
    EXPECT_EQ(platform::preferences().getString("ATTSTATUS", ""), "restricted by the device");
    EXPECT_EQ(saved("isPlayerGivenPermissionforATT"), 0);

    GameOver& won = endLevel(true);
    won.attPopup->setActive(true);
    tapWidget("Allow");
    runFrames(2);
    EXPECT_FALSE(shows(won.attPopup));
    EXPECT_THAT(loggedEvents("display_att_popup_custom"), Not(Contains(testing::HasSubstr("allow"))))
        << "a won lesson's taps go unreported";
}

// The notice of the next night level (School's are 10, 15 and 20) is due two or three lessons before it, once.
TEST_F(GameOverTest, TheNightLevelNoticeCountsTheLessonsLeftBeforeIt) {
    GameOver& screen = endLevel(true);
    auto& notice = screen.object().addChild("Notice").add<ui::Text>();
    screen.LevelsToUnlockTxt = notice;
    struct Case {
        int level;
        bool due;
        const char* text;
    };
    for (const Case& each : {Case{6, false, ""},
                             {7, true, "A night lesson opens after 2 more lessons"},
                             {8, true, "A night lesson opens after 1 more lesson"},
                             {9, false, ""},
                             {11, false, ""}}) {
        currentLevelNo = each.level;
        IsReadyToShowSpecialLevelOnGameOver = true;
        EXPECT_EQ(screen.IsNewLevelAvailableToShow(), each.due) << "after lesson " << each.level;
        if (!each.due) continue;
        screen.ShowNewLevelUnlockedPanel();
        EXPECT_EQ(notice.text(), each.text);
        EXPECT_FALSE(screen.IsNewLevelAvailableToShow()) << "shown once";
    }
    EXPECT_THAT(
        loggedEvents("display_levelend_rightpanel"),
        Contains("display_levelend_rightpanel content_name=school_duty level=8 action=shown panel_right=night"));

    currentLevelNo = 7;
    IsReadyToShowSpecialLevelOnGameOver = true;
    for (const auto& [unless, undo] : std::initializer_list<std::pair<std::function<void()>, std::function<void()>>>{
             {[] { resultsState().isTestDriveUnlockedFromLevelEnd = true; },
              [] { resultsState().isTestDriveUnlockedFromLevelEnd = false; }},
             {[] { gameMode = GameMode::FREE_DRIVE; }, [] { gameMode = GameMode::School; }},
             {[] { keys::levelStars(GameMode::School, 10) = 1; }, [] {}}}) {
        unless();
        EXPECT_FALSE(screen.IsNewLevelAvailableToShow());
        undo();
    }
}

// The ways into the bonus levels that the level end keeps for its buttons: the replay for a video counts the ads
// that paid for it and plays the level again; with no next bonus level ready the home opens its list.
TEST_F(GameOverTest, TheBonusLevelReplayForAVideoCountsItsAdsAndStartsTheLevel) {
    BonusLevelHandler& bonusLevels = BonusLevelHandler::Instance();
    bonusLevels.Init();
    bonusLevels.LoadCurrentBonusData(2);
    ASSERT_TRUE(bonusLevels.CurrentBonusLeveData());
    const std::string scene = bonusLevels.CurrentBonusLeveData()->levelToLoad;
    isPlayingBonusLevel = true;
    isRaceWon = false;
    totalCollectibleCollectedInBonusLevel = 0;
    GameOver& screen = endLevel(true);
    screen.WatchAdToReplayBonusLevel();
    ASSERT_TRUE(runUntil([&scene] { return SceneManager::isLoaded(scene); }, 30));
    EXPECT_TRUE(isReplayingBonusLevel);
    EXPECT_EQ(startLevelSource, "levelend_replay_lose");
    EXPECT_THAT(loggedEvents("unlock_item_attempt"), Contains(testing::HasSubstr("action=video")));
    EXPECT_THAT(loggedEvents("unlock_item"), Contains(testing::HasSubstr("count_rv=1 count_interstitials_ads=0")));
    EXPECT_FALSE(platform::preferences().hasKey("BonusLevelReplay_AdFill"));
}

TEST_F(GameOverTest, WithNoNextBonusLevelReadyTheHomeOpensTheBonusList) {
    BonusLevelHandler::Instance().Init();
    BonusLevelHandler::autoDisplayChapterUI = false;
    GameOver& screen = endLevel(true);
    ASSERT_TRUE(BonusLevelHandler::Instance().GetNextBonusLevelCompletionStatusForLoading());
    screen.PlayNextBonusLevel();
    EXPECT_TRUE(runUntil(
        [] {
            const Object* list = findObject("BonusLevelsPopup");
            return SceneManager::isLoaded("ChapterSelect") && list && list->activeInHierarchy();
        },
        10));
}

// The entry pass granted over the level end drives into the open world from it; offline it only says so.
TEST_F(GameOverTest, TheEntryPassDrivesIntoTheOpenWorldOnlyOnline) {
    GameOver& screen = endLevel(true);
    services.device().setOnline(false);
    screen.StartFreeModeSceneFromEntryPass(FreeDriveModes::Dusk);
    runFrames(5);
    EXPECT_TRUE(shows(screen.noInternetPopup));
    EXPECT_EQ(gameMode.get(), GameMode::School);

    services.device().setOnline(true);
    screen.StartFreeModeSceneFromEntryPass(FreeDriveModes::Dusk);
    EXPECT_TRUE(runUntil([] { return gameMode.get() == GameMode::FREE_DRIVE; }, 10));
    EXPECT_EQ(freeDrive_mode, FreeDriveModes::Dusk);
    EXPECT_EQ(OpenWorldUnlockMode.get(), "home_screen");
    EXPECT_THAT(
        loggedEvents("select_chapter"),
        Contains("select_chapter content_name=free_drive source=home_screen select_mode=2 chapter_state=unlocked"));
}

// A tester's buttons put the rotation's next car on the panel, each once round.
TEST_F(GameOverTest, TheTestersButtonsStepThroughTheRotation) {
    busUpsellOrder = {"vk_bus_006", "vk_bus_008"};
    SetCurrentVehicle("hm_bus_001");
    GameOver& screen = endLevel(true);
    ASSERT_EQ(GameOver::CarToShow, "vk_bus_006");
    isInterestShownInCarUpsell = true;
    screen.SetupRightPanelSimulateNext();
    EXPECT_EQ(GameOver::CarToShow, "vk_bus_008");
    EXPECT_EQ(screen.carStage()->shownCar(), "vk_bus_008");
    EXPECT_FALSE(isInterestShownInCarUpsell);
    screen.SetupRightPanelSimulatePrevious();
    EXPECT_EQ(GameOver::CarToShow, "vk_bus_006");
    EXPECT_EQ(screen.carStage()->shownCar(), "vk_bus_006");
}

// The vehicle card's rotation walks the served list from its saved place, owned cars and all outside the events.
TEST_F(GameOverTest, TheVehicleCardsRotationWalksItsListFromItsSavedPlace) {
    GameOver& screen = endLevel(true);
    ASSERT_GE(iapUpsellGameOver.size(), 3u);
    UnlockCar(iapUpsellGameOver[1]);
    SavedAt<int>{"GameOverUpsellOrderCounter"} = -4;
    std::vector<std::string> offered;
    for (std::size_t turn = 0; turn <= iapUpsellGameOver.size(); ++turn)
        offered.push_back(screen.GetCarToShow(GameOver::CarUpsellStatus::IAP_COINS));
    EXPECT_EQ(offered[0], iapUpsellGameOver[0]);
    EXPECT_EQ(offered[1], iapUpsellGameOver[1]) << "owned, and still offered outside an event";
    EXPECT_EQ(offered.back(), iapUpsellGameOver[0]) << "round again";
    EXPECT_EQ(screen.GetCarToShow(GameOver::CarUpsellStatus::REPAIR), CurrentCar.get());
}

// A lesson lost in a lent car gives the car back, and its report names the car given back.
TEST_F(GameOverTest, ALossInALentCarGivesItBackAndReportsTheGiveUp) {
    SetCurrentVehicle("hm_bus_001");
    TestDrive::begin("vk_bus_006");
    ASSERT_EQ(CurrentCar.get(), "vk_bus_006");
    endLevel(false);
    EXPECT_EQ(CurrentCar.get(), "hm_bus_001");
    EXPECT_FALSE(TestDrive::running());
    const std::vector<std::string> reports = loggedEvents("end_level");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], testing::StartsWith("end_level content_name=school_duty level=1 closing_coin_balance="));
    EXPECT_THAT(reports[0], HasSubstr("end_reason=lose_by_health car_name=hm_bus_001"));
    EXPECT_THAT(reports[0], HasSubstr("source=endscreen_lose type=test_drive"));
    EXPECT_THAT(reports[0], HasSubstr("button_name=ow_give_up controls="));
    EXPECT_THAT(loggedEvents("get_end_level_controls"), Contains(HasSubstr("end_reason=lose_by_health")));
}

// The test-drive item's operations that no screen calls: a random tag line, the camera handed to the showroom's.
TEST_F(GameOverTest, TheTestDriveItemsSpareOperationsDoWhatTheySay) {
    GameOver& screen = endLevel(true);
    TestDriveUpsell& item = *TestDriveUpsell::_instance;
    EXPECT_EQ(TestDriveUpsell::GetRandomLocalisedText({}), 0);
    const std::vector<Tagline> three(3);
    for (int draw = 0; draw < 20; ++draw) {
        const int index = TestDriveUpsell::GetRandomLocalisedText(three);
        EXPECT_TRUE(index >= 0 && index < 3) << index;
    }
    auto* brain = screen.carCamera ? screen.carCamera->get<CameraBrain>() : nullptr;
    ASSERT_NE(brain, nullptr);
    ASSERT_TRUE(brain->enabled());
    item.SetUpCameraView();
    EXPECT_FALSE(brain->enabled());
    item.largeVehicleCodes = {"HM_BUS_001"};
    EXPECT_EQ(item.AdjustCameraFOVForLargeVehicles(), Cars::instance && Cars::instance->carName == "hm_bus_001");
}

// The bonus level's promos name it, the replay's as a question, and each reports itself once, as it first shows.
TEST_F(GameOverTest, TheBonusPromosNameTheLevelAndReportOnce) {
    BonusLevelHandler& bonusLevels = BonusLevelHandler::Instance();
    bonusLevels.Init();
    bonusLevels.LoadCurrentBonusData(2);
    ASSERT_TRUE(bonusLevels.CurrentBonusLeveData());
    const std::string name = bonusLevels.CurrentBonusLeveData()->bonusLevelName;
    for (const bool replay : {true, false}) {
        Object& holder = Object::create(replay ? "ReplayPromo" : "SelectPromo");
        holder.setActive(false);
        BonusLevelGameOverPromo& promo =
            replay ? static_cast<BonusLevelGameOverPromo&>(holder.add<BonusLevelGameOverReplay>())
                   : holder.add<BonusLevelGameOverSelect>();
        promo.levelName = holder.addChild("Name").add<ui::Text>();
        for (int shown = 0; shown < 2; ++shown) {
            holder.setActive(true);
            holder.setActive(false);
        }
        EXPECT_EQ(promo.levelName->text(), replay ? "'BALLOON PARADE'?" : "'BALLOON PARADE'");
    }
    EXPECT_THAT(loggedEvents("display_levelend_upsell_bonus_level"),
                ElementsAre("display_levelend_upsell_bonus_level content_name=School_Duty event_level_type=bonus_level "
                            "level=0 action=shown text=Bonus_Level_Gameover bonus_name=" +
                            name + " bonus_level=1 source=levelend"));
    EXPECT_EQ(loggedEvents("display_bonus_level_indicator").size(), 1u);
}

} // namespace
} // namespace kb
