/*
 * Plays start-up from the first scene through the intro to the chapter select, with consent and
 * tracking services that agree, refuse or stay silent. Tests set the player's saved values and the
 * services' behaviour, call launch(), tap or call the intro's buttons, and then wait for home. The
 * remaining tests call single rules directly: reading a consent string, choosing a quality level
 * and bringing an old save up to date.
 */
#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/quality.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/shell/consent/consent_handler.hpp"
#include "game/shell/consent/tracking_permission.hpp"
#include "game/shell/shell_state.hpp"
#include "game/shell/startup/intro.hpp"
#include "game/shell/startup/main_controller.hpp"
#include "game/shell/startup/save_migrations.hpp"
#include "scenes/scenes.hpp"
#include "support/fingers.hpp"
#include "support/game_data_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class StartUpTest : public PlatformTest {
protected:
    // Anything that steers start-up is set before this call. The 3.5 seconds after the intro loads
    // leave its popups on screen, so a test can tap them at once.
    void launch() {
        shellState().showPermissionsPopup = true; // as in a new process
        scenes::registerAll();
        SceneManager::load(scenes::kFirstScene);
        ASSERT_TRUE(runUntil([] { return SceneManager::isLoaded("Intro"); }));
        runSeconds(3.5);
    }
    // Spends up to five seconds of game time. A test that expects false has therefore also moved
    // the clock on by that much, which counts towards waits still running.
    bool reachesHome() {
        return runUntil([] { return SceneManager::isLoaded("ChapterSelect"); }, 5);
    }
};

TEST_F(StartUpTest, AReturningPlayerIsNotHeldByAConsentServiceThatNeverAnswers) {
    services.preferences().setInt("YouAreOld", 1);
    ZivGDPRPopupShown = true;
    ZivConsentShown = 2;
    services.consent().setUnresponsive(true);
    launch();
    EXPECT_FALSE(reachesHome());
    // With 3.5 seconds in launch() and 5 in the failed wait for home, this makes about 13.5
    // seconds before Close is tapped.
    runSeconds(5);
    tapWidget("Close");
    EXPECT_TRUE(reachesHome());
    // Matches a list of exactly one event, so the silent service is logged as a "no" and not
    // logged twice.
    EXPECT_THAT(loggedEvents("cmp_flag"), ElementsAre(HasSubstr("status=no")));
}

// Keeps the intro on screen by means of a consent service that never answers. Otherwise it could
// move on by itself, and reaching the next scene would prove nothing about the button under test.
class IntroShortcutTest : public StartUpTest {
protected:
    void SetUp() override {
        services.preferences().setInt("YouAreOld", 1);
        ZivGDPRPopupShown = true;
        ZivConsentShown = 2;
        services.consent().setUnresponsive(true);
        launch();
    }
};

// The chapter select is skipped, so the mode, the source of the level start and the logged event,
// which that screen might have set, are checked here.
TEST_F(IntroShortcutTest, TheFirstLessonStartsStraightFromTheIntro) {
    Intro::_instance->OpenFirstChapter();
    EXPECT_TRUE(runUntil([] { return SceneManager::isLoaded("School_Level_1"); }, 10));
    EXPECT_EQ(gameMode.get(), GameMode::School);
    EXPECT_EQ(startLevelSource, "ftue_screen");
    EXPECT_THAT(loggedEvents("select_chapter"), ElementsAre("select_chapter content_name=school_duty source=ftue"));
}

TEST_F(IntroShortcutTest, TheCharactersContinueLeadsHome) {
    Intro::_instance->CharacterSelectContinue();
    EXPECT_TRUE(reachesHome());
    EXPECT_EQ(gameState, GameStates::CHAPTER_SELECT);
}

/// The intro's buttons that go on as accepting the privacy policy does.
class IntroAcceptTest : public StartUpTest, public ::testing::WithParamInterface<void (Intro::*)()> {};

// Calls the member function given as the parameter on the live intro, which exists once launch()
// has returned.
TEST_P(IntroAcceptTest, RecordsTheConsentAndTheFirstAdPermissionAndGoesOn) {
    launch();
    // A static flag can carry over from an earlier test, so it is cleared. The next check shows
    // that start-up has not written the preference, so the value found later comes from the
    // button.
    ZivAdHelper::HasAskedForPermission = false;
    ASSERT_FALSE(services.preferences().hasKey("FTUE_ad_permission"));
    (Intro::_instance.get()->*GetParam())();
    EXPECT_TRUE(ZivGDPRPopupShown);
    EXPECT_EQ(services.preferences().getString("FTUE_ad_permission"), "oneTime");
    EXPECT_TRUE(ZivAdHelper::HasAskedForPermission);
}

