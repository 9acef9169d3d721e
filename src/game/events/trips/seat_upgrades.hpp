#pragma once

#include "game/data/car_properties.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/named_enum.hpp"

#include <string>
#include <vector>

namespace kb {

class Json;

/// One seat upgrade: the seats it adds and what it costs.
struct VehicleUpgrade {
    int Seats = 6;
    int price = 2000;
    /// Coins or rare blueprints; anything else is charged in coins.
    PriceOptions priceOption = PriceOptions::COINS;
};

/// The seats of one category of vehicle, and the two upgrades it may buy.
struct VehicleCategoryUpgrade {
    int DefaultSeats = 6;
    VehicleCategory category = VehicleCategory::BUS;
    /// Entry 0 is upgrade 1, entry 1 upgrade 2.
    std::vector<VehicleUpgrade> upgrades;

    int GetCurrentSeatsCount(int upgradeFlags) const;
    int MaxSeats() const;
    /// Upgrade 2's record for `UpgradeFlags::Upgrade2`, upgrade 1's for any other; the defaults when there are no
    /// upgrades.
    VehicleUpgrade GetUpgradeData(int upgradeFlag) const;
};

/// The table of seats by category, shipped as "VehicleUpgrades/VehicleUpgradeSO".
class VehicleUpgradeSO {
public:
    static constexpr auto AssetName = "VehicleUpgrades/VehicleUpgradeSO.json";

    /// Reads and checks a document: one entry a category, each with both upgrades or none. A wrong one throws an
    /// error that names the file and the field.
    static VehicleUpgradeSO read(const Json& document);
    static const VehicleUpgradeSO& Instance();

    const VehicleCategoryUpgrade& FindOrUseDefault(VehicleCategory category) const;
    int CurrentCpacity(VehicleCategory category, int upgradeFlags) const {
        return FindOrUseDefault(category).GetCurrentSeatsCount(upgradeFlags);
    }
    int MaxSeats(VehicleCategory category) const { return FindOrUseDefault(category).MaxSeats(); }
    VehicleUpgrade GetUpGradeData(VehicleCategory category, int upgradeFlag) const {
        return FindOrUseDefault(category).GetUpgradeData(upgradeFlag);
    }

    std::vector<VehicleCategoryUpgrade> vehicleUpgrades;
    VehicleCategoryUpgrade defaultUpgrade;
};

/// Lets the catalogue's cars count their seats by the table.
void linkSeatUpgrades();

// For a car by its name, through its catalogue entry.
int seatFlagsOf(const std::string& carName);
/// The seats of that car, with the upgrades it owns, and with all of them.
int capacityOf(const std::string& carName);
int maxSeatsOf(const std::string& carName);
bool isSeatUpgradePurchased(const std::string& carName, int upgrade);
/// Adds an upgrade to those the car owns, saved at once.
void upgradeCapacity(const std::string& carName, int upgrade);

} // namespace kb
