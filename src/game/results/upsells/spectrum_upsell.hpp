#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/car_properties.hpp"
#include "game/data/saved.hpp"

#include <functional>
#include <optional>

namespace kb {

/// What differs between the level end's neon spectrum offer and its colour spectrum offer.
struct SpectrumRow {
    CustomiseOptions kind;
    /// The full price has been shown since the last purchase; the discount has.
    const Saved<bool>* normalShown;
    const Saved<bool>* offerShown;
    CustomOptionPricing _DynamicCarProperties::*pricing;
    /// Analytics: the popup's item type and number parameter, the unlock's and the shortfall's item type, the right
    /// panel's item type, the store's source after a shortfall, and the kind as the shortfall names it.
    std::string_view popupItemType, numberParameter, unlockItemType, rightPanelItemType, sourceForGA, shortType;
    /// Reports itself to the right panel's events when it shows.
    bool reportsRightPanel;
    /// The popup's event carries the combo's name first.
    bool popupComboTagged;
};

const SpectrumRow& neonSpectrumRow();
const SpectrumRow& colorSpectrumRow();

/// A spectrum's full price, and what the discount leaves of it. A discount that would leave nothing, or pay coins
/// out, is not offered: only the full price is.
struct SpectrumPrices {
    int full = 0;
    int discounted = 0;
    /// The share of the full price that the discount leaves, in whole percent; none when it can't be offered.
    std::optional<int> paidPercent;

    static SpectrumPrices of(int full, int discount);
    bool discountable() const { return paidPercent.has_value(); }
};

/// Sells the spectrum of the player's car for coins at a level end: at its full price the first time, and from then
/// on, until it is bought, at a discount. A purchase saves it, puts it on the car on the stage and starts the cycle
/// again; a balance that falls short is handed to the not-enough-coins popup.
class SpectrumUpsell : public Component {
public:
    const SpectrumRow* row = nullptr;

    Ref<Object> carBackground, busBackground;
    Ref<Object> normalPanel;
    Ref<ui::Text> normalPriceText;
    Ref<ui::Button> normalBuyButton, offerBuyButton;
    Ref<Object> offerPanel;
    Ref<ui::Text> offerText, offerFullPriceText, offerPriceText;
    /// After a purchase.
    std::function<void()> purchased;

    bool isOffer() const { return offer_; }
    const SpectrumPrices& prices() const { return prices_; }

    void UnlockByCoin();
    void UnlockByCoinOnDiscount();

private:
    void onStart() override;
    void unlock(int price);
    void reportShown() const;
    std::string source() const;

    _DynamicCarProperties car_;
    SpectrumPrices prices_;
    bool offer_ = false;
    bool byDiscount_ = false;
};

} // namespace kb
