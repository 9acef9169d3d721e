/*
 * Small independent helpers for developers: one tunes the steering arrows through the shared
 * devtools state, the others show, log or collect something once when their object starts. The two
 * verifiers only gather results in members, for a debugger to look at.
 */
#include "game/devtools/debug_aids.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/data/run_state.hpp"
#include "game/devtools/devtools_state.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "kits/localisation/localisation.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kb {

void ArrowSensitivityDebug::onStart() {
    if (SensitivitySlider) SensitivitySlider->setValue(devtoolsState().ArrowSensitivityMultiplier);
    if (MultiplierValueDisplay)
        MultiplierValueDisplay->setText(fmt::format("{:.2f}", devtoolsState().ArrowSensitivityMultiplier));
}

void ArrowSensitivityDebug::UpdateSensitivity(float value) {
    // The state keeps the value in full; only the display is rounded. 0.125 becomes 12.5, then 12,
    // and shows as 0.12, while 1.375 shows as 1.38.
    devtoolsState().ArrowSensitivityMultiplier = value;
    // Halves round to even, as the default number format does.
    if (MultiplierValueDisplay)
        MultiplierValueDisplay->setText(fmt::format("{:.2f}", std::nearbyint(value * 100) / 100));
}

void TransaltionFormatVerifier::onStart() {
    if (text) text->setText(Localisation::text(key));
    if (text2) text2->setText(Localisation::format(key2, 9));
}

// The result is a fraction, not seconds. A limit of 100, a best time of 25 and damage of 1 give (1
// - 0.5) / (2 * 0.35 + 1), about 0.29; damage of 3 makes the divisor 1 and gives 0.5. The cast
// matters, since 25 / 100 in whole numbers would be 0. The limit must not be 0, nor the best time
// negative.
double Caltime::idealTime(int maxTimeInSeconds, int besttime, int currentDamage) {
    return (1 - std::sqrt(static_cast<double>(besttime) / maxTimeInSeconds)) / ((3 - currentDamage) * 0.35 + 1);
}

void Caltime::onStart() {
    timeRemaining = maxTimeInSeconds - besttime;
    Log::info("ideal time:{}", idealTime(maxTimeInSeconds, besttime, currentDamage));
}

void ClearAll::onAwake() { object().setActive(false); }

namespace {
std::string lowerCase(std::string name) {
    // The parameter is `unsigned char` because `std::tolower` is undefined for negative values,
    // which a plain `char` can hold for bytes outside ASCII.
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}
} // namespace

void AssetBundleVerifier::onStart() {
    // Counts matching entries, not cars: a car with one entry in each list adds 2.
    matches_ = 0;
    for (const _DynamicCarProperties& car : allCarData) {
        const std::string name = lowerCase(car._CarName);
        matches_ += static_cast<int>(std::ranges::count(clientCars, name));
        for (const std::string& bundled : assetBundleCars) matches_ += lowerCase(bundled) == name ? 1 : 0;
    }
}

void CarCustomizationVerifier::onStart() {
    found_.clear();
    // Empty references are skipped, so positions in `found_` can differ from those in
    // `allVehicles`.
    for (const Ref<Object>& vehicle : allVehicles)
        if (vehicle) found_.emplace_back(vehicle->getInChildren<CarCustomisation>());
}

} // namespace kb
