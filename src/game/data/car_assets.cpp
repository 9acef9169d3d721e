/*
 * Provides the garage's category order, the shipped car names and a changing pick of popular cars.
 * The pool is filled from the shipped names, can be shuffled, and is then filtered into a pick.
 * Loading problems are logged and give null or an empty list, which callers must expect.
 */
#include "game/data/car_assets.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/constants.hpp"
#include "game/data/documents.hpp"
#include "game/data/text_values.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

template <class Asset> Asset* findAsset(const char* errorWhenMissing) {
    Asset* asset = Resources::find<Asset>(Asset::AssetName).get();
    if (!asset) Log::error("{}", errorWhenMissing);
    return asset;
}

} // namespace

CarCategoryOrder* CarCategoryOrder::Instance() { return findAsset<CarCategoryOrder>("CarCategoryOrder Not Found"); }

bool CarCategoryOrder::ValidateUniqueEnums(std::vector<VehicleCategory>& list) {
    std::set<VehicleCategory> seen;
    for (VehicleCategory& category : list) {
        // Only earlier entries are known here. If the replacement also stands later in the list,
        // that later entry counts as the repeat and is replaced in its turn.
        if (seen.contains(category)) category = GetUniqueEnumValue(seen);
        seen.insert(category);
    }
    return true;
}

VehicleCategory CarCategoryOrder::GetUniqueEnumValue(const std::set<VehicleCategory>& usedValues) {
    for (VehicleCategory category : membersOf<VehicleCategory>()) {
        if (!usedValues.contains(category)) return category;
    }
    // Reached when every category is taken, so a list longer than the set of categories ends with
    // repeated CONCEPT entries.
    return VehicleCategory::CONCEPT;
}

TextList CarDataLoader::LoadCarNames() {
    const auto text = Resources::find<std::string>(GetJsonFileName());
    if (!text) {
        Log::error("Car data file not found in Resources: {}.json", GetJsonFileName());
        return {};
    }
    const Json entries = parseOrAbsent(*text, GetJsonFileName());
    if (!entries.isArray()) {
        Log::error("Invalid JSON format: {}.json", GetJsonFileName());
        return {};
    }
    TextList names;
    for (const Json& entry : entries.items()) {
        // Entries without a name are skipped silently; they do not spoil the rest of the list.
        if (entry.has("Name") && !IsDefault(entry["Name"].asText())) names.push_back(entry["Name"].asText());
    }
    return names;
}

bool CarDataLoader::IsDefault(const std::string& carName) {
    return carName == defaultBus || carName == defaultCar || carName == safariVehicle;
}

PopularCarPool* PopularCarPool::Instance() { return findAsset<PopularCarPool>("Popular Car Pool Not Found"); }

const TextList& PopularCarPool::UpdatedPopularCarNames() {
    GeneratePopularCars();
    return extractedPopularCars;
}

void PopularCarPool::GeneratePopularCars() {
    TextList candidates;
    // Cars the player lacks come first; owned ones are added only if those are fewer than ten.
    // With 7 locked and 5 owned, all 12 become candidates.
    for (const bool owned : {false, true}) {
        if (std::ssize(candidates) >= popularCarSize) break;
        for (const auto& car : carNames) {
            if (isCarUnlocked(car) == owned && !IsWinCar(car) && !isListed(candidates, car)) candidates.push_back(car);
        }
    }
    // Must come before the resize, which would otherwise pad a short list with empty names.
    if (std::ssize(candidates) < popularCarSize) {
        Log::error("Not enough non-win cars to select 10 Popular Cars.");
        return;
    }
    // Treats the candidates as a ring: of 12, a start at 5 picks places 5 to 11 and then 0 to 2.
    // The pick keeps the pool's order, which is why shuffling the pool matters.
    std::ranges::rotate(candidates, candidates.begin() + rng().range(0, static_cast<int>(candidates.size())));
    candidates.resize(popularCarSize);
    extractedPopularCars = std::move(candidates);
}

void PopularCarPool::ShuffleCarPool() {
    if (carNames.empty()) Log::warn("No cars in the pool to shuffle.");
    rng().shuffle(carNames);
}

void PopularCarPool::RefreshCarData() { carNames = availableCarNames = CarDataLoader::LoadCarNames(); }

const TextList& PopularCarPool::GetAvailableCarNames() {
    // An empty list counts as not loaded. The refill also replaces carNames, so a shuffled order
    // is lost.
    if (availableCarNames.empty()) RefreshCarData();
    return availableCarNames;
}

bool PopularCarPool::ValidateCarNames() const {
    // An empty pool passes. The shipped names are not loaded here, so a filled pool fails while
    // that list is empty.
    return std::ranges::all_of(carNames, [this](const auto& car) { return isListed(availableCarNames, car); });
}

} // namespace kb
