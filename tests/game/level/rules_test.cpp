/*
 * Drives a car through road-rule zones in a running level and checks what each zone says, what it
 * costs and whether it ends the run. The fixture starts the drive, then each test places trigger
 * zones along z and puts the car into them by hand. Zones speak through the one notification
 * panel, which takeNotice reads and closes, so an empty answer means that nothing new was said.
 * Health is the level's mCurrentDamage, which counts down from maxDamage to zero. Tests often
 * visit kAway between two passes, because a car must leave a trigger before it can enter it again.
 */
#include "engine/ui/text.hpp"
#include "game/data/game_constants.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/level/custom_player_controller.hpp"
#include "game/level/rules/blinkers.hpp"
#include "game/level/rules/respawn.hpp"
#include "game/level/rules/road_zones.hpp"
#include "game/level/rules/sign_zones.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "support/hud_test.hpp"

namespace kb {
namespace {

using testing::HasSubstr;

/// The car is carried through the zones, so that each test says exactly where it is and how fast.
class RoadRules : public HudTest {
protected:
    // Zones stand at x = 0, or at -17.5 at the furthest, so this place lies outside all of them.
    static constexpr Vec3 kAway{-200, 0, 0};

    // Both respawn components go in while the scene is being set up. The two seconds let the start
    // of the level go by, and closing the panel afterwards keeps its opening words out of a test's
    // first takeNotice.
    RoadRules() {
        startDriving(3, [](Scene& scene, GameManager&) {
            Object& respawn = scene.add("Respawn");
            respawn.add<AutomaticRespawn>();
            respawn.add<SavePointRespawn>();
        });
        runSeconds(2);
        hud().HideNotificationPanel();
    }

    // With a parent the zone becomes its child, so it goes when the parent is destroyed, but z and
    // x remain world positions. The box reaches 2 each way from its centre: a zone at z = 50
    // covers 48 to 52.
    template <class Zone> static Zone& addZone(float z, Object* parent = nullptr, float x = 0) {
        const BuildScope wiring;
        Object& zone = parent ? parent->addChild("Zone") : Object::create("Zone");
        zone.setPosition({x, 0, z});
        zone.add<BoxCollider>(Vec3{4, 8, 4}).setTrigger(true);
        return zone.add<Zone>();
    }

    /// Holds the car there for a few frames, at about that many speed units.
    void visit(Vec3 place, float speed = 30) {
        // Physics would carry the car on and change its speed, so pose and velocity are both set
        // again before each frame. The speed is divided because the rigid body works in metres per
        // second.
        for (int frame = 0; frame < 4; ++frame) {
            car().object().setPose({place, euler(0, 1, 0)});
            car().myRigidbody->setVelocity(kForward * speed / kSpeedUnitsPerMps);
            runFrames();
        }
    }
    void visit(const Component& zone, float speed = 30) { visit(zone.object().position(), speed); }

