/*
 * Turns the text of the car catalogue document into the lists that the garage and the rules look
 * cars up in. Text from the saved or the shipped copy goes into `json_carDynamic_Data_string`,
 * `PopulateValues` parses it into `DynamicCars`, and `UpdateCategoryLists` derives the sorted list
 * and the tabs from that. Lookups read the derived lists, so a car unlocked later shows in them as
 * owned only after another `UpdateCategoryLists`. Records are copied from list to list but share
 * their stats.
 */
#include "game/data/car_dynamic_data.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "game/data/catalogue_format.hpp"
#include "game/data/documents.hpp"
#include "game/data/links.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/text_values.hpp"
#include "game/data/ziv_game_constants.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using Car = _DynamicCarProperties;

// Keeps the order of `ids` and drops those that the catalogue lacks. It looks cars up in the
// static instance's `SortedDynamicCars`, so that list must be rebuilt before the tabs are.
CarList carsNamed(const TextList& ids) {
    CarList cars;
    for (const auto& id : ids) {
        const Car& car = CarDynamicData::find(id);
        if (!car._CarName.empty()) cars.push_back(car);
    }
    return cars;
}

} // namespace

bool CarDynamicData::isAvailable() { return carDynamicData && !carDynamicData->SortedDynamicCars.empty(); }

const Car& CarDynamicData::find(const std::string& carName) {
    static const Car kEmpty;
    if (!carDynamicData) return kEmpty;
    const CarList& cars = carDynamicData->SortedDynamicCars;
    const auto found = std::ranges::find(cars, carName, &Car::_CarName);
    return found == cars.end() ? kEmpty : *found;
}

void CarDynamicData::onAwake() { claimPersistentInstance(carDynamicData, this); }

void CarDynamicData::onEnable() {
    if (isRemoteConfigDataReady)
        run(LoadGarageData());
    else
        links::analyticsReady.whenOpen(this, [this] { run(LoadGarageData()); });
}

void CarDynamicData::onStart() { LoadValuesOffline(true); }

Car CarDynamicData::GetCarProperties(const std::string& carName) const {
    for (const Car& car : SortedDynamicCars) {
        if (equalsIgnoringCase(car._CarName, carName)) return car;
    }
    return {};
}

bool CarDynamicData::IsCarUnlockByBlueprints(const std::string& carName) const {
    return GetCarProperties(carName)._UnlockByBluePrints;
}

bool CarDynamicData::IsCarDownloaded(const std::string& carName) const {
    return CarCanBeDisplayAssetBundleCheck(carName);
}

bool CarDynamicData::IsCarUnlocked(const std::string& carName) const { return isCarUnlocked(carName); }

bool CarDynamicData::CheckifCarIsUnlockablebyCoinBalance() const {
    const int balance = ScoreManager::GetCoinBalance();
    // A car that every player starts with is owned, though no purchase has written it.
    return std::ranges::any_of(SortedDynamicCars, [&](const Car& car) {
        // The price must be below the balance: with 500 coins, a car at 500 doesn't count. The
        // flag dates from the last rebuild of the lists, so the save is asked too, for a car
        // unlocked since.
        return car._CoinValue < balance && !car._IsCarUnlocked && !isCarUnlocked(car._CarName);
    });
}

TextList CarDynamicData::GetWinCars(bool shuffled) const {
    TextList ids;
    for (const Car& car : SortedDynamicCars) {
        if (IsWinCar(car._CarName)) ids.push_back(car._CarName);
    }
    if (shuffled) Shuffle(ids);
    return ids;
}

TextList CarDynamicData::GetNextAssetBundleCarNames(const std::string& carName, int amount) const {
    TextList ids;
    for (const Car& car :
         SortedCategoryCars[static_cast<std::size_t>(GetCurrentCarCategory(carName))]._SortedCarsList) {
        if (std::ssize(ids) >= amount) break;
        // While `ids` is empty only the car itself can match; from then on only content-pack cars
        // do. The car counts towards `amount`, so 3 gives it and at most two more, and a car
        // missing from this list gives nothing.
        if (ids.empty() ? car._CarName == carName : car._IsAssetBundle) ids.push_back(car._CarName);
    }
    return ids;
}

