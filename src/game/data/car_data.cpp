/*
 * Loads the car catalogue into a working list, edits prices and unlock rules there, and writes it
 * back. The setters change only the list in memory, so UpdateValues must follow for the edits to
 * reach the catalogue document. Copying to the clipboard writes out the working list directly and
 * leaves that document alone.
 */
#include "game/data/car_data.hpp"

#include "game/data/catalogue_format.hpp"
#include "platform/device.hpp"

namespace kb {

using Car = _DynamicCarProperties;

void CarData::LoadValues() {
    cardata = readCatalogue(txtCD);
    // Orders by category, then by garage number; cars equal in both keep their catalogue order.
    std::ranges::stable_sort(cardata, {},
                             [](const Car& car) { return std::pair(car._CarCategory, car._CarNumbInGarage); });
}

void CarData::UpdateValues() { _carDynamicData = writeCatalogue(cardata, version); }

void CarData::CopyJSONToClipBoard() { platform::device().copyToClipboard(writeCatalogue(cardata, version).dump()); }

int CarData::GetVehicleIndexinCategory(const std::string& carName) const {
    const auto wanted = std::ranges::find(cardata, carName, &Car::_CarName);
    if (wanted == cardata.end()) return 0;
    // The address breaks ties, so cars with equal garage numbers still get different positions.
    // Numbers 1, 2 and 2 in one category give 1, 2 and 3. Counting the car itself makes positions
    // start at 1, which leaves 0 for an unknown name.
    const auto rank = [](const Car& car) { return std::pair(car._CarNumbInGarage, &car); };
    return static_cast<int>(std::ranges::count_if(cardata, [&](const Car& car) {
        return car._CarCategory == wanted->_CarCategory && rank(car) <= rank(*wanted);
    }));
}

void CarData::setPrices(PriceList Car::*prices, CustomOptionPricing price) {
    // Overwrites the entries already there and keeps each list's length, so an empty price list
    // stays empty.
    for (Car& car : cardata) std::ranges::fill(car.*prices, price);
}

// Sets the five price lists; the colour and neon spectrum prices are single values with their own
// setters.
void CarData::setVideoAndCoins(int video, int coins) {
    setColorPalletteValuse(video, coins);
    setDecalValuse(video, coins);
    setRimValuse(video, coins);
    setSpoilerValuse(video, coins);
    setNeonValuse(video, coins);
}

void CarData::setColorPalletteValuse(int video, int coins) { setPrices(&Car::_ColorPallettePricing, {video, coins}); }

void CarData::setDecalValuse(int video, int coins) { setPrices(&Car::_DecalsPricing, {video, coins}); }

void CarData::setRimValuse(int video, int coins) { setPrices(&Car::_RimPricing, {video, coins}); }

void CarData::setSpoilerValuse(int video, int coins) { setPrices(&Car::_SpoilerPricing, {video, coins}); }

void CarData::setNeonValuse(int video, int coins) { setPrices(&Car::_NeonPricing, {video, coins}); }

void CarData::setColorSpecValues(int video, int coin) {
    for (Car& car : cardata) car._ColorSpectrumPricing = {video, coin};
}

void CarData::setNeonSpecValuse(int video, int coin) {
    for (Car& car : cardata) car._NeonSpectrumPricing = {video, coin};
}

void CarData::MigrateSpeedAndHealthData() {
    for (const Car& car : cardata) {
        // The stats are reached through pointers, so they change even though the car is const, and
        // both must exist. A stat at level 3 of 5 with default 80 keeps the 80 and becomes level 1
        // of 1.
        for (const auto& stat : {car._HealthStat, car._SpeedStat})
            *stat = {.isUpgradable = false, .defaultValue = stat->defaultValue, .currentLevel = 1, .maxLevel = 1};
    }
}

void CarData::FixTestDrive() {
    for (Car& car : cardata) {
        // Cars that coins do not unlock keep their settings; the others get a test drive for one
        // ad, whatever value they had.
        if (!car._UnlockByCoin) continue;
        car._UnlockByAds = true;
        car._IsTestDrive = true;
        car._TestDriveAdsValue = 1;
    }
}

} // namespace kb
