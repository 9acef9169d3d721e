/*
 * Runs the panel in which the player opens a palette of options for the car on show, tries them,
 * keeps them or clears them. A table of rows holds what differs between the kinds, so opening,
 * Done and Clear are each written once. ShowCustomiseOptions sets up the toggles from the car's
 * record, a toggle leads to openPalette, and that wires the palette and the buttons to
 * CarCustomisation, which paints the car and keeps the saved choices. Back and Done lead out
 * again. CurrentMode and the car's selected and saved numbers tie the steps together.
 */
#include "game/garage/customisation/customisation_ui.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/constants.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/screens.hpp"
#include "game/garage/cameras/car_camera_system.hpp"
#include "game/garage/cameras/framing_cameras.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/customisation/option_button.hpp"
#include "game/garage/customisation/option_kinds.hpp"
#include "game/garage/customisation/price_options.hpp"
#include "game/garage/customisation/pricing_panel.hpp"
#include "game/garage/customisation/segmented_control.hpp"
#include "game/garage/customisation/spectrum.hpp"
#include "game/garage/garage_links.hpp"
#include "game/garage/popups/garage_popups.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/shell/theme/theme_controller.hpp"
#include "game/vehicle/cars.hpp"

namespace kb {

using Kind = CustomiseOptions;
using Self = CarCustomisation;

/// What differs between the kinds as the panel treats them; in the toggles' order.
struct CarCustomisationUI::Row {
    // The first two send a bus to the decal camera; a car goes to the garage switcher's default in
    // one and to the camera system's own default in the other.
    enum class View { BusDecalElseSwitcher, BusDecalElseDefault, Decal, Wheel, Spoiler };
    // What is selected when the palette opens: nothing, the saved number even if it is -1, or the
    // saved number with the first option in place of one that the palette lacks.
    enum class Preselect { None, Saved, SavedOrFirst };

