#pragma once

#include "game/data/saved.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kb {

struct _DynamicCarProperties;

namespace CarUpsellConstants {
/// Finished levels since the last car offer; never more than `CarUpsellLevelCount`.
inline constexpr Saved<int> CurrentCountToShowPopup{"CountToShowPopup", 0};
/// The price tiers as last stored, with the cars already offered.
inline constexpr Saved<std::string> fileNameToStore{"CarUpsellData", ""};
/// The cars that can be offered, in the order a tier offers them.
const std::vector<std::string>& carNameListToShow();
} // namespace CarUpsellConstants

// Every few finished levels the level end offers three cars that the player does not own, at three prices: the car
// of the tier above the balance for the price of the tier below it, a car of the tier below for its own tier's
// discount, and a car at full price. Cars sort into tiers by price; each remembers that it was offered, until its
// whole tier has been.
inline namespace CarUpsellDecisionTree {

enum class UpsellCarsSelectResultEnum { None = 0, NotEnoughCoins = 1, CarsSelected = 2, CarsNotFound = 3, Max = 4 };
/// How a chosen car is priced.
enum class CarUpsellType { None = 0, NoDiscounted = 1, Discount = 2, HigherDiscount = 3, Max = 4 };

/// One car that can be offered.
struct CarData {
    std::string CarName;
    int CarPrice = 0;
    bool CarUnlocked = false;
    bool CarAssetbundle = false;
    bool CarAssetbundleDownloaded = false;
    bool CarShown = false;
    int Speed = 0;
    int Health = 0;

    CarData() = default;
    explicit CarData(const _DynamicCarProperties& record);
    void SetAssetbundleDownloadedStatus(bool downloaded) { CarAssetbundleDownloaded = downloaded; }
    void SetCarShonStatus(bool shown) { CarShown = shown; }
};

/// The cars of one price.
struct CategoryData {
    int CarPrice = 0;
    /// The next cheaper tier's price; the cheapest tier's own.
    int DiscountCarPrice = 0;
    std::vector<CarData> carList;

    void SetPriceValue(int price) { CarPrice = DiscountCarPrice = price; }
    void SetDiscountPriceValue(int price) { DiscountCarPrice = price; }
    bool IsThisTheSamePrice(int price) const { return price == CarPrice; }
    void AddTheCarData(CarData car) { carList.push_back(std::move(car)); }
};

struct CategoryListData {
    /// Cheapest first, once built.
    std::vector<CategoryData> categoryData;

    /// The first tier of that price, or -1.
    int CategoryWithThisPrice(int price) const;
    void SetTheCarDataInTheCategory(CarData car, int index);
    void AddTheCarDataInTheNewCategory(CarData car, int price);
    void SortWithPrice();
    /// The dearest tier within `price`, or -1.
    int MaxCategoryIndexWithThisPrice(int price) const;
    /// 0 when either tier is free, else by ascending price.
    static int Compare(const CategoryData& x, const CategoryData& y);

    /// As stored under "CarUpsellData".
    std::string toJson() const;
    /// From a stored document; what can't be read is left out, and a document that can't be read at all is empty.
    static CategoryListData LoadValues(const std::string& json);
};

/// One chosen car, and what it costs.
struct CarUpsellDataToShow {
    CarData carData;
    /// Its tier.
    int categoryCount = 0;
    int originalPrice = 0;
    int discountedPrice = 0;
    CarUpsellType carUpsellType = CarUpsellType::None;
    /// What buying it takes.
    int carPurchasePrice = 0;
};

struct CarsSelectedResult {
    UpsellCarsSelectResultEnum result = UpsellCarsSelectResultEnum::None;
    /// Higher discount, discount, full price.
    std::vector<CarUpsellDataToShow> carUpsellDataList;

    void AddCarUpsellData(const CarData& car, int categoryIndex, int price, int discountedPrice, CarUpsellType type,
                          int carPurchasePrice);
    void SetResult(UpsellCarsSelectResultEnum value) { result = value; }
};

/// The four flags that decide whether a car can be offered.
struct CarSelectData {
    bool CarUnlocked = false;
    bool CarAssetbundle = false;
    bool CarAssetbundleDownloaded = false;
    bool CarShown = false;

    CarSelectData() = default;
    CarSelectData(bool unlocked, bool assetBundle, bool downloaded, bool shown)
        : CarUnlocked(unlocked), CarAssetbundle(assetBundle), CarAssetbundleDownloaded(downloaded), CarShown(shown) {}
    explicit CarSelectData(const CarData& car)
        : CarSelectData(car.CarUnlocked, car.CarAssetbundle, car.CarAssetbundleDownloaded, car.CarShown) {}
};

class Decision {
public:
    virtual ~Decision() = default;
    virtual bool Evaluate(const CarSelectData& car) = 0;
};

class DecisionQuery final : public Decision {
public:
    std::string Title;
    std::shared_ptr<Decision> Positive, Negative;
    std::function<bool(const CarSelectData&)> Test;
    bool resultFinal = false;

    bool Evaluate(const CarSelectData& car) override;
};

class DecisionResult final : public Decision {
public:
    explicit DecisionResult(bool result) : Result(result) {}
    bool Result;
    bool Evaluate(const CarSelectData&) override { return Result; }
};

/// A car qualifies when it is not owned, ships with the game or has its pack on the device, and has not been
/// offered yet.
struct CarSelectDecisionTree {
    std::shared_ptr<DecisionResult> decisionResult;
    std::shared_ptr<DecisionQuery> CarSelect();
};

} // namespace CarUpsellDecisionTree

namespace CarUpsellManager {
/// Builds the tiers from the catalogue's cars, keeping the offered flags of `previous`, and stores them.
CategoryListData SetCarCategoryList(const std::vector<_DynamicCarProperties>& cars,
                                    const CategoryListData* previous = nullptr);
void SetCarCategoryList(const CategoryListData& list);
/// The stored tiers, refreshed from the catalogue when it is loaded.
CategoryListData GetCarCategoryList();
/// The three cars to offer with that balance, when enough levels have been finished since the last offer.
CarsSelectedResult CanShowPopup(int balance);
/// Adds to the finished levels, kept between 0 and the number between two car offers.
void IncreaseTheCurrentLevelCount(int count);
/// Asks the download manager whether the car's pack is on the device.
bool IsThisAssetBundleCarDownloaded(const std::string& car);
bool CanFullfillTheShowCount();
int LevelCurrentCount();
void ResetTheCurrentCount();
bool IsAllCarPurchased(const CategoryListData& list);
/// The first car of the tier that qualifies, if any.
std::optional<CarData> GetCarNameFromTheCategory(const CategoryData& tier);
bool IsAnyCarIsShown(const CategoryData& tier);
CategoryData& MarkAllCarsAsNotShown(CategoryData& tier);
CategoryListData& MarkTheseCarsAsShown(CategoryListData& list, const CarsSelectedResult& result);
} // namespace CarUpsellManager

} // namespace kb
