#pragma once

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "game/data/car_properties.hpp"

namespace kb {

/// One tab of the garage.
struct _SortedCarsPerCategory {
    std::string _categoryName;
    CarList _SortedCarsList;
};

/// The car catalogue. It reads the saved copy of its document, which remote tuning replaces, and
/// falls back on the shipped one. A lookup of an unknown car answers as the empty record does.
class CarDynamicData : public Component {
public:
    static inline Ref<CarDynamicData> carDynamicData;
    static constexpr int NoOfCategories = static_cast<int>(VehicleCategory::FREE) + 1;

    /// Whether there is a catalogue and it has read a document.
    static bool isAvailable();
    /// The record with exactly this id. Safe without a catalogue; valid until the lists are rebuilt.
    static const _DynamicCarProperties& find(const std::string& carName);

    /// The steering drag that the vehicles share.
    float dragfactor = 0.45f;
    /// Whether the saved copy may be read.
    bool isOnline = true;
    /// Cleared when a newer document is waiting for `LoadGarageData`.
    bool isDataLoaded = false;
    std::string json_carDynamic_Data_string;
    /// As the document has them.
    CarList DynamicCars;
    /// In garage order, with the player's unlocks applied.
    CarList SortedDynamicCars;
    /// Indexed by `VehicleCategory`.
    std::vector<_SortedCarsPerCategory> SortedCategoryCars = std::vector<_SortedCarsPerCategory>(NoOfCategories);
    /// After every successful parse; true when `LoadValuesOffline` did it.
    Event<bool> onDataLoaded;

    VehicleCategory GetCurrentCarCategory(const std::string& carName) const { return find(carName)._CarCategory; }
    VehicleTypes GetCurrentCarType(const std::string& carName) const { return find(carName)._CarType; }
    int GetCurrentCarNo(const std::string& carName) const { return find(carName)._CarNumbInGarage; }
    /// Unlike the others, ignores case.
    _DynamicCarProperties GetCarProperties(const std::string& carName) const;
    bool IsCarUnlockByBlueprints(const std::string& carName) const;
    bool IsCarDownloaded(const std::string& carName) const;
    bool IsCarUnlocked(const std::string& carName) const;
    /// Whether a car that the player lacks costs less than the coin balance.
    bool CheckifCarIsUnlockablebyCoinBalance() const;
    TextList GetWinCars(bool shuffled) const;
    /// The car, then the content-pack cars that follow it in its category.
    TextList GetNextAssetBundleCarNames(const std::string& carName, int amount) const;
    CarList FilterCategoryCars(VehicleCategory category, const TextList& excludeCarNames = {},
                               const std::function<bool(const _DynamicCarProperties&)>& extraFilter = {}) const;

    Routine LoadGarageData();
    /// Reads the saved copy, or failing that the shipped one.
    void LoadValuesOnline();
    /// Reads the shipped copy, first making it the saved one if `storeLocal`.
    void LoadValuesOffline(bool storeLocal);
    /// Reads the saved copy; throws `DocumentError` when it is no catalogue.
    void LoadLastSavedData();
    /// Parses `json_carDynamic_Data_string`. Throws `DocumentError`, and then changes nothing.
    void PopulateValues(bool offlineValues);
    /// Call after unlocking a car.
    void UpdateCategoryLists();
    /// Loads every car's saved health and speed levels.
    void CheckForUpgrades();

private:
    void onAwake() override;
    void onEnable() override;
    void onStart() override;

    CarList carsOfTab(VehicleCategory category) const;
};

} // namespace kb
