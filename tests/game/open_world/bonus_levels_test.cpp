/*
 * Checks the bonus levels that open beside the ordinary ones: how they are found, when they can be
 * played, what their end panel pays and which signs announce them. The tests load a small
 * collection into the one shared handler and ask it by game mode and level number. Some lookups
 * also make the level they find the current one, which later calls and the panels read, so the
 * order of calls matters. Stars, unlocks and completion are saved values that the tests write
 * directly. Two numberings meet here: the ordinary level that opens a bonus level, and the bonus
 * level's place in its chapter, counted from 1.
 */
#include "engine/core/json.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/text.hpp"
#include "game/data/links.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/score_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/open_world/bonus_levels/bonus_level_car.hpp"
#include "game/open_world/bonus_levels/bonus_level_end.hpp"
#include "game/open_world/bonus_levels/bonus_level_handler.hpp"
#include "game/open_world/bonus_levels/bonus_level_screens.hpp"
#include "game/open_world/bonus_levels/bonus_level_state.hpp"
#include "game/open_world/bonus_levels/bonus_race.hpp"
#include "game/open_world/free_drive/stars.hpp"
#include "kits/localisation/localisation.hpp"
#include "support/level_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Two levels a chapter: a hunt of 4 items that opens after level 2 and a race after level 5; in School a third
// that also opens after level 5, which lookups never find. Stored indices are nonsense, as an old asset's may be.
constexpr auto kCollection = R"({"bonusChapterData": [
  {"chapterName": "School_Duty", "bonusLevelData": [
    {"bonusLevelName": "s1", "bonusLevelIndex": 9, "levelNumberToUnlock": 2, "isCollectibleAvailableInThisLevel": true,
     "totalCollectibles": 4, "maximumPointsToEarn": 100, "tokenCoinsIfNothingCollected": 7,
     "levelToLoad": "S1", "levelNameLocalisarionKey": "k"},
    {"bonusLevelName": "s2", "levelNumberToUnlock": 5, "scoreForRaceWin": 300, "scoreForRaceLose": 30,
     "levelToLoad": "S2", "levelNameLocalisarionKey": "k"},
    {"bonusLevelName": "s3", "levelNumberToUnlock": 5, "levelToLoad": "S3", "levelNameLocalisarionKey": "k"}]},
  {"chapterName": "Drive_Teachers", "bonusLevelData": [
    {"bonusLevelName": "t1", "levelNumberToUnlock": 2, "levelToLoad": "T1", "levelNameLocalisarionKey": "k"}]},
  {"chapterName": "Field_Trips", "bonusLevelData": []},
  {"chapterName": "VIP_Specials", "bonusLevelData": [
    {"bonusLevelName": "v1", "levelNumberToUnlock": 3, "levelToLoad": "V1", "levelNameLocalisarionKey": "k"}]}
]})";

// Tests share one handler through BonusLevelHandler::Instance(), so the fixture gives it a fresh
// collection each time instead of building a handler.
class BonusLevels : public LevelTest {
protected:
    // The running chapter and its index are static and would otherwise keep what the test before
    // left in them.
    BonusLevels() {
        handler().levelCollection = BonusLevelDataCollection::read(Json::parse(kCollection, "collection.json"));
        BonusLevelHandler::currChapterName = BonusChapterName::NONE;
        BonusLevelHandler::currBonusLvlIndex = 0;
        gameMode = GameMode::School;
    }
    /// What is reported reaches the log at once from then on, so that a test sees what was and was not.
    static void openAnalytics() { links::analyticsReady.open(); }
    static BonusLevelHandler& handler() { return BonusLevelHandler::Instance(); }
    // Both arguments count from 0, unlike bonusLevelIndex: bonus(0, 0) is s1, whose index is 1.
    // The caller keeps them within the collection.
    static const BonusLevelData& bonus(int chapter, int index) {
        return handler().levelCollection.bonusChapterData[chapter].bonusLevelData[index];
    }
    // Reads the saved key itself, such as IsBonusLevelCompleteSchool_Duty1, so a change in how
    // keys are built shows up here. The index is the place from 1.
    static bool isCompleted(const std::string& chapter, int index) {
        return SavedAt<int>{"IsBonusLevelComplete" + chapter + std::to_string(index), 0} == 1;
    }
};

