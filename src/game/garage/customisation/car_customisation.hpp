#pragma once

#include "engine/core/event.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/sprite.hpp"
#include "game/data/car_properties.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/named_enum.hpp"
#include "game/services/ads/ads_type.hpp"
#include "game/vehicle/car_painter.hpp"

#include <optional>

namespace kb {

class GlowProjector;

/// The police decals, by number.
KB_NAMED_ENUM(PoliceDecalCountry, NewYorkPolice1, NewYorkPolice2, LosAngelesPolice, WashingtonDCPolice, ChicagoPolice,
              GermanyPolice, CanadaPolice, GreatBritainPolice, FrancePolice, K9_Unit, Lawkeeper, Unit808)

/// A place in a renderer's material list that holds one of the car's default colour or decal materials.
struct MeshMatIndex {
    MaterialPtr m;
    int index = 0;
};

struct NeonPreset {
    Color neonColor;
    /// Without one, the preset is a plain colour: the shared glow material takes `neonColor`.
    ui::Sprite neonIcon;
    /// What the glow uses.
    MaterialPtr NeonMaterial;
};

struct RimPreset {
    /// Mounted on each wheel; made one unit across, to be scaled by the car's `_rimScale`.
    Template _rim;
    /// Sideways, out from the wheel.
    float _xOffset = 0;
    /// What its option button shows.
    ui::Sprite icon;
};

struct SpoilerPreset {
    Template _spoiler;
    /// x sideways, y up.
    Vec2 _positionOffset{0};
    Vec3 _scale{1};
    ui::Sprite icon;
};

/// The paint, decals, police decals, rims, spoiler and neon of one player car: which options it offers and what each
/// costs, putting them on the car, unlocking them with coins or videos, and the player's choices, saved for each car.
/// Option numbers count from 0, and -1 is none; the number after the palette's last colour is the colour spectrum,
/// and the one after the last neon preset the neon spectrum. A pick only selects an option: the panel saves it when
/// the player keeps it (`ApplySelected...`).
class CarCustomisation : public CarPainter {
public:
    /// The car being shown or driven: the last one made.
    static inline Ref<CarCustomisation> instance;
    /// After every unlock. Every enabled car puts the option on itself.
    static inline Event<CustomiseOptions, int> OnOptionUnlocked;
    /// Whenever a police decal is put on a car.
    static inline Event<int> policeDecalApplied;

    // What the template sets.

    /// The kinds the car offers; the customisation panel replaces them with its record's.
    CustomiseOptions _modes{};
    /// Paint: the materials that take the colour, the palette, and what is painted: one colour for each of the
    /// palette's, then the spectrum colour.
    MaterialList _defaultColorMaterials;
    std::vector<Color> _ColorPalletes;
    std::vector<Color> _BodyColorPalletes;
    /// Decals and police decals replace these, where the car wears them.
    MaterialList _defaultDecalMaterials;
    MaterialList _decalMaterials;
    std::vector<ui::Sprite> _decalIcons;
    MaterialList _policeDecalMaterials;
    std::vector<ui::Sprite> _policeDecalIcons;
    /// The badges of the police decals' names.
    std::vector<ui::Sprite> countryIcons;
    /// Neon: the shared glow material, the car's ground shadow, the glow, and the presets.
    MaterialPtr NeonMaterial;
    Ref<Object> _shadow;
    Ref<GlowProjector> _glow;
    std::vector<Color> _neonColors;
    std::vector<NeonPreset> neonPreset;
    float blinkDelay = 0.2f;
    float blinkStep = 0.05f;
    /// Rims: the stock ones, if any are mounted in place of a preset, and the presets.
    Template _defaultRim;
    std::vector<RimPreset> _rimObjects;
    float _rimScale = 1;
    /// Spoilers are mounted under the anchor, in place of the factory one, if the car has one.
    Ref<Object> SpoilerAnchor;
    Ref<Object> _defaultSpoiler;
    MaterialPtr SpoilerMaterial;
    std::vector<SpoilerPreset> _spoilerObjects;

    // State.

