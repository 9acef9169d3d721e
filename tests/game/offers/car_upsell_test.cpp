/*
 * Checks how cars for sale are sorted into price tiers and how three of them are picked for an
 * offer. The fixture hands a small catalogue to CarUpsellManager, which keeps the tiers, the marks
 * of cars already shown and the level count between calls. A test raises the count and asks with a
 * coin balance; the answer says whether an offer is due and which cars it holds. Because the marks
 * carry over, the order of the calls within a test decides which cars come next.
 */
#include "game/data/car_properties.hpp"
#include "game/data/saved_offers.hpp"
#include "game/offers/car_upsell/car_upsell_manager.hpp"
#include "support/platform_test.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Fills just the fields that sorting looks at in these tests; coin purchase is switched on because
// a car without it gets no tier.
_DynamicCarProperties sold(const std::string& id, int price) {
    _DynamicCarProperties car;
    car._CarName = id;
    car._CoinValue = price;
    car._UnlockByCoin = true;
    return car;
}

/// The listed cars' first ten, in two tiers each of 1000, 5000, 10000 and 20000 (two cars in the dearest), and
/// some that no tier takes.
std::vector<_DynamicCarProperties> catalogue() {
    const std::vector<std::string>& listed = CarUpsellConstants::carNameListToShow();
    std::vector<_DynamicCarProperties> cars = {sold(listed[9], 1000),  sold(listed[1], 20000), sold(listed[2], 5000),
                                               sold(listed[3], 10000), sold(listed[4], 20000), sold(listed[6], 1000),
                                               sold(listed[7], 5000),  sold(listed[8], 10000)};
    // This car is added after both other 5000 cars, yet the tier test expects it second among
    // them. Cars in a tier therefore do not follow the catalogue's order.
    cars.push_back(sold("BIG_BUS", 5000)); // "Big_bus" in the list, in other letters
    _DynamicCarProperties prize = sold(listed[0], 5000);
    prize._UnlockByCoin = false;
    cars.push_back(prize);
    cars.push_back(sold("not_listed", 5000));
    _DynamicCarProperties pack = sold(listed[10], 5000);
    pack._IsAssetBundle = true;
    cars.push_back(pack);
    return cars;
}

// Pairs each tier's discounted price with its cars. The cheapest tier has none below it and keeps
// its own price, so 1000 comes up twice: for the 1000 tier and for the 5000 tier priced down.
std::vector<std::pair<int, std::vector<std::string>>> tiers(const CategoryListData& list) {
    std::vector<std::pair<int, std::vector<std::string>>> read;
    for (const CategoryData& tier : list.categoryData) {
        std::vector<std::string> names;
        for (const CarData& car : tier.carList) names.push_back(car.CarName);
        read.emplace_back(tier.DiscountCarPrice, names);
    }
    return read;
}

// Writes each offer as name, price to pay and original price, so "hm_bus_005 10000/20000" is a
// 20000 car sold for 10000.
std::vector<std::string> offered(const CarsSelectedResult& result) {
    std::vector<std::string> cars;
    for (const CarUpsellDataToShow& car : result.carUpsellDataList)
        cars.push_back(fmt::format("{} {}/{}", car.carData.CarName, car.carPurchasePrice, car.originalPrice));
    return cars;
}

class CarUpsellTest : public PlatformTest {
protected:
    CarUpsellTest() { CarUpsellManager::SetCarCategoryList(catalogue()); }

    // Asking uses up the count, whether or not an offer comes of it, so each call has to earn its
    // five levels anew. That makes calls repeatable within one test.
    static CarsSelectedResult afterFiveLevels(int balance) {
        CarUpsellManager::IncreaseTheCurrentLevelCount(5);
        return CarUpsellManager::CanShowPopup(balance);
    }
};

TEST_F(CarUpsellTest, CarsSortIntoTiersByPriceEachPricedDownToTheOneBelow) {
    const CategoryListData list = CarUpsellManager::GetCarCategoryList();
    // The pack car's pack is not on the device: it is kept, and never offered.
    EXPECT_THAT(tiers(list), ElementsAre(Pair(1000, ElementsAre("vk_bus_007", "hm_bus_004")),
                                         Pair(1000, ElementsAre("vk_bus_002", "BIG_BUS", "vk_bus_001", "vk_bus_008")),
                                         Pair(5000, ElementsAre("vk_bus_006", "vk_bus_003")),
                                         Pair(10000, ElementsAre("hm_bus_005", "vk_bus_005"))));
    EXPECT_EQ(list.categoryData[3].CarPrice, 20000);

    // A car marked as shown is stored so.
    CategoryListData marked = list;
    // The mark is set on a copy, and on the second car only, so the reload must show that it stays
    // with its own car.
    marked.categoryData[0].carList[1].SetCarShonStatus(true);
    const CategoryListData stored = CategoryListData::LoadValues(marked.toJson());
    EXPECT_FALSE(stored.categoryData[0].carList[0].CarShown);
    EXPECT_TRUE(stored.categoryData[0].carList[1].CarShown);

    CarUpsellConstants::fileNameToStore = list.toJson();
    EXPECT_THAT(tiers(CategoryListData::LoadValues(list.toJson())), testing::Eq(tiers(list))) << "stored as built";
    // Broken text, a wrong top-level type and a wrong field type each give an empty list instead
    // of an error.
    for (const char* unreadable : {"{", "[1, 2]", R"({"categoryData": 4})"})
        EXPECT_TRUE(CategoryListData::LoadValues(unreadable).categoryData.empty()) << unreadable;
}

