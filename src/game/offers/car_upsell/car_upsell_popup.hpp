#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/vehicle_types.hpp"
#include "game/offers/car_upsell/car_upsell_manager.hpp"
#include "game/shell/popups/popup.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kb {

inline namespace CarUpsellDecisionTree {

class CarUpsellPopupUIHandler;

/// The congratulations for a car just bought in the car offer: its picture, whether it is a bus or a car, and a
/// way to drive it at once.
class VehicleUnlockPopup : public Popup {
public:
    Ref<ui::Image> vehicleIcon;
    Ref<Object> carText;
    Ref<Object> busText;
    std::string vehicleName;
    VehicleCategory vehicleCategory = VehicleCategory::BUS;
    int vehicleNumber = 0;
    int price = 0;

    void Init(const std::string& car, int paid);
    void Show() override;
    void Close() override;
    /// Plays the next level in the new car.
    void Drive();

private:
    void popupEvent(const std::string& action, const std::string& buttonName = {}) const;
};

/// One card of the car offer: the car's picture, speed, health and price, the full price struck out when it is
/// discounted, and its buy button.
class UpsellHandler : public Component {
public:
    std::vector<Ref<ui::Image>> currencyImages;
    Ref<ui::Text> priceText;
    Ref<ui::Text> slashPriceText;
    Ref<Object> slashPriceParentGO;
    Ref<ui::Image> carImage;
    Ref<ui::Text> carSpeedText;
    Ref<ui::Text> carNameText;
    /// Each shows `barON` while it is below the car's health.
    std::vector<Ref<ui::Image>> healthBars;
    Color barON = kWhite;
    Color barOFF = kWhite;
    Ref<CarUpsellPopupUIHandler> carUpsellPopupUIHandlerRef;
    CarUpsellDataToShow carUpsellData;

    void Init(const CarUpsellDataToShow& data, CarUpsellPopupUIHandler* popup);
    void BuyButtonPressed();
    void SetCarSprite(const CarUpsellDataToShow& data);
    const CarUpsellDataToShow& GetCarUpsellData() const { return carUpsellData; }
    bool holdsCar() const { return !carUpsellData.carData.CarName.empty(); }
};

/// The level end's offer of three cars, with the balance above them. A buy takes the coins at once and opens the
/// congratulations in place of the cards; the close button takes everything away.
class CarUpsellPopupUIHandler : public Component {
public:
    static constexpr auto PrefabPath = "CarUpsell/Popup/";
    static constexpr auto PrefabNameCarUpsellPopup = "CarUpsellCanvas";

    Ref<ui::Text> CurrentBalanceText;
    /// In display order.
    std::vector<Ref<UpsellHandler>> upsellHandlers;
    /// What purchases report as their source.
    std::string source = "levelend";
    Ref<Object> mainPanel;
    Ref<VehicleUnlockPopup> unlockPopup;

    void Init(const CarsSelectedResult& result, int balance, std::function<void()> closed);
    void BuyButtonPressed(const CarUpsellDataToShow& data);
    /// Takes the coins and gives the car; false, changing nothing, when nothing can be charged or it is short.
    bool CarUnlock(const CarUpsellDataToShow& data);
    void TriggerPopupEvent(const std::string& action) const;
    void CloseButtonPressed();

private:
    void onAwake() override;

    std::function<void()> upsellClosedCallback;
};

} // namespace CarUpsellDecisionTree
} // namespace kb
