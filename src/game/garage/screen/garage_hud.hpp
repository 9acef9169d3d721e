#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "engine/ui/sprite.hpp"
#include "game/data/car_properties.hpp"

namespace kb {

class BarPanel;

/// Which of the garage's ways with a car it offers: to unlock it, to test-drive it, or to drive it.
struct GarageOffer {
    bool coins = false;
    bool blueprints = false;
    bool video = false;
    bool select = false;
    bool testDriveVideo = false;
    bool testDriveFree = false;
    bool designerBadge = false;
    bool eventBanner = false;
    /// The customisation panel is open to the car.
    bool customisation = true;
    /// "Garage.Driving.Button" for the car already in use, or "Garage.Drive.Button".
    const char* selectKey = "Garage.Drive.Button";
    /// The safari bus, until the safari park has been explored from here, is driven there by its banner alone.
    bool safariBanner = false;
    /// The way to the combo event, whose grand prize the car is and which alone gives it.
    bool comboEvent = false;
    /// The way to the seasonal event, while it runs, whose grand prize the car is.
    bool seasonalEvent = false;

    /// Decides for the car from its record and what is saved; clears a test drive left unlocked.
    static GarageOffer of(const _DynamicCarProperties& car);
};

/// The garage's heads-up display: the car's name, health and speed, its place in the list, the ways the garage
/// offers with it, and the count of the player's cars. It redraws whenever the car on show changes.
class BaseGarageUIManager : public Component {
public:
    static inline Ref<BaseGarageUIManager> instance;

    /// "115MPH".
    Ref<ui::Text> CarSpeed;
    /// The car's id, which is never shown to the player.
    Ref<ui::Text> CarName;
    Ref<ui::Text> CarDisplayName;
    /// "3/ 25".
    Ref<ui::Text> CarNumber;
    Ref<ui::Text> myCarCountsText;
    Ref<ui::Text> CoinButtonText;
    Ref<ui::Text> BluePrintsButtonText;
    Ref<ui::Text> WatchVideoButtonText;
    Ref<ui::Text> TestDriveVideoButtonText;
    Ref<ui::Text> TestDriveInfoText;

    // The buttons each stand for one way of `GarageOffer`; any may be missing.
    Ref<Object> CoinsButton;
    Ref<Object> BluePrintsButton;
    Ref<Object> WatchVideoButton;
    Ref<Object> SelectCurrentCar;
    Ref<Object> TestDriveVideoButton;
    Ref<Object> TestDriveButtonWithOutAds;
    Ref<Object> DesignerCarBrandImage;
    Ref<Object> specialEventBanner;
    /// Takes the safari bus to the safari park.
    Ref<Object> safariMapBanner;
    /// To the combo event, for its grand prize.
    Ref<Object> CustomEventCarBtn;
    /// To the seasonal event, for its grand prize.
    Ref<Object> SeasonalEventCarBtn;
    /// The customisation panel's holder, closed to event prizes.
    Ref<Object> customisationHolder;

    /// One a point of health.
    std::vector<Ref<ui::Image>> healthBars;
    ui::Sprite barON;
    ui::Sprite barOFF;
    /// The speed gauge.
    Ref<BarPanel> speedBars;
    /// Comes up 1.6 s after each redraw.
    Ref<Object> disableFadePanel;
    Ref<Object> FadePanel;
    Ref<Object> CarCategoryScrollPanel;
    Ref<Object> NoInternetPopup;
    Ref<Object> noVideoAvailablePopup;
    /// `AddCamSwitcher` puts the camera switcher on the first, with the second as its classic camera.
    Ref<Object> garageCamera;
    Ref<Object> mainCamera;

    /// The record of the last redraw; no id before the first.
    _DynamicCarProperties currentSelectedCarProperties;

    void GarageUIRefresh(const _DynamicCarProperties& car, bool refresh);
    void UpdateVehicleDetails(const _DynamicCarProperties& car) { GarageUIRefresh(car, true); }
    void UpdateCategoryDetails(VehicleCategory category);
    void Vehicle_Selected();
    /// For a change of language.
    void UpdateUIText();
    void ShowMyCarsCount();
    Routine AddCamSwitcher();
    /// Opens the popup of a random car.
    void ShuffleCars();

private:
    void onAwake() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;

    void drawStats(const _DynamicCarProperties& car);
    void setSelectText(const char* key);
    Routine EnableFadePanel();
    /// The first visit's gift, and then the invitation to customise, each a frame apart.
    Routine ShowFirstVisitPopups();

    RoutineHandle fade_;
};

} // namespace kb