    /// The analytics source of the store and offers after a purchase that the balance couldn't meet.
    std::string SourceForGA;
    float baseNeonIntensity = -1;
    /// A copy of the car's catalogue record, taken when it is made.
    _DynamicCarProperties thisCar;
    /// The options last picked or unlocked, which `ApplySelected...` saves.
    int selectedColorNumber = 0;
    int selectedNeonNumber = -1;
    int selectedSpoilerNumber = -1;
    int selectedRimNumber = -1;
    int selectedDecalNumber = -1;
    int selectedPoliceDecalNumber = -1;
    /// The mounted rims and spoiler.
    ObjectList _carWheels;
    Ref<Object> _currentSpoiler;

    /// When an option of the kind is picked or unlocked.
    Event<> ColorSelected, DecalSelected, NeonSelected, RimSelected, SpoilerSelected, PoliceDecalSelected;
    /// After every colour bought with coins.
    Event<> colorSpectrumUnlockedEvent;

    // Queries.

    Cars* CarScript() const;
    VehicleControl* CarControlScript() const;
    _DynamicCarProperties CarProperties() const { return thisCar; }
    bool isColor() const;
    bool isPoliceDecal() const;
    /// The player owns the car.
    bool IsCurrentCarUnlocked() const;
    bool isColorApplied() const { return _colorNumber() > 0; }
    bool isDecalApplied() const { return _decalNumber() >= 0; }
    bool isNeonApplied() const { return _neonNumber() >= 0; }
    bool isRimApplied() const { return _rimNumber() >= 0; }
    bool isSpoilerApplied() const { return _spoilerNumber() >= 0; }
    bool isPoliceDecalApplied() const { return _policeDecalNumber() >= 0; }
    bool isAnyCustomisationApplied() const;
    bool isDefaultColorSelected() const { return selectedColorNumber == 0; }
    int SelectedPoliceDecalNumber() const { return selectedPoliceDecalNumber; }
    /// Any number may be asked: one never unlocked is locked. The factory colour 0 is always unlocked.
    bool isOptionUnlocked(int number, CustomiseOptions kind) const;
    /// The record's prices of the kind, without the spectrums; four free ones for a kind that has none.
    PriceList GetCustomOptionPricings(CustomiseOptions kind) const;
    /// True when every priced option of the kind is unlocked, or none is priced.
    bool IsAllOptionsUnlocked(CustomiseOptions kind) const;
    /// The videos still to watch for the option, as its video unlock counts them down; `whenAbsent` before the
    /// first.
    int GetVideoCountRequired(CustomiseOptions kind, int number, int whenAbsent) const;
    static std::string GetShortStringFromTheCustomOption(CustomiseOptions kind);
    /// Empty for a number that the car lacks.
    ui::Sprite GetDecalIcon(int number) const;
    ui::Sprite GetPoliceDecalIcon(int number) const;
    ui::Sprite GetNeonIcon(int number) const;
    ui::Sprite GetRimIcon(int number) const;
    ui::Sprite GetSpoilerIcon(int number) const;
    /// The number of the colour spectrum and of the neon spectrum.
    int colorSpectrumNumber() const { return static_cast<int>(_ColorPalletes.size()); }
    int neonSpectrumNumber() const { return static_cast<int>(neonPreset.size()); }
    /// The option's price in this record, the spectrums' included; none for a number that it doesn't price.
    std::optional<CustomOptionPricing> priceOf(const _DynamicCarProperties& record, CustomiseOptions kind,
                                               int number) const;

    // The saved choices. A saved option that the car lacks reads as none, and a colour as the factory one.

    CarPaintMode _currentPaintMode() const;
    /// Back to `COLOR` from a decal also takes the decal off and paints the saved colour.
    void _currentPaintMode(CarPaintMode mode);
    int _colorNumber() const;
    /// A colour, decal or police decal switches the paint mode to itself.
    void _colorNumber(int number);
    int _decalNumber() const;
    void _decalNumber(int number);
    int _lastDecalNumber() const;
    void _lastDecalNumber(int number);
    int _neonNumber() const;
    void _neonNumber(int number);
    int _lastNeonNumber() const;
    void _lastNeonNumber(int number);
    int _rimNumber() const;
    void _rimNumber(int number);
    int _spoilerNumber() const;
    void _spoilerNumber(int number);
    int _policeDecalNumber() const;
    void _policeDecalNumber(int number);
    Color _spoilerColor() const;
    void _spoilerColor(Color color);
    /// The saved choice of the kind.
    int savedNumber(CustomiseOptions kind) const;

