/*
 * Calls the event code by the methods that its screens' buttons and scenes use, and checks what
 * each call leaves behind. The tests of screens load the scene, let frames run until its static
 * instance is there, call the method and then read shared state: the running event, the game mode,
 * a trip's run or the log of reports. The rest start from data instead, asking which event is
 * running, moving a car to a spawn point or buying seats for a bus. Since the running event is
 * shared state, tests that start one go on to clear it, either by a reset or by the screen's own
 * close.
 */
#include "engine/core/scene.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/bus_parking/bus_parking_state.hpp"
#include "game/events/combo/combo_level_select.hpp"
#include "game/events/core/event_levels.hpp"
#include "game/events/driving_rules/academy_level_select.hpp"
#include "game/events/driving_rules/driving_rules_state.hpp"
#include "game/events/safari/zoo_missions.hpp"
#include "game/events/stunt/stunt_event.hpp"
#include "game/events/stunt/stunt_state.hpp"
#include "game/events/trips/premium_trip_intro.hpp"
#include "game/events/trips/premium_trip_state.hpp"
#include "game/events/trips/school_trip_intro.hpp"
#include "game/events/trips/school_trip_state.hpp"
#include "game/events/trips/seat_upgrades.hpp"
#include "support/level_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using Sub = SPECIAL_EVENT_SUB_TYPE;
using testing::HasSubstr;
using EventEntryPoints = LevelTest;

TEST_F(EventEntryPoints, TheKindQuestionsAnswerForTheRunningEventOnly) {
    struct Case {
        Sub event;
        bool busParking, academy, zooJobs, zooTours;
    };
    // Safari bus parking is a kind apart: it answers no to the bus parking question and to both
    // zoo questions, so a caller that means either parking event has to ask about each.
    for (const Case& run : {Case{Sub::NONE, false, false, false, false},
                            {Sub::BUS_PARKING, true, false, false, false},
                            {Sub::SAFARI_BUS_PARKING, false, false, false, false},
                            {Sub::DRIVING_RULES, false, true, false, false},
                            {Sub::SAFARI_JOB, false, false, true, false},
                            {Sub::SAFARI_TOURS, false, false, false, true},
                            {Sub::STUNT, false, false, false, false}}) {
        SetRunningEvent(levelKind(run.event));
        SCOPED_TRACE(nameOf(run.event));
        EXPECT_EQ(IsBusParkingEvent(), run.busParking);
        EXPECT_EQ(IsDrivingRulesEvent(), run.academy);
        EXPECT_EQ(isZooJobsMission(), run.zooJobs);
        EXPECT_EQ(isZooTourMission(), run.zooTours);
    }
    ResetSpecialEventSubType();

    stuntState().StuntSpecialEventCurrentReward = 140;
    EXPECT_EQ(StuntSpecialEventResult::CalculateBaseReward(3), 140) << "the course's reward, whatever the stars";

    // The count comes from two places, the total in the academy's state and the misses in the
    // shared event state: 12 rules less 5 not followed leaves 7.
    drivingRulesState().TotalNumberOfRules = 12;
    specialEventState().noOfRulesNotFollowed = 5;
    EXPECT_EQ(GetTotalRulesFollowed(), 7);
}

TEST_F(EventEntryPoints, TheTripIntrosScenesOpenTheTripTheyName) {
    SchoolTripIntro::show(1, 1);
    // Later closes the intro but keeps its instance, which is why the scene's method can be called
    // through the same pointer afterwards. The second trip has another number, 5 after 1, so a
    // number left over from the first showing would be caught.
    SchoolTripIntro::instance->Later();
    ASSERT_FALSE(SchoolTripIntro::isShowing());
    SchoolTripIntro::instance->DisplaySchoolSpecialEventIntroPopupDetails(5, 1);
    ASSERT_TRUE(SchoolTripIntro::isShowing());
    SchoolTripIntro::instance->Play();
    EXPECT_EQ(schoolTripRun().eventId, 5);
    ResetSpecialEventSubType();

    PremiumTripIntro::show(1, 1);
    PremiumTripIntro::instance->Later();
    ASSERT_FALSE(PremiumTripIntro::isShowing());
    PremiumTripIntro::instance->DisplayPremiumSpecialEventIntroPopupDetails(2, 1);
    ASSERT_TRUE(PremiumTripIntro::isShowing());
    PremiumTripIntro::instance->Play();
    EXPECT_EQ(premiumTripRun().eventId, 2);
    EXPECT_EQ(premiumTripRun().scene, "Premium_Trip_2_1");
    ResetSpecialEventSubType();
}

TEST_F(EventEntryPoints, TheAcademyListsGarageButtonReportsItsTap) {
    links::analyticsReady.open();
    SceneManager::load(kDrivingRulesLevelSelect);
    // The instance appears only once the loaded scene has run, and the assertion after this stops
    // the test before a missing one is used.
    runFrames(2);
    ASSERT_TRUE(DrivingRulesLevelSelect::instance);
    DrivingRulesLevelSelect::instance->LogGarageTapEvent();
    const std::string tap = lastLoggedEvent("event_level_selection_screen");
    EXPECT_THAT(tap, HasSubstr("button_name=garage"));
    EXPECT_THAT(tap, HasSubstr("source=drivingrules_levelselect"));
}

