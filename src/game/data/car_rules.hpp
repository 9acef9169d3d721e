#pragma once

#include "game/data/game_enums.hpp"

namespace kb::ZivGameConstants {

// Ownership.

void UnlockCar(const std::string& car);
bool isCarUnlocked(const std::string& car);
/// Numbers the car as the latest one acquired, unless it has a number already.
void SetMyCarOrder(const std::string& car);
/// 0 for the latest car acquired, larger for older ones.
int GetMyCarOrder(const std::string& car);
/// Rebuild `displayBusList` and `displayCarsList`, and say whether everything on them is owned.
bool AreAllBusUpsellUnlocked();
bool AreAllCarUpsellUnlocked();

// Paint and decals.

void UnlockCarColors(const std::string& car);
void UnlockCarColorSpectrum(const std::string& car);
void UnlockCarColorSpectrumForAllCars();
/// Unlocks and applies the colour, or the decal when `color` is -1.
void UnlockVehiclDecalAndColor(const std::string& car, int decalNo, int color);
/// The same, granting the car first.
void UnlockVehiclWithDecalAndColor(const std::string& car, int decalNo, int color);
/// The option the car wears; -1 for none.
int GetCustomOptionNumber(const std::string& car, CustomiseOptions option);

// The car in use. The city and the safari map each remember their own.

void SetCurrentVehicle(const std::string& car);
/// Goes back to the car last used on the current map.
void SetCachedVehicle();

// What kind of vehicle a car is.

bool IsBusCategory(VehicleCategory category, const std::string& car);
bool is_911_Vechile(const std::string& car);
bool isAcademyLevelBus(const std::string& car);
bool isAacademyAllowedBus(VehicleCategory category, const std::string& car);
/// A car that the player chose to drive is remembered as the last bus of the lessons, and of the academy, for
/// those that it may drive.
void rememberChosenBus(VehicleCategory category, const std::string& car);
bool isSafariVehicle(const std::string& car);
/// Buses have their own gear, brake and door sounds.
bool IsNewSoundChangesEnabledForCurrentCar(const std::string& car);
/// Asks about the car in the running level; true when there is none.
bool IsLargeBusVehicle();
/// An event reward, or a car unlocked with blueprints.
bool IsWinCar(const std::string& car);
bool CarCanBeDisplayAssetBundleCheck(const std::string& car);

// The garage and the upsells.

/// The resource name of the car's picture.
std::string GetCarSprite(const std::string& car);
/// The category the garage opens on.
std::string GetCarCategoryForGarage();
VehicleCategory CurrentCarCategoryEnum();
std::string GetCarCategoryForUpsell(const std::string& car);
/// "CAR" or "BUS".
std::string GetCarTypeForUpsell(const std::string& car);
/// The garage number of the results screen's offer at this position, which wraps around.
int GetInterimScreenGarageOrder(int order);

// Test drives.

/// Gives the player back the car they had before; nothing when no test drive runs.
void EndTestDrive();
/// Repairs a test drive that was left running.
void ResetTestDrive();
/// Once a launch, takes back the test drives of the upsell cars.
void resetTestDriveVehicles();

// Seasonal rewards.

void handleUpdateScenarioForHalloweenUpdate();
void handleUpdateScenarioForChristmasUpdate();
/// Applies the season's decal or colour, once unless `fourceFull`.
void UnlockAndSetDecalForCar(const std::string& car, int decalNo, bool fourceFull);

} // namespace kb::ZivGameConstants