// Both buttons must leave the same records behind; a further one that accepts the policy can be
// added to this list.
INSTANTIATE_TEST_SUITE_P(Each, IntroAcceptTest,
                         ::testing::Values(&Intro::AcceptTermsAndConditions, &Intro::ShowAttPopupIfRequired));

TEST_F(StartUpTest, ThePermissionButtonPutsThePrivacyPopupAway) {
    launch();
    const PermissionPopups& popups = *PermissionPopups::instance;
    // Guards the check after the button: a popup that never opened would also count as put away.
    ASSERT_TRUE(popups.ZivConsentPopUp->activeSelf());
    Intro::_instance->RequestPermission(true);
    EXPECT_FALSE(popups.ZivConsentPopUp->activeSelf());
    // A null character counts as not shown, so the check holds with or without one.
    EXPECT_FALSE(popups.character && popups.character->activeSelf());
}

TEST_F(StartUpTest, ANewPlayersWaitCountsOnlyWhileInFocus) {
    services.consent().setUnresponsive(true);
    launch();
    tapWidget("Accept");
    runSeconds(8);
    Application::setFocused(false);
    runFrames();
    Application::setFocused(true);
    runSeconds(8);
    // Eight seconds on each side of the loss of focus must not bring up Close. It has to be there
    // 2.1 seconds later, about 10.1 seconds after focus came back.
    EXPECT_ANY_THROW(widget("Close"));
    runSeconds(2.1);
    photographScreen("please_wait");
    tapWidget("Close");
    EXPECT_TRUE(reachesHome());
    EXPECT_EQ(renderQuality().renderScale, 1);
}

// One answer from the device with the two values saved for it. Restricted keeps its own status
// text but leaves the flag at 0, so the flag by itself does not tell that case from a player who
// was never asked.
struct TrackingCase {
    platform::TrackingStatus answer;
    const char* status;
    int flag;
};

class TrackingPromptTest : public StartUpTest, public ::testing::WithParamInterface<TrackingCase> {};

TEST_P(TrackingPromptTest, EveryAnswerIsKeptAndLeadsHome) {
    // Chosen before launch() so that it is ready when the popup's Allow asks the device.
    services.device().setTrackingAnswer(GetParam().answer);
    launch();
    tapWidget("Accept");
    tapWidget("Allow");
    // Read before reachesHome() lets time pass, because the device's answer replaces this value by
    // then.
    EXPECT_EQ(kTrackingStatus.get(), "Requesting");
    EXPECT_TRUE(reachesHome());
    EXPECT_EQ(kTrackingStatus.get(), GetParam().status);
    EXPECT_EQ(isPlayerGivenPermissionforATT.get(), GetParam().flag);
    EXPECT_THAT(loggedEvents("display_att_popup_native"), Contains(HasSubstr("action=tap status=")));
}

INSTANTIATE_TEST_SUITE_P(Answers, TrackingPromptTest,
                         ::testing::Values(TrackingCase{platform::TrackingStatus::Authorized, "Accepted", 1},
                                           TrackingCase{platform::TrackingStatus::Denied, "Denied", 2},
                                           TrackingCase{platform::TrackingStatus::Restricted, "Restricted", 0}));

// Both requests report into one list through the same callback. The first gives Required and then,
// once the player has chosen, Obtained, even though the choice was a refusal. The second runs
// offline and gives NotRequired, yet consent must return to false: the result alone does not say
// whether the player agreed.
TEST_F(StartUpTest, ARefusalOfConsentOutlastsALaterError) {
    GoogleCMPHandler::USE_DEBUG_MODE = true;
    GoogleCMPHandler::IS_DEBUG_GEGOGRAPHY_EEA_ON = true;
    std::vector<ConsentResult> results;
    const auto note = [&](ConsentResult result) { results.push_back(result); };
    GoogleCMPHandler::Instance().SendRequest(note);
    runSeconds(1);
    tapWidget("Do not consent");
    EXPECT_FALSE(GoogleCMPHandler::cmpConsent);

    GoogleCMPHandler::cmpConsent = true; // as at the next start
    services.device().setOnline(false);
    GoogleCMPHandler::Instance().SendRequest(note);
    runSeconds(1);
    EXPECT_FALSE(GoogleCMPHandler::cmpConsent);
    EXPECT_THAT(results, ElementsAre(ConsentResult::Required, ConsentResult::Obtained, ConsentResult::NotRequired));
}