TEST_F(BonusLevels, LevelsAreNumberedByTheirPlaceAndFoundByTheLevelThatOpensThem) {
    // The 9 stored for s1 gives way to its place, and s3, which stores none, gets 3.
    EXPECT_EQ(bonus(0, 0).bonusLevelIndex, 1);
    EXPECT_EQ(bonus(0, 2).bonusLevelIndex, 3);
    // Takes the ordinary level's number and answers with a place: 2 gives 1, 5 gives 2. The match
    // is exact, so 3 gives -1.
    EXPECT_EQ(handler().BonusLevelNumberToLoad(2), 1);
    EXPECT_EQ(handler().BonusLevelNumberToLoad(5), 2) << "the first of two that open after level 5";
    EXPECT_EQ(handler().BonusLevelNumberToLoad(3), -1);
    EXPECT_EQ(handler().levelCollection.GetBonusLevelData(4, 2), nullptr) << "free drive's chapter has no list";
    // Safari has no chapter in the collection and is given School's.
    gameMode = GameMode::Safari;
    EXPECT_EQ(handler().GetChapterBonusLevelsByChapter(GameMode::Safari).chapterName, BonusChapterName::School_Duty);
}

// The question is asked with the level now reached: s1 opens after level 2, so 2 is too early and
// 3 is right. A hit also makes s1 the current level.
TEST_F(BonusLevels, OneOpensJustPastItsLevelUntilItIsPlayed) {
    EXPECT_FALSE(handler().IsBonusLevelAvailable(2));
    EXPECT_TRUE(handler().IsBonusLevelAvailable(3));
    EXPECT_EQ(handler().CurrentBonusLeveData()->bonusLevelName, "s1");
    // Takes the level that opens it, 2, yet the completion is saved under place 1.
    handler().SetBonusLevelCompletionStatus(GameMode::School, 2);
    EXPECT_TRUE(isCompleted("School_Duty", 1));
    EXPECT_FALSE(handler().IsBonusLevelAvailable(3));
    gameMode = GameMode::FREE_DRIVE;
    // In School, 6 would be just past the level that opens s2; free drive has no bonus levels, and
    // 0 in the next line means none is coming.
    EXPECT_FALSE(handler().IsBonusLevelAvailable(6));
    EXPECT_EQ(handler().CheckWhenNextBonusLevelWillBeAvailable(1), 0);
}

TEST_F(BonusLevels, ANextOneIsFoundAtOrAfterTheLevelAndSkipsThoseDone) {
    EXPECT_EQ(handler().CheckWhenNextBonusLevelWillBeAvailable(2), 2) << "one that opens at that very level";
    EXPECT_EQ(handler().CheckWhenNextBonusLevelWillBeAvailable(3), 5);
    EXPECT_EQ(handler().CurrentBonusLeveData()->bonusLevelName, "s2");
    // Level 5 leads to s2, the first that opens there, so this call marks s2 and leaves s3 open.
    handler().SetBonusLevelCompletionStatus(GameMode::School, 5);
    EXPECT_EQ(handler().CheckWhenNextBonusLevelWillBeAvailable(3), 5) << "the third, which also opens after 5";
    // A lookup by level stops at s2, so s3 has to be marked through the running chapter and its
    // place, 3.
    BonusLevelHandler::currChapterName = BonusChapterName::School_Duty;
    BonusLevelHandler::currBonusLvlIndex = 3;
    BonusLevelHandler::SetCurrentBonusLevelCompletionStatus();
    EXPECT_EQ(handler().CheckWhenNextBonusLevelWillBeAvailable(3), 0);
    EXPECT_EQ(handler().CurrentBonusLeveData()->bonusLevelName, "s3") << "none left keeps the last one found";
}

TEST_F(BonusLevels, AnyChaptersNextOneIsFoundWithoutTakingItAsTheCurrentOne) {
    // Makes s2 the current level, so that the check after the lookups in other chapters can tell
    // whether one of them replaced it.
    ASSERT_EQ(handler().CheckWhenNextBonusLevelWillBeAvailable(3), 5);
    EXPECT_EQ(handler().CheckWhenNextBonusLevelAvailableByChapter(GameMode::Teacher, 1), 2);
    EXPECT_EQ(handler().CheckWhenNextBonusLevelAvailableByChapter(GameMode::Teacher, 3), 0);
    EXPECT_EQ(handler().CheckWhenNextBonusLevelAvailableByChapter(GameMode::VIP, 1), 3);
    EXPECT_EQ(handler().CheckWhenNextBonusLevelAvailableByChapter(GameMode::FREE_DRIVE, 1), 0);
    EXPECT_EQ(handler().CurrentBonusLeveData()->bonusLevelName, "s2");

    // The home's list asks with that chapter's newest open level, of the running chapter's bonus levels.
    EXPECT_EQ(BonusLevelChapterUIManager::nextBonusLevelByChapter(1), 2);
    // With level 4 as Teacher's newest, School's next is the one after level 5. A search of
    // Teacher's own list would give 0, since t1 opens after 2.
    for (int level = 2; level <= 4; ++level) keys::levelUnlocked(GameMode::Teacher, level) = true;
    EXPECT_EQ(BonusLevelChapterUIManager::nextBonusLevelByChapter(1), 5);
}

