/*
 * Tests the stars of free drive, from the spawner that rides with the car to the coins paid when
 * one is picked up, and the label that says how many stars a car needs. The spawner knows the
 * points its trigger sphere touches and, when its timer is due, puts a star at one that is free,
 * up to three at a time. A star falls to the ground, lives for a set time and pays out when the
 * car meets it. The tests shorten the timer through the shared constants, which the fixture sets
 * again for each test.
 */
#include "engine/audio/audio_source.hpp"
#include "engine/core/template.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/constants.hpp"
#include "game/data/game_constants.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/open_world/free_drive/free_drive_coin.hpp"
#include "game/open_world/free_drive/free_drive_state.hpp"
#include "game/open_world/free_drive/stars.hpp"
#include "scenes/open_world/open_world.hpp"
#include "support/level_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

/// Free drive on the bare plain with the real coin star, and a spawner riding with the car that senses points within
/// 30 m. The points hover 1.6 m over the ground, as the map's do.
class Stars : public LevelTest {
protected:
    Stars() {
        gameMode = GameMode::FREE_DRIVE;
        ResetSpecialEventSubType(); // run state outlives a test
        // A minute is longer than any of these tests runs, so no star comes before a test has set
        // a shorter time of its own.
        RBPAppearingTimeOut = 60;
        FreeDrive_Destruct_Time = 15;
    }

    void enter(const std::vector<Vec3>& points) {
        // The points are captured by value, so the set-up owns its copy and does not depend on the
        // caller's list.
        loadLevel(1, 0, [points](Scene& scene, GameManager&) {
            findObject("Ground")->setLayer(TERRAIN_AND_ROAD_LAYER);
            for (const Vec3& at : points) {
                Object& point = scene.add("Star Point", at + Vec3{0, 1.6f, 0});
                point.setTag(StarSpawner::kPointTag);
                point.add<SphereCollider>(0.5f).setTrigger(true);
            }
            Object& sensor = scene.add("Rig").addChild("StarSpawner");
            sensor.add<RigidBody>().setKinematic(true);
            sensor.add<SphereCollider>(30.0f).setTrigger(true);
            auto& spawner = sensor.add<StarSpawner>();
            spawner.starToSpawn = Template::load("Collectibles/CoinStar");
            spawner.range = 0;
            Object& hud = scene.add("HUD");
            ui::screen(hud, {scenes::coinFloater()});
        });
        // Gives the trigger sphere a few frames to meet the points, which the spawner has to know
        // before a test counts them.
        runFrames(3);
    }

    static StarSpawner& spawner() { return *StarSpawner::instance; }
    // The list can hold references to stars that are gone. Such a reference turns false, so its
    // size would count too many.
    static int liveStars() {
        return static_cast<int>(
            std::ranges::count_if(spawner().spawnedStars, [](const Ref<Object>& s) { return static_cast<bool>(s); }));
    }
};

TEST_F(Stars, AStarComesAMinuteInAndNoMoreThanThreeAtOnceEachGoneAfterFifteenSeconds) {
    // Four points lie 10 to 12 m away and the fifth at 200 m, outside the 30 m. Four in reach for
    // three stars means that the limit is met and not a lack of points.
    enter({{10, 0, 0}, {-10, 0, 0}, {0, 0, 12}, {0, 0, -12}, {200, 0, 0}});
    EXPECT_EQ(spawner().stars.size(), 4u) << "only the points within reach are known";
    RBPAppearingTimeOut = 4;
    runSeconds(3.5);
    EXPECT_EQ(liveStars(), 0);
    ASSERT_TRUE(runUntil([] { return liveStars() == 1; }, 2));
    const double firstAt = Time::time();
    const Object& star = *spawner().spawnedStars[0];
    EXPECT_FALSE(star.child(0).activeSelf()) << "unseen while it falls";
    runSeconds(1);
    EXPECT_TRUE(star.child(0).activeSelf()) << "shown once the ground is near";
    EXPECT_NEAR(star.position().y, 1, 0.1f);

    EXPECT_TRUE(runUntil([] { return liveStars() == 3; }, 10)) << "one each time one is due";
    runSeconds(2.5);
    EXPECT_EQ(liveStars(), 3) << "three at most";
    // If a fourth star had come in the meantime, the count would still be three once the first had
    // gone. The drop at 15 s therefore bears out the limit as well as the lifetime.
    ASSERT_TRUE(runUntil([] { return liveStars() < 3; }, 10));
    EXPECT_NEAR(Time::time() - firstAt, 15, 0.5) << "the first has gone after 15 s";
}

