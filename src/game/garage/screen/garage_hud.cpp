/*
 * The garage's display is redrawn here from one car record. GarageUIRefresh draws the stats, has
 * GarageOffer::of reduce the record and the saved state to a set of flags, and switches each
 * button or banner by its flag. It also keeps the record, so that a later change of language can
 * redo the drive button's label without a new redraw. Browsing position, display name and speed
 * gauge come from BaseGarage, which must already be on the same car. Short routines handle what
 * has to wait: the fade panel, the camera switcher and the first-visit popups.
 */
#include "game/garage/screen/garage_hud.hpp"

#include "engine/core/strings.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/christmas_progress.hpp"
#include "game/data/constants.hpp"
#include "game/data/links.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/screens.hpp"
#include "game/garage/cameras/framing_cameras.hpp"
#include "game/garage/popups/garage_popups.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/garage/screen/garage_widgets.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "kits/localisation/localisation.hpp"

#include <cmath>

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr auto kDrivingKey = "Garage.Driving.Button";
constexpr auto kDriveKey = "Garage.Drive.Button";
constexpr float kFadeSeconds = 1.6f;

/// The speed as the garage shows it, in miles an hour.
int shownSpeed(int speed) { return static_cast<std::int16_t>(std::nearbyint(static_cast<float>(speed) / 1.3f)); }

void setText(const Ref<ui::Text>& text, const std::string& words) {
    if (text) text->setText(words);
}

} // namespace

// The blocks run from general to special and later ones overwrite earlier flags, so their order is
// part of the rule. A FREE car has the last word on video, test drive and select, while its coins
// and blueprints stay as the earlier blocks left them.
GarageOffer GarageOffer::of(const _DynamicCarProperties& car) {
    const bool owned = keys::carOwned(car._CarName);
    const bool videoShown = VideoUnlockVisibility == 1;
    const auto unlockWays = [&](GarageOffer& offer) {
        offer.coins = CoinBuyVisibility == 1 && !owned && car._UnlockByCoin;
        offer.blueprints = RbpBuyVisibility == 1 && !owned && car._UnlockByBluePrints;
        // With videos hidden, the flag is left alone and keeps its default of false.
        if (videoShown) offer.video = !owned && car._UnlockByAds;
    };
    GarageOffer offer;
    unlockWays(offer);
    offer.designerBadge = car._CarCategory == VehicleCategory::DESIGNER;
    offer.select = owned;
    offer.selectKey = CurrentCar == car._CarName ? kDrivingKey : kDriveKey;
    // With no unlock way on show, the drive button comes up even for a car that is not owned. This
    // is settled before the special cases below, which may take it back.
    if (!offer.blueprints && !offer.coins && !offer.video && !offer.select) offer.select = true;

    if (car._UnlockByAds && car._CarCategory != VehicleCategory::FREE) {
        if (videoShown) offer.video = true;
        // The test drive replaces the video button. An unowned car unlocked only by videos has
        // video true and select false at this point; it leaves the block with one test-drive
        // button, the free one if AllAccessPassOwned is set and the video one otherwise.
        if (car._IsTestDrive && TestDriveVideoButtonVisibility == 1) {
            // A test drive unlocked earlier ends with the next look at the car.
            if (keys::testDriveUnlocked(car._CarName)) keys::testDriveUnlocked(car._CarName) = false;
            offer.testDriveVideo = !AllAccessPassOwned;
            offer.testDriveFree = AllAccessPassOwned;
            offer.video = false;
        } else {
            unlockWays(offer);
        }
    }
    // Also undoes the test drive that the block above may have granted, as that block does not
    // look at ownership.
    if (owned) offer.testDriveVideo = offer.testDriveFree = false;

    offer.eventBanner = car.isEventReward;
    offer.safariBanner = car._CarName == safariVehicle && !isExploreSafariNowShown;
    // An event reward is left out because the next block sets its buttons anyway.
    if (offer.safariBanner && !car.isEventReward)
        offer.blueprints = offer.coins = offer.video = offer.testDriveVideo = offer.testDriveFree = offer.select =
            false;
    if (car.isEventReward) {
        offer.blueprints = offer.coins = offer.video = offer.testDriveVideo = offer.testDriveFree = false;
        // The Christmas lorry is driven only once every Christmas level is won.
        offer.select = ChristmasKinds::completed() == ChristmasKinds::kCount;
        offer.customisation = false;
    }
    if (car._CarName == links::comboRewardCar()) {
        offer.blueprints = offer.coins = offer.video = offer.testDriveVideo = offer.testDriveFree = false;
        offer.comboEvent = !owned;
        offer.select = owned;
    }
    // An empty prize means there is no seasonal car to compare with. Coming after the combo block,
    // this one wins when the same car is the prize of both events.
    if (const std::string prize = links::seasonalRewardCar(); !prize.empty() && car._CarName == prize) {
        offer.blueprints = offer.coins = offer.video = offer.testDriveVideo = offer.testDriveFree = false;
        offer.comboEvent = false;
        offer.seasonalEvent = !owned;
        offer.select = owned;
    }

    if (car._CarCategory == VehicleCategory::FREE) {
        offer.testDriveVideo = offer.testDriveFree = false;
        // Unlike unlockWays, this does not depend on VideoUnlockVisibility, so a FREE car keeps
        // its video way when that setting hides the others.
        offer.video = !owned && car._UnlockByAds;
        offer.select = owned;
    }
    return offer;
}

