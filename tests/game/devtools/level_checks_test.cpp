/*
 * Automated level walks and car drops are run here against small levels with known defects. A test
 * places objectives or alters the car catalogue, creates a runner and lets simulated time pass. It
 * then reads the result from the shared list in LevelChecks, where a red line marks a failure,
 * from the runner's own state or from the time scale. The line list and the time scale are global,
 * so the fixture clears the one before each test and resets the other afterwards.
 */
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/run_state.hpp"
#include "game/devtools/keyboard_checks.hpp"
#include "game/devtools/level_checks.hpp"
#include "game/devtools/test_automation.hpp"
#include "game/shell/widgets/scenery_effects.hpp"
#include "support/level_test.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace kb {
namespace {

using namespace TestAutomation::Tests;

class LevelChecksTest : public LevelTest {
protected:
    LevelChecksTest() {
        // The end screen's Next is the game's to test; here the walk only loads it.
        SceneManager::define("GameOver", [](Scene&) {});
        LevelChecks::clearLines();
    }
    // A walk speeds up time, and this puts it back so that the next test's seconds have their
    // normal length.
    ~LevelChecksTest() override { Time::setScale(1); }

    /// An objective at `at` whose box, `depth` tall, hangs round its centre.
    static MainParker& objective(Scene& scene, Vec3 at, bool checkpoint, float depth) {
        auto& spot = scene.add("Objective", at).add<MainParker>();
        spot._checkpoint = checkpoint;
        // The box is centred on the objective, so its lower edge lies half its depth below. At
        // height 3 with depth 8 it spans -1 to 7 and reaches through ground at 0; at height 1 with
        // depth 1 it spans 0.5 to 1.5 and hangs clear.
        Object& box = spot.object().addChild("Box");
        box.add<BoxCollider>(Vec3{4, depth, 4}).setTrigger(true);
        box.add<ParkCheck>();
        return spot;
    }