TEST_F(BonusLevels, EachChaptersUnlockIntervalIsItsTunedValue) {
    // The value is read when asked for, so tuning it after the collection was loaded still counts.
    // A chapter without a name falls back on its stored interval, the 9 below.
    bonus_level_unlock_teacher = 7;
    EXPECT_EQ(handler().levelCollection.bonusChapterData[1].BonusLevelUnlockInterval(), 7);
    EXPECT_EQ(handler().levelCollection.bonusChapterData[0].BonusLevelUnlockInterval(), 5);
    const BonusChapterData none{.bonusLevelUnlockInterval = 9};
    EXPECT_EQ(none.BonusLevelUnlockInterval(), 9);
}

// The second argument is the bonus level's place, while the star belongs to the level that opens
// it: place 1 is s1, so level 2 needs the star. School has three places, so 4 gives false.
TEST_F(BonusLevels, OneIsReadyToPlayOnceItsLevelHasAStar) {
    keys::levelUnlocked(GameMode::School, 2) = true;
    EXPECT_FALSE(handler().IsBonusLevelReadyToPlay(GameMode::School, 1)) << "open, but without a star";
    keys::levelStars(GameMode::School, 2) = 1;
    EXPECT_TRUE(handler().IsBonusLevelReadyToPlay(GameMode::School, 1));
    EXPECT_FALSE(handler().IsBonusLevelReadyToPlay(GameMode::School, 4)) << "past the list";
}

TEST_F(BonusLevels, TheNextAfterAChaptersLastIsTheFirstOfTheNextChapter) {
    BonusLevelHandler::currChapterName = BonusChapterName::School_Duty;
    BonusLevelHandler::currBonusLvlIndex = 3;
    // True here means there is nothing to go on to: the next one's level has no star, or no bonus
    // level follows.
    EXPECT_TRUE(handler().GetNextBonusLevelCompletionStatusForLoading()) << "Teacher's level 2 has no star yet";
    keys::levelStars(GameMode::Teacher, 2) = 2;
    EXPECT_FALSE(handler().GetNextBonusLevelCompletionStatusForLoading());
    const BonusLevelHandler::Next next = handler().GetNextBonusLevelDataForLoading();
    EXPECT_EQ(next.chapter, BonusChapterName::Drive_Teachers);
    EXPECT_EQ(next.level.bonusLevelName, "t1");

    // VIP's single level is also the last of the collection, so with none to follow, the answer
    // stays v1.
    handler().SetCheatBonusLevelData(bonus(3, 0));
    BonusLevelHandler::currChapterName = BonusChapterName::VIP_Specials;
    BonusLevelHandler::currBonusLvlIndex = 1;
    EXPECT_TRUE(handler().GetNextBonusLevelCompletionStatusForLoading()) << "none follows the last chapter";
    EXPECT_EQ(handler().GetNextBonusLevelDataForLoading().level.bonusLevelName, "v1");
}

// The chapter and place move on first, from School's 3 to Teacher's 1, and the completion is
// written after that. It therefore lands on t1, and School's first place stays unmarked.
TEST_F(BonusLevels, GoingOnIntoTheNextChapterMarksThatChaptersLevel) {
    BonusLevelHandler::currChapterName = BonusChapterName::School_Duty;
    BonusLevelHandler::currBonusLvlIndex = 3;
    keys::levelStars(GameMode::Teacher, 2) = 2;
    auto& panel = SceneManager::active().add("Panel").add<BonusLevelUIGameOver>();
    panel.PlayNextBonusLevel();
    EXPECT_EQ(BonusLevelHandler::currChapterName, BonusChapterName::Drive_Teachers);
    EXPECT_EQ(BonusLevelHandler::currBonusLvlIndex, 1);
    EXPECT_TRUE(isCompleted("Drive_Teachers", 1));
    EXPECT_FALSE(isCompleted("School_Duty", 1));
}

