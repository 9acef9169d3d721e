#include "engine/core/assets.hpp"
#include "game/data/car_assets.hpp"
#include "game/data/car_data.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_type_data.hpp"
#include "game/data/catalogue_format.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/upgradable_stat.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "support/game_data_test.hpp"

#include <algorithm>

namespace kb {
namespace {

using namespace ZivGameConstants;
using testing::ElementsAre;
using testing::UnorderedElementsAreArray;
using CarRecords = GameDataTest;

CarData shippedCatalogue() {
    CarData author{.txtCD = Assets::text("catalogue/cars.json")};
    author.LoadValues();
    return author;
}

TEST_F(CarRecords, TheAuthorsBulkEditsReachEveryCarAndOnlyWhatTheyName) {
    CarData author = shippedCatalogue();
    ASSERT_GT(author.cardata.size(), 2u);
    const PriceList decalsBefore = author.cardata[1]._DecalsPricing;
    author.setColorSpecValues(2, 300);
    author.setNeonSpecValuse(3, 400);
    author.FixTestDrive();
    author.MigrateSpeedAndHealthData();
    for (const _DynamicCarProperties& car : author.cardata) {
        SCOPED_TRACE(car._CarName);
        EXPECT_EQ(car._ColorSpectrumPricing, (CustomOptionPricing{2, 300}));
        EXPECT_EQ(car._NeonSpectrumPricing, (CustomOptionPricing{3, 400}));
        // Only a car sold for coins gets the video unlock and the one-video test drive.
        if (car._UnlockByCoin) {
            EXPECT_TRUE(car._UnlockByAds);
            EXPECT_TRUE(car._IsTestDrive);
            EXPECT_EQ(car._TestDriveAdsValue, 1);
        }
        for (const auto& stat : {car._HealthStat, car._SpeedStat}) {
            EXPECT_FALSE(stat->isUpgradable);
            EXPECT_EQ(std::pair(stat->currentLevel, stat->maxLevel), std::pair(1, 1));
        }
    }
    EXPECT_EQ(author.cardata[1]._DecalsPricing, decalsBefore);
    const CarData shipped = shippedCatalogue();
    EXPECT_EQ(author.cardata[0]._HealthStat->defaultValue, shipped.cardata[0]._HealthStat->defaultValue);
    const auto notForCoins = std::ranges::find_if(shipped.cardata, [](const auto& car) { return !car._UnlockByCoin; });
    ASSERT_NE(notForCoins, shipped.cardata.end());
    const auto same = std::ranges::find(author.cardata, notForCoins->_CarName, &_DynamicCarProperties::_CarName);
    EXPECT_EQ(same->_IsTestDrive, notForCoins->_IsTestDrive) << same->_CarName;
}

TEST_F(CarRecords, ACarAndItsStatsWriteTheirEntriesOfTheCatalogue) {
    CarData author = shippedCatalogue();
    author.UpdateValues();
    const _DynamicCarProperties& car = author.cardata[0];
    EXPECT_EQ(car.Serialize().dump(), author._carDynamicData["Cardata"][0].dump());
    EXPECT_EQ(car._HealthStat->ToHashtable().dump(), author._carDynamicData["Cardata"][0]["HlthStat"].dump());
    const _DynamicCarProperties read = readCar(car.Serialize());
    EXPECT_EQ(read._CarName, car._CarName);
    EXPECT_EQ(read._SpeedStat->maxLevel, car._SpeedStat->maxLevel);
}

TEST_F(CarRecords, TheAuthorCopiesTheCatalogueAsItWouldBeWritten) {
    CarData author = shippedCatalogue();
    author.setColorSpecValues(2, 300);
    author.CopyJSONToClipBoard();
    EXPECT_EQ(services.device().clipboard(), writeCatalogue(author.cardata, author.version).dump());
}

TEST_F(CarRecords, ACameraProfilesResetKeepsItsDistancesAndTheCharactersYaw) {
    CarTypeData profile{._pitchAngle = 3,
                        ._height = 4,
                        ._distance = 9,
                        ._characteryawangle = 30,
                        ._characterdistance = 8,
                        ._garageFOV = 70};
    profile.Init();
    const CarTypeData defaults;
    EXPECT_EQ(profile._pitchAngle, defaults._pitchAngle);
    EXPECT_EQ(profile._height, defaults._height);
    EXPECT_EQ(profile._garageFOV, defaults._garageFOV);
    EXPECT_EQ(profile._distance, 9);
    EXPECT_EQ(profile._characteryawangle, 30);
    EXPECT_EQ(profile._characterdistance, 8);
}

TEST_F(CarRecords, ARepeatedCategoryGivesWayToTheFirstOneUnused) {
    using enum VehicleCategory;
    std::vector list = {BUS, BUS, SUV};
    EXPECT_TRUE(CarCategoryOrder::ValidateUniqueEnums(list));
    EXPECT_THAT(list, ElementsAre(BUS, MUSCLE, SUV));
}

TEST_F(CarRecords, ThePopularPoolReadsItsCarsWhenFirstAskedAndShufflesThemAsTheyAre) {
    startData();
    PopularCarPool pool = *PopularCarPool::Instance();
    pool.availableCarNames.clear();
    pool.carNames = {"hm_bus_001"};
    const TextList available = pool.GetAvailableCarNames();
    EXPECT_FALSE(available.empty());
    EXPECT_EQ(available, CarDataLoader::LoadCarNames());
    EXPECT_TRUE(pool.ValidateCarNames()) << "every car is among those that the catalogue lists";
    pool.ShuffleCarPool();
    EXPECT_THAT(pool.carNames, UnorderedElementsAreArray(available));
    pool.carNames.push_back("no_such_car");
    EXPECT_FALSE(pool.ValidateCarNames());
    pool.carNames.clear();
    pool.ShuffleCarPool();
    EXPECT_TRUE(pool.carNames.empty());
}

TEST_F(CarRecords, AStatsResetForgetsItsSavedLevel) {
    UpgradableStat stat{.currentLevel = 3, .maxLevel = 5};
    const std::string key = std::string(defaultBus) + "_Hlth_key_level";
    stat.SaveCurrentLevel(defaultBus, HealthUpgradeLevelKey);
    ASSERT_EQ(platform::preferences().getInt(key), 3);
    stat.ResetCurrentLevel(defaultBus, HealthUpgradeLevelKey);
    EXPECT_FALSE(store::has(key));
    EXPECT_EQ(stat.currentLevel, 0);
}

TEST_F(CarRecords, SeasonalAndSpectrumUnlocksAreSaved) {
    startData();
    UnlockCarColorSpectrumForAllCars();
    for (const auto& car : CarDynamicData::carDynamicData->SortedDynamicCars)
        EXPECT_TRUE(keys::colorUnlocked(car._CarName, 4)) << car._CarName;

    // The season has a colour and no decal: colour 1, painted, once unless forced.
    UnlockAndSetDecalForCar(defaultBus, 3, false);
    EXPECT_EQ(platform::preferences().getInt("HColorAplliedOnce"), 1);
    EXPECT_TRUE(keys::colorUnlocked(defaultBus, 1));
    EXPECT_EQ(keys::appliedColor(defaultBus), 1);
    EXPECT_FALSE(keys::decalUnlocked(defaultBus, 3));
    keys::appliedColor(defaultBus) = 7;
    UnlockAndSetDecalForCar(defaultBus, 3, false);
    EXPECT_EQ(keys::appliedColor(defaultBus), 7) << "applied once";
    UnlockAndSetDecalForCar(defaultBus, 3, true);
    EXPECT_EQ(keys::appliedColor(defaultBus), 1) << "again when forced";
}

TEST_F(CarRecords, TheResultsGarageOrderPrefersTheTunedList) {
    EXPECT_EQ(GetInterimScreenGarageOrder(0), intermScreenGarageCarOrder[0]);
    EXPECT_EQ(GetInterimScreenGarageOrder(3), intermScreenGarageCarOrder[3]);
    Saved<IntList>{"GetintermScreenGarageCarOrder"} = IntList{9, 8, 7};
    EXPECT_EQ(GetInterimScreenGarageOrder(0), 9);
    EXPECT_EQ(GetInterimScreenGarageOrder(2), 7);
}

TEST_F(CarRecords, WithNoCarRunningEveryVehicleCountsAsALargeBus) { EXPECT_TRUE(IsLargeBusVehicle()); }

} // namespace
} // namespace kb
