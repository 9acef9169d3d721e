#include "game/results/upsells/vehicle_upsell.hpp"

#include "engine/core/strings.hpp"
#include "engine/ui/text.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_properties.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/tables.hpp"

#include <algorithm>

namespace kb {

void GameOverVehicleUpsellManager::onAwake() { instance = this; }

bool GameOverVehicleUpsellManager::CarCanBeDisplayAssetBundleCheck(const std::string& carname) {
    const _DynamicCarProperties record = CarDynamicData::carDynamicData
                                             ? CarDynamicData::carDynamicData->GetCarProperties(carname)
                                             : _DynamicCarProperties{};
    if (ZivGameConstants::isCarUnlocked(record._CarName.empty() ? carname : record._CarName)) return false;
    if (record._IsAssetBundle) return AssetBundleDownloadManager::IsCarDownloaded(carname);
    return true;
}

bool GameOverVehicleUpsellManager::AreAllGameOverUpsellUnlocked() {
    displaGameOveryUpsellVehicleList.clear();
    for (const std::string& car : ZivGameConstants::iapUpsellGameOver)
        if (CarCanBeDisplayAssetBundleCheck(car)) displaGameOveryUpsellVehicleList.push_back(car);
    const int listed = static_cast<int>(ZivGameConstants::iapUpsellGameOver.size());
    if (upSellCheckCount_ >= listed) upSellCheckCount_ = 0;
    for (const std::string& car : ZivGameConstants::iapUpsellGameOver)
        if (!CarCanBeDisplayAssetBundleCheck(car)) ++upSellCheckCount_;
    return upSellCheckCount_ == static_cast<int>(displaGameOveryUpsellVehicleList.size());
}

std::string GameOverVehicleUpsellManager::nextVehicle() {
    displaGameOveryUpsellVehicleList.clear();
    for (const std::string& car : ZivGameConstants::iapUpsellGameOver)
        if (CarCanBeDisplayAssetBundleCheck(car)) displaGameOveryUpsellVehicleList.push_back(car);
    const int count = static_cast<int>(displaGameOveryUpsellVehicleList.size());
    if (count == 0) return {};
    int at = GameOverUpsellOrderCounter;
    if (at < 0 || at >= count) at = 0;
    GameOverUpsellOrderCounter = at + 1;
    return displaGameOveryUpsellVehicleList[static_cast<std::size_t>(at)];
}

void GameOverVehicleUpsellDataManager::AssignData(const _DynamicCarProperties& car) {
    const IAPUpsellData& offer = car.IAPUpsellData;
    const bool coins = offer.typeOfIap == TypeOfIAP::COINS_UPSELL;
    setActiveIfAny(coinPurcahseButton, coins);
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
    Iterations = index < 5 ? index + 1 : 0;
}

} // namespace kb
