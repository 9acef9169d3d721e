/*
 * Runs the game's home from its first scene on and checks, by taps, shown texts, saved values and
 * logged events, what its popups, chapter doors, level list and promotion tiles do. HomeTest's
 * SetUp only prepares saved state and registers the scenes; nothing loads until launch(), so a
 * test can change saves or tuning first, and can reload with open() to have a screen take up a
 * later change. Many steps wait with runUntil, since loads and downloads take frames. The tests at
 * the end build single widgets or call the rating logic directly, without the home.
 */
#include "engine/core/application.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/render/image.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/query.hpp"
#include "engine/ui/ui.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/menus/drill_down_menu.hpp"
#include "game/events/core/menus/reward_menus.hpp"
#include "game/home/also_play.hpp"
#include "game/home/chapter_select.hpp"
#include "game/home/chapter_unlock_by_level.hpp"
#include "game/home/chapter_unlock_popup.hpp"
#include "game/home/home_state.hpp"
#include "game/home/level_buttons.hpp"
#include "game/home/level_select.hpp"
#include "game/home/pop_cadence.hpp"
#include "game/home/whats_new.hpp"
#include "game/shell/popups/rate_us.hpp"
#include "game/shell/startup/main_controller.hpp"
#include "game/shell/startup/save_migrations.hpp"
#include "game/shell/widgets/scroll_snap_rect.hpp"
#include "scenes/home/home_popups.hpp"
#include "scenes/scenes.hpp"
#include "scenes/shell/menu_screens.hpp"
#include "support/fingers.hpp"
#include "support/game_data_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

bool isShowing(std::string_view name) { return std::ranges::count(ui::visibleWidgets(), name, &Object::name) > 0; }

/// The whole game, started by a returning player.
class HomeTest : public PlatformTest {
protected:
    void SetUp() override {
        ZivGDPRPopupShown = true;
        ZivConsentShown = 2;
        OnetimeLevelSelect = true;
        keys::chapterUnlocked(GameMode::School) = true;
        scenes::registerAll();
    }
    // ASSERT_TRUE in a helper returns from the helper alone: if the home never loads, the test is
    // marked failed, yet its remaining lines still run.
    void launch() {
        SceneManager::load(scenes::kFirstScene);
        ASSERT_TRUE(runUntil([] { return SceneManager::isLoaded("ChapterSelect"); }));
        runSeconds(1);
    }
    // An update's reward claimed, the news of what is new come up.
    void openTheNewsAfterAnUpdate() {
        // All of this is written before launch(), because the home decides on its popups as it
        // comes up. Claim has to be tapped first; the news is waited for only after it.
        store::write("YouAreOld", true, Flush::Now);
        kInstalledAppVersion = 7;
        kLastInstalledVersion = 7;
        PopCadenceHandler::isWhatsNePopupEnabled = true;
        launch();
        tapWidget("Claim");
        EXPECT_TRUE(runUntil([] { return isShowing("WhatsNewPopup"); }, 5));
    }
    void open(std::string_view scene) {
        SceneManager::load(scene);
        runSeconds(1);
    }
    // Gives three stars to levels 1 to `levels` and unlocks the level after each, so
    // complete(School, 9) leaves level 10 open. Zero writes nothing. It only adds, so a smaller
    // count later takes nothing back.
    static void complete(GameMode chapter, int levels) {
        for (int level = 1; level <= levels; ++level) {
            keys::levelStars(chapter, level) = 3;
            keys::levelUnlocked(chapter, level + 1) = true;
        }
    }
};

