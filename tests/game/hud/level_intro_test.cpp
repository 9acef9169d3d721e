/*
 * Runs the pages shown before a level is driven, the loading intro that can show them while the
 * level is still coming in, the tutorial button and the destination toast. The loading intro's
 * tests first replace or remove scene definitions and then create the panel, since the panel
 * starts the loading itself. The others let the fixture's loadLevel() or startDriving() bring the
 * level up.
 */
#include "engine/core/template.hpp"
#include "engine/ui/text.hpp"
#include "game/hud/driving_buttons.hpp"
#include "game/hud/in_game_hud.hpp"
#include "game/hud/level_loading_intro_panel.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/shell/startup/save_migrations.hpp"
#include "support/hud_test.hpp"

namespace kb {
namespace {

using testing::Contains;
using LevelIntroTest = HudTest;

TEST_F(LevelIntroTest, TheControlsPageShowsOnceAndItsChoicesAreKept) {
    loadLevel();
    runSeconds(1);
    EXPECT_EQ(kDriveSide, 1);
    tapWidget("Continue");
    runSeconds(1);
    tapWidget("RightHand");
    tapWidget("ManualGears");
    EXPECT_EQ(kDriveSide, 2);
    EXPECT_TRUE(car().manualGearDrive);
    hold(Key::Up);
    EXPECT_EQ(car().accelFwd, 0) << "the pedals behind the page are only for show";

    // This time one Continue leads straight to driving, as the controls page has been seen.
    loadLevel();
    runSeconds(1);
    tapWidget("Continue");
    EXPECT_TRUE(hud().isPlayerDriving());
    EXPECT_EQ(kDriveSide, 2);
}

TEST_F(LevelIntroTest, TheTutorialButtonShowsTheFirstPageAgain) {
    loadLevel();
    runSeconds(1);
    InGameHUD& intro = *InGameHUD::instance;
    ASSERT_GT(intro.allPages.size(), 1u);
    // Hidden first, so that its return can only be ShowTutorial's doing.
    intro.allPages.front()->setActive(false);
    intro.ShowTutorial();
    EXPECT_TRUE(intro.allPages.front()->activeSelf());
}

TEST_F(LevelIntroTest, TheLoadingIntroStandsInForOneLevelOnly) {
    SceneManager::define(MapLoader::kSceneName, [](Scene&) {});
    SceneManager::define("School_Level_1", [](Scene& scene) {
        scenes::addGameManager(scene, 1, {}).allParkings = {scene.add("Spot").add<MainParker>()};
    });
    const Ref<Object> panel = Template::load(LevelLoadingIntroPanel::ResourcePath).instantiate();
    runSeconds(0.5);
    photographScreen("loading_intro");
    EXPECT_THAT(shownTexts(), testing::Not(Contains("Continue")));
    runSeconds(1.5);
    // One Level 1 and not two: the panel's page stands in for the level's own.
    EXPECT_EQ(std::ranges::count(shownTexts(), "Level 1"), 1);
    tapWidget("Continue");
    EXPECT_EQ(level().currentGameState, State::INGAME);

    loadLevel(2);
    runSeconds(1);
    // The Ref turns false once its object is gone.
    EXPECT_FALSE(panel);
    EXPECT_THAT(shownTexts(), Contains("Level 2"));
}

TEST_F(LevelIntroTest, TheLoadingIntroGoesHomeIfItsLevelCannotBeHad) {
    SceneManager::undefine("School_Level_1");
    const Ref<Object> panel = Template::load(LevelLoadingIntroPanel::ResourcePath).instantiate();
    runSeconds(1);
    EXPECT_FALSE(panel);
    EXPECT_TRUE(SceneManager::isLoaded("ChapterSelect"));
}

TEST_F(LevelIntroTest, TheDestinationToastHidesItselfAfterSevenSeconds) {
    startDriving();
    DestinationReachedNotification& toast = *DestinationReachedNotification::instance;
    toast.notificationPanel->setActive(true);
    toast.ShowLocalisationText();
    toast.DisableNotification();
    // 6.5 seconds and then 1 more lie on either side of the seven counted from
    // DisableNotification.
    runSeconds(6.5);
    EXPECT_THAT(shownTexts(), Contains(toast.reachText->shownText()));
    runSeconds(1);
    EXPECT_FALSE(toast.notificationPanel->activeSelf());
}

} // namespace
} // namespace kb