    Kind kind;
    std::string_view title;
    /// What "tap_screen_button" and "tap_done" call it, and what Clear reports its number as.
    std::string_view buttonName, doneType, clearParameter;
    // pick runs when a segment is chosen and apply when Done is tapped. save writes the saved
    // number, and clearing calls it with the cleared value below.
    void (Self::*pick)(int);
    void (Self::*apply)();
    void (Self::*save)(int);
    /// What Done paints the car with first, if it switches the paint.
    std::optional<CarPaintMode> paintMode;
    View camera;
    Preselect preselect;
    /// The saved number that Clear leaves.
    int cleared;
};

namespace {

using Row = CarCustomisationUI::Row;
using View = Row::View;
using Preselect = Row::Preselect;

// The order matters: kinds and the list of Show methods are matched to these rows by position, so
// a row added or moved here must be added or moved there too. The rows must also outlive the
// panel's buttons, since the Done handler keeps a reference to one.
const Row kRows[] = {
    {Kind::COLORS, "Customise.Paint", "paint", "colors", "color_no", &Self::ColorOptionClicked,
     &Self::ApplySelectedColor, &Self::_colorNumber, CarPaintMode::COLOR, View::BusDecalElseSwitcher,
     Preselect::SavedOrFirst, 0},
    {Kind::DECALS, "Customise.Decals", "decals", "decals", "decal_no", &Self::DecalOptionClicked,
     &Self::ApplySelectedDecal, &Self::_decalNumber, CarPaintMode::DECAL, View::Decal, Preselect::None, -1},
    {Kind::POLICE_DECAL, "Customise.PoliceDecals", "police_decals", "police_decal", "police_decal_no",
     &Self::PoliceDecalOptionClicked, &Self::ApplySelectedPoliceDecal, &Self::_policeDecalNumber,
     CarPaintMode::POLICE_DECAL, View::BusDecalElseDefault, Preselect::None, -1},
    {Kind::RIMS, "Customise.Rims", "rims", "rims", "rims_no", &Self::RimOptionClicked, &Self::ApplySelectedRim,
     &Self::_rimNumber, std::nullopt, View::Wheel, Preselect::Saved, -1},
    {Kind::SPOILERS, "Customise.Spoilers", "spoilers", "spoilers", "spoiler_no", &Self::SpoilerOptionClicked,
     &Self::ApplySelectedSpoiler, &Self::_spoilerNumber, std::nullopt, View::Spoiler, Preselect::Saved, -1},
    {Kind::NEONS, "Customise.Neon", "neon", "neons", "neon_no", &Self::NeonOptionClicked, &Self::ApplySelectedNeon,
     &Self::_neonNumber, std::nullopt, View::BusDecalElseDefault, Preselect::SavedOrFirst, -1},
};

// A kind without a row gets the colours' row, so the caller needs no null test.
const Row& rowOf(Kind kind) {
    const auto* row = std::ranges::find(kRows, kind, &Row::kind);
    return row == std::end(kRows) ? kRows[0] : *row;
}

CarCustomisation* car() { return CarCustomisation::instance.get(); }
CarCameraSystem* cameras() { return CarCameraSystem::instance.get(); }

// Hides by making the group transparent and deaf to the pointer. The objects stay active, so this
// doesn't change what activeInHierarchy says of them.
void setGroup(const Ref<ui::CanvasGroup>& group, bool show) {
    if (!group) return;
    group->alpha = show ? 1.0f : 0.0f;
    group->interactable = group->blocksPointer = show;
}

bool isBus(const _DynamicCarProperties& record) {
    return ZivGameConstants::IsBusCategory(record._CarCategory, record._CarName);
}

void properDefaultCamera() {
    if (GarageCameraSwitcher::instance) GarageCameraSwitcher::instance->SetProperDefaultCamera();
}

} // namespace

// Set-up.

void CarCustomisationUI::onAwake() {
    // The panel is reachable in two ways: by its full type, and through the narrower
    // CustomisationPanel that the car's code uses for prices and spectrums.
    instance = this;
    CustomisationPanel::instance = this;
    CurrentMode = Kind::COLORS;
}

// Listens while enabled, and onDisable takes the listener off again, so a hidden panel doesn't
// react to unlocks.
void CarCustomisationUI::onEnable() {
    CarCustomisation::OnOptionUnlocked.subscribe(this, &CarCustomisationUI::OnCustomisationOptionUnlocked);
}

void CarCustomisationUI::onDisable() { CarCustomisation::OnOptionUnlocked.unsubscribe(this); }

void CarCustomisationUI::onStart() {
    // Despite its name this hides nothing: it asks the car, if there is one, to put its
    // customisation on.
    HideEntirePanel();
    setActiveIfAny(image_360, false);
}

bool CarCustomisationUI::isShowingButtons() const {
    // False also when a parent is inactive, so Back does nothing while a surrounding screen is
    // hidden.
    return _CustomiseButtonsPanel && _CustomiseButtonsPanel->activeInHierarchy();
}

bool CarCustomisationUI::isShowingPanel() const { return _CustomisePanel && _CustomisePanel->activeInHierarchy(); }

// Ownership is looked up by catalogue name for the record on show, so the answer can change as the
// player moves through the garage.
bool CarCustomisationUI::IsCurrentCarUnlocked() const { return keys::carOwned(CurrentCar()._CarName); }

// In the garage, the record on show; elsewhere the one that the screen gave.
const _DynamicCarProperties& CarCustomisationUI::CurrentCar() const {
    const BaseGarage* garage = BaseGarage::_inst.get();
    const _DynamicCarProperties* shown = garage ? garage->shownRecord() : nullptr;
    // The fallback is the panel's own copy, returned by reference, so it changes when _currentCar
    // is next assigned.
    return shown ? *shown : _currentCar;
}

// kinds has no kind of its own to search by; the position in kRows is the link. The result is null
// for a kind without a row, such as the spectrum.
const CarCustomisationUI::KindParts* CarCustomisationUI::partsOf(Kind kind) const {
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        if (kRows[i].kind == kind) return &kinds[i];
    return nullptr;
}

Object* CarCustomisationUI::paletteView(Kind kind) const {
    const KindParts* parts = partsOf(kind);
    return parts && parts->palette ? &parts->palette->object() : nullptr;
}

// The garage counts its cars by their place in the list on show; a screen without it, by the catalogue's number.
int CarCustomisationUI::shownCarNumber() const {
    // The list index counts from zero, so the first car on show is reported as 1.
    return BaseGarage::_inst ? ZivGameConstants::Last_Current_Index + 1 : CurrentCar()._CarNumbInGarage;
}

std::string CarCustomisationUI::shownCarName() const {
    const CarCustomisation* custom = car();
    return custom && custom->CarScript() ? custom->CarScript()->carName : "";
}

// Goes back to the row of kinds, with no palette open, and sets it up for the car on show. It runs
// when the car's options are first shown and again when Back leaves a palette.
void CarCustomisationUI::ShowCustomiseOptions() {
    // In the garage this keeps a copy of the record on show. Elsewhere CurrentCar already returns
    // this same member, and the assignment changes nothing.
    _currentCar = CurrentCar();
    for (const KindParts& parts : kinds)
        if (parts.toggle) parts.toggle->setOn(false);
    // Clear all is offered just for a car that has some customisation on.
    if (ResetAllButton && car()) ResetAllButton->object().setActive(car()->isAnyCustomisationApplied());
    setActiveIfAny(_CustomiseButtonsPanel, false);
    // The price popup belongs to the palette.
    HidePricingPanel();
    ToggleCustomiseButtons(false);
    // Must come before the buttons are initialised, because they read the kinds on offer from the
    // modes that this copies to the car.
    ConfigureCarCustomisation(_currentCar);
    InitialiseCustomiseButtons();
    CurrentMode = Kind{};
    DetectdefaultBus();
}

void CarCustomisationUI::ConfigureCarCustomisation(const _DynamicCarProperties& record) {
    CarCustomisation* custom = car();
    if (!custom) return;
    custom->_ColorPalletes = record._ColorPallette;
    custom->_modes = record._CustomiseOption;
}

void CarCustomisationUI::InitialiseCustomiseButtons() {
    // A combination of kinds, tested with includes below. Without a car none is offered.
    const Kind offered = car() ? car()->_modes : Kind{};
    using Show = void (CarCustomisationUI::*)(bool);
    // In the order of kRows: the loop below pairs method, toggle and kind by one index.
    constexpr Show kShows[] = {&CarCustomisationUI::ShowColorButtons,       &CarCustomisationUI::ShowDecalButtons,
                               &CarCustomisationUI::ShowPoliceDecalButtons, &CarCustomisationUI::ShowRimButtons,
                               &CarCustomisationUI::ShowSpoilerButtons,     &CarCustomisationUI::ShowNeonButtons};
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const Ref<ui::Toggle>& toggle = kinds[i].toggle;
        if (!toggle) continue;
        toggle->object().setActive(includes(offered, kRows[i].kind));
        // This runs on each return to the row of kinds, so the old handler is taken off first;
        // otherwise one tap would open the palette several times over.
        toggle->onValueChanged.unsubscribe(this);
        toggle->onValueChanged.subscribe(this, [this, show = kShows[i]](bool on) { (this->*show)(on); });
    }
    for (const Row& row : kRows)
        if (Object* view = paletteView(row.kind)) view->setActive(false);
    CloseColorSpectrumPanelOnly();
}