TEST_F(HomeTest, TheRecommendedPopupComesOnlyWhenQueuedAndItsSlotsOpenWhatTheyShow) {
    launch();
    EXPECT_FALSE(isShowing("RecommendedPopupDialog"));

    PopCadenceHandler::enqueue(CadencePoups::RECOMMENDED_CONTENT);
    PopCadenceHandler::CheckCadence();
    runSeconds(0.5);
    ASSERT_TRUE(isShowing("RecommendedPopupDialog"));
    photographScreen("RecommendedPopup");
    EXPECT_TRUE(homeState().CadencePopUpShowing);
    EXPECT_THAT(loggedEvents("recommendation_popup"),
                ElementsAre(HasSubstr("left_position=school_bus_parking right_position=open_world")));

    // The first set's bus parking opens its intro over the popup, which stays until the event starts.
    tapWidget("Slot1");
    runSeconds(0.5);
    EXPECT_TRUE(isShowing("SpecialEventIntro"));
    EXPECT_TRUE(isShowing("RecommendedPopupDialog"));
    tapWidget("Later");
    runSeconds(0.5);
    EXPECT_TRUE(isShowing("RecommendedPopupDialog"));
    tapWidget("Close");
    runSeconds(0.5);
    EXPECT_FALSE(isShowing("RecommendedPopupDialog"));
    EXPECT_FALSE(homeState().CadencePopUpShowing);

    // The next set leads to the garage, and the popup closes behind it.
    PopCadenceHandler::enqueue(CadencePoups::RECOMMENDED_CONTENT);
    PopCadenceHandler::CheckCadence();
    runSeconds(0.5);
    photographScreen("RecommendedPopupGarage");
    tapWidget("Slot1");
    ASSERT_TRUE(runUntil([] { return SceneManager::isLoaded("Garage"); }, 10));
}

// The park's jobs and tours are recommended too: without the park on the device a thumbnail downloads it, its intro
// opens once the park is in, and its Later goes back home.
TEST_F(HomeTest, ARecommendedZooJobDownloadsTheParkAndItsLaterGoesHome) {
    launch();
    // Written after the launch and before the check, since the index picks which pair of
    // recommendations the popup shows: 4 gives the safari job and the safari tours.
    store::write("CURRENT_RECOMMONDEDCONFIG_INDEX", 4, Flush::Now);
    PopCadenceHandler::enqueue(CadencePoups::RECOMMENDED_CONTENT);
    PopCadenceHandler::CheckCadence();
    runSeconds(0.5);
    EXPECT_THAT(loggedEvents("recommendation_popup"),
                Contains(HasSubstr("left_position=safari_job right_position=safari_tours")));
    photographScreen("RecommendedPopupSafari");
    tapWidget("Slot1");
    ASSERT_TRUE(runUntil([] { return SceneManager::isLoaded("Safari_MiniMap"); }, 90));
    EXPECT_TRUE(AssetBundleDownloadManager::IsSafariCached.get());
    ASSERT_TRUE(runUntil([] { return isShowing("ZooMissionIntro"); }, 30));
    EXPECT_THAT(lastLoggedEvent("display_level_intro"),
                AllOf(HasSubstr("event_level_type=safari_job"), HasSubstr("action=shown")));
    tapWidget("Later");
    EXPECT_TRUE(runUntil([] { return SceneManager::isLoaded("ChapterSelect"); }, 30));
    EXPECT_FALSE(SceneManager::isLoaded("Safari"));
}

TEST_F(HomeTest, TheListFocusesTheNewestLevelAndStaysOnTheLastOfAFinishedChapter) {
    launch();
    // Each row is the levels completed, the level focused and the page, counted from 0. Ten levels
    // make a page, so level 10 is on (10 - 1) / 10 = page 0, level 11 on page 1 and level 23 on
    // page 2. After all 30 the focus stays on 30, although complete() has marked a level 31
    // unlocked. The rows must rise, as one adds to the progress of the one before.
    for (const auto& [completed, level, page] :
         {std::tuple{0, 1, 0}, {9, 10, 0}, {10, 11, 1}, {22, 23, 2}, {30, 30, 2}}) {
        complete(GameMode::School, completed);
        open("LevelSelect");
        EXPECT_EQ(widget("Highlighter").parent()->name(), "Level_" + std::to_string(level));
        EXPECT_EQ(LevelSelect::instance->LevelScroller->_currentPage, page);
    }
}

