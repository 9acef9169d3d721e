/*
 * Follows a group of passengers through boarding, riding, leaving and the end of the level, using
 * a real vehicle but no level manager. The fixture lays a street with a kerb, and the tests do the
 * manager's work by hand: they add stops, name the current one, start the entry or exit and set
 * the win flag. The vehicle's VehicleCharacterSettings leads to the group, whose state and visible
 * meshes are then read. The results scene is replaced by a counter, so a level that ends twice is
 * noticed.
 */
#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/level/characters/in_game_character_settings.hpp"
#include "game/level/characters/papa_grumbold_manager.hpp"
#include "game/level/characters/vehicle_character_settings.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "scenes/level/characters/characters.hpp"
#include "scenes/scenes.hpp"
#include "support/game_data_test.hpp"

namespace kb {
namespace {

using scenes::Boarding;

/// A real vehicle on a road with a kerb; the test plays the level manager's part.
class PassengersTest : public GameDataTest {
protected:
    static constexpr float kKerbHeight = 0.15f;
    // The street is turned and shifted away from the origin, so code that confuses world axes with
    // the vehicle's own puts passengers in the wrong place.
    static constexpr float kHeading = 40;

    PassengersTest() {
        scenes::registerAll();
        // Must come after registerAll, so that this counting scene is the definition that stands.
        SceneManager::define("InterimScreen", [this](Scene&) { ++resultsShown; });
        startData();
        addGround("Street", {0, -0.5f, 0});
        // The box is 100 wide and 1 high, so a centre at 51.7 puts its edge 1.7 to the right of
        // the street's middle, and a centre 0.5 below kKerbHeight puts its top exactly at that
        // height. There is no footpath on the left.
        addGround("footpath_collider", {51.7f, kKerbHeight - 0.5f, 0});
    }

    void addGround(std::string_view tag, Vec3 centre) {
        Object& ground = street.addChild("Ground", centre);
        ground.setTag(tag);
        ground.setLocalScale({100, 1, 100});
        ground.add<BoxCollider>();
    }
    void startLesson(const std::string& carId, Boarding boarding, GameMode chapter = GameMode::School) {
        ZivGameConstants::CurrentCar = carId;
        // The characters have to be in the scene before spawn, which has the vehicle create its
        // group from them.
        scenes::addLessonCharacters(SceneManager::active(), chapter, boarding);
        spawn(carId);
    }
    void spawn(const std::string& carId) {
        Template::load("CarsPrefab/" + carId).instantiate(street.pose());
        VehicleCharacterSettings::InstantiateCharacter();
        // Gives the vehicle a second to settle on the street before it is stopped.
        runSeconds(1);
        vehicle().StopVehicle();
    }
    PSCharacterAnimationSettings& addStop(ParkingType type) {
        auto& stop = scenes::addPassengerStop(street.addChild("Spot", {}, euler(0, 90, 0)), type);
        runFrames();
        CharacterManager::instance->currentSettingsFromParking = stop;
        return stop;
    }
    /// Parks at a drop-off, and wins as a bus does: once the exit is complete.
    void dropOff(VehicleSide side = VehicleSide::RIGHT) {
        // The side has to be set before the exit starts, since it decides where the passengers get
        // out.
        addStop(ParkingType::EXIT).Entry_Exit_side = side;
        car().StartCharacterExitAnim();
        ASSERT_TRUE(runUntil([] { return group().exitCompleted; }, 3.2));
        // Set only after the exit is complete, because the results wait for this flag as well as
        // for the passengers.
        ZivGameConstants::Level_win_lose = true;
    }
    // Measures in the street's own axes, where +x is right; the sign makes the left side positive
    // too. An empty group would pass, so the tests that call this assert the group's size first.
    void expectAllStandingOn(VehicleSide side, float height) {
        for (const auto& passenger : group().Characters) {
            const Vec3 place = street.inverseTransformPoint(passenger->object().position());
            EXPECT_GT(signOf(side) * place.x, 1.6f);
            EXPECT_NEAR(place.y, height, 0.01);
            EXPECT_EQ(passenger->object().localScale(), Vec3{1});
        }
        EXPECT_EQ(shown(), std::ssize(group().Characters));
    }

