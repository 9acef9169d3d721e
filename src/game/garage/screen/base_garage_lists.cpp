/*
 * Keeps the garage's car lists in step with what the player owns, and picks which category or car
 * comes up next. Ownership is read from the saved keys and copied onto the shared records in
 * CarDynamicData, after which the category lists are rebuilt from them. The shuffle works on the
 * list that LocalGarageOrder returns, and the car is then spawned from that same list. Methods
 * that need the catalogue test isAvailable first and leave things as they are when it isn't
 * loaded.
 */
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/constants.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/tables.hpp"
#include "game/garage/screen/base_garage.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

// Turns from 0 to 1 once the colours have been given, so they are given only once.
constexpr Saved<int> kColoursGivenToOldPlayers{"CarColor_UpdatedTo1_2", 0};
// Counts on FREE being the last category and on the values running from 0 without gaps.
constexpr int kCategoryCount = static_cast<int>(VehicleCategory::FREE) + 1;

/// The first category from `category`, one `step` at a time round the enumeration, that has cars.
VehicleCategory nextWithCars(const std::string& category, int step) {
    // A name that is no category starts the search from BUS.
    int number = static_cast<int>(parseEnum<VehicleCategory>(category).value_or(VehicleCategory::BUS));
    if (!CarDynamicData::isAvailable()) return static_cast<VehicleCategory>(number);
    const auto& lists = CarDynamicData::carDynamicData->SortedCategoryCars;
    // The school bus is always owned, so at least the player's own cars are found.
    for (int tried = 0; tried < kCategoryCount; ++tried) {
        // A remainder can be negative in C++, so the count is added before the second one. With
        // five categories, a step of -1 from 0 gives -1, then 4, and the search wraps to the last.
        number = ((number + step) % kCategoryCount + kCategoryCount) % kCategoryCount;
        if (!lists[static_cast<std::size_t>(number)]._SortedCarsList.empty()) break;
    }
    return static_cast<VehicleCategory>(number);
}

} // namespace

// Though const, this writes to the shared catalogue records, not to the garage itself.
void BaseGarage::markUnlockedCars() const {
    if (!CarDynamicData::isAvailable()) return;
    auto& cars = CarDynamicData::carDynamicData->DynamicCars;
    for (int i = 0; i < std::min(CurrentListSize, static_cast<int>(cars.size())); ++i) {
        _DynamicCarProperties& car = cars[static_cast<std::size_t>(i)];
        if (!keys::carOwned(car._CarName)) continue;
        car._IsCarUnlocked = true;
        // An owned car is no longer offered for coins, because coinPrice takes its offer from
        // _UnlockByCoin.
        car._UnlockByCoin = car._UnlockByAds = false;
    }
}

// Ownership is marked before the category lists are rebuilt, so that the lists are made from
// up-to-date records.
Routine BaseGarage::ReInit() {
    markUnlockedCars();
    if (!CarDynamicData::isAvailable()) co_return;
    CarDynamicData::carDynamicData->UpdateCategoryLists();
    listCategory_ = parseEnum<VehicleCategory>(CurrentCarCategory.get()).value_or(VehicleCategory::POPULAR);
    if (!LocalGarageOrder().empty()) co_await seconds(0.25);
}

void BaseGarage::ReInitGarage() {
    run(ReInit());
    Init();
}

void BaseGarage::ReLoadLocalGarage() {
    if (CarDynamicData::isAvailable())
        CurrentListSize = static_cast<int>(CarDynamicData::carDynamicData->DynamicCars.size());
    // CurrentCar is read when the delay is over, so a car chosen in the meantime is the one looked
    // up.
    invoke("ReLoadLocalGarageOrder", 0.1f, [this] {
        currentType = CarDynamicData::find(CurrentCar);
        if (CarDynamicData::isAvailable()) CarDynamicData::carDynamicData->UpdateCategoryLists();
        listCategory_ = currentType._CarCategory;
        run(ReInit());
    });
}

// Shuffles in place from the end: slot n - 1 is swapped with a drawn slot, and then n shrinks by
// one. Three cars take two swaps, at n = 3 and n = 2; a single car takes none.
void BaseGarage::ShuffleCarsInCurrentCategory() {
    CarList& list = LocalGarageOrder();
    if (list.empty()) return Log::warn("No cars loaded in LocalGarageOrder to shuffle.");
    Random shuffler(rng().bits());
    for (int n = static_cast<int>(list.size()); n >= 2; --n)
        std::swap(list[static_cast<std::size_t>(shuffler.range(0, n))], list[static_cast<std::size_t>(n - 1)]);
    Last_Current_Index = 0;
    debugShuffledCarNames.clear();
    for (const _DynamicCarProperties& car : list) debugShuffledCarNames.push_back(car._CarName);
    removeShownCar();
    GenerateCarFromShuffledList();
}

void BaseGarage::GenerateCarFromShuffledList() {
    const CarList& list = LocalGarageOrder();
    if (list.empty()) return Log::warn("No cars to spawn.");
    removeShownCar();
    // The saved index may come from a longer list: 7 in a list of five becomes 4. The empty list
    // is turned away above, since clamp needs an upper bound that isn't below 0.
    Last_Current_Index = std::clamp(Last_Current_Index.get(), 0, static_cast<int>(list.size()) - 1);
    const _DynamicCarProperties car = list[static_cast<std::size_t>(Last_Current_Index.get())];
    showCar(car);
    SetCameraAngleAndColor();
    SwitchToLastVisitedCar = false;
    isMyCarFtueDone = true;
    Log::info("Spawned shuffled car: {}", car._CarName);
}

VehicleCategory BaseGarage::GetNextCategoryNumber(const std::string& currCategory) {
    return nextWithCars(currCategory, 1);
}

VehicleCategory BaseGarage::GetPrevCategoryNumber(const std::string& currCategory) {
    return nextWithCars(currCategory, -1);
}

// False while the catalogue isn't loaded, but true for a loaded catalogue with no cars, as all_of
// is on an empty range.
bool BaseGarage::CheckForDriveEmAll() {
    if (!CarDynamicData::isAvailable()) return false;
    return std::ranges::all_of(CarDynamicData::carDynamicData->DynamicCars,
                               [](const _DynamicCarProperties& car) { return keys::carOwned(car._CarName).get(); });
}

void BaseGarage::UpdateWinCars() {
    if (CarDynamicData::isAvailable()) WinCars = CarDynamicData::carDynamicData->GetWinCars(false);
}

void BaseGarage::CheckForColorUnlockCars() {
    if (isUnlockingCarUnlockColors != 1 || !CarDynamicData::isAvailable()) return;
    for (const _DynamicCarProperties& car : CarDynamicData::carDynamicData->SortedDynamicCars)
        if (keys::carOwned(car._CarName)) UnlockCarColors(car._CarName);
}

// The colours are saved before the flag. If the game stops between the two saves, the next run
// sets the same three colours again, which changes nothing.
void BaseGarage::CarColorCheckUpdateScenario() {
    if (isNewUser || kColoursGivenToOldPlayers != 0) return;
    for (int colour = 1; colour <= 3; ++colour) keys::colorUnlocked(defaultBus, colour) = true;
    store::save();
    kColoursGivenToOldPlayers = 1;
    store::save();
}

} // namespace kb
