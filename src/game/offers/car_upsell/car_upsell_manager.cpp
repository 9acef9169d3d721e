/*
 * Groups coin-priced cars into tiers of equal price and, once enough levels have been counted,
 * picks three locked cars from three different tiers to offer. The tiers are stored as JSON text
 * between calls, mainly to remember which cars were already shown; prices and locks are refreshed
 * from the dynamic car data when that is available. CanShowPopup drives the whole path: it checks
 * the count, rebuilds the tiers, walks them downwards through a small decision tree, then stores
 * the list and resets the count. Tier indices in a result refer to the sorted list it was picked
 * from, so cars must be marked as shown on that same list.
 */
#include "game/offers/car_upsell/car_upsell_manager.hpp"

#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/saved_offers.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace kb {

// Cars outside this list are not offered. Its order matters too: SetCarCategoryList follows it
// when filling a tier, and the first suitable car of a tier is the one offered.
const std::vector<std::string>& CarUpsellConstants::carNameListToShow() {
    static const std::vector<std::string> cars = {
        "hm_bus_001",  "hm_bus_005", "vk_bus_002",  "vk_bus_006",  "vk_bus_005",  "Big_bus",     "vk_bus_007",
        "vk_bus_001",  "vk_bus_003", "hm_bus_004",  "vk_bus_008",  "ts_bus_009",  "ts_911_017",  "ts_bus_010",
        "hm_bus_008",  "ts_bus_004", "hm_suv_010",  "hm_suv_004",  "hm_spt_036",  "hm_suv_013",  "ts_suv_002",
        "hm_suv_012",  "ts_suv_004", "hm_suv_007",  "ts_suv_009",  "ts_suv_008",  "ts_suv_007",  "ts_suv_006",
        "hm_911_008",  "hm_911_002", "hm_911_001",  "hm_911_007",  "ts_911_0023", "ts_911_001",  "hm_911_004",
        "hm_911_005",  "ts_mus_012", "hm_911_003",  "ts_911_0024", "hm_911_006",  "vk_czy_001",  "vk_czy_002",
        "vk_czy_005",  "vk_czy_004", "aqs_dgr_001", "aqs_dgr_002", "aqs_dgr_004", "aqs_dgr_003", "hm_sed_001",
        "hm_sed_002",  "ts_sed_005", "ts_sed_003",  "ts_sed_004",  "ts_sed_002",  "hm_hbk_003",  "hm_hbk_002",
        "hm_hbk_001",  "ts_vin_002", "ts_txi_001",  "hm_vin_001",  "hm_spt_034",  "hm_mus_008",  "ts_vin_001",
        "hm_vin_002",  "hm_suv_011", "vk_trk_001",  "ts_trk_011",  "hm_ptk_001",  "hm_trk_003",  "ts_trk_002",
        "hm_trk_002",  "hm_trk_001", "ts_trk_005",  "vk_trk_004",  "ziv_trk_001", "ts_trk_004",  "ts_trk_003",
        "ts_suv_003",  "ts_trk_010", "cg_spt_007",  "hm_spt_026",  "hm_spt_030",  "hm_spt_039",  "hm_spt_024",
        "hm_spt_006",  "hm_spt_025", "ts_spt_002",  "hm_spt_033",  "ts_spt_008",  "ts_spt_004",  "hm_spt_022",
        "ts_spt_007",  "hm_spt_041", "hm_spt_027",  "hm_spt_038",  "ziv_spt_001", "hm_spt_037",  "hm_spt_029",
        "ts_spt_011",  "ts_spt_005", "ts_cup_002",  "hm_spt_028",  "hm_spt_032",  "ts_mus_005",  "ts_cup_001",
        "ziv_spt_002", "hm_spt_001", "ts_spt_006",  "hm_spt_023",  "ziv_spt_003", "ts_spt_010",  "ts_spt_001",
        "hm_spt_031",  "hm_con_003", "hm_con_002",  "ts_cup_003",  "ts_con_004",  "hm_con_001",  "ts_con_017",
        "ziv_con_003", "ts_con_012", "ts_con_019",  "ts_con_018",  "ts_con_016",  "ziv_con_001", "ziv_con_002",
        "ts_con_014",  "ts_con_010", "ts_con_008",  "ts_con_002",  "ts_con_006",  "ts_con_015",  "ts_con_009",
        "ts_con_011",  "ts_con_007", "ts_con_013",  "hm_spt_021",  "hm_spt_035",  "hm_vin_003",  "hm_mus_001",
        "ts_mus_003",  "hm_mus_004", "hm_mus_005",  "ts_mus_010",  "hm_mus_003"};
    return cars;
}

