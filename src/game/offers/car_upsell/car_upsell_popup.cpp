/*
 * Fills the level end's car offer, sells a car from it and congratulates the player.
 * CarUpsellPopupUIHandler::Init hands each chosen car to a card, which keeps its own copy and
 * passes that copy back when its buy button is pressed. CarUnlock then charges and unlocks, and
 * only on success do the cards give way to VehicleUnlockPopup. CloseButtonPressed ends either
 * stage and runs the callback that Init was given. The cards' copies also feed the analytics, so
 * they must be filled before an event is sent.
 */
#include "game/offers/car_upsell/car_upsell_popup.hpp"

#include "engine/core/resources.hpp"
#include "engine/core/strings.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/unlock_events.hpp"
#include "game/shell/back_key.hpp"
#include "game/shell/level_start.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {

using namespace ZivGameConstants;

inline namespace CarUpsellDecisionTree {

namespace {

/// The car's picture, as the resources name it; none for a pack car whose pack is not on the device.
ui::Sprite carPicture(const std::string& car, bool fromPack) {
    if (fromPack && !CarUpsellManager::IsThisAssetBundleCarDownloaded(car)) return {};
    return Resources::find<Texture>(GetCarSprite(car));
}

// Null when the catalogue is not loaded or has no car of that name, so callers need a fallback.
// The result points at the catalogue's own entry, not at a copy.
const _DynamicCarProperties* recordOf(const std::string& car) {
    if (!CarDynamicData::isAvailable()) return nullptr;
    for (const _DynamicCarProperties& record : CarDynamicData::carDynamicData->SortedDynamicCars)
        if (record._CarName == car) return &record;
    return nullptr;
}

} // namespace

// Must run before Show, whose event reports the name, number, category and price set here. A car
// without a record falls back to the empty one, which spares the lines below a null check.
void VehicleUnlockPopup::Init(const std::string& car, int paid) {
    vehicleName = car;
    price = paid;
    static const _DynamicCarProperties kNone;
    const _DynamicCarProperties* found = recordOf(car);
    const _DynamicCarProperties& record = found ? *found : kNone;
    vehicleCategory = record._CarCategory;
    vehicleNumber = record._CarNumbInGarage;
    if (vehicleIcon) vehicleIcon->sprite = carPicture(car, record._IsAssetBundle);
    // The type's name decides the wording: any name containing "bus" in any letter case, "MiniBus"
    // for instance, shows the bus text, and every other name the car text.
    const bool bus = toLower(nameOf(record._CarType)).find("bus") != std::string::npos;
    setActiveIfAny(busText, bus);
    setActiveIfAny(carText, !bus);
}

void VehicleUnlockPopup::Show() {
    object().setActive(true);
    Popup::Show();
    popupEvent("shown");
}

void VehicleUnlockPopup::Close() {
    Popup::Close();
    popupEvent("tap", "close");
}

void VehicleUnlockPopup::Drive() {
    // Set before DriveVehicle so that whatever the level start runs already sees this source. The
    // tap is reported last, with chapter and level as they stand after that call.
    startLevelSource = "car_upsell_popup";
    DriveVehicle(vehicleName);
    popupEvent("tap", "drive");
}

void VehicleUnlockPopup::popupEvent(const std::string& action, const std::string& buttonName) const {
    AnalyticsEvent("display_congratulations_popup")
        .add("content_name", GetCurrentChapterName())
        .add("level", currentLevelNo)
        .action(action)
        .button(buttonName)
        .source("levelend")
        .add("item_type", "car")
        .add("item_name", vehicleName)
        .add("item_category", toLower(nameOf(vehicleCategory)))
        .add("item_no", vehicleNumber)
        .add("currency_type", "coins")
        .add("count_coins", price)
        .send();
}

// A null popup keeps the reference the card already has. Data without a car name leaves the
// picture, bars, speed and name as they were.
void UpsellHandler::Init(const CarUpsellDataToShow& data, CarUpsellPopupUIHandler* popup) {
    if (popup) carUpsellPopupUIHandlerRef = popup;
    carUpsellData = data;
    SetCarSprite(data);
    const CarData& car = data.carData;
    if (holdsCar()) {
        // Bars count from 0, so a health of 3 lights bars 0, 1 and 2 and dims the rest.
        for (int i = 0; i < std::ssize(healthBars); ++i)
            if (healthBars[i]) healthBars[i]->color = i < car.Health ? barON : barOFF;
        if (carSpeedText) carSpeedText->setText(Localisation::format("Garage.TopSpeed", car.Speed));
        if (carNameText) carNameText->setText(CarDynamicData::find(car.CarName)._DisplayName);
    }
    const bool discounted =
        data.carUpsellType == CarUpsellType::Discount || data.carUpsellType == CarUpsellType::HigherDiscount;
    // Other types leave the price texts alone. A car of 800 discounted to 500 shows 500 with 800
    // struck out, while a full-price car shows 800 and hides the struck price. The charge is taken
    // from carPurchasePrice, so the data must keep that in step with the price shown here.
    if (data.carUpsellType == CarUpsellType::NoDiscounted || discounted) {
        if (priceText) priceText->setNumber(discounted ? data.discountedPrice : data.originalPrice);
        setActiveIfAny(slashPriceParentGO, discounted);
        if (discounted && slashPriceText) slashPriceText->setNumber(data.originalPrice);
    }
}

void UpsellHandler::SetCarSprite(const CarUpsellDataToShow& data) {
    if (data.carData.CarName.empty() || !carImage) return;
    // Without a picture the card keeps the image it has, unlike VehicleUnlockPopup::Init, which
    // assigns the empty sprite.
    if (const ui::Sprite picture = carPicture(data.carData.CarName, data.carData.CarAssetbundle))
        carImage->sprite = picture;
}

void UpsellHandler::BuyButtonPressed() {
    if (carUpsellPopupUIHandlerRef) carUpsellPopupUIHandlerRef->BuyButtonPressed(carUpsellData);
}

void CarUpsellPopupUIHandler::onAwake() {
    // The back key closes the cards, or the congratulations that took their place, as the close button does.
    ZivBackButtonHelper::closes(
        BackLayer::ScreenPopup, *this, [this] { return object().activeInHierarchy(); },
        [this] { CloseButtonPressed(); });
}

void CarUpsellPopupUIHandler::Init(const CarsSelectedResult& result, int balance, std::function<void()> closed) {
    upsellClosedCallback = std::move(closed);
    if (CurrentBalanceText) CurrentBalanceText->setNumber(balance);
    // Cards and cars pair up by position and the shorter list ends the loop. A card that never
    // received a car has an empty name, and TriggerPopupEvent skips it.
    for (std::size_t i = 0; i < upsellHandlers.size() && i < result.carUpsellDataList.size(); ++i)
        if (upsellHandlers[i]) upsellHandlers[i]->Init(result.carUpsellDataList[i], this);
    // The banner stays hidden through a purchase too; CloseButtonPressed brings it back.
    ZivAdHelper::ToggleBanner(false);
    TriggerPopupEvent("shown");
}

bool CarUpsellPopupUIHandler::CarUnlock(const CarUpsellDataToShow& data) {
    const int charge = data.carPurchasePrice;
    // A charge of 0, as in default data, is refused rather than giving the car away free.
    if (charge < 1 || !ScoreManager::coins.covers(charge)) return false;
    const _DynamicCarProperties* record = recordOf(data.carData.CarName);
    std::string spendType;
    {
        // Lives to the end of this block, so the charge and the unlock both happen while it is
        // held. Moving either one below the brace would separate them.
        const store::Together paidForTheCar;
        // Asked before the balance drops, while the coins about to be spent are still counted in
        // it.
        spendType = IsCoinsBought(charge);
        ScoreManager::UpdateCoinBalance(-charge);
        UnlockCar(data.carData.CarName);
    }
    // Has to follow the unlock, or the lists would be refreshed from the state before the
    // purchase.
    if (CarDynamicData::isAvailable()) CarDynamicData::carDynamicData->UpdateCategoryLists();
    ZivFireBaseHelper::UnlockItemFirebaseEvent({.item_type = "car",
                                                .source = source,
                                                .item_category = record ? nameOf(record->_CarCategory) : "",
                                                .item_name = data.carData.CarName,
                                                .item_no = record ? std::to_string(record->_CarNumbInGarage) : "",
                                                .type = "coins",
                                                .count = std::to_string(charge),
                                                .coins_spent = spendType});
    return true;
}

void CarUpsellPopupUIHandler::BuyButtonPressed(const CarUpsellDataToShow& data) {
    // Only a car that was paid for is congratulated, and can be driven.
    if (!CarUnlock(data)) return;
    TriggerPopupEvent("close");
    setActiveIfAny(mainPanel, false);
    if (unlockPopup) {
        // The price passed on is what was charged, so a discounted car is reported with its
        // discounted cost.
        unlockPopup->Init(data.carData.CarName, data.carPurchasePrice);
        unlockPopup->Show();
    }
    // Stores the tiers again now that the car is owned; before CarUnlock they would still be built
    // with it as not owned.
    if (CarDynamicData::isAvailable())
        CarUpsellManager::SetCarCategoryList(CarDynamicData::carDynamicData->SortedDynamicCars);
}

// The four lists grow together, so the same position in each means the same car. That is why a
// missing record adds an empty category and "0" instead of nothing: three cars costing 100, 200
// and 300 send "100,200,300", with three entries in the other fields as well.
void CarUpsellPopupUIHandler::TriggerPopupEvent(const std::string& action) const {
    std::vector<std::string> names, categories, numbers, prices;
    for (const Ref<UpsellHandler>& card : upsellHandlers) {
        if (!card || !card->holdsCar()) continue;
        const CarUpsellDataToShow& data = card->GetCarUpsellData();
        const _DynamicCarProperties* record = recordOf(data.carData.CarName);
        names.push_back(data.carData.CarName);
        categories.push_back(record ? toLower(nameOf(record->_CarCategory)) : "");
        numbers.push_back(record ? std::to_string(record->_CarNumbInGarage) : "0");
        prices.push_back(std::to_string(data.carPurchasePrice));
    }
    AnalyticsEvent("display_upsell_popup")
        .add("content_name", GetCurrentChapterName())
        .add("level", currentLevelNo)
        .action(action)
        .source("levelend")
        .add("item_type", "car")
        .add("item_name", join(names, ","))
        .add("item_category", join(categories, ","))
        .add("item_no", join(numbers, ","))
        .add("currency_type", "coins")
        .add("count_coins", join(prices, ","))
        .send();
}

void CarUpsellPopupUIHandler::CloseButtonPressed() {
    TriggerPopupEvent("close");
    if (unlockPopup && unlockPopup->object().activeInHierarchy()) unlockPopup->Close();
    // Moved into a local because the member belongs to the object destroyed below. The callback
    // runs last, when the offer is gone and the banner is back, so it can open the next screen.
    std::function<void()> closed = std::move(upsellClosedCallback);
    object().setActive(false);
    object().destroy();
    ZivAdHelper::ToggleBanner(true);
    if (closed) closed();
}

} // namespace CarUpsellDecisionTree
} // namespace kb