void BaseGarageUIManager::onAwake() {
    instance = this;
    registerScreen(GameScreen::GarageUi, *this, {NoInternetPopup, noVideoAvailablePopup});
    Localisation::changed.subscribe(this, [this](const std::string&, const std::string&) { UpdateUIText(); });
}

void BaseGarageUIManager::onStart() {
    run(AddCamSwitcher());
    run(ShowFirstVisitPopups());
}

void BaseGarageUIManager::onEnable() {
    if (AudioManager::instance) AudioManager::instance->MuteSfx(true);
}

void BaseGarageUIManager::onDisable() {
    if (AudioManager::instance) AudioManager::instance->MuteSfx(false);
}

void BaseGarageUIManager::GarageUIRefresh(const _DynamicCarProperties& car, bool refresh) {
    // Nothing changes without the flag, not even the stored record or the running fade.
    if (!refresh) return;
    // The earlier countdown must end first, or quick browsing would bring the panel up too soon.
    // With redraws at 0 s and 1 s, the panel appears at 2.6 s rather than 1.6 s.
    fade_.stop();
    setActiveIfAny(disableFadePanel, false);
    fade_ = run(EnableFadePanel());
    BaseGarage::CheckForColorUnlockCars();
    currentSelectedCarProperties = car;
    drawStats(car);

    const GarageOffer offer = GarageOffer::of(car);
    setActiveIfAny(CoinsButton, offer.coins);
    setActiveIfAny(BluePrintsButton, offer.blueprints);
    setActiveIfAny(WatchVideoButton, offer.video);
    setActiveIfAny(SelectCurrentCar, offer.select);
    setActiveIfAny(TestDriveVideoButton, offer.testDriveVideo);
    setActiveIfAny(TestDriveButtonWithOutAds, offer.testDriveFree);
    setActiveIfAny(DesignerCarBrandImage, offer.designerBadge);
    setActiveIfAny(specialEventBanner, offer.eventBanner);
    setActiveIfAny(safariMapBanner, offer.safariBanner);
    setActiveIfAny(CustomEventCarBtn, offer.comboEvent);
    setActiveIfAny(SeasonalEventCarBtn, offer.seasonalEvent);
    setActiveIfAny(customisationHolder, offer.customisation);
    setSelectText(offer.selectKey);

    setText(CoinButtonText, std::to_string(car._CoinValue));
    setText(BluePrintsButtonText, std::to_string(car._BluePrintsValue));
    const int left = SavedAt<int>{car._CarName + "_NoAdsWatched", car._AdsValue};
    // With _AdsValue at 5, a saved 3 reads "3/5", while a saved 5 reads just "5".
    const std::string count =
        left < car._AdsValue ? fmt::format("{}/{}", left, car._AdsValue) : std::to_string(car._AdsValue);
    setText(WatchVideoButtonText, Localisation::format("Garage.FreeCounter.Text", count));
    // At one video or fewer the button carries the plain test-drive wording; from two up it gives
    // the number.
    const int testDriveVideos = keys::testDriveVideosLeft(car._CarName, car._TestDriveAdsValue);
    setText(TestDriveVideoButtonText, testDriveVideos <= 1 ? Localisation::text("vechile.testdrive")
                                                           : Localisation::format("Videos.Text", testDriveVideos));
    setText(TestDriveInfoText, Localisation::format("LevelEnd.TestDriveLevels.Text", testDriveLevelsCount.get()));
    ShowMyCarsCount();
}