inline namespace CarUpsellDecisionTree {

// Whether the car was shown and whether its bundle is downloaded are not in the record;
// SetCarCategoryList fills in both afterwards.
CarData::CarData(const _DynamicCarProperties& record)
    : CarName(record._CarName), CarPrice(record._CoinValue), CarUnlocked(record._IsCarUnlocked),
      CarAssetbundle(record._IsAssetBundle), Speed(record._Speed()), Health(record._Health()) {}

// The index of the first tier with that price, or -1, which SetCarCategoryList takes as the sign
// to open a new tier.
int CategoryListData::CategoryWithThisPrice(int price) const {
    for (int i = 0; i < std::ssize(categoryData); ++i)
        if (categoryData[i].IsThisTheSamePrice(price)) return i;
    return -1;
}

// An index outside the list drops the car without a report.
void CategoryListData::SetTheCarDataInTheCategory(CarData car, int index) {
    if (index >= 0 && index < std::ssize(categoryData)) categoryData[index].AddTheCarData(std::move(car));
}

// The tier goes to the end whatever its price, so the list must be sorted before indices or
// neighbouring prices are relied on.
void CategoryListData::AddTheCarDataInTheNewCategory(CarData car, int price) {
    CategoryData& tier = categoryData.emplace_back();
    tier.SetPriceValue(price);
    tier.AddTheCarData(std::move(car));
}

int CategoryListData::Compare(const CategoryData& x, const CategoryData& y) {
    if (x.CarPrice == 0 || y.CarPrice == 0) return 0;
    return x.CarPrice < y.CarPrice ? -1 : x.CarPrice > y.CarPrice ? 1 : 0;
}

void CategoryListData::SortWithPrice() {
    // A free tier compares equal to every other; a stable sort leaves it where the list had it.
    std::ranges::stable_sort(categoryData,
                             [](const CategoryData& x, const CategoryData& y) { return Compare(x, y) < 0; });
}

// The last tier that the given sum pays for at full price, or -1 if there is none. With tiers at
// 100, 500 and 900, a sum of 600 gives 1 and a sum of 50 gives -1.
int CategoryListData::MaxCategoryIndexWithThisPrice(int price) const {
    int found = -1;
    for (int i = 0; i < std::ssize(categoryData); ++i)
        if (categoryData[i].CarPrice <= price) found = i;
    return found;
}

// The keys must match those that LoadValues reads. Doubled braces are fmt's escape for literal
// ones. The downloaded flag is written but not read back, since loading asks for it again.
std::string CategoryListData::toJson() const {
    std::vector<std::string> tiers;
    for (const CategoryData& tier : categoryData) {
        std::vector<std::string> cars;
        for (const CarData& car : tier.carList)
            cars.push_back(fmt::format(
                R"({{"CarName":{},"CarPrice":{},"CarUnlocked":{},"CarAssetbundle":{},"CarAssetbundleDownloaded":{},)"
                R"("CarShown":{},"Speed":{},"Health":{}}})",
                jsonQuoted(car.CarName), car.CarPrice, car.CarUnlocked, car.CarAssetbundle,
                car.CarAssetbundleDownloaded, car.CarShown, car.Speed, car.Health));
        tiers.push_back(fmt::format(R"({{"CarPrice":{},"DiscountCarPrice":{},"carList":[{}]}})", tier.CarPrice,
                                    tier.DiscountCarPrice, join(cars, ",")));
    }
    return fmt::format(R"({{"categoryData":[{}]}})", join(tiers, ","));
}

namespace {

/// A stored number, as a whole one; what is missing or mistyped keeps the empty value.
int number(const Json& value) {
    if (!value.isNumber()) return 0;
    const double read = value.asDouble();
    // The range is tested before the cast, because converting a double that doesn't fit an int is
    // undefined. A fraction is cut off, so 12.9 becomes 12, and a number out of range becomes 0.
    return read >= INT32_MIN && read <= INT32_MAX ? static_cast<int>(read) : 0;
}
bool flag(const Json& value) { return value.isBool() && value.asBool(); }

} // namespace

// Reads what toJson wrote. An empty text gives an empty list, and tiers or cars that aren't
// objects are skipped while the rest is kept.
CategoryListData CategoryListData::LoadValues(const std::string& json) {
    CategoryListData list;
    if (json.empty()) return list;
    try {
        const Json document = Json::parse(json, "CarUpsellData");
        for (const Json& item : document["categoryData"].items()) {
            if (!item.isObject()) continue;
            // This reference stays valid through the inner loop, which adds to the tier's cars and
            // not to the list of tiers.
            CategoryData& tier = list.categoryData.emplace_back();
            tier.CarPrice = number(item["CarPrice"]);
            tier.DiscountCarPrice = number(item["DiscountCarPrice"]);
            for (const Json& entry : item["carList"].items()) {
                if (!entry.isObject()) continue;
                CarData car;
                car.CarName = entry["CarName"].isText() ? entry["CarName"].asText() : "";
                car.CarPrice = number(entry["CarPrice"]);
                car.CarUnlocked = flag(entry["CarUnlocked"]);
                car.CarAssetbundle = flag(entry["CarAssetbundle"]);
                car.CarShown = flag(entry["CarShown"]);
                car.Speed = number(entry["Speed"]);
                car.Health = number(entry["Health"]);
                // Asked afresh, as the bundle may have arrived or gone since the list was stored.
                if (car.CarAssetbundle)
                    car.CarAssetbundleDownloaded = CarUpsellManager::IsThisAssetBundleCarDownloaded(car.CarName);
                tier.AddTheCarData(std::move(car));
            }
        }
    } catch (const DocumentError& error) {
        Log::warn("The stored car offers can't be read, and start afresh: {}", error.what());
        // Tiers read before the error are dropped as well, so the caller gets no half-read list.
        return {};
    }
    return list;
}

void CarsSelectedResult::AddCarUpsellData(const CarData& car, int categoryIndex, int price, int discountedPrice,
                                          CarUpsellType type, int carPurchasePrice) {
    carUpsellDataList.push_back({car, categoryIndex, price, discountedPrice, type, carPurchasePrice});
}

// Follows one branch per question down to a leaf and keeps the answer in resultFinal, which
// GetCarNameFromTheCategory reads from the root. A missing branch counts as a no. The next call
// overwrites the answer.
bool DecisionQuery::Evaluate(const CarSelectData& car) {
    const std::shared_ptr<Decision>& next = Test(car) ? Positive : Negative;
    resultFinal = next && next->Evaluate(car);
    return resultFinal;
}

// Accepts a car that is locked, not yet shown and, if it comes in an asset bundle, already
// downloaded. The tree is built from the leaves up, since a query needs its branches when it is
// made. For example, a locked bundle car that isn't downloaded is refused before the question of
// whether it was shown.
std::shared_ptr<DecisionQuery> CarSelectDecisionTree::CarSelect() {
    const auto query = [](std::string title, auto test, std::shared_ptr<Decision> yes, std::shared_ptr<Decision> no) {
        auto made = std::make_shared<DecisionQuery>();
        made->Title = std::move(title);
        made->Test = test;
        made->Positive = std::move(yes);
        made->Negative = std::move(no);
        return made;
    };
    const auto no = std::make_shared<DecisionResult>(false);
    decisionResult = std::make_shared<DecisionResult>(true);
    // Both kinds of car end at this question: bundle cars by way of the download check, the others
    // directly.
    const auto shown = query(
        "Car already shown", [](const CarSelectData& car) { return car.CarShown; }, no, decisionResult);
    const auto downloaded = query(
        "Car asset bundle downloaded ", [](const CarSelectData& car) { return car.CarAssetbundleDownloaded; }, shown,
        no);
    const auto pack = query(
        "Car asset bundle", [](const CarSelectData& car) { return car.CarAssetbundle; }, downloaded, shown);
    return query(
        "Car Unlocked", [](const CarSelectData& car) { return car.CarUnlocked; }, no, pack);
}

} // namespace CarUpsellDecisionTree

