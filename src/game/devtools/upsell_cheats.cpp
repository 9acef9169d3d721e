/*
 * Two testers' tools for the car offer. The first counts extra levels, asks CarUpsellManager
 * whether cars qualify, and hands its answer and the coin balance to a freshly loaded popup. The
 * second works on a card already open: it names the first car after a short wait, then each
 * LoadNextImage call moves one name on and redraws card and caption.
 */
#include "game/devtools/upsell_cheats.hpp"

#include "engine/core/template.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/score_manager.hpp"
#include "game/offers/car_upsell/car_upsell_popup.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace kb {

void ShowCarUpsellCheat::ShowCarUpsellPopupIfPossible() {
    // Counted before the check and not taken back when no offer follows, so each press adds
    // another ten.
    CarUpsellManager::IncreaseTheCurrentLevelCount(kLevelsAdded);
    const int balance = ScoreManager::GetCoinBalance();
    const CarsSelectedResult result = CarUpsellManager::CanShowPopup(balance);
    if (result.result != UpsellCarsSelectResultEnum::CarsSelected) return;
    const Template popup = Template::load(
        fmt::format("{}{}", CarUpsellPopupUIHandler::PrefabPath, CarUpsellPopupUIHandler::PrefabNameCarUpsellPopup));
    if (!popup) return;
    if (auto* handler = popup.instantiate().get<CarUpsellPopupUIHandler>()) handler->Init(result, balance, {});
}

void ChangeUpsellImageCheat::onStart() { run(nameTheFirstCar()); }

Routine ChangeUpsellImageCheat::nameTheFirstCar() {
    co_await realSeconds(0.5);
    if (showText && upsellHandler && upsellHandler->holdsCar())
        showText->setText(upsellHandler->GetCarUpsellData().carData.CarName);
}

void ChangeUpsellImageCheat::show(const std::string& line) {
    if (showText) showText->setText(line);
}

void ChangeUpsellImageCheat::LoadNextImage() {
    const std::vector<std::string>& names = CarUpsellConstants::carNameListToShow();
    if (names.empty()) return;
    // The index moves before it is used: with three names the presses show entries 1, 2, 0, and a
    // single name stays on 0.
    index = index + 1 >= std::ssize(names) ? 0 : index + 1;
    const std::string& name = names[index];
    if (!CarDynamicData::isAvailable()) {
        // The lower-cased copy serves the message alone; the lookup below takes the name as
        // listed.
        std::string lower = name;
        std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
        show("CarDynamicData.carDynamicData not found : " + lower);
        return;
    }
    const _DynamicCarProperties record = CarDynamicData::carDynamicData->GetCarProperties(name);
    CarUpsellDataToShow shown{.carData = CarData(record)};
    if (record._IsAssetBundle) {
        const bool downloaded = CarUpsellManager::IsThisAssetBundleCarDownloaded(record._CarName);
        // Set before SetCarSprite is handed the data.
        shown.carData.SetAssetbundleDownloadedStatus(downloaded);
        show((downloaded ? "bundle " : "bundle not downloaded ") + shown.carData.CarName);
    } else {
        show(shown.carData.CarName);
    }
    if (upsellHandler) upsellHandler->SetCarSprite(shown);
}

} // namespace kb
