#pragma once

#include "engine/core/color.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/car_properties.hpp"
#include "game/results/game_over/game_over_upsell.hpp"

#include <functional>

namespace kb {

class CarCustomisation;
class CarStage;
class OnboardingPointer;
class SegmentedControl;
class SpectrumUpsell;
namespace Ziv::UI {
class ColorPicker;
}

/// The level end's offer of one kind of option for the player's own car: the car on the stage, framed for the
/// kind, with the kind's palette, in which the first option that the player lacks is picked. It buys with coins or
/// videos the way the garage does, and once the option is on the car says so and turns Next green. A spectrum
/// offer shows its spectrum's sale in place of the palette. The colour and neon palettes open their spectrum, whose
/// picker paints the car on the stage, or lights its underglow, with the colour under its handle. In its first-use
/// form only the offered option can be picked, and a hand points from the buy buttons to Next once it is bought.
class CustomisationUpsell : public CustomisationFace {
public:
    static inline Ref<CustomisationUpsell> instance;

    Ref<CarStage> stage;
    /// The palette's row, whose segments are made for the kind on offer.
    Ref<SegmentedControl> palette;
    Ref<ui::Text> customisationTitle, applyText, onYourText, appliedText;
    Ref<Object> buyOptions;
    Ref<ui::Button> coinButton, videoButton;
    Ref<ui::Text> coinText, videoText;
    Ref<Object> customisationApplied;
    /// The spectrum sales, shown for a spectrum offer while it is not owned.
    Ref<SpectrumUpsell> colorSpectrumOffer, neonSpectrumOffer;
    /// Where the hand points once the option is bought in the first-use form.
    Ref<Object> nextButton;
    /// The spectrum pickers and the areas that hold them.
    Ref<Ziv::UI::ColorPicker> paintColorPicker, neonColorPicker;
    Ref<Object> colorSlider, neonSlider;
    /// Under the colour and the neon palette: opens its spectrum.
    Ref<Object> colorSpectrumButton, neonSpectrumButton;

    /// With nothing to offer: the screen chooses again. After a purchase: Next turns primary.
    std::function<void()> handBack;
    std::function<void()> nextAsPrimary;

    UpsellOption upsell() const { return upsell_; }
    bool isOnboarding() const { return onboarding_; }
    /// The number of the option picked in the palette; -1 for none.
    int offered() const { return offered_; }
    /// Between `Show` and the palette's opening, a second after the car stands on the stage: the panel has
    /// nothing in it yet.
    bool isOpening() const { return opening_ && object().activeInHierarchy(); }

    void Show(UpsellOption option, bool isOnboarding) override;
    void UnlockByCurrency();
    void UnlockByVideo();

    /// The record of the car on offer, which the car's purchases read their prices from.
    const _DynamicCarProperties& record() const { return car_; }
    /// The number picked in the palette, for the car's purchases; -1 for none.
    int SelectedOption() const { return offered_; }
    /// The palette's prices and buttons again, after a video or an unlock.
    void refresh();

    /// Opens the spectrum of a colour or neon offer: its picker where it last stood for this car, and its sale
    /// while the spectrum is locked. Other offers have none.
    void ShowSpectrum();
    void HideSpectrum();
    /// Back from the spectrum to the palette, with its pick on the car again.
    void CloseSpectrum();
    /// Shows the colour on the car, and keeps where the handle stands.
    void OnColorPicked(Color color);

private:
    void onAwake() override;

    void openPalette();
    void selected(int segment);
    void applied();
    void reportFirstUse(const std::string& action) const;
    /// Moves the pointing hand there; null takes it away.
    void pointAt(Object* target, bool fromAbove = false);
    CarCustomisation* car() const;

    UpsellOption upsell_ = UpsellOption::Color;
    bool onboarding_ = false;
    bool opening_ = false;
    int offered_ = -1;
    bool spectrumOpen_ = false;
    bool picking_ = false;
    _DynamicCarProperties car_;
    Ref<OnboardingPointer> pointer_;
};

} // namespace kb
