#include "game/results/game_over/unlock_popups.hpp"

#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/time.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/game_constants.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

const Saved<int> kCarPopupCount{"carpopupcount", 0};
const Saved<int> kLaterTaps{"newcarunlockedpopuplater", 0};
const Saved<int> kTryNowTaps{"newcarunlockedpopuptrynow", 0};

} // namespace

bool VehicleUnlockPopup::isBusType(VehicleTypes type) { return contains(toLower(nameOf(type)), "bus"); }

void VehicleUnlockPopup::Init(const std::string& car, int paid) {
    vehicleName = car;
    price = paid;
    const _DynamicCarProperties& record = CarDynamicData::find(car);
    vehicleCategory = record._CarCategory;
    vehicleNumber = record._CarNumbInGarage;
    if (vehicleIcon) {
        vehicleIcon->sprite =
            record._IsAssetBundle ? ui::Sprite{} : ui::Sprite{Resources::find<Texture>(GetCarSprite(car))};
        if (record._IsAssetBundle) {
            const Ref<ui::Image> icon = vehicleIcon;
            AssetBundleDownloadManager::LoadCarImage(car,
                                                     [icon](std::shared_ptr<Texture> picture) {
                                                         if (icon) icon->sprite = ui::Sprite{std::move(picture)};
                                                     },
                                                     {});
        }
    }
    const bool bus = isBusType(record._CarType);
    setActiveIfAny(busText, bus);
    setActiveIfAny(carText, !bus);
}

void VehicleUnlockPopup::Show() {
    Popup::Show();
    report("shown");
}

void VehicleUnlockPopup::Close() {
    // Reported first: closing may destroy it.
    report("tap", "close");
    Popup::Close();
}

void VehicleUnlockPopup::Drive() {
    startLevelSource = "car_upsell_popup";
    report("tap", "drive");
    DriveVehicle(vehicleName);
}

void VehicleUnlockPopup::report(const std::string& action, const std::string& button) const {
    AnalyticsEvent("display_congratulations_popup")
        .add("content_name", GetCurrentChapterName())
        .add("level", currentLevelNo)
        .action(action)
        .button(button)
        .source("levelend")
        .add("item_type", "car")
        .add("item_name", vehicleName)
        .add("item_category", toLower(nameOf(vehicleCategory)))
        .add("item_no", vehicleNumber)
        .add("currency_type", "coins")
        .add("count_coins", price)
        .send();
}

void NewCarUnlocked::onAwake() {
    if (instance && instance.get() != this) return object().destroy();
    instance = this;
}

void NewCarUnlocked::onStart() {
    kCarPopupCount = kCarPopupCount + 1;
    setActiveIfAny(popup1, GameConstants::popupNumber == 1);
    setActiveIfAny(popup2, GameConstants::popupNumber == 2);
}

void NewCarUnlocked::OK() {
    kLaterTaps = kLaterTaps + 1;
    Time::setScale(1);
    object().destroy();
}

void NewCarUnlocked::TryNow() {
    kTryNowTaps = kTryNowTaps + 1;
    GameConstants::comingFromCarUnlockPopUp = true;
    GarageFromCarUnlock = true;
    Last_Current_Index = CarUnlockPopUpNumber.get();
    SceneManager::load("Garage");
}

void NewChapterUnlocked::Later() {
    Time::setScale(1);
    object().destroy();
}

void NewChapterUnlocked::ViewNow() { SceneManager::load("ChapterSelect"); }

} // namespace kb