void BaseGarageUIManager::drawStats(const _DynamicCarProperties& car) {
    const int health = car._Health();
    // Bars fill from the front: health 3 with 5 bars lights indices 0 to 2. Health above the
    // number of bars simply lights them all.
    for (std::size_t i = 0; i < healthBars.size(); ++i)
        if (healthBars[i]) healthBars[i]->sprite = static_cast<int>(i) < health ? barON : barOFF;
    const int speed = car._SpeedStat->CurrentValue();
    // A stat of 150 is shown as 115, since 150 / 1.3 is about 115.38 and is rounded. The gauge
    // below is given the raw stat instead.
    setText(CarSpeed, Localisation::format("Garage.TopSpeed", shownSpeed(speed)));
    // Drawing also hands the car's camera margin and height to the garage. Without a garage, the
    // gauge, number and display name keep what they last showed.
    if (BaseGarage* garage = BaseGarage::_inst.get()) {
        garage->GarageCamMargin = car._GarageCamMargin;
        garage->HeightOffset = car._heightOffset;
        if (speedBars) speedBars->SetBars(garage->GetSpeedBars(speed));
        const std::size_t count = garage->LocalGarageOrder().size();
        setText(CarNumber, fmt::format("{}/ {}", Last_Current_Index + 1, count));
        // A copy, so replacing the underscores leaves the garage's own name untouched. It is read
        // from currentType and not from the car passed in, so the garage has to update currentType
        // before asking for a redraw.
        std::string name = garage->currentType._DisplayName;
        std::ranges::replace(name, '_', ' ');
        setText(CarDisplayName, name.empty() ? "NOT DEFINED" : name);
    }
    setText(CarName, car._CarName);
}

void BaseGarageUIManager::setSelectText(const char* key) {
    if (!SelectCurrentCar) return;
    // Inactive children are searched too, because GarageUIRefresh may have just hidden the button
    // and its label must still be right when it returns.
    if (auto* text = SelectCurrentCar->getInChildren<ui::Text>(Search::IncludeInactive)) text->setKey(key);
}

void BaseGarageUIManager::UpdateCategoryDetails(VehicleCategory category) {
    setActiveIfAny(DesignerCarBrandImage, category == VehicleCategory::DESIGNER);
    if (BaseGarage* garage = BaseGarage::_inst.get()) garage->run(garage->ReInit());
}

void BaseGarageUIManager::Vehicle_Selected() { setSelectText(kDrivingKey); }

void BaseGarageUIManager::UpdateUIText() {
    // The language can change before the first redraw, when there is no car to label.
    if (currentSelectedCarProperties._CarName.empty()) return;
    setSelectText(CurrentCar == currentSelectedCarProperties._CarName ? kDrivingKey : kDriveKey);
}

void BaseGarageUIManager::ShowMyCarsCount() {
    if (!myCarCountsText || !CarDynamicData::isAvailable()) return;
    // The category lists are indexed by the enum's value, so they have to stay in the enum's
    // order.
    const auto& owned =
        CarDynamicData::carDynamicData->SortedCategoryCars[static_cast<std::size_t>(VehicleCategory::MY_CARS)];
    // Last_Current_Index counts within the category being browsed, so it only means something here
    // for MY_CARS. At index 3 of 7 owned cars the text is 4/7; from another category it is 1/7.
    const int shown = CurrentCarCategoryEnum() == VehicleCategory::MY_CARS ? Last_Current_Index + 1 : 1;
    myCarCountsText->setText(fmt::format("<color=#FFCC01>{}</color>/{}", shown, owned._SortedCarsList.size()));
}

Routine BaseGarageUIManager::AddCamSwitcher() {
    co_await seconds(0.2);
    if (!garageCamera) co_return;
    // getOrAdd reuses a switcher already on the camera, so a repeated call does not add a second.
    garageCamera->getOrAdd<GarageCameraSwitcher>().ClassicCamera = mainCamera;
}

Routine BaseGarageUIManager::ShowFirstVisitPopups() {
    co_await nextFrame();
    // The first check comes a frame after the start, so offer pages opened during that frame are
    // waited for as well.
    co_await until([] { return !garageOfferPagesShowing(); });
    FTUEGarageRewardPopup::TryShowPopupOnce();
    co_await nextFrame();
    FTUEMyCarCustomisationPopup::TryShowPopupOnce();
}

void BaseGarageUIManager::ShuffleCars() {
    const Template popup = Template::find(ShuffleCarPopup::kTemplate);
    if (popup && Ziv::UI::PopupManager::Instance)
        Ziv::UI::PopupManager::Instance->AddPopup(popup, Ziv::UI::PopupOpenMode::NextFrame);
}

Routine BaseGarageUIManager::EnableFadePanel() {
    co_await seconds(kFadeSeconds);
    setActiveIfAny(disableFadePanel, true);
}

} // namespace kb