    void ApplySelectedColor() { _colorNumber(selectedColorNumber); }
    void ApplySelectedDecal() { _decalNumber(selectedDecalNumber); }
    void ApplySelectedNeon() { _neonNumber(selectedNeonNumber); }
    void ApplySelectedRim() { _rimNumber(selectedRimNumber); }
    void ApplySelectedSpoiler() { _spoilerNumber(selectedSpoilerNumber); }
    void ApplySelectedPoliceDecal() { _policeDecalNumber(selectedPoliceDecalNumber); }
    void ApplyDefaultColor() { selectedColorNumber = 0; }
    /// The kind's picked option becomes its saved choice again. The panel calls it when it opens the kind's palette
    /// and when it clears the kind, so that keeping what is picked can never keep a locked preview or a cleared one.
    void selectSavedChoice(CustomiseOptions kind);

    /// Hands the option's price to the panel's price popup, shown for a locked option of an owned car.
    void SetupPricing(CustomiseOptions kind, int number);
    /// Adds the car's options to the pending "car_select" event.
    void CarSelectAnalyticsEvent() const;

    // Putting options on the car; nothing is saved unless said. A negative number takes the option off.

    /// A palette colour, or the spectrum colour for the spectrum's number.
    void SetColorMaterial(int number);
    /// Paints and saves the spectrum colour.
    void SetColorMaterial(int number, Color color);
    /// The spectrum's picker moved. It counts as picked only while the spectrum is unlocked.
    void ColorChangeInSpectrum(Color color);
    void SetDecalMaterial(int number);
    void SetPoliceDecalMaterial(int number);
    void ApplyPoliceCarMod(int number, bool isForPreview);
    void SetRims(int number);
    void SetSpoiler(int number);
    void SetSpoilerColor(Color color);
    void SetNeonLights(int number);
    void SetNeonSpectrumLights(Color color, int number);
    void ColorChangeInNeonSpectrum(Color color);
    void SetOption(CustomiseOptions kind, int number);
    void PreviewColorOnGarage(int number) { SetColorMaterial(number); }
    void PreviewDecalOnGarage(int number) { SetDecalMaterial(number); }
    void PreviewNeonInGarage(int number) { SetNeonLights(number); }
    void PreviewRimOnGarage(int number) { SetRims(number); }
    void PreviewSpoilerOnGarage(int number) { SetSpoiler(number); }
    void PreviewPoliceDecalOnGarage(int number);
    /// Every decal slot gets its default material back.
    void ResetDecalMaterials();
    void ResePolicetDecalMaterials();
    /// Dims and brightens the glow in turn until stopped.
    void BlinkNeon();
    void StopNeonBlink();
    void CopyNeonColrsToPresets();

    // The panel's palettes.

    void ColorOptionClicked(int index);
    void DecalOptionClicked(int number);
    void PoliceDecalOptionClicked(int number);
    void RimOptionClicked(int number);
    void SpoilerOptionClicked(int number);
    void NeonOptionClicked(int index);
    void ColorOptionClickedForColorSpectrum();

    // Putting the saved choices back.

    void ApplyCustomOptions();
    /// After the player leaves the customisation.
    void SetLastCustomisationOnBackButton();
    void SetLastColorOnBackButton() { SetColorMaterial(_colorNumber()); }
    void SetLastDecalOnBackButton() { SetDecalMaterial(_decalNumber()); }
    void SetLastNeonOnBackButton() { SetNeonLights(_neonNumber()); }
    void SetLastRimOnBackButton() { SetRims(_rimNumber()); }
    void SetLastSpoilerOnBackButton() { SetSpoiler(_spoilerNumber()); }
    void SetLastPoliceDecalOnBackButton() { SetPoliceDecalMaterial(_policeDecalNumber()); }