TEST_F(BonusLevels, TheEndPanelsWordsAreWrittenAgainInTheLanguageNowChosen) {
    Localisation::addTexts("English", Json::parse(R"({"T.Won": "well driven", "T.Lost": "so close",
                                                     "T.Again": "again for {0}"})",
                                                  "test"));
    // A copy, so that the test's keys do not end up in the shared collection.
    BonusLevelData played = bonus(0, 0);
    played.WinHeaderTagLocalisationKey = "T.Won";
    played.loseHeaderTagLocalisationKey = "T.Lost";
    played.tryAgainButtonAfterLoseLocalisationkey1 = "T.Again";
    // The panel takes its keys and numbers from the level that the handler holds, so this has to
    // come before the update.
    handler().SetCheatBonusLevelData(played);
    Object& root = SceneManager::active().add("Panel");
    auto& panel = root.add<BonusLevelUIGameOver>();
    panel.winMessageHeaderText = root.addChild("Win").add<ui::Text>();
    panel.loseMessageHeaderText = root.addChild("Lose").add<ui::Text>();
    panel.losePlayAgainButtonText1 = root.addChild("Again").add<ui::Text>();
    panel.updateLocalisedText();
    EXPECT_EQ(panel.winMessageHeaderText->text(), "WELL DRIVEN");
    EXPECT_EQ(panel.loseMessageHeaderText->text(), "SO CLOSE");
    // The {0} is filled with s1's maximumPointsToEarn, 100, and the panel writes its words in
    // capitals.
    EXPECT_EQ(panel.losePlayAgainButtonText1->text(), "AGAIN FOR 100");
}

/// The left panel as the results show it after the level that the handler holds.
class BonusLevelEnd : public BonusLevels {
protected:
    // The panel pays by itself within its first frames, so the change in the balance over them is
    // what it paid.
    int coinsPaidAfter(const BonusLevelData& played) {
        handler().SetCheatBonusLevelData(played);
        const int before = ScoreManager::GetCoinBalance();
        Object& holder = SceneManager::active().add("Left Panel");
        panel = holder.add<BonusLevelGameEndInfo>();
        runFrames(2);
        return ScoreManager::GetCoinBalance() - before;
    }
    // The panel of the latest call, kept so that a test can hide, show or destroy it.
    Ref<BonusLevelGameEndInfo> panel;
};

TEST_F(BonusLevelEnd, TheLeftPanelPaysWhatTheOutcomeEarnsOnce) {
    struct Case {
        const char* outcome;
        int level, collected, counted;
        bool raceWon;
        int coins;
    };
    // Level 0 is the hunt: all 4 items pay the maximum of 100, some pay the counted score, and
    // none pays the consolation of 7. Level 1 is the race, which pays 300 or 30 and ignores the
    // items.
    const Case cases[] = {
        {"every item", 0, 4, 100, false, 100}, {"some items, as counted", 0, 2, 50, false, 50},
        {"no item", 0, 0, 0, false, 7},        {"race won", 1, 0, 0, true, 300},
        {"race lost", 1, 0, 0, false, 30},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.outcome);
        totalCollectibleCollectedInBonusLevel = each.collected;
        totalScoreInBonusLevel = each.counted;
        isRaceWon = each.raceWon;
        EXPECT_EQ(coinsPaidAfter(bonus(0, each.level)), each.coins);
        // The panel also writes the payment back as the score, so with no item collected the score
        // goes from 0 to 7.
        EXPECT_EQ(totalScoreInBonusLevel, each.coins);
        const int paid = ScoreManager::GetCoinBalance();
        // Switching the object off and on runs its enabling code again, which must not pay a
        // second time.
        panel->object().setActive(false);
        panel->object().setActive(true);
        runFrames(2);
        EXPECT_EQ(ScoreManager::GetCoinBalance(), paid) << "shown again, it pays nothing more";
        // Each round needs a new panel, since one that has paid does not pay again.
        panel->object().destroyNow();
    }
}

TEST_F(BonusLevelEnd, AWreckAfterAnEarlierWinPaysTheLosersCoins) {
    // Left standing from an earlier race, this flag alone would pay 300; the wreck has to outweigh
    // it and bring the payment down to 30.
    isRaceWon = true; // the race before
    isPlayingBonusLevel = true;
    handler().SetCheatBonusLevelData(bonus(0, 1));
    startLevel();
    // Stands for the wreck. The frames after it load the interim screen and set the damage flag
    // that the panel reads.
    level().currentGameState = State::GAMELOSE;
    runFrames(3);
    EXPECT_TRUE(SceneManager::isLoaded("InterimScreen"));
    EXPECT_TRUE(bonusLevelState().isBonusLevelDamage);
    EXPECT_EQ(coinsPaidAfter(bonus(0, 1)), 30);
    // Cleared once used, so that the next bonus level's result is not taken for a wreck.
    EXPECT_FALSE(bonusLevelState().isBonusLevelDamage) << "the panel has shown the wreck";
}

