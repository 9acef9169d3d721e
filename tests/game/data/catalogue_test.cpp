#include "engine/core/assets.hpp"
#include "game/data/car_assets.hpp"
#include "game/data/car_data.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/catalogue_format.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/cop_bust/cop_bust_kind.hpp"
#include "game/events/stunt/stunt_data.hpp"
#include "support/game_data_test.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace kb {
namespace {

using namespace ZivGameConstants;
using testing::ElementsAre;
using Car = _DynamicCarProperties;

Car carWith(const std::string& fields) {
    const std::string stats = R"("HlthStat": {"defaultValue": 4}, "SpdStat": {"defaultValue": 60}, )";
    return readCar(Json::parse(R"({"Name": "a", )" + stats + fields + "}", "test"));
}

TEST(CatalogueFormat, KeysConvertAndFallBack) {
    EXPECT_EQ(carWith(R"("Unknown": 1)")._DisplayName, "a");
    EXPECT_EQ(carWith(R"("DName": null)")._DisplayName, "");
    EXPECT_EQ(carWith(R"("Catgry": "TRUCK")")._CarCategory, VehicleCategory::SUV);
    EXPECT_EQ(carWith(R"("Catgry": "_911")")._CarCategory, VehicleCategory::_911);
    EXPECT_EQ(carWith(R"("Typ": "BUS_hm_bus_013")")._CarType, VehicleTypes{79});
    EXPECT_EQ(carWith(R"("No": -2.9)")._CarNumbInGarage, -2);
    EXPECT_FALSE(carWith(R"("IsU": 0.5)")._IsCarUnlocked);
    EXPECT_FALSE(carWith(R"("IsAB": 1)")._IsAssetBundle);

    TextList colors;
    for (Color color : carWith(R"("ColorPal": ["#FF000080", "0x00ff00", "FF00007", "NULL"])")._ColorPallette)
        colors.push_back(color.toHex(true));
    EXPECT_THAT(colors, ElementsAre("FF000080", "00FF00FF", "FF0000FF", "00000000"));
}

// A car's offer is its "IAP" table; what the game can't offer is offered plainly, and it survives writing.
TEST(CatalogueFormat, ACarsOfferReadsItsTableAndPassesOverWhatCantBeOffered) {
    const IAPUpsellData deal = carWith(R"("IAP": {"T": 2.7, "S": "1500", "D": 40})").IAPUpsellData;
    EXPECT_EQ(deal, (IAPUpsellData{TypeOfIAP::COINS_UPSELL, "1500", 40}));
    EXPECT_EQ(carWith(R"("IAP": {"T": 2})").IAPUpsellData.discountValue, 0);
    EXPECT_EQ(carWith(R"("IAP": {"T": 7, "D": 20})").IAPUpsellData.typeOfIap, TypeOfIAP::NORMAL);
    for (const char* off : {"0", "100", "150", "-5"})
        EXPECT_EQ(carWith(std::string(R"("IAP": {"T": 2, "D": )") + off + "}").IAPUpsellData.discountValue, 0) << off;
    EXPECT_EQ(carWith(R"("IAP": 3)").IAPUpsellData, IAPUpsellData{});
}

TEST(CatalogueFormat, MistypedKeysAreRefused) {
    for (const char* fields :
         {R"("IsU": true)", R"("IsAB": "1")", R"("No": null)", R"("No": 1e12)", R"("Typ": 3)", R"("HlthStat": 4)",
          R"("ColorPal": ["FF00"])", R"("RimPrc": [1])", R"("NeonSpecPrc": {"C": "9"})"})
        EXPECT_THROW(carWith(fields), DocumentError) << fields;
}

TEST(CatalogueFormat, NumbersThatTheGameCannotUseAreRefusedByName) {
    const std::string ladder = R"({"isUpgradable": 1, "defaultValue": 60, "maxLevel": 2, )";
    for (const auto& [fields, field] : std::initializer_list<std::pair<std::string, std::string>>{
             {R"("Coin_Val": -15000)", "Coin_Val"},
             {R"("BP_Val": 2e7)", "BP_Val"},
             {R"("Ad_Val": -1)", "Ad_Val"},
             {R"("TDAds_Val": 100000)", "TDAds_Val"},
             {R"("RimPrc": [{"V": 1, "C": 20}, {"C": -500}])", "RimPrc[1].C"},
             {R"("NeonSpecPrc": {"V": -2})", "NeonSpecPrc.V"},
             {R"("SpdStat": {"defaultValue": -1})", "SpdStat.defaultValue"},
             {R"("SpdStat": {"isUpgradable": 1})", "SpdStat.defaultValue"},
             {R"("HlthStat": {"defaultValue": 0})", "HlthStat.defaultValue"},
             {R"("SpdStat": )" + ladder + R"("valuesPerLevel": [60, 5000]})", "SpdStat.valuesPerLevel[1]"},
             {R"("SpdStat": )" + ladder + R"("upgradeCosts": [-900]})", "SpdStat.upgradeCosts[0]"},
             {R"("HlthStat": {"isUpgradable": 1, "defaultValue": 4, "maxLevel": -1})", "HlthStat.maxLevel"},
         }) {
        try {
            carWith(fields);
            ADD_FAILURE() << fields << " was read";
        } catch (const DocumentError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(field + ": expected a number from")) << fields;
        }
    }
    // The shipped catalogue's own extremes are read.
    const Car dear = carWith(R"("Coin_Val": 120000, "BP_Val": 240, "Ad_Val": 43, "RimPrc": [{"V": 7, "C": 6800}])");
    EXPECT_EQ(dear._CoinValue, 120000);
    EXPECT_EQ(dear._RimPricing.at(0).Coins, 6800);
}

TEST(UpgradableStat, ClimbsItsLadderAndPadsItFromTheBaseValue) {
    UpgradableStat stat{.defaultValue = 100,
                        .currentLevel = 1,
                        .maxLevel = 4,
                        .upgradeCosts = {500, 900},
                        .valuesPerLevel = {100, 120},
                        .increment = 15};
    stat.SyncArraysWithMaxLevel();
    std::vector<std::pair<int, int>> steps;
    for (int i = 0; i < 5; ++i, stat.Upgrade()) steps.emplace_back(stat.CurrentValue(), stat.CurrentCost());
    EXPECT_EQ(steps, (decltype(steps){{100, 500}, {120, 900}, {130, 0}, {145, 0}, {145, 0}}));
    EXPECT_TRUE(stat.IsMaxed());
    EXPECT_EQ(stat.GetValueAtLevel(0), 100);
}

class Catalogue : public GameDataTest {
protected:
    Catalogue() { startData(); }

    static CarDynamicData& catalogue() { return *CarDynamicData::carDynamicData; }

    static TextList idsIn(VehicleCategory category) {
        TextList ids;
        for (const Car& car : catalogue().SortedCategoryCars[static_cast<int>(category)]._SortedCarsList)
            ids.push_back(car._CarName);
        return ids;
    }
};

TEST_F(Catalogue, HoldsEveryCarThatTheGameNames) {
    TextList named = {defaultBus,    defaultCar,           copbustCar,
                      safariVehicle, StuntLevelWinCarName, specialEventRewardVehicle};
    for (const TextList& list : {CarUpsellOrder, busUpsellOrder, iapUpsellGameOver, academyVehicles, vehicles_911,
                                 PopularCars, zooVehicles, CarDataLoader::LoadCarNames()})
        named.insert(named.end(), list.begin(), list.end());
    for (const ChapterConfig* chapter : ChapterConfig::all()) named.push_back(chapter->DefaultVehiclePrefab);

    for (const auto& id : named) EXPECT_EQ(CarDynamicData::find(id)._CarName, id);
    for (VehicleCategory tab : CarCategoryOrder::Instance()->CategoryOrder)
        EXPECT_FALSE(idsIn(tab).empty()) << nameOf(tab);
}

TEST_F(Catalogue, EveryCarCanBeCustomisedAndUpgradedAsTheGarageExpects) {
    for (const Car& car : catalogue().SortedDynamicCars) {
        SCOPED_TRACE(car._CarName);
        for (auto count : {car._ColorPallette.size(), car._ColorPallettePricing.size(), car._NeonPricing.size()})
            EXPECT_EQ(count, 4u);
        EXPECT_GT(std::min(car._ColorSpectrumPricing.Coins, car._NeonSpectrumPricing.Coins),
                  spectrumUpsellLevelEndDiscountAmount);
        for (UpgradableStat stat : {*car._HealthStat, *car._SpeedStat}) {
            EXPECT_EQ(stat.currentLevel, 1);
            for (; stat.CanUpgrade(); stat.Upgrade()) EXPECT_GT(stat.CurrentCost(), 0);
        }
    }
}

TEST_F(Catalogue, AnAuthorsEditsSurviveWritingAndReading) {
    CarData author{.txtCD = Assets::text("catalogue/cars.json")};
    author.LoadValues();
    EXPECT_EQ(author.GetVehicleIndexinCategory("ts_spt_008"), 2);
    author.setVideoAndCoins(1, 77);
    author.cardata[0]._CustomiseOption = CustomiseOptions::DECALS | CustomiseOptions::SPECTRUM;
    author.cardata[0].IAPUpsellData = {TypeOfIAP::COINS_UPSELL, "1500", 40};
    author.UpdateValues();

    const CarList cars = readCatalogue(author._carDynamicData.dump());
    EXPECT_EQ(cars[0]._DecalsPricing, PriceList(4, {1, 77}));
    EXPECT_GT(cars[0]._ColorSpectrumPricing.Coins, 77);
    EXPECT_TRUE(cars[0]._RimPricing.empty());
    EXPECT_EQ(cars[0].IAPUpsellData, (IAPUpsellData{TypeOfIAP::COINS_UPSELL, "1500", 40}));
    EXPECT_FALSE(author._carDynamicData["Cardata"][2].has("IAP")) << "a car without an offer writes none";
}

TEST_F(Catalogue, OwnCarsAreListedLatestFirstAndNewCarsOnlyAsNew) {
    for (const char* car : {"hm_spt_006", "big_bus", "hm_sed_001", "big_bus"}) UnlockCar(car);
    NewCars = {"ts_cup_003", "no_such_car"};
    catalogue().UpdateCategoryLists();

    EXPECT_THAT(idsIn(VehicleCategory::MY_CARS), ElementsAre("hm_sed_001", "big_bus", "hm_spt_006", defaultBus));
    EXPECT_THAT(idsIn(VehicleCategory::NEW), ElementsAre("ts_cup_003"));
    EXPECT_THAT(idsIn(VehicleCategory::SEDAN), ElementsAre("hm_sed_001"));
    EXPECT_FALSE(CarDynamicData::find("big_bus")._UnlockByCoin);
    EXPECT_THAT(catalogue().GetNextAssetBundleCarNames("big_bus", 5), ElementsAre("big_bus"));
}

TEST_F(Catalogue, ASavedUpgradeSurvivesAReloadAndCountsOnlyInFreeDrive) {
    const Car copy = catalogue().GetCarProperties("HM_BUS_001");
    copy._HealthStat->Upgrade();
    EXPECT_EQ(CarDynamicData::find(defaultBus)._HealthStat->currentLevel, 2);
    copy._HealthStat->SaveCurrentLevel(defaultBus, HealthUpgradeLevelKey);
    platform::preferences().setInt("hm_bus_001_Spd_key_level", 99);
    catalogue().LoadValuesOnline();

    const Car& bus = CarDynamicData::find(defaultBus);
    EXPECT_EQ(bus._SpeedStat->currentLevel, bus._SpeedStat->maxLevel);
    EXPECT_EQ(bus._Health(), 4);
    gameMode = GameMode::FREE_DRIVE;
    EXPECT_EQ(bus._Health(), 5);
}

TEST_F(Catalogue, AnUnreadableSavedCopyGivesWayToTheShippedOne) {
    // As an operator might slip: a bus that reverses at full speed, and a car that pays to be had.
    auto hostile = nlohmann::json::parse(Assets::text("catalogue/cars.json"));
    for (auto& car : hostile["Cardata"]) {
        if (car["Name"] == defaultBus) car["SpdStat"]["defaultValue"] = -1;
        if (car["Name"] == "vk_bus_001") car["Coin_Val"] = -15000;
    }
    for (const std::string& text : {std::string("English"), std::string(), std::string(R"({"Cardata": []})"),
                                    std::string(R"({"Cardata": [{"Name": "statless"}]})"), hostile.dump()}) {
        CarsDynamicData = text;
        catalogue().LoadValuesOnline();
        EXPECT_EQ(catalogue().SortedDynamicCars.size(), 55u);
        EXPECT_TRUE(CarsDynamicData == Assets::text("catalogue/cars.json"));
        EXPECT_EQ(CarDynamicData::find(defaultBus)._Speed(), 60);
        EXPECT_GT(CarDynamicData::find("vk_bus_001")._CoinValue, 0);
    }
}

TEST_F(Catalogue, ChoosingACarRemembersItsKindButAChaseLendsThePoliceCar) {
    CurrentCar = "big_bus";
    CurrentCar = "hm_spt_006";
    EXPECT_EQ(CurrentValidBus.get(), "big_bus");
    EXPECT_EQ(CurrentValidCar.get(), "hm_spt_006");
    EXPECT_EQ(CurrentCarCategory.get(), "SPORTS");

    SetRunningEvent(levelKind(SPECIAL_EVENT_SUB_TYPE::COPBUST));
    EXPECT_EQ(CurrentCar.get(), "hm_911_002");
    ResetSpecialEventFlags();
    EXPECT_EQ(CurrentCar.get(), "hm_spt_006");
}

TEST_F(Catalogue, AnInterruptedTestDriveIsTakenBack) {
    SetCurrentVehicle("hm_bus_004");
    CurrentCar = "hm_spt_031";
    isTestDriving = true;
    keys::testDriveUnlocked("hm_spt_031") = true;
    ResetTestDrive();

    EXPECT_EQ(CurrentCar.get(), "hm_bus_004");
    EXPECT_FALSE(isTestDriving);
    EXPECT_EQ(platform::preferences().getInt("_isCarTestDriveUnlockedhm_spt_031", -1), 0);
    EXPECT_EQ(platform::preferences().getInt("hm_spt_031_TDWatchAdC"), 1);
}

TEST_F(Catalogue, AnUpdateTakesASeasonalLookOnlyFromALentCar) {
    UnlockVehiclDecalAndColor("vk_bus_002", 2, -1);
    UnlockVehiclWithDecalAndColor("ts_vin_002", 5, 1);
    EXPECT_TRUE(platform::preferences().getBool("vk_bus_002_DECALS_2"));
    handleUpdateScenarioForHalloweenUpdate();
    handleUpdateScenarioForChristmasUpdate();

    EXPECT_FALSE(platform::preferences().getBool("vk_bus_002_DECALS_2"));
    EXPECT_EQ(GetCustomOptionNumber("vk_bus_002", CustomiseOptions::DECALS), -1);
    EXPECT_EQ(GetCustomOptionNumber("ts_vin_002", CustomiseOptions::COLORS), 1);
}

TEST_F(Catalogue, PopularPicksUseOwnedCarsOnlyToMakeUpTen) {
    PopularCarPool pool{.carNames = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "owned", "vk_czy_001"}};
    UnlockCar("owned");
    const TextList pick = pool.UpdatedPopularCarNames();
    EXPECT_THAT(pick, testing::UnorderedElementsAre("a", "b", "c", "d", "e", "f", "g", "h", "i", "owned"));
    pool.carNames.erase(pool.carNames.begin());
    EXPECT_EQ(pool.UpdatedPopularCarNames(), pick);
}

} // namespace
} // namespace kb
