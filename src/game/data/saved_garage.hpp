#pragma once

#include "game/data/constants.hpp"
#include "game/data/saved.hpp"
#include "game/data/tuned_ranges.hpp"

namespace kb::ZivGameConstants {

// The current and remembered cars, by id.

/// The id of the car the player drives; the police car while a cop chase runs. Writing it also
/// updates the remembered car, bus and category.
extern const Property<std::string> CurrentCar;
inline constexpr Saved<std::string> lastUsedCar{"lastUsedCar", ""};
/// A `VehicleCategory` name. Writing it tells an open garage.
extern const Property<std::string> CurrentCarCategory;
inline constexpr Saved<std::string> CurrentValidCar{"CurrentValidCar", ""};
inline constexpr Saved<std::string> CurrentValidBus{"CurrentValidBus", ""};
inline constexpr Saved<std::string> updatedCar{"updatedCar", ""};
inline constexpr Saved<std::string> LastupdatedBus{"LastupdatedBus", ""};
inline constexpr Saved<std::string> LastupdatedAcademyBus{"LastupdatedAcademyBus", ""};
/// The cars to restore on the city and safari maps.
inline constexpr Saved<std::string> CachedCityVehicle{"CachedCityVehicle", defaultBus, Flush::Later};
inline constexpr Saved<std::string> CachedSafariVehicle{"CachedSafariVehicle", "", Flush::Later};

// The saved catalogue and car downloads.

/// The catalogue document last accepted.
extern const Property<std::string> CarsDynamicData;
inline constexpr Saved<int> IsDataSavedLocally{"IsDataSavedLocally", 0};
inline constexpr Saved<float> dynamicVersionDynamicCars{"dynamicVersionDynamicCars", 0};
inline constexpr Saved<int> AssetBundleDownloadCarCount{"AssetBundleDownloadCarCount", 5, tuned::kCount};

// Test drives.

inline constexpr Saved<int> testDriveLevelsCount{"testDriveLevelsCount", 1, tuned::kCount};
inline constexpr Saved<int> isClickedOnTestDrive{"isClickedOnTestDrive", 0};
inline constexpr Saved<std::string> lastGarageTestDriveUnlockedCar{"lastGarageTestDriveUnlockedCar", ""};

// The garage screen's state and switches.

/// The shown car's position in the garage list.
inline constexpr Saved<int> Last_Current_Index{"Last_Current_Index", 0};
inline constexpr Saved<std::string> Last_Category_Visited{"Last_Category_Visited", "POPULAR"};
/// The garage button's new-car marker.
inline constexpr Saved<bool> CarUnlockBlip{"CarUnlockBlip", false};
inline constexpr Saved<int> CarUnlockPopUpNumber{"CarUnlockPopUpNumber", 0};
/// 1 makes a new car come with its base colours.
inline constexpr Saved<int> isUnlockingCarUnlockColors{"isUnlockingCarUnlockColors", 0};
inline constexpr Saved<int> colorsliderunlock_coins{"colorsliderunlock_coins", 25000, tuned::kAmount};
inline constexpr Saved<bool> UnlockEveryCar{"UnlockEveryCar", false};
inline constexpr Saved<int> TestDriveVideoButtonVisibility{"TestDriveVideoButtonVisibility", 1, Flush::Later};
inline constexpr Saved<int> VideoUnlockVisibility{"VideoUnlockVisibility", 0, Flush::Later};
inline constexpr Saved<int> RbpBuyVisibility{"RbpBuyVisibility", 1, Flush::Later};
inline constexpr Saved<int> CoinBuyVisibility{"CoinBuyVisibility", 1, Flush::Later};
inline constexpr Saved<int> IapBuyVisibility{"IapBuyVisibility", 1, Flush::Later};

// The siren.

inline constexpr Saved<bool> isSirenOn{"isSirenOn", false};
inline constexpr Saved<bool> isSirenHelpShown{"SirenHelpShown", false};
inline constexpr Saved<bool> isSirenOffHelpShown{"SirenOffHelpShown", false};

} // namespace kb::ZivGameConstants