TEST_F(BonusLevels, TheLevelListsWordHidesWhenNoBonusLevelIsLeft) {
    // Marks all three School places as done, writing the saved keys directly.
    for (int index = 1; index <= 3; ++index)
        SavedAt<int>{"IsBonusLevelCompleteSchool_Duty" + std::to_string(index)} = 1;
    // Level 6 lies past each of School's opening levels, so what hides the word is that the bonus
    // levels are done, not that they are still closed.
    completeLevels(GameMode::School, 6);
    openAnalytics();
    Object& widget = SceneManager::active().add("Widget");
    widget.add<BonusLevelUILevelSelect>();
    runFrames();
    EXPECT_FALSE(widget.activeSelf());
    EXPECT_TRUE(loggedEvents("display_bonus_level_indicator").empty());
}

// The conditions are met one at a time, first the star and then the open chapter, and the dot
// stays dark until both hold.
TEST_F(BonusLevels, TheHomesDotLightsAndReportsItselfOnlyForALevelReadyToPlay) {
    openAnalytics();
    // Each call builds a new door and dot, because the checker decides as it starts; the older
    // ones stay in the scene.
    const auto showHome = [this] {
        Object& dot = SceneManager::active().add("Dot");
        SceneManager::active().add("Door").add<BonusLevelChecker>().notificationIcon = dot;
        runFrames();
        return dot.activeSelf();
    };
    EXPECT_FALSE(showHome()) << "no star yet in the level that opens one";
    EXPECT_TRUE(loggedEvents("display_bonus_level_indicator").empty());
    completeLevels(GameMode::School, 2);
    EXPECT_FALSE(showHome()) << "its chapter is not open";
    keys::chapterUnlocked(GameMode::School) = true;
    EXPECT_TRUE(showHome());
    // Three homes were shown and one event is expected, so the two dark dots reported nothing.
    EXPECT_THAT(loggedEvents("display_bonus_level_indicator"),
                ElementsAre(HasSubstr("level=" + std::to_string(currentLevelNo) +
                                      " action=shown text=Bonus_Level_Chapter_Select bonus_name=s1 bonus_level=1"
                                      " source=home_screen")));
}

TEST_F(BonusLevels, TheRaceIsWonByTheFirstOverTheLine) {
    // The line lies 20 ahead of the start as a trigger, so cars pass through it and are noticed.
    startLevel(1, 1, [](Scene& scene, GameManager&) {
        Object& line = scene.add("Finish", 20.0f * kForward);
        line.add<BoxCollider>(Vec3{12, 4, 2}).setTrigger(true);
        line.add<BonusRaceWinnerDetector>();
    });
    auto& finish = *findOfType<BonusRaceWinnerDetector>();
    Object& rival = SceneManager::active().add("Rival", -10.0f * kForward);
    rival.setTag(kRaceCarTag);
    rival.add<BoxCollider>(Vec3{2, 1.5f, 4});
    rival.add<RigidBody>();
    // Its sensors reach over the line from the start; only a body crosses it.
    Object& sensor = rival.addChild("Start Trigger");
    sensor.setTag(kRaceCarTag);
    // Centred on the rival at -10 and 70 long, the sensor reaches from -45 to 25, over the line at
    // 20. If triggers counted, the rival would win before anyone moved.
    sensor.add<BoxCollider>(Vec3{4, 2, 70}).setTrigger(true);
    car().CarAccelForward(1);
    runSeconds(8);
    EXPECT_TRUE(finish.winnerDetected);
    EXPECT_TRUE(isRaceWon);
    // Puts the rival's body on the line after the race is decided; the first crossing has to
    // stand.
    rival.setPosition(20.0f * kForward);
    runFrames(3);
    EXPECT_TRUE(isRaceWon) << "the rival behind does not take the win back";
}

TEST_F(BonusLevels, TheStarsLabelWritesItsCountAndGoesOnceTheFifthCarIsOwned) {
    Object& label = SceneManager::active().add("Stars");
    auto& text = label.addChild("Count").add<ui::Text>();
    auto& stars = label.add<StarsRequired>();
    stars.starsRequiredForThisCar = 12;
    stars.isLamboStars = true;
    runFrames();
    EXPECT_EQ(text.text(), "12");
    EXPECT_TRUE(label.activeSelf());
    // Cars count from 0 in the saved keys, so car4 is the fifth.
    SavedAt<int>{"car4"} = 1;
    // Ownership is looked at when the label is enabled, so it takes a switch off and on to notice
    // the purchase; the label then hides itself.
    label.setActive(false);
    label.setActive(true);
    EXPECT_FALSE(label.activeSelf());
}

} // namespace
} // namespace kb