TEST_F(HomeTest, ALevelThatCannotBeLoadedCanBeTriedAgain) {
    launch();
    open("LevelSelect");
    // Taking the scene's definition away makes the load fail. Defining it again, empty, before
    // Retry is tapped lets the second try succeed.
    SceneManager::undefine("School_Level_1");
    tapWidget("Level_1");
    runSeconds(1);
    EXPECT_FALSE(SceneManager::isLoaded("Loading"));

    SceneManager::define("School_Level_1", [](Scene&) {});
    tapWidget("Retry");
    EXPECT_TRUE(runUntil([] { return SceneManager::isLoaded("School_Level_1"); }, 2));
}

TEST_F(HomeTest, AChapterWithoutLevelsOpensAnEmptyList) {
    launch();
    // A copy is changed and put under the chapter's resource path before the list opens, so the
    // configuration that find() returns is itself left alone.
    ChapterConfig empty = *ChapterConfig::find(GameMode::Teacher);
    empty.ChapterLevelCount = 0;
    Resources::add("ChapterData/Teacher", std::make_shared<ChapterConfig>(empty));
    gameMode = GameMode::Teacher;
    open("LevelSelect");
    EXPECT_TRUE(SceneManager::isLoaded("LevelSelect"));
    EXPECT_FALSE(isShowing("Level_1"));
}

TEST_F(HomeTest, ALevelsNameStartsItsSecondNumber) {
    launch();
    open("LevelSelect");
    // Level_12 holds a single number, so no play starts. Level_2_5 holds two, and the second, 5,
    // chooses School_Level_5.
    LevelSelect::instance->StartNamedLevel("Level_12");
    EXPECT_NE(gameState, GameStates::GAME_PLAY);
    LevelSelect::instance->StartNamedLevel("Level_2_5");
    EXPECT_TRUE(runUntil([] { return SceneManager::isLoaded("School_Level_5"); }, 2));
}

TEST_F(HomeTest, ContinuePlayingFindsAChapterWithLevelsLeft) {
    launch();
    complete(GameMode::School, 30);
    tapWidget("VIPChapter");
    tapWidget("ContinuePlaying");
    runFrames(2);
    EXPECT_FALSE(isShowing("ChapterUnlockPopup"));
    EXPECT_TRUE(SceneManager::isLoaded("ChapterSelect"));

    unlockChapter(GameMode::Field);
    // Free drive as the last mode played gives no chapter to go on with, so Field has to be found
    // by its open levels.
    lastPlayedGameMode = GameMode::FREE_DRIVE;
    tapWidget("VIPChapter");
    tapWidget("ContinuePlaying");
    runFrames(2);
    EXPECT_THAT(shownTexts(), Contains("Field Trips"));
    EXPECT_EQ(LevelSelect::instance->Pages.size(), 2u);
}

TEST_F(HomeTest, TheGameOverPassGrantsTheChapterWithItsVehicleOnce) {
    launch();
    // A bare scene with only the earned-chapter popup takes the place of the level's end. The 22
    // and 3 completed levels are written before it opens, as the grant is made on opening.
    SceneManager::define("GameOver",
                         [](Scene& scene) { ui::screen(scene.add("GameOver"), {scenes::chapterEarnedPopup()}); });
    complete(GameMode::School, 22);
    complete(GameMode::Field, 3);
    open("GameOver");
    EXPECT_TRUE(IsChapterUnlocked(GameMode::Teacher));
    EXPECT_TRUE(isCarUnlocked("vk_bus_001"));
    ASSERT_TRUE(canShowChapterUnlockPopUp);

    findOfType<ChapterUnlockByLevelPopUpController>()->ShowChapterUnlockPopup(*homeState().NewUnlockedChapter);
    runSeconds(1);
    tapWidget("Later");
    open("GameOver");
    EXPECT_FALSE(canShowChapterUnlockPopUp);
    EXPECT_THAT(loggedEvents("unlock_chapter"), ElementsAre(HasSubstr("chapter_unlocked=teacher")));

    // Its way back to the level's end reports the later and opens that screen again.
    SceneManager::define("GameOver", [](Scene& scene) { scene.add("Other"); });
    findOfType<ChapterUnlockByLevelPopUpController>()->ShowGameOver();
    EXPECT_THAT(lastLoggedEvent("display_unlock_reward"), HasSubstr("action=later"));
    EXPECT_TRUE(runUntil([] { return findObject("Other") != nullptr; }, 2));
}

