/*
 * Works out what a catalogue record can't hold itself because it depends on the game being played
 * or on the save: the stats in play, the place among the owned cars and the seat upgrades.
 */
#include "game/data/car_properties.hpp"

#include "game/data/links.hpp"
#include "game/data/ziv_game_constants.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

int valueInPlay(const UpgradableStat& stat) {
    return runningKind().own().carUpgrades() ? stat.CurrentValue() : stat.defaultValue;
}

SavedAt<int> seatUpgrades(const std::string& car) { return SavedAt<int>{KEY_CARCAPACITY + car, UpgradeFlags::None}; }

} // namespace

int _DynamicCarProperties::_Health() const { return valueInPlay(*_HealthStat); }

int _DynamicCarProperties::_Speed() const { return valueInPlay(*_SpeedStat); }

// Smaller numbers sort earlier. The default bus at 1000 and the safari bus at 10001 follow the
// acquired cars while those number no more than 1000.
int _DynamicCarProperties::getCarNumber() const {
    constexpr int kAfterAcquiredCars = 1000;
    constexpr int kLast = 10001;
    if (_CarName == safariVehicle) return kLast;
    return _CarName == defaultBus ? kAfterAcquiredCars : GetMyCarOrder(_CarName);
}

// Adds to what is saved: with 1 stored, a value of 2 stores 3.
void _DynamicCarProperties::UpgradeCapacity(int value) const { seatUpgrades(_CarName) = GetUpgradeFlag() | value; }

bool _DynamicCarProperties::IsUpgradePurchased(int upgradeToCheck) const {
    return (GetUpgradeFlag() & upgradeToCheck) != 0;
}

// Only the two upgrades' bits count, whatever else the saved number holds.
int _DynamicCarProperties::GetUpgradeFlag() const {
    return seatUpgrades(_CarName) & (UpgradeFlags::Upgrade1 | UpgradeFlags::Upgrade2);
}

int _DynamicCarProperties::Capacity() const { return links::seatCount(_CarCategory, GetUpgradeFlag()); }

int _DynamicCarProperties::MaxSeats() const { return links::maxSeatCount(_CarCategory); }

} // namespace kb