    static VehicleCharacterSettings& car() { return *VehicleCharacterSettings::instance; }
    static VehicleControl& vehicle() { return car().object().require<VehicleControl>(); }
    static InGameCharacterSettings& group() { return *car()._characterManager; }
    static bool canDrive() { return vehicle().activeControl; }
    static std::ptrdiff_t shown() {
        return std::ranges::count_if(group().Characters, [](const auto& passenger) {
            // A passenger counts as shown when a mesh renderer can be found below it. The template
            // keyword is needed because the lambda's parameter type is deduced.
            return passenger->object().template getInChildren<MeshRenderer>() != nullptr;
        });
    }

    // Initialised before the constructor's body runs, which hangs the two ground boxes under it.
    Object& street = SceneManager::active().add("Street", {20, 0, -30}, euler(0, kHeading, 0));
    int resultsShown = 0;
};

TEST_F(PassengersTest, SixPupilsBoardTheBusBeforeItMayDriveAndTheirExitEndsTheLevel) {
    startLesson("hm_bus_001", Boarding::AtStart);
    ASSERT_EQ(group().Characters.size(), 6u);
    expectAllStandingOn(VehicleSide::RIGHT, kKerbHeight);

    CharacterManager::instance->CheckForCharacterAnimation();
    runSeconds(3);
    // Three seconds in, the pupils are still boarding and the bus must not move; control has to
    // come within six more.
    EXPECT_FALSE(canDrive());
    ASSERT_TRUE(runUntil(canDrive, 6));
    EXPECT_EQ(shown(), 0);

    dropOff();
    car().StartCharacterExitAnim(); // the spot goes on reporting while the bus stands in it
    runSeconds(1.8);
    // The results come between 1.8 and 2.8 s after the exit is complete. The repeated exit call
    // must neither restart the exit nor bring a second set of results.
    ASSERT_EQ(resultsShown, 0);
    expectAllStandingOn(VehicleSide::RIGHT, kKerbHeight);
    runSeconds(1);
    EXPECT_EQ(resultsShown, 1);
}

TEST_F(PassengersTest, FourTeachersWaitAtAStopAndCanLeaveACarOnItsOtherSide) {
    startLesson("hm_hbk_003", Boarding::AtFirstStop, GameMode::Teacher);
    ASSERT_EQ(group().Characters.size(), 4u);
    CharacterManager::instance->CheckForCharacterAnimation();
    // Passengers who wait at a stop do not hold the car up: it may drive at once, and they stay
    // out of sight until there is a stop to stand at.
    EXPECT_TRUE(canDrive());
    EXPECT_EQ(shown(), 0);

    const Vec3 entry = addStop(ParkingType::ENTER).EntryExitPos();
    group().setEntryPositionFromParking(entry);
    runSeconds(1);
    EXPECT_EQ(group().EntryPositionFromParking(), entry) << "the group keeps the stop's entry while it waits";
    // Without a parent the group stands in the world and would not be carried along by the car.
    EXPECT_EQ(car().Character_InGame->parent(), nullptr);
    expectAllStandingOn(VehicleSide::RIGHT, kKerbHeight);
    car().StartCharacterParkingEntryAnim();
    ASSERT_TRUE(runUntil([] { return shown() == 0; }, 6));

    dropOff(VehicleSide::LEFT);
    runSeconds(1.8);
    // The height is 0 here because the left side has no footpath.
    expectAllStandingOn(VehicleSide::LEFT, 0);
}

TEST_F(PassengersTest, TheLevelEndsOnlyOnceItIsWon) {
    startLesson("hm_bus_001", Boarding::AlreadyInside);
    CharacterManager::instance->CheckForCharacterAnimation();
    EXPECT_TRUE(canDrive());
    addStop(ParkingType::EXIT);
    // Standing at the drop-off is not enough: nobody appears until the exit is started.
    runSeconds(8);
    EXPECT_EQ(shown(), 0);
    car().StartCharacterExitAnim();
    // Far longer than an exit and its results take in the other tests, so it is the missing win
    // that holds the level open.
    runSeconds(10);
    EXPECT_EQ(resultsShown, 0);
    ZivGameConstants::Level_win_lose = true;
    EXPECT_TRUE(runUntil([this] { return resultsShown == 1; }, 4));
}

TEST_F(PassengersTest, ADelayedResetPutsTheGroupBackInTheBusOutOfSight) {
    startLesson("hm_bus_001", Boarding::AtStart);
    ASSERT_GT(shown(), 0);
    // Moved off its place so that the reset, due after one second, can be told from doing nothing:
    // unchanged at 0.5 s, back at 1.1 s.
    group().object().setLocalPosition({3, 0, 1});
    group().ResetCharacterDelayed(1);
    runSeconds(0.5);
    EXPECT_EQ(group().object().localPosition(), (Vec3{3, 0, 1}));
    runSeconds(0.6);
    EXPECT_EQ(group().object().localPosition(), Vec3{0});
    EXPECT_NEAR(group().object().localEulerAngles().y, 270, 0.01);
    EXPECT_EQ(shown(), 0);
}

TEST_F(PassengersTest, TheGroupsLevelEndShowsTheResultsAfterItsDelay) {
    startLesson("hm_bus_001", Boarding::AtStart);
    group().LevelEnd(1.5f);
    runSeconds(1);
    EXPECT_EQ(resultsShown, 0);
    runSeconds(1);
    EXPECT_EQ(resultsShown, 1);
}

TEST_F(PassengersTest, AGroupWithTooFewCandidatesIsEmptyYetHandsOverAndEndsTheLevel) {
    CharacterManager& manager = scenes::addLessonCharacters(SceneManager::active(), GameMode::School);
    // The capture copies the full template before the assignment replaces it. The new one
    // instantiates the full one and cuts its candidates to five, one fewer than the six pupils
    // this bus takes, and the group then stays empty instead of going part full.
    manager.InGameCharacter = Template("Few", [full = manager.InGameCharacter](Object& root) {
        full.instantiate(&root).getInChildren<InGameCharacterSettings>()->RandomCharacters.resize(5);
    });
    // Called directly instead of startLesson, which would add the characters again with the full
    // template.
    spawn("hm_bus_001");
    ASSERT_TRUE(group().Characters.empty());
    manager.CheckForCharacterAnimation();
    ASSERT_TRUE(runUntil(canDrive, 3.1));
    dropOff();
    EXPECT_TRUE(runUntil([this] { return resultsShown == 1; }, 0.5));
}

TEST_F(PassengersTest, TheCompanionBoardsByHimselfAndHisExitEndsTheLevel) {
    PapaGrumboldManager& companion = scenes::addCompanion(SceneManager::active(), street.pose());
    startLesson("hm_bus_001", Boarding::NoPassengers);
    CharacterManager::instance->CheckForCharacterAnimation();
    // The companion is no part of the group, so the bus may drive while he is still getting in.
    EXPECT_TRUE(canDrive());
    ASSERT_TRUE(runUntil([&] { return !companion.characterMesh->activeSelf(); }, 5));
    // Being under the bus in the object tree is what makes him travel with it once his mesh is
    // hidden.
    EXPECT_TRUE(companion.object().isUnder(car().object()));

    companion.grumboldCharacter->setBool("GetOut", true);
    runSeconds(3.5);
    EXPECT_TRUE(companion.characterMesh->activeSelf());
    EXPECT_GT(street.inverseTransformPoint(companion.object().position()).x, 2);
    EXPECT_TRUE(runUntil([this] { return resultsShown == 1; }, 1));
}

} // namespace
} // namespace kb
