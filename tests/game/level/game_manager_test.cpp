/*
 * Runs school levels from loading to loss or win, with simulated physics, and checks health,
 * stars, coins, steering and the order of parking. A test sets its globals first, then loads or
 * starts a level, often with a callback that changes the scene and the manager during setup. From
 * there bumps cost health and lead to the revive state, while parking leads to the win and the
 * results. Loading again replaces the level, so the current one has to be fetched anew through
 * level().
 */
#include "engine/core/faults.hpp"
#include "engine/input/input.hpp"
#include "game/data/ad_state.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/links.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/auto_parking.hpp"
#include "game/level/characters/in_game_character_settings.hpp"
#include "game/level/characters/vehicle_character_settings.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/level_triggers.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/shell/back_key.hpp"
#include "game/vehicle/cars.hpp"
#include "scenes/level/characters/characters.hpp"
#include "support/fingers.hpp"
#include "support/level_test.hpp"
#include "support/scoped.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class Level : public LevelTest {
protected:
    /// Puts something against the bus's side for a moment, then lets `pause` seconds pass.
    Ref<Object> bump(std::string_view tag = {}, double pause = 0.8) {
        const Ref<Object> thing = Object::create("Thing");
        const float side = level().curCar->localBounds().max.x;
        // The point is in the car's own space, so it follows wherever the car stands and faces. A
        // box one unit wide centred here reaches 0.01 into the side.
        thing->setPosition(car().object().transformPoint({side + 0.49f, 1.5f, 0}));
        // The tag comes before the collider, so that the first contact already carries it.
        thing->setTag(tag);
        auto& collider = thing->add<BoxCollider>();
        runFrames(2);
        // The collider is switched off but the object stays, because callers look at it afterwards
        // to see whether the hit made it vanish.
        collider.setEnabled(false);
        // The default of 0.8 seconds outlasts the cooldown between hits; 0.5 does not, which the
        // cooldown test uses.
        runSeconds(pause);
        return thing;
    }

    // The last argument of Parked tells whether a moving car counts. With false the car has to
    // stand still, so a caller may need to wait for that first.
    void park(int spot = 0) {
        level().Parked(spot, "", false);
        runFrames();
    }
};

TEST_F(Level, StartsWithTheSelectedCarAtFullHealthAndShowsOnlyTheFirstSpot) {
    loadLevel(1, 3);
    EXPECT_EQ(level().curCar->carName, defaultBus);
    // Despite its name this holds the health that is left: it starts full, hits take from it, and
    // at 0 the level is lost.
    EXPECT_EQ(level().mCurrentDamage, 4);
    EXPECT_TRUE(SceneManager::isLoaded("HUD"));
    EXPECT_EQ(level().currentParkingspot.get(), &level().allParkings[0]->object());
    EXPECT_FALSE(level().allParkings[1]->object().activeSelf());

    // An accuracy test allows a single point of health, whatever the car has.
    loadLevel(1, 1, [](Scene&, GameManager& manager) { manager.isAccuracyTest = true; });
    EXPECT_EQ(level().mCurrentDamage, 1);

    // A level without any parking spot still loads but reports one fault, which is taken here.
    loadLevel(1, 0);
    EXPECT_EQ(Faults::take().size(), 1u);
}

TEST_F(Level, AFallbackBusStartsAtItsOwnFullHealth) {
    // As after a pack that failed to load: the first frame has gone by with no car.
    loadLevel(1, 1, [](Scene&, GameManager& manager) { manager.multiParkingLevel = true; });
    // Lowered by hand, so that the full value below must come from the fallback car.
    level().mCurrentDamage = 1;
    level().InstantiateDefaultVehicle();
    EXPECT_EQ(level().mCurrentDamage, CarDynamicData::find(defaultBus)._Health());
    EXPECT_EQ(level().mCurrentDamage, level().maxDamage);

    // An unknown name is replaced in the saved choice as well as on the road, so the next level
    // does not stumble over it again.
    CurrentCar = "no_such_car";
    isTestDriving = true;
    loadLevel();
    EXPECT_EQ(level().curCar->carName, defaultBus);
    EXPECT_EQ(CurrentCar.get(), defaultBus);
}

