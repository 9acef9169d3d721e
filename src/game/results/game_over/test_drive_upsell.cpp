/*
 * Fills the level end's car panel and picks its face. ShowLocalisedTexts is the entry: it has
 * SetupUI choose between the purchase and test-drive faces, then sets the header keys to match,
 * swaps Next for Retry where needed and advances a saved counter. A separate component rotates
 * alternative lines, keeping its place in saved data.
 */
#include "game/results/game_over/test_drive_upsell.hpp"

#include "engine/core/random.hpp"
#include "engine/core/strings.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/garage/cameras/car_camera_system.hpp"
#include "game/results/game_over/game_over.hpp"
#include "game/results/results_state.hpp"
#include "game/vehicle/cars.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

const Saved<int> kShownText{"testdriveabtesting", 0};
const Saved<int> kDriveNowIteration{"drivenowtestIteration", 0};

void setKeys(const std::vector<Ref<ui::Text>>& headers, const Tagline& tagline) {
    // Stops at the shorter list: with three headers and two keys, the third header keeps the key
    // it had.
    for (std::size_t i = 0; i < headers.size() && i < tagline.keys.size(); ++i)
        if (headers[i]) headers[i]->setKey(tagline.keys[i]);
}

/// The player's car, as the level end found it.
std::string playerCar() { return Cars::instance ? Cars::instance->carName : CurrentCar.get(); }

bool drivesBus() {
    const _DynamicCarProperties& car = CarDynamicData::find(playerCar());
    return IsBusCategory(car._CarCategory, car._CarName);
}

} // namespace

void TestDriveUpsell::onAwake() {
    // The first instance keeps the slot; onDestroy clears it only for that instance, so destroying
    // a second one does no harm to it.
    if (!_instance) _instance = this;
}

void TestDriveUpsell::onDestroy() {
    if (_instance.get() == this) _instance = nullptr;
}

void TestDriveUpsell::SetupUI() {
    // The flag is copied once per setup, so the panels, the headers and showsPurchase all follow
    // the same face.
    purchase_ = resultsState().showPurchaseUpsellPostTD;
    setActiveIfAny(testDrivePanel, !purchase_);
    setActiveIfAny(purchasePanel, purchase_);
    if (!purchase_) return;
    const _DynamicCarProperties& car = CarDynamicData::find(VehicleForPurchaseUpsell);
    // An option needs both its tuning value at 1 and the car's own unlock flag.
    setActiveIfAny(optionCoin, PurchaseUsingCoinPostTestDrive == 1 && car._UnlockByCoin);
    setActiveIfAny(optionVideo, PurchaseUsingVideoPostTestDrive == 1 && car._UnlockByAds);
}

void TestDriveUpsell::ShowLocalisedTexts() {
    // Has to run first, since the header choice below depends on the face it picks.
    SetupUI();
    if (purchase_)
        setKeys(upsellHeaders, upsellLocalisation);
    else
        setKeys(ownedHeaders, drivesBus() ? busOwnedLocalisation : carOwnedLocalisation);
    const GameOver* screen = GameOver::_inst.get();
    if (screen && !Level_win_lose && !screen->isBonusLevelPlayed) CheckIfNextButtonEnabled();
    // The first run finds nothing saved, sets the button's key and stores 0. Later runs step the
    // counter through 1 and 2 back to 0, as (2 + 1) % 3 is 0.
    if (!kDriveNowIteration.exists()) {
        const std::vector<std::string>& keys = drivesBus() ? busDriveNowLocalisation : carDriveNowLocalisation;
        if (textDriveButtonText && !keys.empty()) textDriveButtonText->setKey(keys.front());
        kDriveNowIteration = 0;
    } else {
        kDriveNowIteration = (kDriveNowIteration + 1) % 3;
    }
}

void TestDriveUpsell::CheckIfNextButtonEnabled() {
    if (!GameOver::_inst || !isNextButtonDisabledInThisGameOver) return;
    setActiveIfAny(retryButton, true);
    setActiveIfAny(nextButton, false);
    setActiveIfAny(bottomReplayButton, false);
}

void TestDriveUpsell::ShowCarCode() {
    // The text is set 0.2 seconds later, so the car is looked up, and its existence checked, at
    // that moment.
    invoke("ShowCarCode", 0.2f, [this] {
        if (Cars::instance && carCode) carCode->setText(CarDynamicData::find(Cars::instance->carName)._DisplayName);
    });
}

int TestDriveUpsell::GetRandomLocalisedText(const std::vector<Tagline>& keys) {
    // An empty list also gives 0, so callers must check for entries before using the index.
    return keys.empty() ? 0 : rng().range(0, static_cast<int>(keys.size()));
}

void TestDriveUpsell::SetUpCameraView() {
    if (CarCameraSystem::instance && GameOver::_inst) GameOver::_inst->ToggleRigCamera(false);
}

bool TestDriveUpsell::AdjustCameraFOVForLargeVehicles() {
    if (!Cars::instance) return false;
    cancelInvoke("AdjustCameraFOVForLargeVehicles");
    const std::string car = toLower(Cars::instance->carName);
    // Both sides are lowered, so an id matches whatever its letter case.
    return std::ranges::any_of(largeVehicleCodes, [&car](const std::string& code) { return toLower(code) == car; });
}

int TestDriveTextABTesting::next(std::optional<int> last) { return last && *last != 3 ? *last + 1 : 0; }

void TestDriveTextABTesting::onEnable() {
    // Asking whether a value exists tells a first showing from a saved 0; the default of 0 alone
    // would make the first line shown index 1.
    const int shown = next(kShownText.exists() ? std::optional<int>(kShownText.get()) : std::nullopt);
    kShownText = shown;
    // A turn whose index has no text in the list leaves all of them hidden.
    for (std::size_t i = 0; i < testingTexts.size(); ++i) setActiveIfAny(testingTexts[i], static_cast<int>(i) == shown);
}

} // namespace kb