TEST_F(Stars, AStarCanBeTakenAway) {
    auto& star = Object::create("Star").add<StarObj>();
    runFrames();
    star.DestroyThisStar();
    // The star is taken away during the frames that follow the call, so they have to run before it
    // is looked for.
    runFrames();
    EXPECT_EQ(findObject("Star"), nullptr);
}

TEST_F(Stars, DrivingThroughAStarPaysAMultipleOfFiveShownOverTheCar) {
    RBPAppearingTimeOut = 2;
    Min_FreeDrive_Coin_Value = 10;
    Max_FreeDrive_Coin_Value = 50;
    // The one point is right where the car stands, so the star falls onto it and no driving is
    // needed.
    enter({{0, 0, 0}});
    const int coins = ScoreManager::GetCoinBalance();
    // Coins and stars are noted beforehand and compared by difference, as both totals may hold
    // something from earlier play.
    const int stars = GameConstants::collectedStars;
    ASSERT_TRUE(runUntil([&] { return ScoreManager::GetCoinBalance() != coins; }, 3.2));
    EXPECT_TRUE(FreeDriveCoin::instance->takeSound->isPlaying()) << "a pick-up chimes";
    EXPECT_EQ(liveStars(), 0) << "it fell onto the car, and was taken";
    const int paid = ScoreManager::GetCoinBalance() - coins;
    EXPECT_GE(paid, 10);
    EXPECT_LE(paid, 50);
    // Between 10 and 50 in steps of five the pay can be 10, 15, 20 and so on up to 50, both ends
    // included.
    EXPECT_EQ(paid % 5, 0);
    EXPECT_EQ(freeDriveState().FreeDriveCoinsCollected, paid);
    EXPECT_EQ(level().starCollectedInFreeDrive, 1);
    EXPECT_EQ(GameConstants::collectedStars.get(), stars + 1);
    EXPECT_EQ(FreeDriveCoin::instance->myText->text(), fmt::format("+{} COINS", paid));
}

TEST_F(Stars, APointThatHoldsAStarIsPassedOverAndNothingIsSpawnedOutOfReach) {
    enter({{10, 0, 0}});
    RBPAppearingTimeOut = 1;
    runSeconds(1.5);
    EXPECT_EQ(liveStars(), 1);
    // By now 4.5 s have passed, several times the timer but well under the 15 s a star lives, so
    // the count stays at one because the point is taken.
    runSeconds(3);
    EXPECT_EQ(liveStars(), 1) << "its one point is taken";
    const double due = spawner().rbpreferenceTime;
    runSeconds(2);
    // A timer set on without a spawn would make the next star wait a full interval after a point
    // came free. Kept as it is, it lets the star come at once.
    EXPECT_EQ(spawner().rbpreferenceTime, due) << "the timer stays due while no point is free";
}

TEST_F(Stars, ALabelShowsTheStarsItsCarNeedsAndGoesOnceTheCarIsOwned) {
    // Owning car4 matters to a label marked for it: the first row owns the car but is not marked
    // and stays, the second is marked but the car is not owned, and the third is both and goes.
    for (const auto& [lambo, owned, shown] : {std::tuple{false, 1, true}, {true, 0, true}, {true, 1, false}}) {
        services.preferences().setInt("car4", owned);
        Object& label = Object::create("Label");
        ui::screen(label, {ui::label(ui::plain(""))});
        // Kept inactive until its fields are set, so that the component starts with the final
        // values when the label is switched on.
        label.setActive(false);
        auto& stars = label.add<StarsRequired>();
        stars.starsRequiredForThisCar = 120;
        stars.isLamboStars = lambo;
        label.setActive(true);
        runFrames();
        EXPECT_EQ(label.activeSelf(), shown) << lambo << " " << owned;
        // The hidden label still has its empty text, so the number is not written before the label
        // goes.
        EXPECT_EQ(label.getInChildren<ui::Text>()->text(), shown ? "120" : "") << lambo << " " << owned;
        stars.LogMyFlurry();
        runFrames();
        EXPECT_EQ(label.activeSelf(), shown) << "logging the label changes nothing on it";
        EXPECT_EQ(label.getInChildren<ui::Text>()->text(), shown ? "120" : "");
        // Removed at once, so the next row begins without the label of this one.
        label.destroyNow();
    }
}

} // namespace
} // namespace kb