// Swaps between the palette's buttons and the rest: the row of kinds and the garage's widgets take
// the opposite state.
void CarCustomisationUI::ToggleCustomiseButtons(bool show) {
    ToggleCustomiseOptions(!show);
    setGroup(customiseButtonsCanvasGroup, show);
    // A widget without a canvas group gets one here, so that it can fade and stop taking taps
    // without being switched off.
    for (const Ref<Object>& widget : garageWidgets)
        if (widget) setGroup(Ref<ui::CanvasGroup>(widget->getOrAdd<ui::CanvasGroup>()), !show);
    // What follows undoes what a palette may have changed: the police decal's name, and the theme
    // and lights that the neon palette dims.
    if (show) return;
    ShowPoliceDecalName(false);
    // A controller set on the panel wins over the shared one.
    if (ThemeController* theme = themeController ? themeController.get() : ThemeController::Instance.get())
        theme->RevertToSavedTheme();
    // The hall's lights come back up after the neon.
    if (LightControls) LightControls->setBool("isLightOn", true);
}

void CarCustomisationUI::ToggleCustomiseOptions(bool show) { setGroup(customiseOptionCanvasGroup, show); }

// Opening a palette.

void CarCustomisationUI::ShowOptionRow(Kind kind) {
    // Opens by way of the toggle, whose handler calls openPalette. A toggle that is switched off
    // belongs to a kind the car doesn't offer, and is left alone.
    if (const KindParts* parts = partsOf(kind); parts && parts->toggle && parts->toggle->object().activeSelf())
        parts->toggle->setOn(true);
}

void CarCustomisationUI::ShowColorButtons(bool on) {
    // Turning a toggle off is ignored here and in the five methods below, since the palette that
    // opens next hides the others itself.
    if (on) openPalette(rowOf(Kind::COLORS));
}
void CarCustomisationUI::ShowDecalButtons(bool on) {
    if (on) openPalette(rowOf(Kind::DECALS));
}
void CarCustomisationUI::ShowPoliceDecalButtons(bool on) {
    if (on) openPalette(rowOf(Kind::POLICE_DECAL));
}
void CarCustomisationUI::ShowRimButtons(bool on) {
    if (on) openPalette(rowOf(Kind::RIMS));
}
void CarCustomisationUI::ShowSpoilerButtons(bool on) {
    if (on) openPalette(rowOf(Kind::SPOILERS));
}
void CarCustomisationUI::ShowNeonButtons(bool on) {
    if (on) openPalette(rowOf(Kind::NEONS));
}