TEST_F(HomeTest, AChapterThatTheTuningPricesBelowNothingCostsItsOwnPrice) {
    // Set before the launch, so the home comes up with it. The negative price is not charged as it
    // stands: the chapter costs 15000, so 20000 coins end at 5000, where subtracting -15000 would
    // give 35000.
    services.remoteConfig().setValue("unlock_teachers_drive_coins", "-15000");
    ScoreManager::UpdateCoinBalance(20000);
    launch();
    tapWidget("TeacherChapter");
    ASSERT_TRUE(runUntil([] { return isShowing("ChapterUnlockPopup"); }, 5));
    EXPECT_THAT(shownTexts(), Contains("15000").Times(2)) << "on the card and in the popup";
    tapWidget("UnlockWithCoins");
    EXPECT_TRUE(IsChapterUnlocked(GameMode::Teacher));
    EXPECT_EQ(ScoreManager::GetCoinBalance(), 5000);
}

TEST_F(HomeTest, TheNewsFollowTheUpdateRewardAPageAtATime) {
    openTheNewsAfterAnUpdate();
    runSeconds(1);
    EXPECT_THAT(shownTexts(), Contains(HasSubstr("after dark")));

    // Close turns to the next page while there is one: the first two taps lead from page to page,
    // and the third closes the popup. By then the application's version has been recorded over the
    // 7 that the helper wrote.
    tapWidget("Close");
    EXPECT_THAT(shownTexts(), Contains(HasSubstr("fussiest")).Times(1));
    EXPECT_THAT(shownTexts(), Contains(HasSubstr("after dark")).Times(0));
    tapWidget("Close");
    EXPECT_THAT(shownTexts(), Contains(HasSubstr("combo challenge")).Times(1));
    tapWidget("Close");
    EXPECT_FALSE(isShowing("WhatsNewPopup"));
    EXPECT_EQ(kLastInstalledVersion.get(), ApplicationVersion());
}

TEST_F(HomeTest, TheNewsOfTheComboEventLeadToItsListAfterTheSafariMap) {
    openTheNewsAfterAnUpdate();
    // Two taps pass the first two pages; the third, about the combo event, is the one whose
    // PlayNow leads to its list.
    tapWidget("Close");
    tapWidget("Close");
    ASSERT_THAT(shownTexts(), Contains(HasSubstr("combo challenge")));
    tapWidget("PlayNow");
    // The park comes down first, the news staying up beneath its download; the list once it is on the device.
    EXPECT_TRUE(isShowing("WhatsNewPopup"));
    runFrames(12);
    photographScreen("WhatsNewComboDownload");
    ASSERT_TRUE(runUntil([] { return SceneManager::isLoaded("ComboEventLevelSelect"); }, 60));
    EXPECT_TRUE(AssetBundleDownloadManager::IsSafariCached.get());
    EXPECT_TRUE(isCarUnlocked("HM_SAFARIBUS_001"));
    EXPECT_THAT(loggedEvents("display_new_city_download_popup"),
                ElementsAre(HasSubstr("status=start"), HasSubstr("status=completed")));
}

TEST_F(HomeTest, TheNewsClosedWhileTheParkDownloadsLeavesThePlayerHome) {
    openTheNewsAfterAnUpdate();
    tapWidget("Close");
    tapWidget("Close");
    tapWidget("PlayNow");
    // Closed by its method rather than by a tap while the download runs. The flag must be seen
    // true first, or the wait for it to fall would pass at once and prove nothing.
    findOfType<ChapterSelect>()->whatsnewPopup->WhatsNewPopupClose();
    ASSERT_TRUE(WhatsNewHandler::isDownloadingMap);
    ASSERT_TRUE(runUntil([] { return !WhatsNewHandler::isDownloadingMap; }, 30)) << "the download ends";
    runSeconds(1);
    EXPECT_FALSE(SceneManager::isLoaded("ComboEventLevelSelect"));
    EXPECT_TRUE(SceneManager::isLoaded("ChapterSelect"));
    EXPECT_FALSE(AssetBundleDownloadManager::IsSafariCached.get()) << "the news no longer there to record it";
    EXPECT_THAT(loggedEvents("display_new_city_download_popup"), ElementsAre(HasSubstr("status=start")));
}

