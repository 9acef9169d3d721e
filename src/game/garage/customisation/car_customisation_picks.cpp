/*
 * Turns clicks on the palettes into changes on the car, and puts stored choices back on it. An
 * unlocked option is stored as the selection and announced by its event, while a locked one is at
 * most shown. ApplyCustomOptions and SetLastCustomisationOnBackButton go the other way, from
 * stored numbers to the car, which also removes an option that was only shown. The previews
 * overwrite a stored number and keep the former one beside it for the way back.
 */
#include "engine/core/scene.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/customisation/customisation_panel.hpp"
#include "game/garage/customisation/option_kinds.hpp"

// What the panel's palettes pick, and the saved choices put back on the car.
namespace kb {
namespace {

using Kind = CustomiseOptions;

CustomisationPanel* panel() { return CustomisationPanel::instance.get(); }

/// An unlocked option has been picked: the clear button may show, as the kind's palette allows.
void offerClear(bool showClearButton) {
    if (!panel()) return;
    // Only turns the button on: false leaves it as it was, so picking colour 0 does not bring it
    // up.
    if (showClearButton) panel()->ToggleClearButtonVisibility(true);
    panel()->HidePricingPanel();
    panel()->AttemptToShowClearButtonPanel(true);
}

/// A locked option is only shown.
void hideClear() {
    if (panel()) panel()->AttemptToShowClearButtonPanel(false);
}

bool onGameOverScreen() { return SceneManager::active().name() == "GameOver"; }

} // namespace

// Puts an option on the car without asking whether it is unlocked and without storing it as the
// selection. Kinds not listed are ignored.
void CarCustomisation::SetOption(CustomiseOptions kind, int number) {
    switch (kind) {
    case Kind::COLORS: return SetColorMaterial(number);
    case Kind::DECALS: return SetDecalMaterial(number);
    case Kind::RIMS: return SetRims(number);
    case Kind::SPOILERS: return SetSpoiler(number);
    case Kind::NEONS: return SetNeonLights(number);
    case Kind::POLICE_DECAL: return ApplyPoliceCarMod(number, false);
    default: return;
    }
}

void CarCustomisation::ColorOptionClicked(int index) {
    if (index < 0) return;
    // With a panel, its own selection decides and the index only serves to reject a negative
    // click; without one, the index is the number.
    const int number = panel() ? panel()->SelectedOption(Kind::COLORS) : index;
    if (!isOptionUnlocked(number, Kind::COLORS)) {
        hideClear();
        return SetColorMaterial(number);
    }
    // An unlocked spectrum is not picked here; ColorOptionClickedForColorSpectrum selects it and
    // opens its panel.
    if (number >= colorSpectrumNumber()) return;
    ColorSelected.raise();
    SetColorMaterial(number);
    selectedColorNumber = number;
    offerClear(number != 0);
}

// Decals, rims and spoilers: a locked one is only shown, and an unlocked one is picked too. The decal's event comes
// before it is put on the car, the others' after.
void CarCustomisation::pick(CustomiseOptions kind, int number) {
    // Dereferenced untested, so the kind must have a row; the three callers below pass fixed
    // kinds.
    const OptionKind& row = *optionKind(kind);
    if (number < 0) return;
    if (!isOptionUnlocked(number, kind)) {
        hideClear();
        // The selection stays as it was, so the stored option can still be put back on the car.
        return (this->*row.put)(number);
    }
    if (kind == Kind::DECALS) (this->*row.selectedEvent).raise();
    (this->*row.put)(number);
    if (kind != Kind::DECALS) (this->*row.selectedEvent).raise();
    this->*row.selected = number;
    offerClear(true);
}

void CarCustomisation::DecalOptionClicked(int number) { pick(Kind::DECALS, number); }
void CarCustomisation::RimOptionClicked(int number) { pick(Kind::RIMS, number); }
void CarCustomisation::SpoilerOptionClicked(int number) { pick(Kind::SPOILERS, number); }

void CarCustomisation::PoliceDecalOptionClicked(int number) {
    // Comes before the test for a negative number, so the name is shown in that case too.
    if (panel()) panel()->ShowPoliceDecalName(true);
    if (number < 0) return;
    if (!isOptionUnlocked(number, Kind::POLICE_DECAL)) {
        hideClear();
        return PreviewPoliceDecalOnGarage(number);
    }
    PoliceDecalSelected.raise();
    SetPoliceDecalMaterial(number);
    selectedPoliceDecalNumber = number;
    offerClear(true);
    if (CarScript()) CarScript()->SetPoliceLightsActive(true);
}

void CarCustomisation::NeonOptionClicked(int index) {
    if (index < 0) return;
    const int number = panel() ? panel()->SelectedOption(Kind::NEONS) : index;
    if (!isOptionUnlocked(number, Kind::NEONS)) {
        hideClear();
        // The spectrum's colour is chosen on its own panel.
        if (number != neonSpectrumNumber()) SetNeonLights(number);
        return;
    }
    NeonSelected.raise();
    SetNeonLights(number);
    selectedNeonNumber = number;
    offerClear(true);
}

// Opening the spectrum's panel already selects an unlocked spectrum; a new colour follows through
// ColorChangeInSpectrum.
void CarCustomisation::ColorOptionClickedForColorSpectrum() {
    if (panel()) {
        panel()->hideGarageCustomisationPriceOptions(Kind::COLORS);
        panel()->ShowColorSpectrumPanel();
    }
    if (isOptionUnlocked(colorSpectrumNumber(), Kind::COLORS)) selectedColorNumber = colorSpectrumNumber();
}

// The saved choices.

void CarCustomisation::ApplyCustomOptions() {
    // Lights left on by an earlier police decal go out first; only the police branch turns them on
    // again.
    if (CarScript()) CarScript()->SetPoliceLightsActive(false);
    // The paint modes share material slots, so just one of them is laid on. Rims, spoiler and neon
    // do not compete with it and follow on their own.
    switch (_currentPaintMode()) {
    case CarPaintMode::COLOR: SetColorMaterial(_colorNumber()); break;
    case CarPaintMode::DECAL:
        if (includes(_modes, Kind::DECALS)) SetDecalMaterial(_decalNumber());
        break;
    case CarPaintMode::POLICE_DECAL:
        if (isPoliceDecal()) ApplyPoliceCarMod(_policeDecalNumber(), false);
        break;
    }
    if (includes(_modes, Kind::RIMS)) SetRims(_rimNumber());
    if (includes(_modes, Kind::SPOILERS)) SetSpoiler(_spoilerNumber());
    if (includes(_modes, Kind::NEONS)) SetNeonLights(_neonNumber());
}

void CarCustomisation::SetLastCustomisationOnBackButton() {
    if (includes(_modes, Kind::NEONS)) SetNeonLights(_neonNumber());
    if (includes(_modes, Kind::RIMS)) SetRims(_rimNumber());
    if (includes(_modes, Kind::SPOILERS)) SetSpoiler(_spoilerNumber());
    // The saved mode as it stands, without choosing one for a car that has none yet.
    const int mode = store::read<int>((CarScript() ? CarScript()->carName : "") + "_PaintMode", 0);
    // A mode whose kind the car does not offer leaves the paint as it is.
    if (mode == int(CarPaintMode::POLICE_DECAL) && isPoliceDecal()) {
        SetPoliceDecalMaterial(_policeDecalNumber());
    } else if (mode == int(CarPaintMode::DECAL) && includes(_modes, Kind::DECALS)) {
        SetDecalMaterial(_decalNumber());
    } else if (mode == int(CarPaintMode::COLOR) && isColor()) {
        SetColorMaterial(_colorNumber());
    }
}

// The level end's previews.

void CarCustomisation::SetDecalForPreview(int index) {
    // Without an argument these accessors read, with one they write. The current number is saved
    // before it is overwritten: with 2 stored and 5 previewed, the last number is 2 and the
    // current one 5. Call CheckIfDecalNumberChanged before a second preview, or the first preview
    // becomes the number to go back to.
    _lastDecalNumber(_decalNumber());
    _decalNumber(index);
}

void CarCustomisation::SetNeonForPreview(int index) {
    // The same order as for decals: the former number has to be kept before the preview replaces
    // it.
    _lastNeonNumber(_neonNumber());
    _neonNumber(index);
}

// Outside the scene named "GameOver" the stored number is left alone.
void CarCustomisation::CheckIfOnGameOverScreenForDecal(int index) {
    if (onGameOverScreen()) SetDecalForPreview(index);
}

void CarCustomisation::CheckIfOnGameOverScreenForPoliceDecal(int index) {
    if (onGameOverScreen()) SetPoliceDecalForPreview(index);
}

// Ends a preview: a current 5 against a last 2 goes back to 2, and equal numbers write nothing.
void CarCustomisation::CheckIfDecalNumberChanged() {
    if (_decalNumber() != _lastDecalNumber()) _decalNumber(_lastDecalNumber());
}

// Relies on SetNeonForPreview having filled the last number, because that value wins over the
// current one whenever they differ.
void CarCustomisation::CheckIfNeonNumberChanged() {
    if (_neonNumber() != _lastNeonNumber()) _neonNumber(_lastNeonNumber());
}

} // namespace kb
