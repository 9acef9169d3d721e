#pragma once

#include "engine/core/event.hpp"
#include "engine/ui/fwd.hpp"
#include "game/garage/customisation/customisation_panel.hpp"

namespace kb {

class Animator;
class ColorPicker;
class GarageCustPriceOptions;
class PoliceDecalName;
class PricingPanel;
class SegmentedControl;
class SpectrumPopup;
inline namespace ThemeSystem {
class ThemeController;
}

/// The panel through which the player customises the car on show: a row with a toggle for each kind of option the
/// car offers, and, once one is switched on, that kind's palette with Done and Clear. It points the showcase cameras
/// at the part being changed, hosts the two spectrums with their offers, and hands every pick to the car, which
/// previews, buys, applies and saves.
class CarCustomisationUI : public CustomisationPanel {
public:
    static inline Ref<CarCustomisationUI> instance;
    /// After Done.
    static inline Event<> OnDonerButtonPressed;
    /// After Clear and Clear all: no option stays marked.
    static inline Event<> OnCLearButtonPressed;

    /// One kind's toggle, palette and prices.
    struct KindParts {
        Ref<ui::Toggle> toggle;
        Ref<SegmentedControl> palette;
        Ref<GarageCustPriceOptions> prices;
    };
    /// In the toggles' order: paint, decals, police decals, rims, spoilers, neon.
    KindParts kinds[6];

    /// The drag-to-turn hint, while a decal palette is open.
    Ref<Object> image_360;
    /// Shown only for the school bus.
    std::vector<Ref<Object>> uiElementsforDefaultBus;
    /// The palette view, the whole panel and the row of toggles.
    Ref<Object> _CustomiseButtonsPanel, _CustomisePanel, _CustomiseOptionPanel;
    Ref<ui::CanvasGroup> customiseButtonsCanvasGroup, customiseOptionCanvasGroup;
    /// The garage's own widgets, put away while a palette is open.
    std::vector<Ref<Object>> garageWidgets;
    Ref<ui::Text> paletteTitle;
    /// Clear all, Done and Clear.
    Ref<ui::Button> ResetAllButton, DoneButton, ResetButton;
    Ref<Object> ClearButtonPanel, ButtonsPanel;
    /// Says that the car must be bought before its options can be.
    Ref<Object> UnlockVehicleForCustomisation;
    Ref<ThemeController> themeController;
    Ref<Animator> LightControls;
    Ref<PricingPanel> pricingPanel;

    // The spectrums: the paint's panel, its picker and offer; the neon's.
    Ref<Object> _SpectrumIconGOInColorPanel, _SpectrumPenalGO;
    Ref<ColorPicker> ColorColorPicker, neonColorPicker;
    Ref<SpectrumPopup> colorSpectrumPopupRef, _neonSpectrumPopup;
    Ref<Object> NeonSpectrumButton, NeonSpectrumPanel;

    /// The police decal's name and badge.
    Ref<PoliceDecalName> policeDecalName;

    CustomiseOptions CurrentMode = CustomiseOptions::COLORS;

    bool isShowingPanel() const;
    bool IsCurrentCarUnlocked() const;
    void CurrentCar(const _DynamicCarProperties& car) { _currentCar = car; }

    void ConfigureCarCustomisation(const _DynamicCarProperties& record);
    void InitialiseCustomiseButtons();
    void ToggleCustomiseButtons(bool show);
    void ToggleCustomiseOptions(bool show);

    // The kinds' toggles: `on` false does nothing.
    void ShowColorButtons(bool on);
    void ShowDecalButtons(bool on);
    void ShowPoliceDecalButtons(bool on);
    void ShowRimButtons(bool on);
    void ShowSpoilerButtons(bool on);
    void ShowNeonButtons(bool on);

    void ResetOptions(CustomiseOptions kind);
    void ResetAll();
    void OnCustomisationOptionUnlocked(CustomiseOptions kind, int number);
    GarageCustPriceOptions* GetGarageCustPriceOptions(CustomiseOptions kind) const;
    void HideEntirePanel();
    void DetectdefaultBus();

    void CloseColorSpectrumPanelOnly();
    void OpenColorPalletePanel();
    void CloseColorSpectrumPanel();
    void ColorOptionClickedForColorSpectrum();
    void ShowColorSpectrumPurchasePopup();
    void unlockColorSpectrumByCoin();
    void unlockColorSpectrumByVideo();
    void NeonColorSpectrumButtonClicked() { ShowNeonSpectrumPanel(); }
    void CloseNeonSpectrumPanel();
    void ShowNeonSpectrumPurchasePopup();
    void CloseNeonSpectrumPopup();
    void unlockNeonSpectrumByCoin();
    void unlockNeonSpectrumByVideo();

    void EnableFreeCam();
    void RevertBackCam();
    void PreviousCam();
    void SelectPreviousCamera() { PreviousCam(); }

    // What the car asks of its panel.

    const _DynamicCarProperties& CurrentCar() const override;
    void ShowCustomiseOptions() override;
    void ShowOptionRow(CustomiseOptions kind) override;
    bool isShowingButtons() const override;
    /// Closes the innermost view; true when that was the palette, and the row of toggles is back.
    bool BackButtonPressed() override;
    int SelectedOption(CustomiseOptions kind) const override;
    void SelectNeonOption(int number) override;
    void ToggleClearButtonVisibility(bool show) override;
    void AttemptToShowClearButtonPanel(bool customCondition) override;
    void hideGarageCustomisationPriceOptions(CustomiseOptions kind) override;
    void showGarageCustomisationPriceOptions(int number, CustomiseOptions kind) override;
    void hidePriceInfoOption(CustomiseOptions kind, int number) override;
    void updateCustomisationPricing(int number, CustomiseOptions kind) override;
    void ShowSpectrumPriceInfo(CustomiseOptions kind) override;
    void ShowColorSpectrumPanel() override;
    void HideColorSpectrumPanel() override;
    void ShowNeonSpectrumPanel() override;
    void ColorSpectrumPurchased() override;
    void SetCurrentPostionColor(CustomiseOptions kind) override;
    void updateSpectrumPopupTexts(CustomiseOptions kind) override;
    void CallUpdateUIForPurcahse() override;
    void SetupPricingPanel(CustomiseOptions kind, int number, CustomOptionPricing price, bool show) override;
    void HidePricingPanel() override;
    void ShowPoliceDecalName(bool show) override;

    /// What differs between the kinds, in the panel's eyes.
    struct Row;

private:
    void onAwake() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    void openPalette(const Row& row);
    void done(const Row& row);
    void pointCamera(const Row& row) const;
    const KindParts* partsOf(CustomiseOptions kind) const;
    Object* paletteView(CustomiseOptions kind) const;
    /// The car on show, where the reports name it from.
    std::string shownCarName() const;
    /// What Clear reports as the car's number.
    int shownCarNumber() const;

    _DynamicCarProperties _currentCar;
};

} // namespace kb