// Opens one palette in a fixed order: restore the saved choice, build the segments, show this
// palette alone, wire up the picking, select, then set the buttons, lights and camera. It does
// nothing if there is no car or the kind has no palette.
void CarCustomisationUI::openPalette(const Row& row) {
    CarCustomisation* custom = car();
    const KindParts* parts = partsOf(row.kind);
    if (!custom || !parts || !parts->palette) return;
    _currentCar = CurrentCar();
    SegmentedControl& palette = *parts->palette;
    // The 360 image is shown for the two decal kinds, and hidden again on Back.
    const bool decal = row.kind == Kind::DECALS || row.kind == Kind::POLICE_DECAL;
    setActiveIfAny(image_360, decal);
    HidePricingPanel();
    AnalyticsEvent("tap_screen_button")
        .comboTag()
        .add("content_name", toLower(ZivGameConstants::GetCurrentChapterName()))
        .add("level", ZivGameConstants::currentLevelNo == 0 ? 1 : ZivGameConstants::currentLevelNo)
        .source(links::isLevelEndScreenUp() ? "levelend" : "garage")
        .add("item_name", shownCarName())
        .add("button_name", std::string(row.buttonName))
        .send();
    if (row.kind == Kind::NEONS) FTUENeonLightsToast::TryShowPopupOnce();
    if (row.kind == Kind::COLORS) {
        // The palette shows its spectrum icon just for a car whose modes include the spectrum.
        setActiveIfAny(_SpectrumIconGOInColorPanel, includes(custom->_modes, Kind::SPECTRUM));
        CloseColorSpectrumPanelOnly();
    }
    setActiveIfAny(NeonSpectrumButton, row.kind == Kind::NEONS);
    // Keeping what is picked keeps what is saved until something else is picked.
    custom->selectSavedChoice(row.kind);

    // How many segments to build. A spectrum's number comes right after the last ordinary option,
    // so it equals their count: with colours 0 to 3 the spectrum is 4, and four segments are
    // built.
    const int count = [&] {
        switch (row.kind) {
        case Kind::COLORS: return custom->colorSpectrumNumber();
        case Kind::DECALS: return int(custom->_decalMaterials.size());
        case Kind::POLICE_DECAL: return int(custom->_policeDecalMaterials.size());
        case Kind::RIMS: return int(custom->_rimObjects.size());
        case Kind::SPOILERS: return int(custom->_spoilerObjects.size());
        default: return custom->neonSpectrumNumber();
        }
    }();
    // The segments must exist before one of them can be selected below.
    palette.InstantateSegments(count);
    setActiveIfAny(_CustomiseButtonsPanel, true);
    ToggleCustomiseButtons(true);
    if (paletteTitle) paletteTitle->setKey(std::string(row.title));
    for (const Row& other : kRows)
        if (const KindParts* each = partsOf(other.kind); each && each->palette) {
            // The kinds' palettes take turns in the same place, so the one that opens is enabled
            // and the others are disabled in the same pass.
            const bool mine = other.kind == row.kind;
            mine ? each->palette->EnableParent() : each->palette->DisableParent();
            each->palette->object().setActive(mine);
        }
    // Set before the clear button is worked out, because AttemptToShowClearButtonPanel reads it.
    CurrentMode = row.kind;

    const int saved = custom->savedNumber(row.kind);
    // Colours and neons settle the clear button after their selection, the other kinds before it.
    const bool earlyClear = row.preselect != Preselect::SavedOrFirst;
    // Paint kinds go by the paint mode, since one of them covers the car at a time; the other
    // parts by whether a number is saved. It is read here, so what the selection changes doesn't
    // count.
    const bool clearCondition = row.paintMode ? custom->paintMode() == *row.paintMode : saved >= 0;
    if (earlyClear) AttemptToShowClearButtonPanel(clearCondition);
    // The former handler goes and the new one is in place before the selection below, so a change
    // of segment reaches this opening's pick.
    palette.onValueChanged.clear();
    palette.onValueChanged.subscribe(this, [custom = Ref<CarCustomisation>(custom), pick = row.pick](int index) {
        // The segments can outlive the car, so the reference is tested on each pick.
        if (custom) (custom.get()->*pick)(index);
    });
    if (row.kind == Kind::COLORS || row.kind == Kind::NEONS) ShowSpectrumPriceInfo(row.kind);
    CloseColorSpectrumPanelOnly();
    switch (row.preselect) {
    case Preselect::None: palette.selectedSegmentIndex(-1); break;
    // A saved -1 selects nothing.
    case Preselect::Saved: palette.selectedSegmentIndex(saved); break;
    // With four segments, a saved 2 selects 2, while -1 and the spectrum's 4 fall back on segment
    // 0.
    case Preselect::SavedOrFirst: palette.selectedSegmentIndex(saved >= 0 && saved < count ? saved : 0); break;
    }
    if (!earlyClear) AttemptToShowClearButtonPanel(clearCondition);

    if (DoneButton) {
        // One button serves all the palettes, so the previous kind's handler must go first, or
        // Done would keep two kinds.
        DoneButton->onTap.clear();
        // The row is held by reference, so openPalette must be given an entry of kRows and not a
        // temporary copy.
        DoneButton->onTap.subscribe(this, [this, &row] { done(row); });
    }
    if (ResetButton) {
        ResetButton->onTap.clear();
        ResetButton->onTap.subscribe(this, [this, kind = row.kind] {
            // The police decal's palette lets go of its selection before the clear, and the
            // decal's name, which the other kinds don't have, goes with it.
            if (kind == Kind::POLICE_DECAL) {
                if (const KindParts* police = partsOf(kind); police && police->palette)
                    police->palette->selectedSegmentIndex(-1);
                ResetOptions(kind);
                ShowPoliceDecalName(false);
                return;
            }
            ResetOptions(kind);
        });
    }
    // The hall goes dark and the theme changes so that the neon shows.
    // ToggleCustomiseButtons(false) puts both back, so a way out of the palette has to pass
    // through it.
    if (row.kind == Kind::NEONS) {
        if (Object* lights = findObject("Lights")) LightControls = lights->get<Animator>();
        if (LightControls) LightControls->setBool("isLightOn", false);
        if (ThemeController* theme = themeController ? themeController.get() : ThemeController::Instance.get())
            theme->SetTemporaryTheme(true);
    }
    pointCamera(row);
    hideGarageCustomisationPriceOptions(row.kind);
}

