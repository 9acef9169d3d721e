#pragma once

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "game/data/car_properties.hpp"

namespace kb {

/// What a car's customisation asks of the panel through which the player customises it, in the garage or on a
/// level's end screen: the palettes, their price badges, the spectrum panels and pickers, the price popup of a locked
/// option and the police decal's name. The panel sets `instance` while it is up; with none, the car asks it nothing,
/// and buys nothing in the garage's way, which reads the prices of the record on show.
class CustomisationPanel : public Component {
public:
    static inline Ref<CustomisationPanel> instance;

    /// The record of the car on show. Coin prices, the neon spectrum's video count and the reports of a missing
    /// video are read from it.
    virtual const _DynamicCarProperties& CurrentCar() const = 0;
    /// Rebuilds the row of kinds for the car.
    virtual void ShowCustomiseOptions() = 0;
    /// Opens the palette of that kind, as its tab does.
    virtual void ShowOptionRow(CustomiseOptions kind) = 0;
    /// A palette's options are on show.
    virtual bool isShowingButtons() const = 0;
    /// Back, inside the panel: says whether the garage's own controls should come back.
    virtual bool BackButtonPressed() = 0;
    /// The option index of the button selected in the kind's palette; -1 when none is.
    virtual int SelectedOption(CustomiseOptions kind) const = 0;
    /// Selects that option of the neon palette again, after a neon spectrum video that paid nothing.
    virtual void SelectNeonOption(int number) = 0;

    virtual void ToggleClearButtonVisibility(bool show) = 0;
    virtual void AttemptToShowClearButtonPanel(bool customCondition) = 0;

    // The price badges of the palettes.

    virtual void hideGarageCustomisationPriceOptions(CustomiseOptions kind) = 0;
    /// Shows the badge of the option as the colour price options do it.
    virtual void showGarageCustomisationPriceOptions(int number, CustomiseOptions kind) = 0;
    /// The option is owned: its badge goes.
    virtual void hidePriceInfoOption(CustomiseOptions kind, int number) = 0;
    /// Counts the option's videos again.
    virtual void updateCustomisationPricing(int number, CustomiseOptions kind) = 0;
    /// The badge of the colour spectrum (`COLORS`) or of the neon spectrum (`NEONS`).
    virtual void ShowSpectrumPriceInfo(CustomiseOptions kind) = 0;

    // The spectrums.

    virtual void ShowColorSpectrumPanel() = 0;
    virtual void HideColorSpectrumPanel() = 0;
    virtual void ShowNeonSpectrumPanel() = 0;
    /// The colour spectrum has just been bought.
    virtual void ColorSpectrumPurchased() = 0;
    /// The kind's spectrum picker picks again at its handle.
    virtual void SetCurrentPostionColor(CustomiseOptions kind) = 0;
    /// The texts of the kind's spectrum purchase popup, after a video that did not yet unlock it.
    virtual void updateSpectrumPopupTexts(CustomiseOptions kind) = 0;
    /// Every spectrum slider hides its price badge.
    virtual void CallUpdateUIForPurcahse() = 0;

    // The price popup of a locked option, and the police decal's name.

    virtual void SetupPricingPanel(CustomiseOptions kind, int number, CustomOptionPricing price, bool show) = 0;
    virtual void HidePricingPanel() = 0;
    virtual void ShowPoliceDecalName(bool show) = 0;
};

} // namespace kb
