#pragma once

#include "engine/core/component.hpp"
#include "game/data/car_properties.hpp"

namespace kb {

class PriceBadge;
class SegmentedControl;

/// The prices of one kind's options as a palette shows them: each option's badge, the spectrum's badge, and the
/// report of which option the player looks at. The level end's upsell buys through it the option selected in its row.
class GarageCustPriceOptions : public Component {
public:
    CustomiseOptions kind = CustomiseOptions::COLORS;
    /// The row whose option buttons carry the badges.
    Ref<SegmentedControl> palette;
    /// The spectrum's badge, for paint and neon; shown while the spectrum is locked on an owned car.
    Ref<PriceBadge> spectrumBadge;
    Ref<Object> priceOptionsInfoPanelsSpectrum;
    /// Bought by `buyByCoin` and `buyByVideo` when the row has no option selected.
    int selectedNumber = 0;

    /// Option `number` counts its videos again.
    void updateCustomisationPricing(int number, CustomiseOptions kind);
    void ShowSpectrumPriceInfo();
    /// Both hide the price popup.
    void hideGarageCustomisationPriceOptions();
    void hidePriceInfoOption(int number);
    /// What a tap on the option reports: "select_customization" and "display_customization_popup".
    void showGarageCustomisationPriceOptions(int number, CustomiseOptions kind);
    void buyByCoin();
    void buyByVideo();

    /// The spectrum badge's prices and visibility, for any badge and any kind of spectrum (`COLORS` or `NEONS`).
    static void showSpectrumPrice(const _DynamicCarProperties& car, CustomiseOptions kind, PriceBadge* badge,
                                  Object* panel);

private:
    /// The option selected in the row, which is what the player was offered.
    int offeredNumber() const;
};

} // namespace kb