TEST_F(CarUpsellTest, ThreeCarsComeEveryFiveLevelsAtThreePricesAndATierIsOfferedAgainOnceAllItsCarsHaveBeen) {
    CarUpsellManager::IncreaseTheCurrentLevelCount(4);
    const std::string stored = CarUpsellConstants::fileNameToStore;
    EXPECT_EQ(CarUpsellManager::CanShowPopup(50000).result, UpsellCarsSelectResultEnum::None);
    EXPECT_EQ(CarUpsellConstants::CurrentCountToShowPopup.get(), 4) << "too soon: nothing changes";
    EXPECT_EQ(CarUpsellConstants::fileNameToStore.get(), stored);

    // 12000 reaches the 10000 tier: the 20000 tier's car for 10000, the 10000 tier's for 5000, a 5000 one in full.
    CarsSelectedResult first = afterFiveLevels(12000);
    EXPECT_EQ(first.result, UpsellCarsSelectResultEnum::CarsSelected);
    EXPECT_THAT(offered(first), ElementsAre("hm_bus_005 10000/20000", "vk_bus_006 5000/10000", "vk_bus_002 5000/5000"));
    EXPECT_EQ(CarUpsellConstants::CurrentCountToShowPopup.get(), 0);
    // Each tier moves on to its next car that has not been shown: vk_bus_002 is followed by
    // BIG_BUS and then vk_bus_001. The two dearer tiers hold two cars each, so by the third round
    // they begin again at their first.
    EXPECT_THAT(offered(afterFiveLevels(12000)),
                ElementsAre("vk_bus_005 10000/20000", "vk_bus_003 5000/10000", "BIG_BUS 5000/5000"));
    EXPECT_THAT(offered(afterFiveLevels(12000)),
                ElementsAre("hm_bus_005 10000/20000", "vk_bus_006 5000/10000", "vk_bus_001 5000/5000"))
        << "the offered tiers start again";

    // The dearest tier in reach gives the higher discount itself; the pack car without its pack is passed over.
    EXPECT_THAT(offered(afterFiveLevels(25000)),
                ElementsAre("vk_bus_005 10000/20000", "vk_bus_003 5000/10000", "vk_bus_002 5000/5000"));
    // 999 reaches no tier. 4999 reaches only the 1000 tier, which has nothing below it to fill the
    // third card.
    for (const int balance : {999, 4999}) {
        EXPECT_EQ(afterFiveLevels(balance).result, UpsellCarsSelectResultEnum::None) << balance;
        EXPECT_EQ(CarUpsellConstants::CurrentCountToShowPopup.get(), 0) << "the count starts again all the same";
    }
}

TEST_F(CarUpsellTest, OwnedCarsAreNeverOfferedAndFewerThanThreeOfferNone) {
    std::vector<_DynamicCarProperties> cars = catalogue();
    // Only the two 20000 cars stay locked. One tier can give one card, so the result is None even
    // though the list still holds the car that was found; the result decides, not the list.
    for (_DynamicCarProperties& car : cars) car._IsCarUnlocked = car._CoinValue != 20000;
    CarUpsellManager::SetCarCategoryList(cars);
    const CarsSelectedResult result = afterFiveLevels(30000);
    EXPECT_EQ(result.result, UpsellCarsSelectResultEnum::None);
    EXPECT_THAT(offered(result), ElementsAre("hm_bus_005 10000/20000"));

    for (_DynamicCarProperties& car : cars) car._IsCarUnlocked = true;
    CarUpsellManager::SetCarCategoryList(cars);
    EXPECT_TRUE(offered(afterFiveLevels(30000)).empty());
    EXPECT_EQ(CarUpsellConstants::CurrentCountToShowPopup.get(), 0);

    // The count is held between 0 and 5: taking 3 from 0 leaves 0, and adding 40 stops at 5.
    CarUpsellManager::IncreaseTheCurrentLevelCount(-3);
    EXPECT_EQ(CarUpsellManager::LevelCurrentCount(), 0);
    CarUpsellManager::IncreaseTheCurrentLevelCount(40);
    EXPECT_EQ(CarUpsellManager::LevelCurrentCount(), 5);
}

} // namespace
} // namespace kb