// Chooses the camera for the palette just opened. Whether the car is a bus is read from the record
// on show at that moment.
void CarCustomisationUI::pointCamera(const Row& row) const {
    CarCameraSystem* system = cameras();
    const bool bus = isBus(CurrentCar());
    switch (row.camera) {
    case View::BusDecalElseSwitcher:
        // A bus without a camera system keeps the camera where it is; it doesn't fall through to
        // the car's default.
        if (bus && system) return system->EnableDecalCam();
        if (!bus) properDefaultCamera();
        return;
    case View::BusDecalElseDefault:
        if (system) bus ? system->EnableDecalCam() : system->EnableDefaultCamera();
        return;
    case View::Decal:
        if (system) system->EnableDecalCam();
        return;
    case View::Wheel:
        if (system) system->EnableWheelCam();
        return;
    case View::Spoiler:
        if (system) system->EnableSpoilerCam();
        return;
    }
}

// Done, Clear, Clear all and Back.

void CarCustomisationUI::done(const Row& row) {
    CarCustomisation* custom = car();
    if (!custom) return;
    // The paint mode has to be right before apply runs, so that the choice is kept as that kind of
    // paint.
    if (row.paintMode) custom->_currentPaintMode(*row.paintMode);
    (custom->*row.apply)();
    // Read after apply, so the report carries the number just kept.
    const int saved = custom->savedNumber(row.kind);
    // Taken before leaving, because going back may change what is on show.
    const std::string name = shownCarName();
    // In the garage its own Back runs; on another screen the panel takes itself back.
    if (BaseGarage::_inst)
        BaseGarage::_inst->BackButtonPressed();
    else
        BackButtonPressed();
    OnDonerButtonPressed.raise();
    ZivFirebaseEventsManager::TapDone(name, std::string(row.doneType), saved);
}

// Clears one kind: it reports, saves the cleared number, empties the palette's selection, takes
// the option off the car and hides the price popup.
void CarCustomisationUI::ResetOptions(Kind kind) {
    CarCustomisation* custom = car();
    if (!custom) return;
    const Row& row = rowOf(kind);
    const _DynamicCarProperties& shown = CurrentCar();
    // Sent before the number is overwritten, so the report says what was cleared.
    AnalyticsEvent("tap_clear")
        .add("item_category", ZivGameConstants::CurrentCarCategory.get())
        .add("item_name", shown._CarName)
        .add("item_no", shownCarNumber())
        .add(std::string(row.clearParameter), custom->savedNumber(kind))
        .action("tap")
        .send();
    (custom->*row.save)(row.cleared);
    if (const KindParts* parts = partsOf(kind); parts && parts->palette)
        parts->palette->selectedSegmentIndex(row.cleared);
    // Each way ends differently: a colour goes back to the default one, a police decal goes
    // through its own modification, and the rest are set to -1.
    switch (kind) {
    case Kind::COLORS:
        custom->ApplyDefaultColor();
        custom->SetColorMaterial(custom->_colorNumber());
        break;
    case Kind::POLICE_DECAL: custom->ApplyPoliceCarMod(-1, false); break;
    default: custom->SetOption(kind, -1); break;
    }
    // Keeping what is picked after a clear keeps the clear.
    custom->selectSavedChoice(kind);
    OnCLearButtonPressed.raise();
    HidePricingPanel();
    // After a clear, colours keep the clear panel and the other kinds lose it. The button inside
    // it still hides while the default colour is selected.
    AttemptToShowClearButtonPanel(kind == Kind::COLORS);
}

// Clears the six kinds at once. The saved numbers go first, since ApplyCustomOptions then dresses
// the car again as a whole.
void CarCustomisationUI::ResetAll() {
    CarCustomisation* custom = car();
    if (!custom) return;
    for (const Row& row : kRows) (custom->*row.save)(row.cleared);
    custom->ApplyDefaultColor();
    // Leaves the paint mode on colour, so that no decal mode outlives its cleared decal.
    custom->_currentPaintMode(CarPaintMode::COLOR);
    custom->ApplyCustomOptions();
    // Brings the picked numbers in line with the cleared ones, or a later Done could keep an old
    // pick.
    for (const Row& row : kRows) custom->selectSavedChoice(row.kind);
    OnCLearButtonPressed.raise();
    const _DynamicCarProperties& shown = CurrentCar();
    AnalyticsEvent("tap_clear_all")
        .add("item_category", ZivGameConstants::CurrentCarCategory.get())
        .add("item_name", shown._CarName)
        .add("item_no", shownCarNumber())
        .action("tap")
        .send();
    // Nothing is left to clear, so the button goes without asking the car.
    if (ResetAllButton) ResetAllButton->object().setActive(false);
}