// The id has to stand whole in the consented part of a version 1 or 2 string. In "2~1~dv.2878" it
// comes after the second "~" and does not count, while "12878" and "28780" merely contain its
// digits. A string without a version, or with version 3, is refused. Version 2 is accepted with or
// without the "dv." part.
TEST(ConsentString, ListsTheProviderOnlyAsAWholeConsentedId) {
    for (const char* yes : {"1~2878", "1~7.2878.9", "2~2878~dv.", "2~1.2878~dv.5", "2~2878"})
        EXPECT_TRUE(GoogleCMPHandler::ContainAddtlConsentString(yes)) << yes;
    for (const char* no : {"", "2878", "1~12878", "2~28780~dv.", "2~1~dv.2878", "3~2878"})
        EXPECT_FALSE(GoogleCMPHandler::ContainAddtlConsentString(no)) << no;
}

// False as the first argument gives level 1 whatever the numbers. Otherwise both numbers must
// exceed their bounds for level 3: 2049 with 1024 stays at 2, and 2049 with 1025 reaches 3. The
// second number decides between 1 and 2, with 1536 still at 1 and 2048 at 2.
TEST(QualityLevel, FollowsTheDevicesMemory) {
    EXPECT_EQ(MainController::qualityLevelFor(false, 8000, 4000), 1);
    EXPECT_EQ(MainController::qualityLevelFor(true, 1536, 4000), 1);
    EXPECT_EQ(MainController::qualityLevelFor(true, 2048, 2048), 2);
    EXPECT_EQ(MainController::qualityLevelFor(true, 2049, 1024), 2);
    EXPECT_EQ(MainController::qualityLevelFor(true, 2049, 1025), 3);
}

using SaveMigrationTest = GameDataTest;

// Levels 1 to 3 start with 3, 2 and 1 stars, and level 3 is the new night scene. Its single star
// moves on to level 4 and it starts again at 0, giving 3, 2, 0, 1, 0. All five levels end up
// unlocked, so the shift locks nobody out.
TEST_F(SaveMigrationTest, StarsMovePastANewNightLevel) {
    ChapterConfig chapter;
    chapter.ChapterLevelCount = 5;
    chapter._City1NightScenes = {chapter.sceneName(3)};
    for (const int level : {1, 2, 3}) keys::levelStars(GameMode::School, level) = 4 - level;
    SaveMigrations::rebalanceStars(chapter);
    std::vector<int> stars;
    for (int level = 1; level <= 5; ++level) {
        stars.push_back(keys::levelStars(GameMode::School, level));
        EXPECT_TRUE(keys::levelUnlocked(GameMode::School, level).get()) << level;
    }
    EXPECT_THAT(stars, ElementsAre(3, 2, 0, 1, 0));
}

// The saved version decides whether the work is done: 7.5 is updated and becomes 8. The two stars
// in the Teacher mode must appear in the total, and the VIP mode falls back to School.
TEST_F(SaveMigrationTest, AnOldSaveIsUpdatedOnce) {
    shellState().updatedUserCount = 0; // no first run in this process
    startData();
    auto& saved = services.preferences();
    saved.setInt("YouAreOld", 1);
    saved.setInt("Level1", 1);
    saved.setFloat("currentAppVersion", 7.5f);
    keys::levelStars(GameMode::Teacher, 1) = 2;
    gameMode = GameMode::VIP;
    SaveMigrations::run();
    EXPECT_EQ(saved.getFloat("currentAppVersion"), 8);
    EXPECT_EQ(gameMode.get(), GameMode::School);
    EXPECT_EQ(totalStarCount.get(), 2);
    EXPECT_FALSE(IsBalanceLevels.get() || isNewUser.get());

    // VIP is set again as a probe. A second run that did the work once more would turn it back
    // into School.
    gameMode = GameMode::VIP;
    SaveMigrations::run();
    EXPECT_EQ(gameMode.get(), GameMode::VIP);
}

} // namespace
} // namespace kb