    /// What the instructor is saying, who is then sent away.
    static std::string takeNotice() {
        // The text counts only while the panel is open, since hiding the panel need not clear its
        // words.
        const std::string words = hud().notificationPanel->activeSelf() ? hud().notificationText->text() : "";
        hud().HideNotificationPanel();
        return words;
    }
    // Running out of health can lead to the offer of a revive as well as to the lost state, so
    // either one counts.
    static bool isLost() { return GameManager::isIn(State::GAMELOSE) || GameManager::isIn(State::REVIVE); }
};

TEST_F(RoadRules, AStopSignWantsAStandstillAndAGiveWaySignTwenty) {
    struct Case {
        bool isGiveWay;
        float speed;
        bool isPraised;
    };
    // The speeds lie on both sides of each limit: 3 is still too fast for a stop sign and 0 is
    // not, while a give-way sign refuses 23 and accepts 18.
    for (const Case sign : {Case{false, 3, false}, {false, 0, true}, {true, 23, false}, {true, 18, true}}) {
        Object& post = Object::create("Sign");
        auto& zone = addZone<StopSign>(50, &post);
        zone.isYieldStopSign = sign.isGiveWay;
        visit(zone, sign.speed);
        EXPECT_EQ(takeNotice().ends_with("WELL DONE!"), sign.isPraised) << sign.speed;
        // Praise also puts the sign away: the zone hides the post it hangs from, and a car that
        // broke the rule leaves it standing.
        EXPECT_EQ(post.activeSelf(), !sign.isPraised);
        // The zone goes with its post, so the next case's sign at the same spot is the only one
        // there.
        post.destroyNow();
        visit(kAway);
    }
}

TEST_F(RoadRules, TheOlderStopSignsStopperIsFatalOnlyToACarThatDidNotStop) {
    auto& zone = addZone<StopSign1>(50);
    auto& stopper = addZone<StopSign1>(56, &zone.object());
    stopper.isStopper = stopper.instantGameOver = true;
    // The car stands still at the edge of the first zone, then drives on into the gap before the
    // stopper, which begins at 54. Having stopped, it may pass.
    visit({0, 0, 46}, 0);
    visit({0, 0, 53});
    EXPECT_FALSE(isLost());

    // The earlier standstill does not excuse a later pass: coming straight to the stopper at speed
    // ends the run.
    visit(kAway);
    visit(stopper);
    EXPECT_TRUE(isLost());
}

TEST_F(RoadRules, AForbiddenTurnCountsOnlyAfterItsDetectorAndNotWithTheOldPack) {
    auto& detector = addZone<TurnRestriction>(50);
    auto& street = addZone<OneWay>(100);
    street.isTurnRestriction = street.instantGameOver = true;
    street.myTurnDetector = detector;
    // The first visit comes before the detector and is ignored. The second comes after it and is
    // waived by ComboPurchased. The detector is not visited again, so the loss at the end shows
    // that a waived pass leaves the turn armed.
    visit(street);
    visit(detector);
    GameConstants::ComboPurchased = true;
    visit(street);
    EXPECT_FALSE(isLost());

    GameConstants::ComboPurchased = false;
    visit(kAway);
    visit(street);
    EXPECT_TRUE(isLost());
}

TEST_F(RoadRules, SilentZonesSpeakAndCountOnceInTheAcademy) {
    auto& limit = addZone<SpeedLimits>(50);
    auto& street = addZone<OneWay>(100);
    visit(limit, 27);
    visit(street);
    EXPECT_EQ(takeNotice(), "");

    ZivGameConstants::SetRunningEvent(levelKind(SPECIAL_EVENT_SUB_TYPE::DRIVING_RULES));
    // The limit lies between these two speeds: 23 passes without a word and 27 is reported.
    visit(limit, 23);
    EXPECT_EQ(takeNotice(), "");
    visit(limit, 27);
    EXPECT_EQ(takeNotice(), "SPEED LIMIT EXCEEDED!");
    visit(street);
    EXPECT_EQ(takeNotice(), "WRONG WAY!");
    visit(kAway);
    visit(street);
    // The two are one speeding and one wrong way. The street's second pass adds nothing, and
    // health stays full, because in this event broken rules are counted and not paid for in
    // hearts.
    EXPECT_EQ(specialEventState().noOfRulesNotFollowed, 2);
    EXPECT_EQ(level().mCurrentDamage, level().maxDamage);
}

TEST_F(RoadRules, WarningsAreGivenOnceAndCostNoHealth) {
    auto& area = addZone<RestrictedArea>(50);
    area.msg = "Keep out";
    auto& side = addZone<WrongSide>(100);
    side.msg = "Keep right";
    auto& tip = addZone<NotificationTrigger>(150);
    tip.notificationName = tip.notificationKey = "Lesson.Parked";
    // Each zone is paired with part of the words expected from it. The tip has no words of its
    // own, only a key that is looked up to give "Nicely parked".
    const std::pair<const Component&, const char*> zones[] = {{area, "Keep out"},
                                                              {side, "Keep right"},
                                                              {tip, "Nicely parked"},
                                                              {addZone<DoubleLine>(200), "Double line"},
                                                              {addZone<MinSpeedLimit>(250), "too slow"}};
    for (const auto& [zone, words] : zones) {
        visit(zone);
        EXPECT_THAT(takeNotice(), HasSubstr(words));
        visit(kAway);
        visit(zone);
        EXPECT_EQ(takeNotice(), "") << words;
    }
    EXPECT_EQ(level().mCurrentDamage, level().maxDamage);
}

// What a scene's event may call on two of the warnings.
TEST_F(RoadRules, AWarningsOwnCallsJudgeTheHealthLeftAndArmTheLineAgain) {
    auto& line = addZone<DoubleLine>(100);
    visit(line);
    EXPECT_THAT(takeNotice(), HasSubstr("Double line"));
    visit(kAway);
    // Without this call the line would stay silent on a second pass, as the test above shows.
    line.ResetDamage();
    visit(line);
    EXPECT_THAT(takeNotice(), HasSubstr("Double line")) << "armed again";
    EXPECT_EQ(level().mCurrentDamage, level().maxDamage);

    auto& side = addZone<WrongSide>(200);
    // causeDamage takes no health itself. It looks at what is left and ends the run only at zero,
    // and then only without ComboPurchased.
    side.causeDamage();
    EXPECT_FALSE(isLost()) << "a car with health left drives on";
    level().mCurrentDamage = 0;
    GameConstants::ComboPurchased = true;
    side.causeDamage();
    runFrames();
    EXPECT_FALSE(isLost()) << "the no-damage pack waives it";
    GameConstants::ComboPurchased = false;
    side.causeDamage();
    runFrames();
    EXPECT_TRUE(isLost());
}

TEST_F(RoadRules, ATipMetBeforeTheDrivingBeginsIsSaidWhenItDoes) {
    auto& tip = addZone<NotificationTrigger>(50);
    tip.notificationName = tip.notificationKey = "Lesson.Parked";
    tip.notifyAlways = true;
    hud().ToggleOnScreenUIPanel(false);
    visit(tip);
    // The tip is held back and not dropped: it stays unsaid for five seconds with the driving
    // panel off, then comes within a few frames of the panel's return, with no new visit.
    runSeconds(5);
    EXPECT_EQ(takeNotice(), "") << "said behind the intro";
    hud().ToggleOnScreenUIPanel(true);
    runFrames();
    EXPECT_THAT(takeNotice(), HasSubstr("Nicely parked"));
}

TEST_F(RoadRules, AUTurnsWarningFollowsTheHealthAndARedLightNeedsItsDetector) {
    auto& turn = addZone<UTurn>(50);
    auto& judge = addZone<TrafficDetector>(100);
    auto& mark = addZone<TrafficDetector>(150);
    // The mark arms the judge it points to. On its own the judge says nothing, and only a car that
    // met the mark first is told that it broke the signal.
    mark.detect = true;
    mark.detector = judge.object();
    runFrames();

    visit(judge);
    EXPECT_EQ(takeNotice(), "");
    visit(mark);
    visit(judge);
    EXPECT_THAT(takeNotice(), HasSubstr("Breaking the signal"));
    visit(turn);
    EXPECT_THAT(takeNotice(), HasSubstr("follow the road sign"));
    visit(kAway);
    level().mCurrentDamage = 1;
    // The health was written directly, so the HUD is told to catch up before the turn is visited
    // again.
    hud().UpdateDamage(false);
    visit(turn);
    EXPECT_THAT(takeNotice(), HasSubstr("last life"));
}

TEST_F(RoadRules, ASlipperyRoadTakesGripOnlyFromAFastCarAndGivesItBack) {
    auto& road = addZone<SkidSign>(50);
    // Grip falls from 3 to 0.5 somewhere between speeds 15 and 25, and leaving the zone restores
    // it.
    visit(road, 15);
    EXPECT_EQ(car().carSetting.stiffness, 3);
    visit(road, 25);
    EXPECT_EQ(car().carSetting.stiffness, 0.5f);
    visit(kAway);
    EXPECT_EQ(car().carSetting.stiffness, 3);
}

TEST_F(RoadRules, ALevelCrossingOpensAgainAfterSevenSeconds) {
    Object& stopper = Object::create("Stopper");
    auto& crossing = addZone<Train_Trigger>(50);
    crossing.stoppers = {stopper};
    runFrames();
    // An active stopper means a closed crossing. The component opens it on its first frames,
    // though the object was created active.
    EXPECT_FALSE(stopper.activeSelf());
    visit(crossing, 0);
    // The checks come about 6.5 and 7.5 seconds after the visit, one on each side of the seven.
    runSeconds(6.5);
    EXPECT_TRUE(stopper.activeSelf());
    runSeconds(1);
    EXPECT_FALSE(stopper.activeSelf());
}

TEST_F(RoadRules, AnIndicatorCancelsTheOtherAndGoesOffAfterSevenSeconds) {
    strike(Key::E);
    runSeconds(5);
    strike(Key::Q);
    EXPECT_FALSE(car().isRightBlinkerOn);
    // This is 11.5 seconds after the right indicator was struck. The left one is still on, so its
    // seven seconds run from its own key and the first timer does not cut them short.
    runSeconds(6.5);
    EXPECT_TRUE(car().isLeftBlinkerOn);
    runSeconds(1);
    EXPECT_FALSE(car().isLeftBlinkerOn);
}

TEST_F(RoadRules, EachPassOfAJunctionIsJudgedByItsOwnEntry) {
    auto& middle = addZone<BlinkerReward>(100);
    // The junction covers z 85 to 115, and the three entries lie just outside its edges, so a car
    // meets an entry before the middle and another one after it.
    middle.object().require<BoxCollider>().setSize({30, 8, 30});
    auto& south = addZone<TurnSubColliders>(82, &middle.object());
    auto& west = addZone<TurnSubColliders>(100, &middle.object(), -17.5f);
    auto& north = addZone<TurnSubColliders>(118, &middle.object());
    south.rewardCol = west.rewardCol = north.rewardCol = middle;
    // The exit decides by where the car came in. For a car leaving north, south is the way
    // straight on, and west is the side from which the turn needs the left indicator.
    north.straightSide = south;
    north.rightSide = west;
    const auto passFrom = [&](Vec3 outside) {
        for (const Vec3& place : {outside, middle.object().position(), north.object().position(), kAway}) visit(place);
        return takeNotice();
    };
    constexpr Vec3 kFromSouth{0, 0, 78}, kFromWest{-19, 0, 100};
    ScoreManager::UpdateCoinBalance(100);
    const int coins = ScoreManager::GetCoinBalance();

    EXPECT_EQ(passFrom(kFromSouth), "");
    EXPECT_EQ(passFrom(kFromWest), "Use correct blinkers at cross roads!");
    strike(Key::Q);
    EXPECT_EQ(passFrom(kFromWest), "Blinkers used correctly!");
    // The left indicator from the last pass is still on, as four short visits take far less than
    // its seven seconds. Going straight on with it is therefore a mistake.
    EXPECT_EQ(passFrom(kFromSouth), "Use correct blinkers at cross roads!");
    // The silent pass is free; two mistakes and one correct turn together leave the balance 20
    // lower.
    EXPECT_EQ(ScoreManager::GetCoinBalance(), coins - 20);
}

TEST_F(RoadRules, ACarOnItsRoofLosesOneHeartAndComesBackAtTheLastSavePoint) {
    auto& point = addZone<SavePoint>(50);
    point.rotationOffset = {0, 180, 0};
    visit(point);
    // The car is dropped upside down far from the save point, so its place afterwards can only
    // come from the respawn. The heading of 180 is the point's rotationOffset.
    car().object().setPose({kAway + 4.0f * kUp, euler(0, 0, 180)});
    runSeconds(3);

    EXPECT_EQ(level().mCurrentDamage, level().maxDamage - 1);
    EXPECT_LT(glm::distance(car().object().position(), point.object().position()), 0.5f);
    EXPECT_NEAR(headingOf(car().object().forward()), 180, 1);
    EXPECT_TRUE(car().activeControl && hud().isPlayerDriving());
}

TEST_F(RoadRules, ARollOverThatTakesTheLastHeartIsPutRightByTheRevive) {
    level().mCurrentDamage = 1;
    car().object().setPose({kAway + 4.0f * kUp, euler(0, 0, 180)});
    runSeconds(1);
    ASSERT_TRUE(isLost());

    hud().ReviveWithoutAds();
    runSeconds(4);
    // An upward component above 0.9 means a tilt of less than about 26 degrees.
    EXPECT_GT(car().object().up().y, 0.9f);
    EXPECT_EQ(level().mCurrentDamage, level().maxDamage);
}

TEST_F(RoadRules, AParkMissionRepairedByVideoComesBackAtTheSavePointOutOfHarmsWayForASecond) {
    Object::create("Ads").add<ZivAdHelper>();
    ZivGameConstants::ZivConsentShown = 2;
    ZivAdHelper::InitADNetwork();
    runSeconds(4);
    for (const SPECIAL_EVENT_SUB_TYPE mission :
         {SPECIAL_EVENT_SUB_TYPE::SAFARI_JOB, SPECIAL_EVENT_SUB_TYPE::SAFARI_TOURS,
          SPECIAL_EVENT_SUB_TYPE::SAFARI_BUS_PARKING}) {
        SCOPED_TRACE(static_cast<int>(mission));
        ZivGameConstants::SetRunningEvent(levelKind(mission));
        auto& point = addZone<SavePoint>(50);
        visit(point);
        // The car is left standing elsewhere, so finding it at the save point after the video
        // proves that it was moved.
        visit(kAway, 0);
        level().mCurrentDamage = 0;
        level().offerRevive();
        runSeconds(1);
        ASSERT_TRUE(isLost());

        // The revive panel's video button, as each kind binds it.
        runningKind().own().repairByVideo();
        runFrames(2);
        ASSERT_TRUE(services.ads().showing());
        ASSERT_TRUE(runUntil([&] { return !services.ads().showing(); }));
        runFrames(2);
        ASSERT_TRUE(GameManager::isIn(State::INGAME));
        // Height is left out of the distance, because the car may be set down above the point and
        // still be settling.
        const Vec3 from = car().object().position() - point.object().position();
        EXPECT_LT(glm::length(Vec2{from.x, from.z}), 0.5f) << "set down over the save point";
        EXPECT_EQ(level().mCurrentDamage, level().maxDamage);
        const auto& health = *car().object().get<CustomPlayerController>();
        EXPECT_FALSE(health.canTakeDamage);
        // The two waits end at about 0.6 and 1.2 seconds, on either side of the second for which
        // damage is refused.
        runSeconds(0.6f);
        EXPECT_FALSE(health.canTakeDamage) << "still out of harm's way within the second";
        runSeconds(0.6f);
        EXPECT_TRUE(health.canTakeDamage) << "and open to harm after it";
        // Each mission brings its own save point, so the old one is removed before the next round.
        point.object().destroy();
        runFrames();
    }
    ZivGameConstants::ResetSpecialEventSubType();
}

} // namespace
} // namespace kb