// Peels off one layer for each press, from the top down: the neon spectrum's panel, its popup, the
// colour spectrum's popup, its panel, and last the palette. It returns true just for that last
// step, when the garage should bring its own controls back.
bool CarCustomisationUI::BackButtonPressed() {
    if (!isShowingButtons()) return false;
    setActiveIfAny(image_360, false);
    if (NeonSpectrumPanel && NeonSpectrumPanel->activeInHierarchy()) {
        NeonSpectrumPanel->setActive(false);
        // Opening the spectrum had switched this palette and the buttons off.
        if (Object* view = paletteView(Kind::NEONS)) view->setActive(true);
        setActiveIfAny(ButtonsPanel, true);
        AttemptToShowClearButtonPanel(true);
        return false;
    }
    if (_neonSpectrumPopup && _neonSpectrumPopup->isOpen()) {
        CloseNeonSpectrumPopup();
        return false;
    }
    if (_SpectrumPenalGO && _SpectrumPenalGO->activeInHierarchy()) {
        // The popup lies over the spectrum panel, so it closes first and the panel waits for the
        // next press.
        if (colorSpectrumPopupRef && colorSpectrumPopupRef->isOpen()) {
            colorSpectrumPopupRef->Close();
            return false;
        }
        _SpectrumPenalGO->setActive(false);
        OpenColorPalletePanel();
        setActiveIfAny(ButtonsPanel, true);
        return false;
    }
    // The same popup can also be open over the plain palette, with no spectrum panel behind it.
    if (colorSpectrumPopupRef && colorSpectrumPopupRef->isOpen()) {
        colorSpectrumPopupRef->Close();
        return false;
    }
    properDefaultCamera();
    ShowCustomiseOptions();
    // Puts the car's customisation on afresh, so that options merely tried don't stay on after
    // leaving without Done.
    if (car()) car()->ApplyCustomOptions();
    return true;
}

void CarCustomisationUI::OnCustomisationOptionUnlocked(Kind, int) {
    // Hidden first, because the next call keeps the clear panel away while the price popup shows.
    HidePricingPanel();
    AttemptToShowClearButtonPanel(true);
    // Overrides the rule in the call above, which hides the button while the default colour is
    // selected.
    ToggleClearButtonVisibility(true);
    if (ResetAllButton && car()) ResetAllButton->object().setActive(car()->isAnyCustomisationApplied());
}

GarageCustPriceOptions* CarCustomisationUI::GetGarageCustPriceOptions(Kind kind) const {
    // The police decals count their videos where the decals do.
    const KindParts* parts = partsOf(kind == Kind::POLICE_DECAL ? Kind::DECALS : kind);
    // A kind that has no options row of its own uses the colours' badges.
    if (!parts || !optionKind(kind)) parts = partsOf(Kind::COLORS);
    return parts ? parts->prices.get() : nullptr;
}

void CarCustomisationUI::HideEntirePanel() {
    if (car()) car()->ApplyCustomOptions();
}

void CarCustomisationUI::DetectdefaultBus() {
    // These widgets show for the default bus and are hidden for other cars.
    for (const Ref<Object>& each : uiElementsforDefaultBus)
        setActiveIfAny(each, CurrentCar()._CarName == ZivGameConstants::defaultBus);
}

// The clear button.

void CarCustomisationUI::AttemptToShowClearButtonPanel(bool customCondition) {
    // The clear panel needs three things together: no price popup, the caller's condition and an
    // owned car.
    const bool pricing = pricingPanel && pricingPanel->IsShowing();
    const bool show = !pricing && customCondition && IsCurrentCarUnlocked();
    setActiveIfAny(ClearButtonPanel, show);
    // A car not owned yet shows the invitation to unlock it instead, and loses the price popup.
    setActiveIfAny(UnlockVehicleForCustomisation, !IsCurrentCarUnlocked());
    if (!IsCurrentCarUnlocked()) HidePricingPanel();
    const CarCustomisation* custom = car();
    // The button has its own rule besides the panel's: it hides just when colours are open and the
    // default colour is selected or there is no car.
    ToggleClearButtonVisibility((custom && !custom->isDefaultColorSelected()) || CurrentMode != Kind::COLORS);
}

void CarCustomisationUI::ToggleClearButtonVisibility(bool show) {
    if (ResetButton) ResetButton->object().setActive(show);
}

// Prices.

void CarCustomisationUI::hideGarageCustomisationPriceOptions(Kind kind) {
    // Without badges for the kind, the price popup is hidden instead.
    if (GarageCustPriceOptions* prices = GetGarageCustPriceOptions(kind))
        prices->hideGarageCustomisationPriceOptions();
    else
        HidePricingPanel();
}