TEST_F(HomeTest, BackFromTheComboListThatTheNewsOpenedShowsTheNewsAgain) {
    AssetBundleDownloadManager::IsSafariCached = true;
    openTheNewsAfterAnUpdate();
    tapWidget("Close");
    tapWidget("Close");
    tapWidget("PlayNow");
    ASSERT_TRUE(runUntil([] { return SceneManager::isLoaded("ComboEventLevelSelect"); }, 5));
    EXPECT_THAT(loggedEvents("special_event_selection_screen"),
                ElementsAre(AllOf(HasSubstr("action=tap"), HasSubstr("button_name=combo_event_1"))));
    runSeconds(1);

    tapWidget("Back");
    ASSERT_TRUE(runUntil([] { return SceneManager::isLoaded("ChapterSelect"); }, 5));
    runSeconds(1);
    photographScreen("WhatsNewAgain");
    EXPECT_TRUE(isShowing("WhatsNewPopup"));
    EXPECT_THAT(shownTexts(), Contains(HasSubstr("combo challenge"))) << "the page that led there";
    EXPECT_FALSE(isShowing("SpecialEventSelection"));
}

TEST_F(HomeTest, ATileChangesOnlyWithAGoodPictureAndOpensOnlyWebAndStoreAddresses) {
    launch();
    // Kept before the fetch, because slot 2 gets a picture that can't be read and must hold on to
    // the address it had.
    const std::string second = AlsoPlaySlot{2}.clickUrl();
    ASSERT_FALSE(second.empty());
    serve("/new.png", Image(4, 4, kWhite).encodePng());
    serve("/broken.png", "not a picture");
    const std::string poster = Image(1500, 1500, kWhite).encodePng(); // more than a tile can show
    serve("/poster.png", poster);
    // Slot 1 has a good picture but an address that is neither web nor store, so the picture
    // changes and a tap opens nothing. Slot 2's picture can't be decoded, slot 3's is a local file
    // and slot 6's is too large, so those slots don't take their new entries. Slot 4 isn't even an
    // object, and must not keep slot 5, good in both parts, from being read.
    More_games = R"({"one": {"image_url": "/new.png", "click_url": "messages://send?text=hello"},
                     "two": {"image_url": "/broken.png", "click_url": "/other"},
                     "three": {"image_url": "file:///etc/hosts", "click_url": "/other"},
                     "four": 4,
                     "five": {"image_url": "/new.png", "click_url": "market://details?id=five", "campaign": "fifth"},
                     "six": {"image_url": "/poster.png", "click_url": "/other"}})";
    DynamicAlsoPlay::alsoPlay->FetchAlsoPlay();
    runSeconds(1);
    EXPECT_EQ(Image::load(AlsoPlaySlot{1}.picturePath())->width(), 4);
    EXPECT_NE(AlsoPlaySlot{3}.clickUrl().get(), "/other");
    EXPECT_NE(AlsoPlaySlot{6}.imageUrl().get(), "/poster.png");

    // One that an earlier build kept is not shown either.
    writeFileAtomically(AlsoPlaySlot{4}.picturePath(), poster);
    isMoreGamesFromSettings = true;
    open("ChapterSelect");
    // The list counts from 0 and the slots from 1: tiles[0] is slot 1 and tiles[3] is slot 4,
    // whose oversized picture must leave no texture.
    const std::vector<Ref<ui::Image>>& tiles = findOfType<ChapterSelect>()->alsoPlayImages;
    EXPECT_TRUE(tiles[0]->sprite.texture);
    EXPECT_FALSE(tiles[3]->sprite.texture);
    for (const char* tile : {"AlsoPlay_1", "AlsoPlay_2", "AlsoPlay_5"}) tapWidget(tile);
    EXPECT_THAT(services.device().openedLinks(), ElementsAre(second, "market://details?id=five"));
    EXPECT_THAT(loggedEvents("tap_promotions"), Contains(HasSubstr("slot=5 campaign=fifth")));
}