CarList CarDynamicData::FilterCategoryCars(VehicleCategory category, const TextList& excludeCarNames,
                                           const std::function<bool(const Car&)>& extraFilter) const {
    CarList cars;
    for (const Car& car : SortedDynamicCars) {
        if (car._CarCategory != category || isListed(excludeCarNames, car._CarName)) continue;
        if (!extraFilter || extraFilter(car)) cars.push_back(car);
    }
    return cars;
}

Routine CarDynamicData::LoadGarageData() {
    if (!isOnline) {
        LoadValuesOffline(false);
        co_return;
    }
    if (!isCarsDynamicDataLoaded && isInternetAvailable()) LoadValuesOnline();
    co_await nextFrame();
}

void CarDynamicData::LoadValuesOnline() {
    try {
        LoadLastSavedData();
    } catch (const DocumentError& error) {
        Log::info("Using the shipped car catalogue: {}", error.what());
        // Overwrites the saved copy, so that the second read finds the shipped text. An error in
        // that text too leaves this method as an exception. Listeners are told false in either
        // case, since `LoadLastSavedData` does the reading.
        CarsDynamicData = shippedText(CarsDynamicDataLocalFileResourcesPath);
        LoadLastSavedData();
    }
}

void CarDynamicData::LoadValuesOffline(bool storeLocal) {
    json_carDynamic_Data_string = shippedText(CarsDynamicDataLocalFileResourcesPath);
    if (storeLocal) CarsDynamicData = json_carDynamic_Data_string;
    PopulateValues(true);
}

void CarDynamicData::LoadLastSavedData() {
    json_carDynamic_Data_string = CarsDynamicData.get();
    PopulateValues(false);
    isCarsDynamicDataLoaded = true;
}

void CarDynamicData::PopulateValues(bool offlineValues) {
    DynamicCars = readCatalogue(json_carDynamic_Data_string);
    if (std::ranges::any_of(DynamicCars, &Car::_IsAssetBundle)) isAssetBundleCars = true;
    UpdateCategoryLists();
    // The sorted copies share their stats with `DynamicCars`, so loading the levels there reaches
    // them as well.
    CheckForUpgrades();
    isDataLoaded = true;
    onDataLoaded.raise(offlineValues);
}

void CarDynamicData::UpdateCategoryLists() {
    // Starts from the document's records each time and marks ownership only on the copies, before
    // the tabs copy them in turn. This replaces the records that references from `find` point to.
    SortedDynamicCars = DynamicCars;
    for (Car& car : SortedDynamicCars) {
        if (!isCarUnlocked(car._CarName)) continue;
        car._IsCarUnlocked = true;
        car._UnlockByCoin = false;
        car._UnlockByAds = false;
    }
    std::ranges::stable_sort(SortedDynamicCars, {}, &Car::_CarNumbInGarage);

    SortedCategoryCars.clear();
    // Pushed in the order of the enum's members, because the lists are indexed by the category's
    // number.
    for (VehicleCategory category : membersOf<VehicleCategory>())
        SortedCategoryCars.push_back({nameOf(category), carsOfTab(category)});
}

CarList CarDynamicData::carsOfTab(VehicleCategory category) const {
    switch (category) {
    case VehicleCategory::POPULAR: return carsNamed(PopularCars);
    case VehicleCategory::WIN: return carsNamed(WinCars);
    case VehicleCategory::NEW: return carsNamed(NewCars);
    case VehicleCategory::MY_CARS: {
        CarList owned;
        std::ranges::copy_if(SortedDynamicCars, std::back_inserter(owned), &Car::_IsCarUnlocked);
        std::ranges::stable_sort(owned, {}, &Car::getCarNumber);
        return owned;
    }
    // Cars listed in `NewCars` are left out here, so they show under NEW and not again under their
    // own category.
    default: return FilterCategoryCars(category, NewCars);
    }
}

void CarDynamicData::CheckForUpgrades() {
    for (const Car& car : DynamicCars) {
        car._HealthStat->LoadCurrentLevel(car._CarName, HealthUpgradeLevelKey);
        car._SpeedStat->LoadCurrentLevel(car._CarName, SpeedUpgradeLevelKey);
    }
}

} // namespace kb
