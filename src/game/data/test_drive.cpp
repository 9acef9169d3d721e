/*
 * Lends a car by making it `CurrentCar` and gives it back by restoring the one before. `begin`
 * sets the books up, `countLevelEnd` takes one play off at each level end that counts, and `end`
 * closes them, called from there at zero or directly. The run flag `isTestDriving` gates the last
 * two, while the counters are saved under keys that start with the car's id.
 */
#include "game/data/test_drive.hpp"

#include "engine/core/log.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/ziv_game_constants.hpp"

namespace kb::TestDrive {

using namespace ZivGameConstants;

namespace {

// The saved copy of `oldCarName`; `carBefore` prefers it to the variable whenever it exists.
const Saved<std::string> kCarBefore{KEY_CARBEFORETESTDRIVE};

// A car without a saved count reads as having the full `testDriveLevelsCount` plays.
SavedAt<int> playsLeft(const std::string& car) {
    return SavedAt<int>{car + KEY_TESTDRIVEUNLOCKEDLEVELPLAYEDCOUNT, testDriveLevelsCount.get()};
}

SavedAt<bool> playCounted(const std::string& car, const std::string& chapter, const std::string& level) {
    return SavedAt<bool>{car + KEY_TESTDRIVELEVELPLAYED + chapter + "_" + level};
}

} // namespace

bool begin(const std::string& car) {
    const _DynamicCarProperties& record = CarDynamicData::find(car);
    if (record._CarName.empty()) {
        Log::warn("A test drive of {} was asked for, which the catalogue lacks", car);
        return false;
    }
    // Has to run before `CurrentCar` is assigned below, or the lent car would be recorded as the
    // one to go back to.
    if (!keys::testDriveCarSelected) {
        keys::testDriveCarSelected = true;
        oldCarName = CurrentCar.get();
        kCarBefore = oldCarName;
    }
    // Zero is what lets `countLevelEnd` count: it does nothing while one or more videos are due.
    keys::testDriveVideosLeft(record._CarName) = 0;
    playsLeft(record._CarName) = testDriveLevelsCount.get();
    keys::testDriveUnlocked(record._CarName) = true;
    isTestDriving = true;
    CurrentCar = record._CarName;
    LastChapterPlayed = GetCurrentChapterName();
    return true;
}

bool running() { return isTestDriving; }

std::string car() { return isTestDriving ? CurrentCar.get() : std::string{}; }

std::string carBefore() { return kCarBefore.exists() ? kCarBefore.get() : oldCarName; }

bool countLevelEnd(const std::string& chapter, const std::string& level) {
    if (!isTestDriving) return false;
    const std::string lent = CurrentCar.get();
    oldCarName = carBefore();
    if (lent == oldCarName) return false;
    const _DynamicCarProperties& record = CarDynamicData::find(lent);
    if (record._CarName.empty() || isCarUnlocked(record._CarName)) return false;
    if (keys::testDriveVideosLeft(record._CarName, record._TestDriveAdsValue) >= 1) return false;
    // With `testDriveLevelsCount` at 2, the first level end leaves 1 and answers false; the second
    // leaves 0, ends the drive and answers true.
    const int left = playsLeft(record._CarName) - 1;
    playsLeft(record._CarName) = left;
    playCounted(record._CarName, chapter, level) = true;
    if (left > 0) return false;
    end();
    return true;
}

void end() {
    if (!isTestDriving) return;
    // Read before `CurrentCar` changes, because the last step resets the videos of the lent car,
    // not of the restored one.
    const std::string lent = CurrentCar.get();
    const std::string before = carBefore();
    // With no car on record to go back to, the player gets `defaultBus`.
    CurrentCar = before.empty() ? defaultBus : before;
    oldCarName = CurrentCar.get();
    keys::testDriveCarSelected = false;
    isTestDriving = false;
    isTestDriveCarFromGarage = false;
    keys::testDriveVideosLeft(lent) = CarDynamicData::find(lent)._TestDriveAdsValue;
}

} // namespace kb::TestDrive