TEST_F(HomeTest, ABannersDriveNowNamesTheEventTheOpenWorldOffersNextAndStartsNothing) {
    launch();
    struct Row {
        const char* type;
        const char* tapped;
        const char* tapSource;
        const char* choiceSource;
    };
    for (const Row& row :
         {Row{"stunt", "tap_feature_promo_ow", "source=interim", "source=interim"},
          Row{"school", "tap_feature_promo_ow_schooltrip", "source=chapter_select",
              "source=feature_promo_ow_schooltrip"},
          Row{"premium", "tap_feature_promo_ow_premium", "source=chapter_select", "source=feature_promo_ow_premium"}}) {
        SCOPED_TRACE(row.type);
        ChapterSelect::_inst->DriveNowInUpsell(row.type);
        EXPECT_EQ(store::read<std::string>("upsellLoad", ""), row.type);
        EXPECT_THAT(lastLoggedEvent(row.tapped), AllOf(HasSubstr("button_name=drive"), HasSubstr(row.tapSource)));
        EXPECT_THAT(lastLoggedEvent("select_chapter"),
                    AllOf(HasSubstr("content_name=free_drive"), HasSubstr(row.choiceSource)));
    }
    EXPECT_EQ(OpenWorldUnlockMode.get(), "feature_promo_ow") << "the stunt's banner";
    // The count is taken before an unknown type is tried: parade must add no event and leave the
    // stored type at premium, the last one that was accepted.
    const std::size_t logged = loggedEvents().size();
    ChapterSelect::_inst->DriveNowInUpsell("parade");
    EXPECT_EQ(store::read<std::string>("upsellLoad", ""), "premium");
    EXPECT_EQ(loggedEvents().size(), logged);
    EXPECT_TRUE(SceneManager::isLoaded("ChapterSelect"));
}

TEST_F(HomeTest, TheHomesEventDoorsOpenTheSchoolPanelAndTheOpenWorldsList) {
    launch();
    ChapterSelect& home = *ChapterSelect::_inst;
    home.OpenSchoolLevelsEventSelectPopup("home_screen");
    SchoolLevelsEventSelectMenuPopup& school = *SchoolLevelsEventSelectMenuPopup::instance;
    EXPECT_TRUE(school.popupContainer->activeInHierarchy());
    EXPECT_EQ(school.popupOpenedSource, "home_screen");
    school.Hide();

    home.OpenDrillDownOpenWorldMenu("home_screen");
    runFrames();
    EXPECT_EQ(ChapterSelect::DailyRewardSource, "open_world");
    EXPECT_EQ(DrillDownMenu::instance->type, DrillDownMenuType::OPEN_WORLD_CONTENT);
    EXPECT_EQ(DrillDownMenu::source, "home_screen");
}

TEST_F(HomeTest, TheUnlockPopupCountsEachChaptersVideosAndTellsWhetherTheOpenWorldIsOpen) {
    launch();
    ChapterUnlockPopup& popup = *ChapterUnlockPopup::instance;
    const int needed = ChapterUnlockPopup::GetChapterUnlockVideoCount(GameMode::Teacher);
    EXPECT_GT(needed, 0);
    // The names differ by two letters: the Count is how many videos the chapter asks for, the
    // Counter how many have been counted so far. Writing the second must not alter the first.
    ChapterUnlockPopup::SetChapterUnlockVideoCounter(GameMode::Teacher, needed - 1);
    EXPECT_EQ(ChapterUnlockPopup::GetChapterUnlockVideoCounter(GameMode::Teacher), needed - 1);
    EXPECT_EQ(ChapterUnlockPopup::GetChapterUnlockVideoCount(GameMode::Teacher), needed) << "the count due stays";

    EXPECT_FALSE(popup.isFreeDriveUnlocked());
    EXPECT_FALSE(popup.DriveNowButton->activeSelf());
    // The key is read live: with no frame run in between, the popup's answer and its button both
    // change over.
    keys::chapterUnlocked(GameMode::FREE_DRIVE) = true;
    EXPECT_TRUE(popup.isFreeDriveUnlocked());
    EXPECT_TRUE(popup.DriveNowButton->activeSelf());

    services.device().setOnline(false);
    popup.WatchVideoFreeDriveUnlock();
    runFrames();
    EXPECT_TRUE(CloseNoInternetPopup()) << "it was shown";
}

