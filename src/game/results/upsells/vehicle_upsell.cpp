/*
 * Picks the vehicle that a level end offers and fills in the texts around that offer. The pick
 * filters the served candidate list, walks it from a saved position and stores the position after
 * the chosen entry, so successive calls move through the list. A separate list of cars that are
 * showable and not owned is rebuilt on request and shared through a static member. The coin deal
 * and the offer line are independent components; the line keeps a saved rotation of its own.
 */
#include "game/results/upsells/vehicle_upsell.hpp"

#include "engine/core/strings.hpp"
#include "engine/ui/text.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_properties.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/tables.hpp"

#include <algorithm>
#include <iterator>

namespace kb {

void GameOverVehicleUpsellManager::onAwake() { instance = this; }

// Ownership is tested first, under the record's own name when it has one and under the given name
// otherwise. Only cars delivered as asset bundles then need their download.
bool GameOverVehicleUpsellManager::CarCanBeDisplayAssetBundleCheck(const std::string& carname) {
    const _DynamicCarProperties record = CarDynamicData::carDynamicData
                                             ? CarDynamicData::carDynamicData->GetCarProperties(carname)
                                             : _DynamicCarProperties{};
    if (ZivGameConstants::isCarUnlocked(record._CarName.empty() ? carname : record._CarName)) return false;
    if (record._IsAssetBundle) return AssetBundleDownloadManager::IsCarDownloaded(carname);
    return true;
}

bool GameOverVehicleUpsellManager::AreAllGameOverUpsellUnlocked() {
    // The list is static and outlives the call, so without the clear each rebuild would append the
    // same cars again.
    displaGameOveryUpsellVehicleList.clear();
    for (const std::string& car : ZivGameConstants::iapUpsellGameOver)
        if (CarCanBeDisplayAssetBundleCheck(car)) displaGameOveryUpsellVehicleList.push_back(car);
    // The count carries over from call to call, but never reaches the length of the list: with every candidate
    // owned it comes round to 0, the length of an empty showable list.
    const int listed = static_cast<int>(ZivGameConstants::iapUpsellGameOver.size());
    for (const std::string& car : ZivGameConstants::iapUpsellGameOver)
        if (!CarCanBeDisplayAssetBundleCheck(car) && ++upSellCheckCount_ >= listed) upSellCheckCount_ = 0;
    return upSellCheckCount_ == static_cast<int>(displaGameOveryUpsellVehicleList.size());
}

std::pair<std::string, int> walkRotation(const TextList& list, int start,
                                         const std::function<bool(const std::string&)>& offered) {
    if (list.empty()) return {{}, 0};
    // With three entries, a start of 2 that is accepted returns 3 as the next position; the
    // following walk reads 3 as 0. The returned position may thus equal the list's length, and
    // each reader has to wrap it.
    const auto wrapped = [&list](int p) { return p < 0 || p >= std::ssize(list) ? 0 : p; };
    int p = wrapped(start);
    for (std::size_t looked = 0; looked < list.size(); ++looked) {
        if (offered(list[static_cast<std::size_t>(p)])) return {list[static_cast<std::size_t>(p)], p + 1};
        p = wrapped(p + 1);
    }
    return {{}, p};
}

std::string GameOverVehicleUpsellManager::nextVehicle() {
    TextList vehicles;
    // This filter is the one in `ZivGameConstants`, not this class's method of the same name,
    // which rejects owned cars. The saved position indexes the filtered list, so it can point at
    // another car once the set of showable cars changes.
    std::ranges::copy_if(ZivGameConstants::iapUpsellGameOver, std::back_inserter(vehicles),
                         &ZivGameConstants::CarCanBeDisplayAssetBundleCheck);
    const bool allOwned = std::ranges::all_of(vehicles, ZivGameConstants::isCarUnlocked);
    // After an event the offer passes over the cars already owned, while there are others.
    const bool skipOwned = runningKind().isEvent() && !allOwned;
    // When owned cars are skipped at least one is not owned, so the walk finds a car. An empty
    // list yields an empty name and resets the saved position to 0.
    const auto [chosen, next] = walkRotation(vehicles, GameOverUpsellOrderCounter, [skipOwned](const std::string& car) {
        return !skipOwned || !ZivGameConstants::isCarUnlocked(car);
    });
    GameOverUpsellOrderCounter = next;
    return chosen;
}

void GameOverVehicleUpsellDataManager::AssignData(const _DynamicCarProperties& car) {
    const IAPUpsellData& offer = car.IAPUpsellData;
    const bool coins = offer.typeOfIap == TypeOfIAP::COINS_UPSELL;
    setActiveIfAny(coinPurcahseButton, coins);
    // For other offers the texts and the badge keep whatever they held before.
    if (!coins) return;
    if (strikedOutCoinValue) strikedOutCoinValue->setText(offer.strikedId);
    if (coinValue) coinValue->setNumber(car._CoinValue);
    if (discountPerventage) discountPerventage->setKey(kSaveKey, {std::to_string(offer.discountValue)});
    setActiveIfAny(discountBadge, offer.discountValue > 0);
}

void GameOverIapUpsellTexts::onEnable() {
    int index = Iterations;
    if (index < 0 || index >= std::ssize(kLines)) index = 0;
    if (offerText) offerText->setKey(std::string(kLines[static_cast<std::size_t>(index)]));
    // The 5 is the last index of `kLines` and must change with its length. A saved 4 shows the
    // fifth line and stores 5; 5 shows the sixth and stores 0. The count moves on even without a
    // text to fill.
    Iterations = index < 5 ? index + 1 : 0;
}

} // namespace kb