TEST_F(EventEntryPoints, TheAcademyListsCloseLeavesTheEventForTheModePlayedBefore) {
    SceneManager::load(kDrivingRulesLevelSelect);
    runFrames(2);
    ASSERT_TRUE(DrivingRulesLevelSelect::instance);
    StartSpecialEventKind("driving_rules");
    // The mode being left is free drive in both halves, and only the mode played before differs.
    // After School, Close leaves no mode at all; after free drive, it leads back into free drive.
    gameMode = GameMode::FREE_DRIVE;
    lastModePlayedLocal = GameMode::School;
    DrivingRulesLevelSelect::instance->Close();
    EXPECT_FALSE(IsAnyOfTheSpecialEventRunning());
    EXPECT_EQ(specialEventState().sPECIAL_EVENT_TYPE, SPECIAL_EVENT_TYPE::NONE);
    EXPECT_EQ(gameMode, GameMode::GAME_MODE_NONE);

    StartSpecialEventKind("driving_rules");
    lastModePlayedLocal = GameMode::FREE_DRIVE;
    DrivingRulesLevelSelect::instance->Close();
    EXPECT_FALSE(IsAnyOfTheSpecialEventRunning());
    // The event is over as soon as Close returns, but free drive is given a second to start before
    // its mode is checked.
    runSeconds(1);
    EXPECT_EQ(gameMode, GameMode::FREE_DRIVE) << "free drive starts again";
}

TEST_F(EventEntryPoints, TheComboListsGarageButtonOpensTheGarageFromTheList) {
    // An empty scene under the garage's name lets the button's load succeed without building a
    // real garage.
    SceneManager::define("Garage", [](Scene&) {});
    SceneManager::load(ComboEventLevelSelect::kSceneName);
    runFrames(2);
    ASSERT_TRUE(ComboEventLevelSelect::instance);
    // Cleared first, so that a true value below can only come from the button. The flag is set at
    // once, while the scene itself is given two frames to load.
    GarageFromLevelSelect = false;
    ComboEventLevelSelect::instance->GarageBtn();
    EXPECT_TRUE(GarageFromLevelSelect);
    runFrames(2);
    EXPECT_TRUE(SceneManager::isLoaded("Garage"));
}

TEST_F(EventEntryPoints, ALevelsSpawnPointTakesTheCarWhileTheCameraLooksAwayAndThenGivesItBack) {
    startLevel();
    Object& spawn = SceneManager::active().add("Spawn", Vec3{12, 0, 30});
    spawn.setLocalEulerAngles({0, 90, 0});
    InitializeCarPosition& placer = SceneManager::active().add("Placer").add<InitializeCarPosition>();
    placer.SpawnPoint = &spawn;
    int placed = 0;
    // The callback counts its calls, so the checks below catch a placing that is reported too
    // early as well as one reported twice. It has not come after half a second, and has come
    // exactly once a second later.
    placer.AttemptToSetCarPosition([&] { ++placed; });
    runFrames();
    EXPECT_FALSE(car().activeControl) << "held while it is moved";
    runSeconds(0.5);
    EXPECT_EQ(placed, 0);
    runSeconds(1);
    EXPECT_EQ(placed, 1);
    EXPECT_TRUE(car().activeControl);
    // The car has to take both the place and the heading of the spawn point, here a quarter turn,
    // before control is given back.
    EXPECT_LT(glm::distance(car().object().position(), spawn.position()), 0.5f);
    EXPECT_NEAR(car().object().localEulerAngles().y, 90, 1);
}

TEST_F(EventEntryPoints, ABusSeatsTheUpgradesItsOwnerBought) {
    linkSeatUpgrades();
    const _DynamicCarProperties& bus = CarDynamicData::find(defaultBus);
    const VehicleCategoryUpgrade& seats = VehicleUpgradeSO::Instance().FindOrUseDefault(bus._CarCategory);
    // Guards the two indexes used below, as the sums read upgrades[0] and upgrades[1].
    ASSERT_EQ(seats.upgrades.size(), 2u);
    EXPECT_EQ(bus.Capacity(), seats.DefaultSeats);
    EXPECT_FALSE(bus.IsUpgradePurchased(UpgradeFlags::Upgrade1));
    // The second upgrade is bought first to show that each stands alone: it neither needs the
    // first nor marks it as bought, and adds just its own seats to the default ones.
    bus.UpgradeCapacity(UpgradeFlags::Upgrade2);
    EXPECT_FALSE(bus.IsUpgradePurchased(UpgradeFlags::Upgrade1));
    EXPECT_TRUE(bus.IsUpgradePurchased(UpgradeFlags::Upgrade2));
    EXPECT_EQ(bus.Capacity(), seats.DefaultSeats + seats.upgrades[1].Seats);
    EXPECT_EQ(bus.MaxSeats(), seats.MaxSeats());
    bus.UpgradeCapacity(UpgradeFlags::Upgrade1);
    // With both bought, the capacity reaches the maximum, which is the default seats plus those of
    // both upgrades and was the same while only one was owned.
    EXPECT_EQ(bus.Capacity(), bus.MaxSeats());
    EXPECT_EQ(bus.MaxSeats(), seats.DefaultSeats + seats.upgrades[0].Seats + seats.upgrades[1].Seats);
}

} // namespace
} // namespace kb
