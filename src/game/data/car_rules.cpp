/*
 * Answers and changes what the player owns, drives and has painted, with the save as the home of
 * that state. Keys built from a car's id hold ownership, order of acquisition, looks and test
 * drives, while the catalogue supplies the category and content-pack facts through
 * `CarDynamicData::find`. `SetCurrentVehicle` writes the current car and the map's remembered one
 * together, and `SetCachedVehicle` reads the latter back. Nothing here rebuilds the catalogue's
 * lists, so `UpdateCategoryLists` has to follow `UnlockCar` before the garage shows the change.
 */
#include "game/data/car_rules.hpp"

#include "engine/core/strings.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/links.hpp"
#include "game/data/text_values.hpp"
#include "game/data/ziv_game_constants.hpp"

#include <algorithm>

namespace kb::ZivGameConstants {
namespace {

constexpr int kNone = -1;
constexpr int kBaseColors = 3;
constexpr int kSpectrumColor = 4;
constexpr int kPaint = 0;
constexpr int kDecal = 1;

constexpr Saved<int> kCarsAcquired{"MyCarOrder", 0};

// A car that has no number yet reads as the present count, which `GetMyCarOrder` turns into 0.
SavedAt<int> acquisitionNumber(const std::string& car) { return SavedAt<int>{car + "_MyCarIndex", kCarsAcquired}; }

const Saved<std::string>& carOfCurrentMap() {
    return gameMode == GameMode::Safari ? CachedSafariVehicle : CachedCityVehicle;
}

TextList displayable(const TextList& order) {
    TextList cars;
    std::ranges::copy_if(order, std::back_inserter(cars), CarCanBeDisplayAssetBundleCheck);
    return cars;
}

/// Older saves spell bus ids in more than one case.
bool isBusOwned(const std::string& bus) {
    const std::string lower = toLower(bus);
    // Mixed-case `Big_Bus` is neither the lower nor the upper form of the id, so it needs a test
    // of its own.
    return isCarUnlocked(bus) || isCarUnlocked(lower) || isCarUnlocked(toUpper(bus)) ||
           (lower == "big_bus" && isCarUnlocked("Big_Bus"));
}

void takeBackTestDrive(const std::string& car) {
    keys::testDriveUnlocked(car) = false;
    keys::testDriveLevelsPlayed(car) = 0;
    // The videos still to watch go back to the catalogue's full count, so the next loan starts
    // from the beginning; a car that the catalogue lacks gets 0.
    keys::testDriveVideosLeft(car) = CarDynamicData::find(car)._TestDriveAdsValue;
}

/// Once, after an update past `version`, strips the seasonal look from a car that was only lent.
void takeBackSeasonalLook(const char* doneKey, float version, const std::string& car,
                          const SavedAt<bool>& lookUnlocked) {
    const Saved<int> done{doneKey};
    // At `version` or below nothing is marked, so later calls test again until the app has moved
    // past it.
    if (done != 0 || ApplicationVersion() <= version) return;
    // An owned car keeps its look, but the step is marked done all the same.
    if (!isCarUnlocked(car)) {
        lookUnlocked = false;
        keys::paintMode(car) = kPaint;
        keys::appliedDecal(car) = kNone;
        keys::appliedColor(car) = 0;
    }
    done = 1;
}

} // namespace

void UnlockCar(const std::string& car) {
    SetMyCarOrder(car);
    keys::carOwned(car) = true;
    const auto& record = CarDynamicData::find(car);
    if (IsBusCategory(record._CarCategory, record._CarName)) links::reportAchievement(ACH_MovingUp_life);
    if (isUnlockingCarUnlockColors == 1) UnlockCarColors(car);
}

bool isCarUnlocked(const std::string& car) { return keys::carOwned(car); }

void SetMyCarOrder(const std::string& car) {
    if (acquisitionNumber(car).exists()) return;
    // Counting up first gives the first car 1. After three cars numbered 1, 2 and 3,
    // `GetMyCarOrder` answers 2, 1 and 0 for them.
    kCarsAcquired.setUnsaved(kCarsAcquired + 1);
    acquisitionNumber(car) = kCarsAcquired.get();
}

int GetMyCarOrder(const std::string& car) { return std::max(kCarsAcquired - acquisitionNumber(car), 0); }

bool AreAllBusUpsellUnlocked() {
    displayBusList = displayable(busUpsellOrder);
    // An empty list counts as all owned, which happens when no car of the order can be displayed.
    return std::ranges::all_of(displayBusList, isBusOwned);
}

bool AreAllCarUpsellUnlocked() {
    displayCarsList = displayable(CarUpsellOrder);
    return std::ranges::all_of(displayCarsList, isCarUnlocked);
}

void UnlockCarColors(const std::string& car) {
    // `UnlockCar` gets here only with the flag at 1, so this exception for the default bus
    // concerns direct calls.
    if (car == defaultBus && isUnlockingCarUnlockColors == 0) return;
    // Colours 1 to 3; the spectrum, 4, is unlocked separately.
    for (int color = 1; color <= kBaseColors; ++color) keys::colorUnlocked(car, color) = true;
}

void UnlockCarColorSpectrum(const std::string& car) { keys::colorUnlocked(car, kSpectrumColor) = true; }

void UnlockCarColorSpectrumForAllCars() {
    if (!CarDynamicData::isAvailable()) return;
    for (const auto& car : CarDynamicData::carDynamicData->SortedDynamicCars) UnlockCarColorSpectrum(car._CarName);
}

void UnlockVehiclDecalAndColor(const std::string& car, int decalNo, int color) {
    // The colour wins when both are given: decal 5 with colour 2 applies colour 2 and leaves the
    // decal alone. With -1 for both, nothing changes.
    if (color != kNone) {
        keys::colorUnlocked(toLower(car), color) = true;
        keys::paintMode(car) = kPaint;
        keys::appliedColor(car) = color;
    } else if (decalNo != kNone) {
        keys::decalUnlocked(car, decalNo) = true;
        keys::paintMode(car) = kDecal;
        keys::appliedDecal(car) = decalNo;
    }
}

void UnlockVehiclWithDecalAndColor(const std::string& car, int decalNo, int color) {
    UnlockCar(toLower(car));
    UnlockVehiclDecalAndColor(car, decalNo, color);
}

int GetCustomOptionNumber(const std::string& car, CustomiseOptions option) {
    switch (option) {
    case CustomiseOptions::COLORS: return keys::appliedColor(car);
    case CustomiseOptions::DECALS: return keys::appliedDecal(car);
    case CustomiseOptions::RIMS: return store::read(car + "Rim Number", kNone);
    case CustomiseOptions::SPOILERS: return store::read(car + "Spoiler Number", kNone);
    case CustomiseOptions::NEONS: return store::read(car + "Neon Number", kNone);
    default: return kNone;
    }
}

void SetCurrentVehicle(const std::string& car) {
    CurrentCar = car;
    carOfCurrentMap() = CurrentCar.get();
    store::save();
}

void SetCachedVehicle() {
    // A saved park vehicle that the catalogue lacks gives way to the safari bus.
    const bool unknownOnThePark =
        gameMode == GameMode::Safari && !CachedSafariVehicle.get().empty() && CarDynamicData::isAvailable() &&
        CarDynamicData::carDynamicData->GetCarProperties(CachedSafariVehicle)._CarName.empty();
    // `GetCarProperties` ignores case, so an id saved in another spelling still counts as known.
    // Without a catalogue the question can't be answered, and the saved id stays.
    if (unknownOnThePark) CachedSafariVehicle = safariVehicle;
    const std::string car = carOfCurrentMap();
    if (!car.empty()) CurrentCar = car;
}

bool IsBusCategory(VehicleCategory category, const std::string& car) {
    return category == VehicleCategory::BUS || car == defaultBus || car == safariVehicle ||
           car == toLower(safariVehicle);
}

bool is_911_Vechile(const std::string& car) { return isListed(vehicles_911, car); }

bool isAcademyLevelBus(const std::string& car) { return isListed(academyVehicles, car); }

bool isAacademyAllowedBus(VehicleCategory category, const std::string& car) {
    // `MY_CARS` is a tab whose cars may be buses, so it passes here and the id decides.
    if (category != VehicleCategory::BUS && category != VehicleCategory::MY_CARS) return false;
    return isAcademyLevelBus(car) || car == defaultBus;
}

void rememberChosenBus(VehicleCategory category, const std::string& car) {
    if (IsBusCategory(category, car)) LastupdatedBus = car;
    if (isAacademyAllowedBus(category, car)) LastupdatedAcademyBus = car;
}

bool isSafariVehicle(const std::string& car) {
    return car == safariVehicle || car == defaultBus || isListed(zooVehicles, car) ||
           CarDynamicData::find(car)._CarCategory == VehicleCategory::BUS;
}

bool IsNewSoundChangesEnabledForCurrentCar(const std::string& car) {
    const auto& record = CarDynamicData::find(car);
    // The empty record's category is BUS by default, so without the name test an unknown car would
    // pass as a bus.
    return !record._CarName.empty() && IsBusCategory(record._CarCategory, car);
}

bool IsLargeBusVehicle() {
    const _DynamicCarProperties* car = links::runningCar();
    if (!car || IsBusCategory(car->_CarCategory, car->_CarName)) return true;
    return isAcademyLevelBus(vehicleName) || car->_CarCategory == VehicleCategory::TRUCKS ||
           contains(vehicleName, "bus");
}

bool IsWinCar(const std::string& car) {
    return links::isEventRewardCar(car) ||
           (CarDynamicData::isAvailable() && CarDynamicData::carDynamicData->IsCarUnlockByBlueprints(car));
}

bool CarCanBeDisplayAssetBundleCheck(const std::string& car) {
    // An unknown car passes, since the empty record isn't from a content pack.
    return !CarDynamicData::find(car)._IsAssetBundle || links::isCarDownloaded(car);
}

std::string GetCarSprite(const std::string& car) { return "CarsImage/" + car + CarImagePostFix; }

std::string GetCarCategoryForGarage() {
    const bool ownCarsFirst = links::isOwnCarsIntroDue() || CurrentCarCategoryEnum() == VehicleCategory::MY_CARS;
    return nameOf(ownCarsFirst ? VehicleCategory::MY_CARS : VehicleCategory::POPULAR);
}

VehicleCategory CurrentCarCategoryEnum() {
    return parseEnum<VehicleCategory>(CurrentCarCategory).value_or(VehicleCategory::POPULAR);
}

std::string GetCarCategoryForUpsell(const std::string& car) { return nameOf(CarDynamicData::find(car)._CarCategory); }

std::string GetCarTypeForUpsell(const std::string& car) {
    const std::string type = toLower(nameOf(CarDynamicData::find(car)._CarType));
    return contains(type, "bus") ? "BUS" : "CAR";
}

int GetInterimScreenGarageOrder(int order) {
    const IntList tuned = Saved<IntList>{"GetintermScreenGarageCarOrder"};
    const IntList& numbers = tuned.empty() ? intermScreenGarageCarOrder : tuned;
    // Negative positions count as 0, and with four numbers position 5 gives index 1. The list must
    // have at least one number, or the remainder would divide by zero.
    return numbers[static_cast<std::size_t>(std::max(order, 0)) % numbers.size()];
}

void EndTestDrive() {
    if (!isTestDriving) return;
    isTestDriving = false;
    // A later loan keeps the car that the player has then to go back to.
    keys::testDriveCarSelected = false;
    CurrentCar = oldCarName;
}

void ResetTestDrive() {
    oldCarName = store::read(KEY_CARBEFORETESTDRIVE, oldCarName);
    if (!isTestDriving) return;
    // Must run while `CurrentCar` still names the lent car, which the lines below replace.
    takeBackTestDrive(CurrentCar);
    keys::testDriveCarSelected = false;
    isTestDriving = false;
    isTestDriveCarFromGarage = false;
    CurrentCar = oldCarName.empty() ? defaultBus : oldCarName;
    // If the current map remembers a car, that one now replaces the car just set.
    SetCachedVehicle();
}

void resetTestDriveVehicles() {
    // `exchange` clears the flag as it reads it, so a second call returns at once.
    if (!std::exchange(resetOnFreshLaunchOnce, false)) return;
    for (const TextList& order : {busUpsellOrder, CarUpsellOrder, safariVehicleUpsellOrder}) {
        for (const auto& car : order) {
            if (keys::testDriveUnlocked(car)) takeBackTestDrive(car);
        }
    }
    store::save();
}

void handleUpdateScenarioForHalloweenUpdate() {
    takeBackSeasonalLook(HalloweenUpdateKey, HalloweenUpdateVersion, HalloweenCarName_Old,
                         keys::decalUnlocked(HalloweenCarName_Old, HalloweenDecalNumber_Old));
}

void handleUpdateScenarioForChristmasUpdate() {
    takeBackSeasonalLook(ChristmasUpdateKey, ChristmasEventUpdate, HalloweenCarName,
                         keys::colorUnlocked(HalloweenCarName, HalloweenColorNumber));
}

void UnlockAndSetDecalForCar(const std::string& car, int decalNo, bool fourceFull) {
    constexpr bool kSeasonHasDecal = HalloweenDecalNumber != kNone;
    // Decal and colour seasons keep separate marks, so having had one doesn't block the other.
    const Saved<int> applied{kSeasonHasDecal ? "HDcalAplliedOnce" : "HColorAplliedOnce", kNone};
    if (applied != kNone && !fourceFull) return;
    applied = 1;
    // In a decal season the colour is passed as -1, which lets `decalNo` through; otherwise the
    // season's colour takes precedence over `decalNo`.
    UnlockVehiclDecalAndColor(car, decalNo, kSeasonHasDecal ? kNone : HalloweenColorNumber);
}

} // namespace kb::ZivGameConstants
