/*
 * Starts the real game in tests and makes saving fail, either by limiting how large a file may
 * grow or by planting unreadable save files, then reads the texts on screen. Coins are the
 * progress at stake: earning some after the limit is set leads to a failed save and so to the
 * notice. The limit belongs to the whole process, so its fixtures lift it as they go.
 */
#include "engine/core/assets.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/shell/popups/saved_game_notices.hpp"
#include "kits/localisation/localisation.hpp"
#include "platform/preference_file.hpp"
#include "scenes/scenes.hpp"
#include "support/fingers.hpp"
#include "support/full_disk.hpp"
#include "support/hud_test.hpp"
#include "support/platform_test.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

using namespace ZivGameConstants;

constexpr const char* kNotice = "SavedGame.Unsaved.Title";

void launch() {
    scenes::registerAll();
    SceneManager::load(scenes::kFirstScene);
}

// Wants exactly one match, so a notice stacked twice fails a positive check just as a missing one
// does.
bool isShowing(std::string_view key) { return std::ranges::count(shownTexts(), Localisation::text(key)) == 1; }

// Press and release get a frame each, and the key ends up released, so a second call counts as a
// new press.
void pressBack() {
    Input::Feed::key(Key::Escape, true);
    Engine::current().frame(1.0 / 30);
    Input::Feed::key(Key::Escape, false);
    Engine::current().frame(1.0 / 30);
}

class FullDiskTest : public PlatformTest {
protected:
    // Runs before the base class is torn down and also after a failed assertion, so no later write
    // meets the limit.
    ~FullDiskTest() override { limitFileSize(RLIM_INFINITY); }

    void launchToTitle() {
        launch();
        ASSERT_TRUE(runUntil([] { return SceneManager::isLoaded("Intro"); }));
        runSeconds(2);
    }
    void earnCoins() {
        ScoreManager::coins.add(10);
        runFrames();
    }
};

TEST_F(FullDiskTest, ThePlayerIsToldOnceEachTimeThatProgressWaitsForRoom) {
    launchToTitle();
    limitFileSize(1);
    earnCoins();
    earnCoins();
    EXPECT_TRUE(isShowing(kNotice));
    runSeconds(0.5);
    limitFileSize(RLIM_INFINITY); // for the picture
    photographScreen("progress_not_saved");
    // Back in force before more coins are earned, so the same spell of failure goes on. A save
    // that got through here would allow the notice to return and break the check below.
    limitFileSize(1);
    tapWidget("Ok");
    earnCoins();
    EXPECT_FALSE(isShowing(kNotice));

    // One save that succeeds ends the spell, which makes the next failure news again.
    limitFileSize(RLIM_INFINITY);
    earnCoins();
    limitFileSize(1);
    earnCoins();
    EXPECT_TRUE(isShowing(kNotice)) << "saving stopped again";
    limitFileSize(RLIM_INFINITY);
    earnCoins();
    runFrames();
    EXPECT_FALSE(isShowing(kNotice)) << "the save that succeeds takes it down";
}

TEST_F(FullDiskTest, TheBackKeyClosesTheNoticeAndTheWayOutSaysWhatIsUnsaved) {
    // A returning player whose consent service never answers is held at the intro, so Back is
    // pressed on a screen that stays put.
    services.preferences().setInt("YouAreOld", 1);
    ZivGDPRPopupShown = true;
    ZivConsentShown = 2;
    services.consent().setUnresponsive(true);
    launchToTitle();
    limitFileSize(1);
    earnCoins();
    ASSERT_TRUE(isShowing(kNotice));
    pressBack();
    EXPECT_FALSE(isShowing(kNotice));
    EXPECT_FALSE(isShowing("Exit.Title")) << "one press closes one thing";
    // With the notice gone, this press reaches the way out, and its text mentions unsaved progress
    // because the limit is still on.
    pressBack();
    EXPECT_TRUE(isShowing("Exit.Unsaved"));
}

class FullDiskInALessonTest : public HudTest {
protected:
    ~FullDiskInALessonTest() override { limitFileSize(RLIM_INFINITY); }
};

TEST_F(FullDiskInALessonTest, TheNoticeWaitsForTheLessonToEnd) {
    // launch() is not used here, so the component that shows the notice is added by hand.
    Object::create("Notice").add<UnsavedProgressNotice>();
    startDriving();
    limitFileSize(1);
    ScoreManager::coins.add(10);
    runSeconds(1);
    EXPECT_FALSE(isShowing(kNotice));
    SceneManager::load("ChapterSelect");
    runSeconds(1);
    EXPECT_TRUE(isShowing(kNotice));
}

class LostSaveTest : public PlatformTest {
protected:
    // The base constructor receives the callback, so both files are spoilt before the test body
    // launches the game.
    LostSaveTest()
        : PlatformTest([](const TemporaryFolder& profile) {
              writeFileAtomically(profile / platform::PreferenceFile::kName, "not a database");
              writeFileAtomically(profile / platform::PreferenceFile::kCopyName, "nor this");
          }) {}
};

// Eight seconds without the intro show that start-up waits for the player, and Back lets it go on.
// The spoilt copy is kept: its text, "nor this", turns up under the main file's name with
// ".damaged-2" added.
TEST_F(LostSaveTest, ThePlayerIsToldBeforeTheNewGameBegins) {
    launch();
    runSeconds(8);
    EXPECT_FALSE(SceneManager::isLoaded("Intro"));
    EXPECT_TRUE(isShowing("SavedGame.Lost.Title"));
    photographScreen("saved_game_lost");
    pressBack();
    EXPECT_TRUE(runUntil([] { return SceneManager::isLoaded("Intro"); }, 5));
    EXPECT_FALSE(isShowing("SavedGame.Lost.Title"));
    EXPECT_EQ(readFile(profile / fmt::format("{}.damaged-2", platform::PreferenceFile::kName)), "nor this");
}

} // namespace
} // namespace kb
