#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/car_properties.hpp"

namespace kb {

/// The popup over a palette that offers its selected, still locked option for coins or for videos. The car's
/// `SetupPricing` fills and shows it; its buttons buy through the car on show.
class PricingPanel : public Component {
public:
    static inline Ref<PricingPanel> instance;

    Ref<ui::Button> CoinButton, VideoAdsButton;
    Ref<ui::Text> _coinButtonText, _videoAdButtonText;
    /// The visible part.
    Ref<ui::CanvasGroup> _displayPanel;
    CustomOptionPricing Pricing;

    bool IsShowing() const { return isShowing_; }
    void IsShowing(bool show);
    int AdsRequired() const { return adsRequired_; }
    /// The button reads the videos still to watch; with none it keeps its words, and is hidden anyway.
    void AdsRequired(int videos);

    /// For that option of that kind: its prices, and buttons that buy it.
    void SetupPricingPanel(CustomiseOptions kind, int number);
    void UpdateUI(CustomiseOptions kind, int number);

private:
    void onAwake() override { instance = this; }

    bool isShowing_ = false;
    int adsRequired_ = 0;
};

} // namespace kb
