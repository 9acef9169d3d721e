/*
 * Reads the table of seats per vehicle category and answers how many a car has now and could have
 * at most. The table is parsed strictly: a bad entry is reported on the field at fault. Questions
 * about a car go by its name, which gives the category that selects the entry and the flags that
 * tell which upgrades were bought. Other code reaches the table through two links, which have to
 * be set before they are used.
 */
#include "game/events/trips/seat_upgrades.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/json.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/links.hpp"

#include <algorithm>

namespace kb {
namespace {

template <class E> E enumField(const Json& field) {
    const std::optional<E> value = parseEnum<E>(field.asText());
    if (!value) field.fail("is not one of the names it may be");
    return *value;
}

VehicleCategoryUpgrade readEntry(const Json& entry) {
    entry.allowOnly({"DefaultSeats", "category", "upgrades"});
    VehicleCategoryUpgrade read{.DefaultSeats = entry["DefaultSeats"].asInt(),
                                .category = enumField<VehicleCategory>(entry["category"])};
    if (read.DefaultSeats < 1) entry["DefaultSeats"].fail("a vehicle has a seat at least");
    for (const Json& upgrade : entry["upgrades"].items()) {
        upgrade.allowOnly({"Seats", "price", "priceOption"});
        VehicleUpgrade one{.Seats = upgrade["Seats"].asInt(),
                           .price = upgrade["price"].asInt(),
                           .priceOption = enumField<PriceOptions>(upgrade["priceOption"])};
        if (one.Seats < 1) upgrade["Seats"].fail("an upgrade adds a seat at least");
        if (one.price < 0) upgrade["price"].fail("a price is not below 0");
        read.upgrades.push_back(one);
    }
    // The two places have fixed meanings, first and second upgrade, so a single one would leave
    // the second flag with nothing to add.
    if (!read.upgrades.empty() && read.upgrades.size() != 2)
        entry["upgrades"].fail("an entry has both upgrades or none");
    return read;
}

/// A car the catalogue lacks reads as a bus, the default entry's category.
VehicleCategory categoryOf(const std::string& carName) { return CarDynamicData::find(carName)._CarCategory; }

} // namespace

// The flags are bits, and each upgrade adds its own seats to the default. With 20 seats and
// upgrades of 5 and 10, the first alone gives 25, the second alone 30 and both 35. Negative flags
// count as no upgrade.
int VehicleCategoryUpgrade::GetCurrentSeatsCount(int upgradeFlags) const {
    if (upgrades.empty() || upgradeFlags < 0) return DefaultSeats;
    int seats = DefaultSeats;
    if (upgradeFlags & UpgradeFlags::Upgrade1) seats += upgrades[0].Seats;
    if ((upgradeFlags & UpgradeFlags::Upgrade2) && upgrades.size() >= 2) seats += upgrades[1].Seats;
    return seats;
}

int VehicleCategoryUpgrade::MaxSeats() const {
    int seats = DefaultSeats;
    for (const VehicleUpgrade& upgrade : upgrades) seats += upgrade.Seats;
    return seats;
}

VehicleUpgrade VehicleCategoryUpgrade::GetUpgradeData(int upgradeFlag) const {
    if (upgrades.empty() || upgradeFlag < 0) return {};
    // Compares the whole value instead of testing a bit, so it expects one flag; anything but the
    // second upgrade, a combination included, gives the first.
    return upgradeFlag == UpgradeFlags::Upgrade2 && upgrades.size() >= 2 ? upgrades[1] : upgrades[0];
}

VehicleUpgradeSO VehicleUpgradeSO::read(const Json& document) {
    document.allowOnly({"vehicleUpgrades", "defaultUpgrade"});
    VehicleUpgradeSO table;
    for (const Json& entry : document["vehicleUpgrades"].items()) {
        VehicleCategoryUpgrade read = readEntry(entry);
        // Lookup stops at the first match, so a second entry for a category would never be
        // reached; it is refused here instead.
        if (std::ranges::any_of(table.vehicleUpgrades,
                                [&](const VehicleCategoryUpgrade& kept) { return kept.category == read.category; }))
            entry["category"].fail("another entry is for this category");
        table.vehicleUpgrades.push_back(std::move(read));
    }
    table.defaultUpgrade = readEntry(document["defaultUpgrade"]);
    return table;
}

const VehicleUpgradeSO& VehicleUpgradeSO::Instance() {
    // Parsed on the first call and kept for the rest of the program, which keeps the references
    // handed out by the lookup valid.
    static const VehicleUpgradeSO table = read(Assets::json(AssetName));
    return table;
}

const VehicleCategoryUpgrade& VehicleUpgradeSO::FindOrUseDefault(VehicleCategory category) const {
    const auto found = std::ranges::find(vehicleUpgrades, category, &VehicleCategoryUpgrade::category);
    return found == vehicleUpgrades.end() ? defaultUpgrade : *found;
}

void linkSeatUpgrades() {
    // The table is fetched inside the lambdas, so setting the links does not load it; the first
    // question does.
    links::seatCount = [](VehicleCategory category, int flags) {
        return VehicleUpgradeSO::Instance().CurrentCpacity(category, flags);
    };
    links::maxSeatCount = [](VehicleCategory category) { return VehicleUpgradeSO::Instance().MaxSeats(category); };
}

int seatFlagsOf(const std::string& carName) { return CarDynamicData::find(carName).GetUpgradeFlag(); }

int capacityOf(const std::string& carName) {
    return VehicleUpgradeSO::Instance().CurrentCpacity(categoryOf(carName), seatFlagsOf(carName));
}

int maxSeatsOf(const std::string& carName) { return VehicleUpgradeSO::Instance().MaxSeats(categoryOf(carName)); }

// True if any of the bits passed is set, so a combination of flags does not ask whether all were
// bought.
bool isSeatUpgradePurchased(const std::string& carName, int upgrade) { return (seatFlagsOf(carName) & upgrade) != 0; }

void upgradeCapacity(const std::string& carName, int upgrade) {
    const _DynamicCarProperties& car = CarDynamicData::find(carName);
    // An empty name marks the catalogue's default entry, returned for an unknown car, and no
    // upgrade is recorded on that.
    if (!car._CarName.empty()) car.UpgradeCapacity(upgrade);
}

} // namespace kb