void CarCustomisationUI::showGarageCustomisationPriceOptions(int number, Kind kind) {
    // The colours' component does this for each kind, and is told which kind the number belongs
    // to.
    if (GarageCustPriceOptions* prices = GetGarageCustPriceOptions(Kind::COLORS))
        prices->showGarageCustomisationPriceOptions(number, kind);
}

void CarCustomisationUI::hidePriceInfoOption(Kind kind, int number) {
    // A police decal's badge is on its own row.
    if (const KindParts* parts = partsOf(kind); parts && parts->prices)
        parts->prices->hidePriceInfoOption(number);
    else
        HidePricingPanel();
}

void CarCustomisationUI::updateCustomisationPricing(int number, Kind kind) {
    if (const KindParts* parts = partsOf(kind); parts && parts->prices)
        parts->prices->updateCustomisationPricing(number, kind);
}

void CarCustomisationUI::ShowSpectrumPriceInfo(Kind kind) {
    if (const KindParts* parts = partsOf(kind); parts && parts->prices) parts->prices->ShowSpectrumPriceInfo();
}

void CarCustomisationUI::SetupPricingPanel(Kind kind, int number, CustomOptionPricing price, bool show) {
    if (!pricingPanel) return;
    // The price goes in before the setup, so the popup is built with this option's price.
    pricingPanel->Pricing = price;
    pricingPanel->SetupPricingPanel(kind, number);
    pricingPanel->IsShowing(show);
    // The popup and the clear panel exclude each other. Hiding the popup doesn't bring the panel
    // back; AttemptToShowClearButtonPanel has to be called for that.
    if (show) setActiveIfAny(ClearButtonPanel, false);
}

void CarCustomisationUI::HidePricingPanel() {
    if (pricingPanel) pricingPanel->IsShowing(false);
}

int CarCustomisationUI::SelectedOption(Kind kind) const {
    const KindParts* parts = partsOf(kind);
    // Gives -1 for a missing palette too, the same answer as for no selection.
    return parts && parts->palette ? parts->palette->selectedSegmentIndex() : -1;
}

void CarCustomisationUI::SelectNeonOption(int number) {
    if (const KindParts* parts = partsOf(Kind::NEONS); parts && parts->palette)
        parts->palette->selectedSegmentIndex(number);
}

// The colour spectrum.

void CarCustomisationUI::ShowColorSpectrumPanel() {
    // The spectrum takes the place of the palette and its buttons, so what closes it must switch
    // both of those on again.
    setActiveIfAny(_SpectrumPenalGO, true);
    if (Object* view = paletteView(Kind::COLORS)) view->setActive(false);
    setActiveIfAny(ButtonsPanel, false);
}

void CarCustomisationUI::HideColorSpectrumPanel() { setActiveIfAny(_SpectrumPenalGO, false); }

// Closes the neon spectrum's panel as well, but leaves the palettes as they are.
void CarCustomisationUI::CloseColorSpectrumPanelOnly() {
    setActiveIfAny(_SpectrumPenalGO, false);
    setActiveIfAny(NeonSpectrumPanel, false);
    setActiveIfAny(ButtonsPanel, true);
}

void CarCustomisationUI::OpenColorPalletePanel() {
    if (Object* view = paletteView(Kind::COLORS)) view->setActive(true);
}

void CarCustomisationUI::CloseColorSpectrumPanel() {
    if (colorSpectrumPopupRef) colorSpectrumPopupRef->Close();
    setActiveIfAny(_SpectrumPenalGO, false);
    OpenColorPalletePanel();
    // The event waits 0.05 seconds, by which time the palette is active again. The car is looked
    // up anew then, as it may have changed.
    invoke("UpdateColorSpectrumButtons", 0.05f, [this] {
        if (car()) car()->colorSpectrumUnlockedEvent.raise();
    });
    setActiveIfAny(ButtonsPanel, true);
    AttemptToShowClearButtonPanel(true);
    // Shows the button even if the default colour is selected, which the call above would have
    // hidden it for.
    ToggleClearButtonVisibility(true);
}

void CarCustomisationUI::ColorOptionClickedForColorSpectrum() {
    if (car()) car()->ColorOptionClickedForColorSpectrum();
    setActiveIfAny(ButtonsPanel, false);
}

void CarCustomisationUI::ShowColorSpectrumPurchasePopup() {
    // The spectrum isn't sold for a car that the player doesn't own.
    if (IsCurrentCarUnlocked() && colorSpectrumPopupRef) colorSpectrumPopupRef->OpenPopup();
}

void CarCustomisationUI::unlockColorSpectrumByCoin() {
    // Bought like an ordinary colour, under the number that follows the palette's last one.
    if (car()) car()->SpendCoinsToSetColor(car()->colorSpectrumNumber());
}

// The spectrum is the colour after the palette's: asking for the fifth colour of a shorter palette would unlock an
// option that the car hasn't got.
void CarCustomisationUI::unlockColorSpectrumByVideo() {
    // Offline, the player gets the popup at once and no video is asked for, so nothing is reported
    // as missing.
    if (!ZivGameConstants::isInternetAvailable()) return ZivGameConstants::ShowNoInternetPopup();
    if (car()) car()->WatchVideoToSetColor(car()->colorSpectrumNumber());
}