    // The texts are copied in the order they were written, so callers can check the sequence and
    // can clear the list afterwards.
    static std::vector<std::string> redLines() {
        std::vector<std::string> red;
        for (const LevelChecks::Line& line : LevelChecks::lines())
            if (line.red) red.push_back(line.text);
        return red;
    }
};

TEST_F(LevelChecksTest, TheCarLevelCheckGivesARedLineForEachMiswiredObjectiveAndEndsTheLevel) {
    startLevel(1, 0, [](Scene& scene, GameManager& level) {
        // An objective's place in this list is the number that the messages give after "at", so
        // reordering these lines changes the expectations below.
        level.allParkings.emplace_back(objective(scene, {0, 3, 20}, true, 8)); // sound
        level.allParkings.emplace_back(objective(scene, {0, 1, 40}, true, 1)); // low, and its box short of the ground
        level.allParkings.emplace_back(objective(scene, {2000, 1, 0}, false, 1)); // over no ground
        // It has the same height and depth as the sound one at index 0, so the missing ground
        // alone accounts for its two red lines.
        level.allParkings.emplace_back(objective(scene, {4000, 3, 0}, true, 8));  // over no ground
    });
    // An empty entry of the list fails the check, whatever the others do.
    TestAutomation::Tests::CarLevelTest empty(car().object(), {Ref<MainParker>()});
    // The check is driven by hand here, without a runner: prepare it, run it, then let frames pass
    // for it to finish.
    empty.Prepare();
    runDetached(empty.Run());
    runFrames();
    EXPECT_EQ(empty.Status(), TestAutomation::TestStatus::FAILURE);
    EXPECT_THAT(redLines(), testing::ElementsAre(testing::HasSubstr("-checkpoint not assigned </color>")));
    // The walk below writes to the same list, and the checks on its lines must not meet the line
    // from the empty entry.
    LevelChecks::clearLines();

    Object& host = Object::create("Walk");
    auto& runner = host.add<CarLevelTestRunner>();
    runFrames();
    runner.StartLevelTest();
    runSeconds(15);

    // The order does not matter and further red lines are allowed. Index 2 is no checkpoint, so it
    // is expected to get the parking spot message and not the two about checkpoint colliders.
    EXPECT_THAT(redLines(), testing::IsSupersetOf({
                                testing::HasSubstr("Checkpoint Collider is not placed high enough at 1"),
                                testing::HasSubstr("Checkpoint Collider is smaller than distance from ground at 1"),
                                testing::HasSubstr("parking spot is way above the ground at 2"),
                                testing::HasSubstr("Checkpoint Collider is not placed high enough at 3"),
                                testing::HasSubstr("Checkpoint Collider is smaller than distance from ground at 3"),
                            }));
    // The superset above would let a false alarm through, so this loop makes sure that no red line
    // names the sound objective at index 0.
    for (const std::string& line : redLines()) {
        EXPECT_THAT(line, testing::Not(testing::HasSubstr("at 0"))) << line;
        EXPECT_THAT(line, testing::StartsWith("<color=red> AUTOMATED TEST: Car Level Test: Level: 1 -"));
    }
    // A failing walk lists each line with where it was written.
    for (const LevelChecks::Line& line : LevelChecks::lines()) EXPECT_EQ(line.where, "School level 1") << line.text;
    EXPECT_TRUE(ZivGameConstants::Level_win_lose);
}

TEST_F(LevelChecksTest, ALevelWithoutACarIsGivenUpAfterTenSecondsWithARedLine) {
    loadLevel(1, 1);
    // The car is destroyed at once and the reference cleared before the runner exists, so the
    // runner never sees one.
    if (GameManager::gameManager->myCar) GameManager::gameManager->myCar->object().destroyNow();
    GameManager::gameManager->myCar = nullptr;
    auto& runner = Object::create("Walk").add<CarLevelTestRunner>();
    runFrames();
    runner.StartLevelTest();
    runSeconds(5);
    EXPECT_TRUE(redLines().empty());
    // Together with the 5 seconds above this makes 11, just past the limit of 10, while the
    // earlier check shows that the walk does not give up too soon.
    runSeconds(6);
    EXPECT_THAT(redLines(), testing::ElementsAre(testing::HasSubstr("no player car after 10 s")));
    EXPECT_TRUE(ZivGameConstants::Level_win_lose);
}

TEST_F(LevelChecksTest, StartingTwiceIsIgnoredAndTheKeyCancelsACheckSoThatTheNextStartsAnew) {
    startLevel(1, 0, [](Scene& scene, GameManager& level) {
        // Four sound objectives, at 20, 40, 60 and 80 along z, give the walk enough to do that it
        // is still under way when the key cancels it.
        for (int i = 0; i < 4; ++i) level.allParkings.emplace_back(objective(scene, {0, 3, 20.0f * (i + 1)}, true, 8));
    });
    // Developer keys are switched on for the fed key presses and off again at the end, so that the
    // setting does not carry over.
    Input::Feed::setDeveloperKeys(true);
    auto& runner = Object::create("Walk").add<CarLevelTestRunner>();
    runner.keyPressStart = true;
    runFrames();
    Input::Feed::key(Key::T, true);
    runFrames();
    Input::Feed::key(Key::T, false);
    EXPECT_TRUE(runner.isTestRunning);
    // The walk is already running, so this call must not begin another beside it. A second walk
    // would outlive the cancelling and add to the lines counted below.
    runner.StartLevelTest();
    runSeconds(0.3);
    Input::Feed::key(Key::T, true);
    runFrames();
    Input::Feed::key(Key::T, false);
    EXPECT_FALSE(runner.isTestRunning);
    // All lines are counted, not just the red ones, because a walk over sound objectives would
    // show itself by ordinary lines.
    const std::size_t cancelledAt = LevelChecks::lines().size();
    runSeconds(2);
    EXPECT_EQ(LevelChecks::lines().size(), cancelledAt);
    Input::Feed::key(Key::T, true);
    runFrames();
    Input::Feed::key(Key::T, false);
    EXPECT_TRUE(runner.isTestRunning);
    Input::Feed::setDeveloperKeys(false);
}

TEST_F(LevelChecksTest, ASecondRunnerRemovesItselfAndTheFirstStaysRegistered) {
    loadLevel();
    auto& first = Object::create("First").add<CarFallLevelTestRunner>();
    // Adding the component does not register it yet; that happens in the frames that follow.
    EXPECT_FALSE(LevelTestRunner::CheckForLevelTestRunner());
    runFrames();
    // A Ref is held instead of a plain reference, because it turns false once its object is
    // destroyed, which is what the test looks for.
    const Ref<Object> second = Object::create("Second");
    second->add<CarLevelTestRunner>();
    EXPECT_TRUE(LevelTestRunner::CheckForLevelTestRunner());
    // The speed-up goes through the first runner while the second still exists, showing that the
    // newcomer does not disturb it.
    first.SpeedUpTime();
    EXPECT_EQ(Time::scale(), LevelChecks::kWalkTimeScale);
    runFrames(2);
    EXPECT_FALSE(second);
    EXPECT_EQ(LevelTestRunner::instance.get(), &first);
}

TEST_F(LevelChecksTest, TheCarFallCheckPassesEveryCatalogueCarThatStandsAndNamesOneThatIsMissing) {
    startLevel();
    auto& runner = Object::create("Walk").add<CarFallLevelTestRunner>();
    runFrames();
    CarList& cars = CarDynamicData::carDynamicData->SortedDynamicCars;
    // The reference above is to the live catalogue, so a copy is kept and put back after the walk.
    // Cutting the list to two real cars and one unknown name keeps the walk within 10 seconds.
    const CarList kept = cars;
    cars.resize(2);
    cars.emplace_back()._CarName = "no_such_car";
    runner.StartLevelTest();
    runSeconds(10);
    cars = kept;
    // The missing car gives two red lines, first for the failed lookup and then for the failed
    // spawn.
    EXPECT_THAT(redLines(), testing::ElementsAre(testing::HasSubstr("can't find the car no_such_car"),
                                                 testing::HasSubstr("Could not spawn Car no_such_car")));
    std::size_t passed = 0;
    // A pass is not a red line, so the whole list is searched for the two real cars.
    for (const LevelChecks::Line& line : LevelChecks::lines())
        passed += line.text.find("car is ok : ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(passed, 2u);
    EXPECT_TRUE(ZivGameConstants::Level_win_lose);
}

TEST_F(LevelChecksTest, TheKeyboardCarDropReportsAFallingCarOnceEvenAsTheLevelsFirst) {
    startLevel();
    Object* ground = findObject("Ground");
    ASSERT_TRUE(ground);
    Input::Feed::setDeveloperKeys(true);
    auto& walk = Object::create("Walk").add<kb::CarFallTest>();
    runFrames();
    ASSERT_GE(walk.totalNumOfCars, kb::CarFallTest::kFullCatalogue);
    // The ground goes before the key is pressed, so that even the first car has nothing to land
    // on.
    ground->setActive(false);
    Input::Feed::key(Key::T, true);
    runFrames();
    Input::Feed::key(Key::T, false);
    EXPECT_EQ(Time::scale(), LevelChecks::kWalkTimeScale);
    runSeconds(3);
    // Every car falls through the hole, the first too; each is named once.
    std::vector<std::string> named;
    // The phrase searched for is 31 characters long, so cutting there leaves just the car's name.
    for (const std::string& line : redLines())
        if (const auto at = line.find("--- car has problem : </color> "); at != std::string::npos)
            named.push_back(line.substr(at + 31));
    ASSERT_GE(named.size(), 2u);
    EXPECT_EQ(named[0], walk.carNames[0]);
    // Comparing place by place catches a car named twice or skipped, since either would shift the
    // names after it. The walk need not have finished, as only the names written so far are
    // compared.
    for (std::size_t i = 0; i < named.size(); ++i) EXPECT_EQ(named[i], walk.carNames[i]);
    // Each fallen car writes two red lines, and just one of them holds the phrase searched for
    // above.
    EXPECT_EQ(redLines().size(), 2 * named.size());
    Input::Feed::setDeveloperKeys(false);
}

// A scene's button may stand in for the key, once the walk starts by itself.
TEST_F(LevelChecksTest, TheWalksButtonStartsItOnTheNextFrameOnlyWhenItStartsByItself) {
    startLevel();
    auto& walk = Object::create("Walk").add<kb::CarFallTest>();
    runFrames();
    walk.keyPress();
    runFrames(2);
    // The time scale serves as the sign of a started walk. This press comes while autoStart is off
    // and must have no effect.
    EXPECT_NE(Time::scale(), LevelChecks::kWalkTimeScale);
    walk.autoStart = true;
    walk.keyPress();
    runFrames(2);
    EXPECT_EQ(Time::scale(), LevelChecks::kWalkTimeScale);
}

TEST_F(LevelChecksTest, TheTimedMeasuringPassesAParkingMarkerUpTo118AboveTheGroundAndFailsOneHigherOrOverNone) {
    struct Case {
        Vec3 marker;
        bool placed;
    };
    // Each parking objective's marker, which the measuring takes its height from; the last is past the ground's edge.
    const Case cases[] = {{{0, 1.17f, 20}, true}, {{0, 1.19f, 40}, false}, {{2000, 1.17f, 0}, false}};
    startLevel(1, 0, [&cases](Scene& scene, GameManager& level) {
        for (const Case& each : cases) {
            // The objective stands one unit above the wanted marker height and its marker hangs
            // one unit below it: 1.17 becomes 2.17 for the objective and 1.17 again for the
            // marker.
            MainParker& spot = objective(scene, each.marker + kUp, false, 8);
            spot.object().addChild("Marker", -kUp).add<TowardsCam>();
            level.allParkings.emplace_back(spot);
        }
    });
    // Nothing calls a start method here, because this component begins its walk by itself.
    Object::create("Walk").add<CarLevelTestAuto>();
    runSeconds(12);
    const std::vector<std::string> red = redLines();
    for (int i = 0; i < std::ssize(cases); ++i) {
        // The closing tag before the number and the word after it pin the whole index, so one
        // objective's line cannot be taken for another's.
        const std::string high = fmt::format("Parking Collider is not placed high enough : </color>{} parking", i);
        const bool failed =
            std::ranges::any_of(red, [&](const std::string& line) { return line.find(high) != std::string::npos; });
        // The heights 1.17 and 1.19 lie on either side of the limit. The third marker has the
        // height that passes, so it fails for want of ground alone.
        EXPECT_EQ(failed, !cases[i].placed) << "objective " << i;
    }
    EXPECT_TRUE(ZivGameConstants::Level_win_lose);
}

} // namespace
} // namespace kb