TEST_F(HomeTest, DoorsShowOnceTheirScenesExistAndTheOpenWorldTakesItsStartsInTurn) {
    launch();
    EXPECT_TRUE(isShowing("Garage")) << "the garage's scene is built";
    EXPECT_TRUE(isShowing("Store")) << "and the store's";
    for (const char* scene : {"Garage", "Store"}) SceneManager::define(scene, [](Scene&) {});

    open("ChapterSelect");
    tapWidget("Store");
    tapWidget("Store");
    EXPECT_EQ(loggedEvents("open_store").size(), 1u);
    tapWidget("Garage");
    runFrames(2);
    EXPECT_TRUE(SceneManager::isLoaded("Garage"));
    EXPECT_EQ(garageFromSource, "chapter_select_ftue_garage");

    // A start at 5 loads the S3 scene and leaves 6. The offline tap before it uses up no turn,
    // since the count rises by one for two taps and a single start is logged.
    store::write("spawnPoints", 5, Flush::Now);
    keys::chapterUnlocked(GameMode::FREE_DRIVE) = true;
    open("ChapterSelect");
    services.device().setOnline(false);
    tapWidget("OpenWorld");
    tapWidget("OK");
    services.device().setOnline(true);
    tapWidget("OpenWorld");
    EXPECT_TRUE(runUntil([] { return SceneManager::isLoaded("FreeDrive_Day_S3"); }, 2));
    EXPECT_EQ(store::read("spawnPoints", 0), 6);
    EXPECT_THAT(loggedEvents("start_level"), ElementsAre(HasSubstr("content_name=free_drive")));
}

// The home standing still sends what lies behind the offers' banner as a picture of itself rather than its many
// layers, and shows what drawing it afresh shows, a rounding apart where layers blend in the picture first; a count
// that changes shows in its picture at once.
TEST_F(HomeTest, TheStillHomeIsDrawnFromPicturesThatShowWhatItHolds) {
    Screen::setSize({1280, 720});
    launch();
    runSeconds(2);
    // A picture is painted once what it draws comes out the same twice running, and one that holds others once theirs
    // are painted: the home's are two deep.
    const auto compared = [](const char* what) {
        SCOPED_TRACE(what);
        const PicturesAndAfresh both = picturesAndAfresh("home");
        EXPECT_TRUE(ui::worldHidden()) << "the backdrop covers the screen, drawn from a picture or not";
        // The pictures must need less than a fifth of the triangles: at 5000 drawn afresh, 999
        // would pass and 1000 would not. The two images may differ by up to 4, which leaves room
        // for the rounding where layers blend.
        EXPECT_LT(both.kept * 5, both.fresh)
            << both.kept << " triangles from the pictures, " << both.fresh << " afresh";
        EXPECT_LE(largestDifference(both.fromPictures, both.afresh), 4);
    };
    compared("as it opened");
    ScoreManager::UpdateCoinBalance(12345);
    compared("with the coins counted anew");

    // While the pages glide, a picture of them would be painted again in every frame: they are drawn afresh.
    drawWidgetsFromPictures(true);
    tapWidget("NextPage");
    runFrames(2);
    EXPECT_GT(overlayTriangles(), 3000u) << "drawn afresh while the pages glide";
    runSeconds(2);
    EXPECT_LT(settledOverlayTriangles(), 3000u) << "from the pictures again once they rest";
    compared("on the next page");
}

using HomePartsTest = GameDataTest;

