#include "game/data/car_rules.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/test_drive.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "platform/preferences.hpp"
#include "support/game_data_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

class TestDriveBooks : public GameDataTest {
protected:
    TestDriveBooks() {
        startData();
        SetCurrentVehicle("hm_bus_001");
        testDriveLevelsCount = 2;
    }

    static int saved(const std::string& key) { return platform::preferences().getInt(key, -1); }
};

// However it was lent, the car goes back to the player's own after its plays, with its videos due again.
TEST_F(TestDriveBooks, ALentCarCountsItsPlaysAndGoesBackToThePlayersOwn) {
    ASSERT_TRUE(TestDrive::begin("vk_bus_006"));
    EXPECT_EQ(CurrentCar.get(), "vk_bus_006");
    EXPECT_EQ(platform::preferences().getString("CarBeforeTestDrive"), "hm_bus_001");
    EXPECT_EQ(saved("vk_bus_006_TDWatchAdC"), 0);

    EXPECT_FALSE(TestDrive::countLevelEnd("school_duty", "1"));
    EXPECT_EQ(CurrentCar.get(), "vk_bus_006");
    EXPECT_TRUE(TestDrive::countLevelEnd("school_duty", "2"));
    EXPECT_EQ(CurrentCar.get(), "hm_bus_001");
    EXPECT_FALSE(TestDrive::running());
    EXPECT_EQ(saved("vk_bus_006_TDWatchAdC"), 1);
    EXPECT_EQ(saved("vk_bus_006_TDLP_school_duty_2"), 1);
    // Nothing is lent any more: a later level end counts nothing.
    EXPECT_FALSE(TestDrive::countLevelEnd("school_duty", "3"));
}

// A second car lent before the first went back still returns to the player's own car, not to the first one.
TEST_F(TestDriveBooks, ASecondLoanGoesBackToTheCarBeforeTheFirst) {
    TestDrive::begin("vk_bus_006");
    TestDrive::begin("vk_bus_008");
    TestDrive::end();
    EXPECT_EQ(CurrentCar.get(), "hm_bus_001");
}

// A loan given back by a level's way out (a revive's button) leaves the next loan the car the player drives then.
TEST_F(TestDriveBooks, ALoanEndedOnTheWayOutLeavesTheNextOneTheCarThenDriven) {
    TestDrive::begin("vk_bus_006");
    EndTestDrive();
    UnlockCar("hm_bus_004");
    SetCurrentVehicle("hm_bus_004");
    TestDrive::begin("vk_bus_006");
    TestDrive::end();
    EXPECT_EQ(CurrentCar.get(), "hm_bus_004");
}

TEST_F(TestDriveBooks, NothingIsCountedForACarThatIsNotReallyLent) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"videos still due", [] { SavedAt<int>{"vk_bus_006_TDWatchAdC"} = 1; }},
        {"the player's own car", [] { platform::preferences().setString("CarBeforeTestDrive", "vk_bus_006"); }},
        // Last: it stays owned.
        {"owned meanwhile", [] { UnlockCar("vk_bus_006"); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        SetCurrentVehicle("hm_bus_001");
        keys::testDriveCarSelected = false;
        TestDrive::begin("vk_bus_006");
        each.arrange();
        EXPECT_FALSE(TestDrive::countLevelEnd("school_duty", "1"));
        EXPECT_EQ(saved("vk_bus_006_TDLPC"), 2);
        TestDrive::end();
    }
}

TEST_F(TestDriveBooks, AnUnknownCarIsNotLent) {
    EXPECT_FALSE(TestDrive::begin("no_such_car"));
    EXPECT_EQ(CurrentCar.get(), "hm_bus_001");
    EXPECT_FALSE(TestDrive::running());
}

// The map's own vehicle comes back with the map; a saved park vehicle the catalogue lacks is the safari bus.
TEST_F(TestDriveBooks, EachMapTakesBackItsCachedVehicleAndTheParkAnUnknownOneAsTheSafariBus) {
    const struct {
        GameMode mode;
        const char* cached;
        const char* driven;
    } cases[] = {
        {GameMode::Safari, "vk_bus_006", "vk_bus_006"},
        {GameMode::Safari, "no_such_bus", safariVehicle},
        {GameMode::FREE_DRIVE, "vk_bus_006", "vk_bus_006"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.cached);
        gameMode = row.mode;
        CurrentCar = "hm_bus_001";
        (row.mode == GameMode::Safari ? CachedSafariVehicle : CachedCityVehicle) = std::string(row.cached);
        SetCachedVehicle();
        EXPECT_EQ(CurrentCar.get(), row.driven);
    }
}

} // namespace
} // namespace kb