TEST_F(Level, ACopChaseDoesNotKeepItsPoliceCarAsThePlayersChoice) {
    CurrentCar = defaultCar;
    SetRunningEvent(levelKind(SPECIAL_EVENT_SUB_TYPE::COPBUST));
    loadLevel(1, 1, [](Scene&, GameManager& manager) { manager.multiParkingLevel = true; });
    // The event type is global and would otherwise reach the next level that is loaded.
    ResetSpecialEventSubType();
    EXPECT_EQ(CurrentCar.get(), defaultCar);
}

TEST_F(Level, DrivingIntoAWallCostsHealthUntilTheLevelIsLost) {
    // At 0 each counted hit costs health; without this, every second one is free.
    IsInGameDoubleDamageOn = 0;
    // Has to be set before the level starts, as the starting health is worked out then.
    SchoolDutyMaxDamage = 1;
    startLevel(1, 1, [](Scene& scene, GameManager&) {
        // The wall is 20 wide and 1 thick, so its near face is at z = 14.5, across the whole path
        // of a car driving straight ahead.
        scene.add("Wall", {0, 2, 15}).add<BoxCollider>(Vec3{20, 4, 1});
    });
    car().CarAccelForward(1);
    ASSERT_TRUE(runUntil([] { return level().mCurrentDamage == 0; }, 15));
    // The loss follows about half a second after the health runs out: 0.4 seconds later the game
    // still runs, at 0.6 it has gone over to the revive.
    runSeconds(0.4);
    EXPECT_EQ(level().currentGameState, State::INGAME);
    runSeconds(0.2);
    EXPECT_EQ(level().currentGameState, State::REVIVE);
    EXPECT_EQ(car().accelFwd, 0);

    // Hits after the loss must not push the health below 0.
    bump();
    bump();
    EXPECT_EQ(level().mCurrentDamage, 0);
}

TEST_F(Level, EverySecondHitIsFreeAndOneInTheCooldownIsIgnored) {
    startLevel();
    std::vector<int> health;
    for (int hit = 0; hit < 4; ++hit) {
        bump();
        health.push_back(level().mCurrentDamage);
    }
    // From 4, the first hit is free, the second costs one, the third is free and the fourth costs
    // one.
    EXPECT_THAT(health, ElementsAre(4, 3, 3, 2));

    IsInGameDoubleDamageOn = 0;
    // With free hits off, this one takes the health from 2 to 1. The next comes after 0.5 seconds,
    // inside the cooldown, and takes nothing.
    bump({}, 0.5);
    bump();
    EXPECT_EQ(level().mCurrentDamage, 1);
}

TEST_F(Level, SomeContactsCostNothing) {
    IsInGameDoubleDamageOn = 0;
    loadLevel();
    runSeconds(2);
    // The level is loaded but not yet being driven, so this hit does not count. From here on the
    // state is set by hand so that each later bump is spared for its own reason.
    bump();
    level().currentGameState = State::INGAME;
    for (const char* tag : {"Invincible", "footpath_collider", "Street", "BreakableObject"}) bump(tag);
    level().MakeCarInvincible(1);
    // The invincibility lasts one second, and the pause after this bump lets it run out before the
    // next one.
    bump({}, 1);
    isUnlimitedHealthPackPurchased = true;
    bump();
    EXPECT_EQ(level().mCurrentDamage, 4);

    isUnlimitedHealthPackPurchased = false;
    // The same plain bump now costs a point, which shows that the ones above were spared by their
    // circumstances and not missed by the physics.
    bump();
    EXPECT_EQ(level().mCurrentDamage, 3);
}

TEST_F(Level, HittingAPedestrianLosesWhateverTheHealth) {
    // Even endless health does not help against this contact.
    isUnlimitedHealthPackPurchased = true;
    startLevel();
    EXPECT_FALSE(bump("Pedestrian")->activeSelf());
    EXPECT_TRUE(gameOverByPedestrian);
    EXPECT_EQ(level().currentGameState, State::REVIVE);
}