TEST_F(HomePartsTest, TheRatingIsAskedForAtThreeWinsAndThreeTimesADay) {
    std::vector<int> askedAt;
    // The asking comes first at win 2, and ReviewPrompted starts the count over, so three more
    // wins are needed each time: 5, then 8. Win 9 is too soon after that.
    for (int win = 1; win <= 9; ++win) {
        RateUs::LevelWon();
        if (!RateUs::CanReviewGame()) continue;
        RateUs::ReviewPrompted();
        askedAt.push_back(win);
    }
    EXPECT_THAT(askedAt, ElementsAre(2, 5, 8));

    // Two wins are enough, as the true a day later shows, so the refusal comes from the day's
    // limit. Moving the clock by 24 hours lifts it; being offline then refuses again with the same
    // wins.
    ReviewLevelWins = 2;
    EXPECT_FALSE(RateUs::CanReviewGame());
    Clock::set(Clock::utcNow() + std::chrono::hours(24));
    EXPECT_TRUE(RateUs::CanReviewGame());
    services.device().setOnline(false);
    EXPECT_FALSE(RateUs::CanReviewGame());
}

TEST_F(HomePartsTest, ADragTurnsAPageOnlyWhenItIsQuickOrLong) {
    const ui::Node pager = scenes::pager({ui::group("A"), ui::group("B"), ui::group("C")});
    ui::screen(Object::create("Screen"), {pager});
    auto& scroll = pager.get<ScrollSnapRect>();
    runFrames(2);

    struct Drag {
        float travel;
        int frames;
        int page;
    };
    // Pages count from 0 and the rows follow on from one another. 200 units in 5 frames turn the
    // page, in 15 they don't; 80 are too few even in 5; 800 turn it in 20. On page 2, the last, a
    // further quick drag changes nothing, and one to the right goes back to 1.
    for (const Drag drag : {Drag{-200, 5, 1}, {-200, 15, 1}, {-80, 5, 1}, {-800, 20, 2}, {-200, 5, 2}, {200, 5, 1}}) {
        // Leftward drags begin at 1000 and rightward ones at 200, which leaves room for the
        // finger's whole path: 1000 - 800 still ends at 200.
        dragFrom({drag.travel < 0 ? 1000 : 200, 360}, {drag.travel, 0}, drag.frames);
        runSeconds(1);
        EXPECT_EQ(scroll._currentPage, drag.page) << drag.travel << " in " << drag.frames;
        EXPECT_NEAR(middleOf(std::string(1, static_cast<char>('A' + drag.page))).x, 640, 1);
    }

    // Only dragging is switched off. From page 1 a working drag would reach 2 and the button bring
    // it back to 1, so ending on 0 shows that the drag did nothing and the button still works.
    scroll.disableScroll();
    dragFrom({1000, 360}, {-800, 0});
    tapWidget("PreviousPage");
    EXPECT_EQ(scroll._currentPage, 0);
}

TEST_F(HomePartsTest, AChallengeButtonShowsItsLockOrItsTick) {
    const auto challenge = [](int level) {
        const ui::Node tile = ui::tile("Challenge").with<LevelStatusChallenge>();
        auto& button = tile.get<LevelStatusChallenge>();
        button.CurrentLevelNumber = level;
        return tile.add({ui::icon(Icon::Lock).bind(button.LockImg), ui::number(level).bind(button.LevelNo),
                         ui::icon(Icon::Check).bind(button.LevelCheck)});
    };
    // Only level 1 has its check saved, and it is written before the tiles come on screen. Level
    // 2, with nothing saved, shows the lock and can't be pressed.
    store::write("levelcheck_Level_2_1", 1, Flush::Now);
    const ui::Node done = challenge(1), locked = challenge(2);
    ui::screen(Object::create("Screen"), {ui::row({done, locked})});
    runFrames(2);
    EXPECT_TRUE(done.get<LevelStatusChallenge>().LevelCheck->activeSelf());
    EXPECT_TRUE(locked.get<LevelStatusChallenge>().LockImg->activeSelf());
    EXPECT_FALSE(locked.get<ui::Button>().interactable);
}

} // namespace
} // namespace kb
