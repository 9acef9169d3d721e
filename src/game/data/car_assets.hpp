#pragma once

#include "game/data/game_enums.hpp"
#include "game/data/saved.hpp"

#include <set>

namespace kb {

/// The order of the garage's tabs.
struct CarCategoryOrder {
    static constexpr auto AssetName = "CarData/CarCategoryOrder";
    /// Null, with an error logged, when the resource is missing.
    static CarCategoryOrder* Instance();

    std::vector<VehicleCategory> CategoryOrder = {
        VehicleCategory::POPULAR,  VehicleCategory::FREE,    VehicleCategory::BUS,   VehicleCategory::SPORTS,
        VehicleCategory::TRUCKS,   VehicleCategory::CONCEPT, VehicleCategory::SUV,   VehicleCategory::_911,
        VehicleCategory::VINTAGE,  VehicleCategory::SEDAN,   VehicleCategory::CRAZY, VehicleCategory::MUSCLE,
        VehicleCategory::DESIGNER,
    };

    /// Replaces every repeat with a category that has not come up yet.
    static bool ValidateUniqueEnums(std::vector<VehicleCategory>& list);
    static VehicleCategory GetUniqueEnumValue(const std::set<VehicleCategory>& usedValues);
};

/// The shipped list of car ids, in a shuffled order.
namespace CarDataLoader {

inline std::string GetJsonFileName() { return "CarData/shuffled_car_data"; }
/// Without the default vehicles.
TextList LoadCarNames();
bool IsDefault(const std::string& carName);

} // namespace CarDataLoader

/// Picks popular cars from a pool, preferring those that the player lacks.
struct PopularCarPool {
    static constexpr auto AssetName = "CarData/PopularCarPool";
    static constexpr int popularCarSize = 10;
    /// Null, with an error logged, when the resource is missing.
    static PopularCarPool* Instance();

    /// The last pick.
    TextList extractedPopularCars;
    /// The pool.
    TextList carNames;
    TextList availableCarNames;

    const TextList& PopularCars() const { return extractedPopularCars; }
    /// Picks anew.
    const TextList& UpdatedPopularCarNames();
    /// Keeps the last pick when the pool is too small.
    void GeneratePopularCars();
    void ShuffleCarPool();
    /// Refills the pool from the shipped list.
    void RefreshCarData();
    const TextList& GetAvailableCarNames();
    bool ValidateCarNames() const;
};

} // namespace kb