TEST_F(Level, SpotsCountInOrderAndBaysOnlyAtAStandstill) {
    startLevel(1, 3);
    // Spot 0 is the one that is due, so parking in spot 1 is ignored and the spot stays enabled.
    park(1);
    EXPECT_TRUE(level().allParkings[1]->enabled());

    // A slow roll of 0.25 is already too fast when a standstill is asked for; the same speed
    // passes once the last argument is true.
    level().myCarRigidbody->setVelocity(0.25f * kForward);
    level().Parked(0, "", false);
    EXPECT_TRUE(level().allParkings[0]->enabled());
    level().Parked(0, "", true);
    EXPECT_FALSE(level().allParkings[0]->object().activeSelf());
    EXPECT_EQ(level().arrow->position(), Vec3(0, 5, 80));

    level().myCarRigidbody->setVelocity({});
    park(1);
    // Two of three spots are done, so the level goes on until the third.
    EXPECT_FALSE(GameManager::levelEnd);
    park(2);
    EXPECT_TRUE(Level_win_lose);
    EXPECT_FALSE(car().activeControl);
}

TEST_F(Level, ABusWinsOnlyOnceItsPassengersAreOutAndTheyLeadToTheResults) {
    startLevel(1, 1, [](Scene& scene, GameManager& manager) {
        scenes::addLessonCharacters(scene, GameMode::School);
        Object& spot = manager.allParkings[0]->object();
        spot.setPose({{}, euler(0, -90, 0)}); // laid out for a bus that comes from the other end
        scenes::addPassengerStop(spot, ParkingType::EXIT);
    });
    // Sets the characters moving; the wait gives them time to finish before the bus reports that
    // it has parked.
    CharacterManager::instance->CheckForCharacterAnimation();
    runSeconds(20);

    park();
    EXPECT_FALSE(GameManager::levelEnd);
    EXPECT_LT(level().allParkings[0]->object().right().z, 0);
    // Each poll reports the parking again and then yields levelEnd, the right side of the comma.
    // The first report does not win, so a later one, after the passengers are out, has to.
    ASSERT_TRUE(runUntil([] { return level().Parked(0, "", false), GameManager::levelEnd; }, 10));
    EXPECT_TRUE(VehicleCharacterSettings::instance->_characterManager->exitCompleted);
    EXPECT_TRUE(runUntil([] { return SceneManager::isLoaded("InterimScreen"); }, 20));
    EXPECT_EQ(ScoreManager::GetStarsFor(1), 3);
}

TEST_F(Level, StarsAndCoinsFollowTheHealthAndTheBestResultIsKept) {
    struct Case {
        int hits, stars, coins, best;
    };
    IsInGameDoubleDamageOn = 0;
    int total = 0;
    // The runs share one save, so their order matters: the best goes from 1 to 3 and stays there
    // when the third run earns 2. Each star less costs 50 coins.
    for (const Case run : {Case{3, 1, 125, 1}, {1, 3, 225, 3}, {2, 2, 175, 3}}) {
        SCOPED_TRACE(run.hits);
        startLevel(2);
        for (int hit = 0; hit < run.hits; ++hit) bump();
        // The bumps can leave the bus moving, and park() refuses a car that is not standing still.
        ASSERT_TRUE(runUntil([] { return level().myCarRigidbody->speed() < 0.1f; }, 5));
        park();
        EXPECT_EQ(currentStarCount, run.stars);
        EXPECT_EQ(rewardedCoinsEarned, run.coins);
        EXPECT_EQ(ScoreManager::GetStarsFor(2), run.best);
        // The running total grows by the stars of each run, 1, 4, then 6, even when the best does
        // not improve. The macro evaluates its arguments once, so adding inside it is sound.
        EXPECT_EQ(totalStarCount.get(), total += run.stars);
    }
    EXPECT_TRUE(ScoreManager::IsLevelUnlocked(3));
    // One of the three runs earned three stars, and that one alone is counted.
    EXPECT_EQ(RateUs_3_StarCountDay_1.get(), 1);
}

TEST_F(Level, TheFirstAndLastLessonsGrantTheirAchievements) {
    std::vector<std::string> granted;
    const ScopedLink reportAchievementLink(links::reportAchievement,
                                           [&](const std::string& id) { granted.push_back(id); });
    // Lesson 2 is there to show that one in the middle grants nothing: three wins, two
    // achievements.
    for (const int number : {1, 2, ChapterConfig::find(GameMode::School)->ChapterLevelCount}) {
        startLevel(number);
        park();
    }
    EXPECT_THAT(granted, ElementsAre(ACH_NewJob_FirstDay, ACH_Expert_school_driver));
}

