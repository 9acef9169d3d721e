#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/car_properties.hpp"
#include "game/data/car_type_data.hpp"
#include "game/data/saved.hpp"
#include "game/services/ads/ads_type.hpp"

namespace kb {

class Cars;

/// The garage: one car at a time on its stage, from the list of the chosen category. It owns the category and the
/// place in its list, makes and removes the car on show, and raises the events from which the HUD redraws. Its way
/// out is in base_garage_exits.cpp.
class BaseGarage : public Component {
public:
    static constexpr auto kSceneName = "Garage";

    static inline Ref<BaseGarage> _inst;
    /// After the first category of the set-up, and when browsing runs into another category; the tabs listen.
    static inline Event<VehicleCategory> OnSetCategoryForFirstTime;
    /// Set while the garage is being put away, so that tabs switched off then don't change the category.
    static inline bool isGettingDestroyed = false;
    static inline VehicleTypes curVehicleType = VehicleTypes::BUS;
    /// Set before the garage opens to show the car last shown, or set to be shown, in the saved category
    /// (`Last_Category_Visited`, `Last_Current_Index`) in place of the school bus; cleared once a car is shown.
    static inline bool SwitchToLastVisitedCar = false;
    /// Set before the garage opens to show this car, in its own category, for viewing only: the player's current
    /// car stays as it is. Cleared once read; a car the catalogue lacks is passed over.
    static inline std::string CarToView;
    /// Set whenever a car is shown; until then the garage opens on the player's own cars.
    static constexpr Saved<bool> isMyCarFtueDone{"MyCarFTUEDone", true};

    /// Whenever a car becomes the one on show.
    Event<const _DynamicCarProperties&> _vehicleChanged;
    /// Whenever the player's current car is written while the garage is up.
    Event<const _DynamicCarProperties&> _vehicleSelected;
    /// Whenever the saved category is written while the garage is up.
    Event<VehicleCategory> _categoryChanged;

    /// The record of the car on show, or of the current car between cars.
    _DynamicCarProperties currentType;
    /// The car is made here, and stands on it.
    Ref<Object> carSpawnPoint;
    /// Eased every frame to the camera target of the type of vehicle on show.
    Ref<Object> cameraPosition;
    CarTypeData carTypeData;
    /// Speed per bar of the speed gauge.
    float speedbarvalue = 37;
    /// The field of view that the framing aims for, eased to the type's.
    float newFOV = 50;
    /// Copied from the record on show by the HUD; the framing reads them.
    float GarageCamMargin = 0;
    float HeightOffset = 0;
    /// What is framed while no car is on show.
    Bounds b{{-0.6352f, -2.3268f, 4.9455f}, {0.5242f, -1.1700f, 8.2009f}};

    Ref<Object> NextButton;
    Ref<Object> PreviousButton;
    /// Cleared by the first tap on either.
    bool ShowNextPrevButton = true;
    /// The car's code name, for testers; hidden whenever the screen is enabled.
    Ref<ui::Text> carCodeText;
    Ref<Object> GarageGreetingsPopup;
    /// Says that the next lesson needs the internet.
    Ref<Object> noInternelLevelPanel;
    Ref<Object> NoInternetPopup;
    /// The seasonal event's intro, which the list of events opens over the garage.
    Ref<Object> seasonalEventIntroScreen;

    std::string previousCategory;
    /// How many records of the catalogue the unlock refresh walks.
    int CurrentListSize = 0;
    /// The names of the shuffled list, in order.
    TextList debugShuffledCarNames;
    /// A way back into play has begun: no other is taken until the screen is gone.
    bool isBackToLevsPlayedActionTaken = false;

    Object* CurrentVisibleCar() const { return currentVisibleCar_.get(); }
    Cars* CurrentCarScript() const { return currentCarScript_.get(); }
    /// The shown category's list. It is the catalogue's own, so that a shuffle here reorders it there too, until the
    /// lists are rebuilt; an empty one without a catalogue.
    CarList& LocalGarageOrder() const;
    /// The record at the shown index, or null when the index is outside the list.
    const _DynamicCarProperties* shownRecord() const;
    /// The car on show when a video may be asked for it: none without one, and none, with the no-internet panel,
    /// offline.
    const _DynamicCarProperties* shownForVideo();
    /// The category whose list is shown.

    /// Shows that category: by name, `POPULAR` for an unknown one. After `delay` seconds, if any.
    void SetCarCategory(const std::string& category, float delay = 0, bool gotocar = false);
    void GenerateCar(bool gotocar);
    /// The car's template at the spawn point, under it; null for a car with none.
    Object* GenerateCar(const _DynamicCarProperties& car, Object& spawnPoint);
    /// A car made to stand on a stage: nothing drives it, nothing moves it but the turntable, and it is silent.
    static void standStill(Object& car);
    void _Next();
    void _Previous();