void CarCustomisationUI::ColorSpectrumPurchased() {
    CarCustomisation* custom = car();
    // A car whose modes leave out colours has no panel to open.
    if (!custom || !includes(custom->_modes, Kind::COLORS)) return;
    custom->colorSpectrumUnlockedEvent.raise();
    ShowColorSpectrumPanel();
    if (colorSpectrumPopupRef) colorSpectrumPopupRef->Close();
}

void CarCustomisationUI::SetCurrentPostionColor(Kind kind) {
    // A kind other than neon gets the colour picker.
    const Ref<ColorPicker>& picker = kind == Kind::NEONS ? neonColorPicker : ColorColorPicker;
    if (picker) picker->SetCurrentPostionColor();
}

void CarCustomisationUI::updateSpectrumPopupTexts(Kind kind) {
    const Ref<SpectrumPopup>& popup = kind == Kind::NEONS ? _neonSpectrumPopup : colorSpectrumPopupRef;
    if (popup) popup->updateTexts();
    // The badge on the palette shows the same price, so it is refreshed along with the popup.
    ShowSpectrumPriceInfo(kind);
}

void CarCustomisationUI::CallUpdateUIForPurcahse() { SpectrumSlider::CallUpdateUIForPurcahse(); }

// The neon spectrum.

void CarCustomisationUI::ShowNeonSpectrumPanel() {
    // A purchase leads here from the popup, which would otherwise stay open over the panel.
    if (_neonSpectrumPopup) _neonSpectrumPopup->Close();
    setActiveIfAny(NeonSpectrumPanel, true);
    if (Object* view = paletteView(Kind::NEONS)) view->setActive(false);
    setActiveIfAny(ButtonsPanel, false);
    HidePricingPanel();
}

void CarCustomisationUI::CloseNeonSpectrumPanel() {
    if (_neonSpectrumPopup) _neonSpectrumPopup->Close();
    setActiveIfAny(NeonSpectrumPanel, false);
    if (Object* view = paletteView(Kind::NEONS)) view->setActive(true);
    setActiveIfAny(ButtonsPanel, true);
    // As with the colour spectrum, the listeners hear of it shortly after the palette is back.
    invoke("UpdateNeonSpectrumButtons", 0.05f, [this] {
        if (car()) car()->NeonSelected.raise();
    });
    // Leaving a spectrum that isn't owned gives nothing to clear, so the clear panel is left as it
    // is.
    if (car() && car()->isOptionUnlocked(car()->neonSpectrumNumber(), Kind::NEONS)) AttemptToShowClearButtonPanel(true);
}

void CarCustomisationUI::ShowNeonSpectrumPurchasePopup() {
    if (IsCurrentCarUnlocked() && _neonSpectrumPopup) _neonSpectrumPopup->OpenPopup();
}

void CarCustomisationUI::CloseNeonSpectrumPopup() {
    if (_neonSpectrumPopup) _neonSpectrumPopup->Close();
}

void CarCustomisationUI::unlockNeonSpectrumByCoin() {
    // Paying with coins settles it in one go, so the popup closes first. With videos it stays
    // open, as its texts count down.
    CloseNeonSpectrumPopup();
    if (car()) car()->UnlockNeonSpectrumByCoin();
}

void CarCustomisationUI::unlockNeonSpectrumByVideo() {
    if (!ZivGameConstants::isInternetAvailable()) return ZivGameConstants::ShowNoInternetPopup();
    if (car()) car()->UnlockNeonSpectrumByVideo();
}

// Cameras.

void CarCustomisationUI::EnableFreeCam() {
    // Stops a return that is still waiting, or the camera would leave the player's hands. The name
    // must match the one in RevertBackCam.
    cancelInvoke("PreviousCam");
    if (cameras()) cameras()->EnableFreeLookCamera();
}

void CarCustomisationUI::RevertBackCam() {
    invoke("PreviousCam", 3, [this] { PreviousCam(); });
}

void CarCustomisationUI::PreviousCam() {
    CarCameraSystem* system = cameras();
    // Goes by the palette last opened. Paint and neon return to the decal camera, whatever camera
    // pointCamera chose when the palette opened.
    switch (CurrentMode) {
    case Kind::COLORS:
    case Kind::DECALS:
    case Kind::NEONS:
    case Kind::POLICE_DECAL:
        if (system) system->EnableDecalCam();
        return;
    case Kind::RIMS:
        if (system) system->EnableWheelCam();
        return;
    case Kind::SPOILERS:
        if (system) system->EnableSpoilerCam();
        return;
    // Reached when no palette is open: the garage's switcher sets its default camera.
    default: properDefaultCamera();
    }
}

// The police decal's name.

void CarCustomisationUI::ShowPoliceDecalName(bool show) {
    if (policeDecalName) policeDecalName->Show(show);
}

} // namespace kb
