/*
 * Fills the price popup and ties its two buttons to one option. `Pricing` has to be set before
 * `SetupPricingPanel`, which reads it for the texts and for which buttons appear; showing the
 * popup is a separate step, through `IsShowing`.
 */
#include "game/garage/customisation/pricing_panel.hpp"

#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "game/data/formatting.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/customisation/option_kinds.hpp"

namespace kb {

void PricingPanel::IsShowing(bool show) {
    isShowing_ = show;
    // The state is recorded even when there is no panel to fade.
    if (!_displayPanel) return;
    _displayPanel->alpha = show ? 1.0f : 0.0f;
    _displayPanel->interactable = _displayPanel->blocksPointer = show;
}

void PricingPanel::AdsRequired(int videos) {
    adsRequired_ = videos;
    if (_videoAdButtonText && videos >= 1)
        _videoAdButtonText->setText(toUpper(ZivGameConstants::GetTheLocaliseTextOfRemainingVideoAds(videos, false)));
}

void PricingPanel::SetupPricingPanel(CustomiseOptions kind, int number) {
    Log::debug("CUSTOMISE --> Update {} Option Pricing panel for  option {}", kindName(kind), number);
    UpdateUI(kind, number);
    for (const Ref<ui::Button>& button : {CoinButton, VideoAdsButton}) {
        if (!button) continue;
        // Drops the previous option's handler; otherwise one tap would buy both options.
        button->onTap.clear();
        // The option is captured by value, but the car is looked up at the tap, so the purchase
        // goes to the car then on show.
        button->onTap.subscribe(this, [coins = button == CoinButton, kind, number] {
            CarCustomisation* car = CarCustomisation::instance.get();
            if (!car) return;
            coins ? car->SpendCoinsToSetOption(number, kind) : car->WatchVideoToSetOption(number, kind);
        });
    }
}

void PricingPanel::UpdateUI(CustomiseOptions kind, int number) {
    Log::debug("CUSTOMISE --> Update {} Option Pricing UI for option {}", kindName(kind), number);
    const CarCustomisation* car = CarCustomisation::instance.get();
    // Without a car the full video price is used. This also sets `adsRequired_`, which decides the
    // video button's visibility below.
    AdsRequired(car ? car->GetVideoCountRequired(kind, number, Pricing.VideoAds) : Pricing.VideoAds);
    if (_coinButtonText) _coinButtonText->setNumber(Pricing.Coins);
    if (VideoAdsButton) VideoAdsButton->object().setActive(adsRequired_ > 0);
    if (CoinButton) CoinButton->object().setActive(Pricing.Coins > 0);
}

} // namespace kb