TEST_F(Level, AWonLevelStaysWon) {
    IsInGameDoubleDamageOn = 0;
    SchoolDutyMaxDamage = 1;
    startLevel();
    bump({}, 0); // its lose check is still to come
    // Counts at once, moving or not, so that the win gets in before the pending lose check.
    level().Parked(0, "", true);
    runSeconds(1);
    // Before a win this contact makes the pedestrian vanish and ends the level; now it must do
    // neither.
    EXPECT_TRUE(bump("Pedestrian")->activeSelf());
    EXPECT_EQ(level().mCurrentDamage, 1);
    EXPECT_EQ(level().currentGameState, State::OTHER);

    // A loss set directly by other code has to be undone by the next frames as well.
    level().currentGameState = State::GAMELOSE; // as a rule zone would
    runFrames();
    EXPECT_EQ(level().currentGameState, State::OTHER);
}

TEST_F(Level, AQuickWinBooksItsStarsOnceAndLeavesItsNumbersForTheResults) {
    startLevel(5);
    level().Winthegame();
    level().bookLessonWin(); // the driving loop can still get a frame before the results arrive
    runFrames(2);
    EXPECT_TRUE(SceneManager::isLoaded("InterimScreen"));
    // A second booking that counted would make this 6.
    EXPECT_EQ(totalStarCount.get(), 3);
    // The manager is gone once the results are up, so its numbers are read from the kept
    // lastLevel().
    EXPECT_FALSE(GameManager::gameManager);
    EXPECT_EQ(GameManager::lastLevel().nextLevelNumber, 6);
    EXPECT_EQ(GameManager::lastLevel().mCurrentDamage, 4);
}

TEST_F(Level, TheClockRunsFromTheFirstPedalAndEndsInTheRevive) {
    startLevel(1, 1, [](Scene&, GameManager& manager) {
        manager.isTimetrial = true;
        manager.maxTimeInSeconds = 2;
    });
    // Longer than the limit of 2 seconds, yet nothing is lost because the clock has not started.
    runSeconds(3);
    level().timerStarted = true;
    runSeconds(1.5);
    // The clock goes down in whole seconds: after 1.5 of 2, one has gone and 1 is left. At 2.1
    // seconds in all the time is up.
    EXPECT_EQ(level().timeRemaining, 1);
    EXPECT_EQ(level().currentGameState, State::INGAME);
    runSeconds(0.6);
    EXPECT_EQ(level().currentGameState, State::REVIVE);
}

TEST_F(Level, ButtonsRampTheSteeringAndTiltIsSquared) {
    startLevel();
    level().currentDriveLocal = GameManager::allDrivesLocal::BUTTONS;
    level().buttonSensitivity = 0.9f;
    runFrames(16);
    // After 16 frames the wheel is halfway to the 0.9 asked for; within the next second it arrives
    // and stays there.
    EXPECT_NEAR(car().steerAmount, 0.45f, 0.01f);
    runSeconds(1);
    EXPECT_FLOAT_EQ(car().steerAmount, 0.9f);
    level().buttonSensitivity = -0.9f;
    // Changing sides drops the steering to 0 at once and does not ramp back through the old side.
    runFrames();
    EXPECT_EQ(car().steerAmount, 0);

    level().currentDriveLocal = GameManager::allDrivesLocal::ACCELEROMETER;
    tiltSensitivity = 7;
    // Squaring alone would lose the sign, so it must be put back: a negative tilt still steers to
    // the negative side.
    Input::Feed::acceleration({-0.5f, 0, 0});
    runFrames();
    EXPECT_FLOAT_EQ(car().steerAmount, -0.8f);
}

TEST_F(Level, TheAssistGlidesTheCarHomeAndAStopPointHandsItBack) {
    startLevel(1, 1, [](Scene&, GameManager& manager) {
        Object& spot = manager.allParkings[0]->object();
        spot.setPose({6.0f * kForward, euler(0, 90, 0)});
        spot.add<AutoParking>().isStopHere = true;
    });
    MainParker& spot = *level().allParkings[0];
    car().StopVehicle();
    runSeconds(0.5);
    EXPECT_FALSE(car().activeControl) << "a car held by something else is left alone";
    car().StartVehicle();
    // One check is not enough for the assist to take over; with two, below, it does.
    spot.checks = 1;
    runSeconds(0.5);
    EXPECT_TRUE(car().activeControl);

    spot.checks = 2;
    // The spot lies 6 ahead, so passing 5.5 means that the car has come within half a unit of it.
    ASSERT_TRUE(runUntil([] { return car().object().position().z > 5.5f; }, 3));
    // The stop point holds the car for about a second: at 0.8 it is still held, at 1.2 it has been
    // handed back.
    runSeconds(0.8);
    EXPECT_FALSE(car().activeControl);
    runSeconds(0.4);
    EXPECT_TRUE(car().activeControl);
}