namespace CarUpsellManager {

// Builds the tiers from current car records, stores them and returns them. From the previous list
// it takes over just the shown marks; prices, locks and download states are new. A car without a
// record, or one not unlocked by coins, is left out.
CategoryListData SetCarCategoryList(const std::vector<_DynamicCarProperties>& cars, const CategoryListData* previous) {
    CategoryListData list;
    for (const std::string& id : CarUpsellConstants::carNameListToShow()) {
        const auto record = std::ranges::find_if(
            cars, [&](const _DynamicCarProperties& each) { return toLower(each._CarName) == toLower(id); });
        if (record == cars.end() || !record->_UnlockByCoin) continue;
        CarData car(*record);
        if (car.CarAssetbundle) car.CarAssetbundleDownloaded = IsThisAssetBundleCarDownloaded(car.CarName);
        // A car is looked up by name in the whole previous list, not by tier, so its mark survives
        // a price change that moves it to another tier.
        if (previous) {
            for (const CategoryData& tier : previous->categoryData) {
                const auto same = std::ranges::find_if(
                    tier.carList, [&](const CarData& each) { return toLower(each.CarName) == toLower(car.CarName); });
                if (same == tier.carList.end()) continue;
                car.CarShown = same->CarShown;
                break;
            }
        }
        const int price = car.CarPrice;
        const int tier = list.CategoryWithThisPrice(price);
        if (tier >= 0)
            list.SetTheCarDataInTheCategory(std::move(car), tier);
        else
            list.AddTheCarDataInTheNewCategory(std::move(car), price);
    }
    list.SortWithPrice();
    // A tier's discount price is the full price of the tier below, which is why sorting comes
    // first. Tiers at 100, 500 and 900 give the third a discount price of 500 and the second 100.
    // The lowest has none below it and is left alone, and an empty list skips the loop.
    for (std::size_t i = list.categoryData.size(); i-- > 1;)
        list.categoryData[i].SetDiscountPriceValue(list.categoryData[i - 1].CarPrice);
    SetCarCategoryList(list);
    return list;
}

// Despite its name, fileNameToStore holds the JSON text itself.
void SetCarCategoryList(const CategoryListData& list) { CarUpsellConstants::fileNameToStore = list.toJson(); }

// Without dynamic car data the stored list is returned as it was read. Otherwise it is rebuilt
// from the current records, which also stores it again.
CategoryListData GetCarCategoryList() {
    CategoryListData read = CategoryListData::LoadValues(CarUpsellConstants::fileNameToStore);
    if (!CarDynamicData::isAvailable()) return read;
    return SetCarCategoryList(CarDynamicData::carDynamicData->SortedDynamicCars, &read);
}

// The sum is widened so that it can't overflow, then held between 0 and the required count. With 3
// required, a count of 2 raised by 5 stops at 3. A negative requirement is taken as 0, since clamp
// needs its upper bound no lower than its lower one.
void IncreaseTheCurrentLevelCount(int count) {
    const long long sum = static_cast<long long>(CarUpsellConstants::CurrentCountToShowPopup) + count;
    CarUpsellConstants::CurrentCountToShowPopup =
        static_cast<int>(std::clamp<long long>(sum, 0, std::max(ZivGameConstants::CarUpsellLevelCount.get(), 0)));
}

bool IsThisAssetBundleCarDownloaded(const std::string& car) {
    return !car.empty() && AssetBundleDownloadManager::IsCarDownloaded(car);
}

// Uses the same floor of 0 as the counting, so a requirement of 0 or less is met at once.
bool CanFullfillTheShowCount() {
    return CarUpsellConstants::CurrentCountToShowPopup >= std::max(ZivGameConstants::CarUpsellLevelCount.get(), 0);
}

int LevelCurrentCount() { return CarUpsellConstants::CurrentCountToShowPopup; }

void ResetTheCurrentCount() { CarUpsellConstants::CurrentCountToShowPopup = 0; }

// True for an empty list as well, so CanShowPopup makes no offer when there are no tiers.
bool IsAllCarPurchased(const CategoryListData& list) {
    return std::ranges::all_of(list.categoryData, [](const CategoryData& tier) {
        return std::ranges::all_of(tier.carList, &CarData::CarUnlocked);
    });
}

// The first car in the tier's order that the decision tree accepts, as a copy; none if it refuses
// them all.
std::optional<CarData> GetCarNameFromTheCategory(const CategoryData& tier) {
    CarSelectDecisionTree tree;
    const std::shared_ptr<DecisionQuery> root = tree.CarSelect();
    for (const CarData& car : tier.carList) {
        root->Evaluate(CarSelectData(car));
        if (root->resultFinal) return car;
    }
    return std::nullopt;
}

bool IsAnyCarIsShown(const CategoryData& tier) { return std::ranges::any_of(tier.carList, &CarData::CarShown); }

CategoryData& MarkAllCarsAsNotShown(CategoryData& tier) {
    for (CarData& car : tier.carList) car.CarShown = false;
    return tier;
}

// Cars are matched by name within the tier that the result names. An index outside the list is
// skipped.
CategoryListData& MarkTheseCarsAsShown(CategoryListData& list, const CarsSelectedResult& result) {
    for (const CarUpsellDataToShow& chosen : result.carUpsellDataList) {
        if (chosen.categoryCount < 0 || chosen.categoryCount >= std::ssize(list.categoryData)) continue;
        for (CarData& car : list.categoryData[chosen.categoryCount].carList)
            if (car.CarName == chosen.carData.CarName) car.CarShown = true;
    }
    return list;
}

namespace {

/// A car of that tier, offering its cars again once every one has been offered.
std::optional<CarData> pickIn(CategoryData& tier) {
    std::optional<CarData> car = GetCarNameFromTheCategory(tier);
    // Finding no car can also mean that the tier's cars are bought or not downloaded; clearing the
    // marks helps only if some were shown. If cars A and B are both locked, available and shown,
    // both marks are cleared and A is offered again. The change is made in the caller's list.
    if (!car && IsAnyCarIsShown(tier)) car = GetCarNameFromTheCategory(MarkAllCarsAsNotShown(tier));
    return car;
}

/// Walks the tiers from `start` down to the first that gives a car, and adds it; the next walk's start.
int walk(CategoryListData& list, CarsSelectedResult& result, int start, CarUpsellType type) {
    for (int i = start; i >= 0; --i) {
        const std::optional<CarData> car = pickIn(list.categoryData[i]);
        if (!car) continue;
        const CategoryData& tier = list.categoryData[i];
        const int charge = type == CarUpsellType::NoDiscounted ? tier.CarPrice : tier.DiscountCarPrice;
        result.AddCarUpsellData(*car, i, tier.CarPrice, tier.DiscountCarPrice, type, charge);
        return i - 1;
    }
    return start - 1;
}

} // namespace

// Before the required count is reached, this returns an empty result and leaves the count and the
// stored list untouched. Past that point the count starts again whether or not an offer came of
// it, so the next attempt waits for a full round of levels.
CarsSelectedResult CanShowPopup(int balance) {
    CarsSelectedResult result;
    if (!CanFullfillTheShowCount()) return result;
    CategoryListData list = GetCarCategoryList();
    if (IsAllCarPurchased(list)) {
        ResetTheCurrentCount();
        return result;
    }
    const int affordable = list.MaxCategoryIndexWithThisPrice(balance);
    if (affordable >= 1) {
        const int last = static_cast<int>(list.categoryData.size()) - 1;
        // Starts one tier above what the balance pays for, if there is one, as its discount price
        // is the full price of the affordable tier. With tiers at 100, 500, 900 and 1500 and a
        // balance of 950, the start is the tier at 1500. If each tier has a car to give, the
        // offers are that one for 900, the 900 tier for 500, and the 500 tier at its full 500.
        int start = affordable < last ? affordable + 1 : affordable;
        start = walk(list, result, start, CarUpsellType::HigherDiscount);
        start = walk(list, result, start, CarUpsellType::Discount);
        walk(list, result, start, CarUpsellType::NoDiscounted);
        // Three offers or none: with fewer, the result isn't set to CarsSelected and the cars
        // found aren't marked as shown, so they stay available for the next attempt.
        if (result.carUpsellDataList.size() == 3) {
            result.SetResult(UpsellCarsSelectResultEnum::CarsSelected);
            MarkTheseCarsAsShown(list, result);
        }
    }
    // Stored even without an offer, because the walks may have cleared shown marks in tiers that
    // had run out.
    SetCarCategoryList(list);
    ResetTheCurrentCount();
    return result;
}

} // namespace CarUpsellManager

} // namespace kb