    // A level's end shows a locked decal or neon by saving it and remembering the one before, which it puts back
    // unless the player buys what is shown.

    void SetDecalForPreview(int index);
    void SetNeonForPreview(int index);
    void SetPoliceDecalForPreview(int index) { _policeDecalNumber(index); }
    void CheckIfOnGameOverScreenForDecal(int index);
    void CheckIfOnGameOverScreenForPoliceDecal(int index);
    void CheckIfDecalNumberChanged();
    void CheckIfNeonNumberChanged();
    void CheckIfPoliceDecalNumberChanged() {}

    // Unlocking with coins.

    /// Saves the unlock and puts the option on every enabled car. Coins and videos both end here.
    void UnlockOption(int number, CustomiseOptions kind, PriceOptions priceType, int price);
    void SpendCoinsToSetOption(int number, CustomiseOptions kind);
    void SpendCoinsToSetColor(int number);
    void SpendCoinsToSetDecal(int number);
    void SpendCoinsToSetRims(int number);
    void SpendCoinsToSetSpoiler(int number);
    void SpendCoinsToSetNeon(int number);
    void SpendCoinsToSetPoliceDecal(int number);
    /// At a level's end, at the price offered there.
    void SpendCoinsToSetDecal(int number, int coinsRequired);
    void SpendCoinsToSetNeon(int number, int coinsRequired);
    void UnlockNeonSpectrumByCoin();
    /// The first decal offered at a level's end, whatever the balance.
    void FTUEDecalCoinPurchase(int number);

    // Unlocking with videos: each video counts the option's videos down, and the last unlocks it.

    void WatchVideoToSetOption(int number, CustomiseOptions kind);
    void WatchVideoToSetColor(int number);
    void WatchVideoToSetDecal(int number);
    void WatchVideoToSetRims(int number);
    void WatchVideoToSetSpoiler(int number);
    void WatchVideoToSetNeon(int number);
    void WatchVideoToSetPoliceDecal(int number);
    void UnlockNeonSpectrumByVideo();

    // The car's materials, for its material switches.

    CarPaintMode paintMode() const override { return _currentPaintMode(); }
    bool isDefaultColorMaterial(const std::string& name) const;
    bool isDecalMaterial(const std::string& name) const override;
    bool isPoliceDecalMaterial(const std::string& name) const override;
    /// A copy in which each default colour material is a new one in the saved colour.
    MaterialList applyBodyColor(const MaterialList& materials) const override;
    TexturePtr reflectionMap(bool inGarage) const override;
    /// False if the material has no such property.
    static bool TrySetColor(Material& material, std::string_view property, Color color);

private:
    struct Purchase;
    struct VideoFlow;

    void onAwake() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void dropOptionsTheCatalogueLacks();
    void findSlots();
    /// Gives the body and the doors their edited lists.
    void assignPaint();
    void paintSlots(Color color);
    Routine NeonBlinkEffect();
    void showGlow(bool show);
    /// Restores the level end's previews when the car goes while its screen is up.
    void endLevelEndPreviews();
    /// The first spectrum colour of the car on show.
    Color firstSpectrumColor() const;

    void pick(CustomiseOptions kind, int number);
    void buyInGarage(CustomiseOptions kind, int number);
    void buyWithCoins(const Purchase& purchase);
    void watchVideo(const VideoFlow& flow);
    void videoWatched(const VideoFlow& flow, AdsType watched);
    void neonSpectrumVideoWatched(AdsType watched);
    void reportMissingVideo(const VideoFlow& flow, bool offline) const;

    mutable Ref<Cars> carScript_;
    mutable Ref<VehicleControl> carControlScript_;
    std::vector<MeshMatIndex> _bodyColorMatIndices, _doorLeftColorMatIndices, _doorRightColorMatIndices;
    std::vector<MeshMatIndex> _bodyDecalMatIndices, _doorLeftDecalMatIndices, _doorRightDecalMatIndices;
    RoutineHandle blink_;
};

} // namespace kb