TEST_F(Level, PassedCheckpointsLeadTheArrowAndAKeyIsCollectedForGood) {
    Ref<Checkpointer> row;
    // Used for both levels, so the second load builds the same key again. It captures row by
    // reference and points it at the row of the newest scene.
    const Content content = [&](Scene& scene, GameManager&) {
        row = scene.add("Row").add<Checkpointer>();
        scene.add("CheckpointArrow");
        for (const int number : {1, 2}) {
            Object& checkpoint = row->object().addChild(std::to_string(number), {0, 1, 15.0f * number});
            checkpoint.add<BoxCollider>().setTrigger(true);
            checkpoint.add<CheckpointCollision>();
        }
        Object& key = scene.add("Key", {0, 1, 20});
        key.add<BoxCollider>().setTrigger(true);
        key.add<CollectableKey>().myNumber = 7;
    };
    startLevel(1, 1, content);
    car().CarAccelForward(1);
    ASSERT_TRUE(runUntil([&] { return row->lookAtIndex == 2; }, 15));
    // Passing the first checkpoint, at z = 15, turns the arrow to the second one at 30. Passing
    // that leaves nothing to point at, so the arrow hides.
    EXPECT_EQ(row->cpPosition, Vec3(0, 1, 30));
    ASSERT_TRUE(runUntil([&] { return !row->arrow->activeSelf(); }, 15));

    // The key at z = 20 was picked up on the way to the second checkpoint. It is remembered beyond
    // its level, so the copy built here must be gone.
    loadLevel(2, 1, content);
    EXPECT_EQ(findObject("Key"), nullptr);
}

// The scene's delayed interstitial: the slot is offered a second after it is asked for, unless the level has said
// that no interstitial shows.
TEST_F(Level, TheDelayedInterstitialIsOfferedASecondLaterUnlessTheLevelForbidsIt) {
    startLevel();
    for (const bool forbidden : {false, true}) {
        SCOPED_TRACE(forbidden ? "forbidden" : "allowed");
        dontShowInterstitial = forbidden;
        int offered = 0;
        ZivAdHelper::OnInterstialAdClosed.subscribe(&level(), [&offered] { ++offered; });
        level().run(level().ShowAdWithDelay());
        runSeconds(0.9);
        EXPECT_EQ(offered, 0);
        runSeconds(0.2);
        EXPECT_EQ(offered, forbidden ? 0 : 1);
        // The subscriber refers to a counter that ends with this round of the loop, so it must not
        // be left to be called in the next.
        ZivAdHelper::OnInterstialAdClosed.clear();
    }
    dontShowInterstitial = false;
}

TEST_F(Level, ALevelThatCannotBeHadSaysSoAndGoesHome) {
    scenes::addLevelServices(SceneManager::active());
    Object::create("BackKey").add<ZivBackButtonHelper>();
    runSeconds(5);
    // Its dialog closes with its button or with the back key, and the key goes no further.
    for (const bool byBackKey : {false, true}) {
        // Two ways to ask for a level that cannot be had: a number, 81, and a text that is no
        // number at all.
        LevelDataManager::instance->RestartLevel(byBackKey ? "two" : "81");
        runFrames(2);
        EXPECT_TRUE(LoadingScene::IsActive);
        runSeconds(1);
        EXPECT_FALSE(LoadingScene::IsActive);
        EXPECT_TRUE(SceneManager::isLoaded("ChapterSelect"));
        EXPECT_THAT(shownTexts(), Contains("Road closed"));
        if (byBackKey) {
            // Press and release each get a frame, so that both changes of the key are seen.
            for (const bool down : {true, false}) {
                Input::Feed::key(Key::Escape, down);
                runFrames();
            }
        } else {
            photographScreen("level_unavailable");
            tapWidget("Ok");
        }
        runFrames();
        EXPECT_THAT(shownTexts(), Not(Contains("Road closed")));
        EXPECT_TRUE(SceneManager::isLoaded("ChapterSelect"));
    }
}

} // namespace
} // namespace kb