    /// Tells the HUD of the car at the shown index again.
    void Init();
    /// Brings the catalogue's unlock flags in step with the saved unlocks, and rebuilds the lists.
    Routine ReInit();
    void ReInitGarage();
    /// The same after the catalogue itself changed.
    void ReLoadLocalGarage();
    void ShuffleCarsInCurrentCategory();
    void GenerateCarFromShuffledList();

    void SetCameraAngleAndColor();
    /// Eases the camera rig towards the type's target, and the field of view towards the type's.
    void SetCamera();
    float GetCurrentVehicleAspect() const;
    Bounds GetCurrentCarBounds() const;
    float GetCurrentCarLength() const;
    /// Rounded up.
    int GetSpeedBars(int speed) const;

    /// The next and previous categories, round the enumeration, that have cars; from `BUS` for an unknown name.
    static VehicleCategory GetNextCategoryNumber(const std::string& currCategory);
    static VehicleCategory GetPrevCategoryNumber(const std::string& currCategory);
    /// Whether the player owns every car of the catalogue.
    static bool CheckForDriveEmAll();
    static void UpdateWinCars();
    /// Gives every owned car its palette, where the tuning says so.
    static void CheckForColorUnlockCars();
    /// Once, for a player from before the school bus came with its colours: gives them.
    static void CarColorCheckUpdateScenario();

    // Making the car on show the player's, and test drives: base_garage_unlocks.cpp. Each does nothing while no car
    // is at the shown index.
    void CoinPurchaseButton();
    void BluePrintPurchaseButton();
    /// One video of those that the car costs.
    void WatchVideoButton();
    /// A video for the car was watched; the last one due makes it the player's.
    void CarUnlockByVideo(const std::string& car);
    /// One video of those that a test drive costs.
    void WatchVideoToTestDrive();
    /// A test-drive video was watched; the last one due starts the test drive. It also counts towards the car.
    void UnlockTestDriveByAds(const std::string& car);
    void CarUnlockByVideoAdsDecrease(const _DynamicCarProperties& car);
    /// The all-access pass test-drives at once.
    void TestdriveWithoutAds();
    /// The garage's store button: the store opens over the garage on its coins.
    void OpenStore();

    // The ways out: base_garage_exits.cpp.
    /// Drive: the car on show becomes the player's, and the garage leads on to play or back.
    void SelectCar();
    /// Drive, with a car that is being test-driven.
    void SelectCarTestDrive();
    /// Back to where the garage was opened from.
    void BackToChapterSelectButton();
    /// The back button and the back key.
    void BackButtonPressed();
    /// Into the event or the map that the player left for the garage; nothing outside free drive and the safari.
    void BackToLevelPlayed(const std::string& source, bool backToOpenWorld);
    /// Free drive, in the light chosen for it.
    void StartFreeModeScene();
    /// The safari bus's banner: into the safari park by day in the safari bus, downloading the park if need be.
    void DownloadAndLoadSafariMap();
    /// The seasonal event's intro, as the blueprint shortfall's way to the events led here.
    void OpenSeasonalEventIntroScreen();
    /// The shortfall of blueprints for the car on show, again: the list of events it led to was closed.
    void ReopenBlueprintShortfall();

private:
    void onAwake() override;
    void onEnable() override;
    void onDisable() override { isGettingDestroyed = true; }
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    void setCurrentVisibleCar(Object* car);
    void removeShownCar();
    /// Where the rule of the category puts the shown index.
    void applyIndexRule(bool gotocar) const;
    /// A copy: what it raises may rebuild the lists.
    void showCar(_DynamicCarProperties car);
    void showBrowseButtons() const;
    void reportView(const std::string& buttonTap) const;
    void markUnlockedCars() const;
    /// Past either end of the list: on to the neighbouring category.
    void browsedOff(int step);
    void buyOutright(bool withBlueprints);
    void grantTestDrive(const _DynamicCarProperties& car);
    /// Into the open world in that car, which the player gets back from at home.
    void startTestDrive(const std::string& car);

    /// The cars beside the one on show in its list, made ahead of a tap on Next or Previous, and the one on show kept.
    void makeNeighboursAhead();
    /// The car that browsing past that end of the list shows, in the neighbouring category (`browsedOff`).
    const _DynamicCarProperties* carBrowsedOffTo(int step) const;

    Ref<Object> currentVisibleCar_;
    Ref<Cars> currentCarScript_;
    /// Holds the meshes of the car on show and of those beside it.
    std::shared_ptr<const void> neighboursAhead_;
    VehicleCategory listCategory_ = VehicleCategory::MY_CARS;
    /// The place of the car last shown, as the garage was left; opening clears the saved one.
    int lastShownIndex_ = 0;
    float bannerClock_ = 0;
    int bannerTicks_ = 0;
    /// The kind of the last test-drive video, which also counts towards owning the car.
    AdsType testDriveAdType_ = AdsType::rewarded_video;
};

} // namespace kb
