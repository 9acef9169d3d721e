/*
 * Builds the developer panel as a scene of its own, with four pages behind a menu of tabs, and the
 * frame rate meter of developer runs. Most controls do nothing themselves: they are bound to
 * fields of components on the screen's root, and their taps call those components' methods.
 * Buttons for the kinds of event come from a shared list that other code fills, which is read when
 * the panel is built. Registration defines the scene and the template of the bonus level button;
 * the meter is added to a scene by a separate call.
 */
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/devtools/cheat_button.hpp"
#include "game/devtools/debug_aids.hpp"
#include "game/devtools/dev_panel.hpp"
#include "game/devtools/event_cheats.hpp"
#include "game/devtools/frame_rate_meter.hpp"
#include "game/devtools/upsell_cheats.hpp"
#include "game/devtools/walks.hpp"
#include "scenes/devtools/devtools.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

using ui::Node;
using ui::Nodes;
namespace theme = ui::theme;

constexpr Vec2 kPageSize{820, 520};
constexpr float kMenuWidth = 250;
constexpr Vec2 kButtonSize{380, 64};

// `name` is the name of the toggle's object and `caption` the key of the text beside it.
struct SwitchWidget {
    const char* name;
    const char* caption;
};
/// The panel's toggles, in the order of `DevPanel::switches`.
constexpr SwitchWidget kSwitchWidgets[] = {
    {"GeographyToggle", "DevPanel.Geography"},
    {"adsToggle", "DevPanel.LiveAds"},
    {"debugToggle", "DevPanel.EngineLog"},
    {"fpsToggle", "DevPanel.FrameRate"},
    {"adsDebugToggle", "DevPanel.AdsDebug"},
    {"decalToggle", "DevPanel.Decals"},
    {"neonToggle", "DevPanel.Neons"},
    {"adBreakToggle", "DevPanel.AdBreak"},
    {"EnableColorChangeUI", "DevPanel.ColourChange"},
    {"forceInterstitialToggle", "DevPanel.Interstitial"},
};

// The owner is taken by reference and handed on with the method to call, so it has to be a
// component that lives as long as the button.
template <class Owner, class Action> Node action(std::string name, const char* caption, Owner& owner, Action act) {
    return ui::button(std::move(name), caption)
        .fontSize(theme::kBodySize)
        .size(kButtonSize.x, kButtonSize.y)
        .onTap(owner, act);
}

} // namespace

// The list is made at the first call, so code that adds to it while the program's static objects
// are being set up doesn't depend on the order of the files. It is returned by reference for
// adding. An entry that comes after the panel was built shows only when the panel is built again.
std::vector<std::function<Node()>>& devPanelEventButtons() {
    static std::vector<std::function<Node()>> buttons;
    return buttons;
}

// The counterpart of `action` for other files: the same look, but with a free function in place of
// an owner and its method.
Node devPanelButton(std::string name, const char* caption, std::function<void()> tapped) {
    return ui::button(std::move(name), caption)
        .fontSize(theme::kBodySize)
        .size(kButtonSize.x, kButtonSize.y)
        .onTap(std::move(tapped));
}

namespace {

/// Buttons two to a row, each in a cell wide enough for its caption.
Node buttonGrid(const Nodes& buttons = {}) { return ui::grid({390, 72}, buttons).columns(2).spacing(8); }

/// The panel's own buttons, then those that the kinds of event add.
Nodes withEventButtons(Nodes buttons) {
    // The list holds functions that make buttons, not buttons, so each build of the panel gets
    // nodes of its own.
    for (const auto& button : devPanelEventButtons()) buttons.push_back(button());
    return buttons;
}

// The size is fixed, so pages of different length take the same room in the card and the longer
// ones scroll.
Node page(const Nodes& children) {
    return ui::scrollColumn("Page", children).size(kPageSize.x, kPageSize.y).spacing(12);
}

Node switchesGrid(DevPanel& panel) {
    const Node grid = ui::grid({390, 60}).columns(2).spacing(8);
    const auto switches = DevPanel::switches();
    // A switch and its widget are paired by position alone. Adding a switch means adding a widget
    // at the same place in the table and raising this number.
    static_assert(std::size(kSwitchWidgets) == 10);
    for (std::size_t i = 0; i < switches.size(); ++i) {
        const DevPanel::Switch& row = switches[i];
        const Node toggle =
            ui::toggle(kSwitchWidgets[i].name).onToggle(panel, [&panel, &row](bool on) { panel.OnToggle(row, on); });
        // `row.toggle` is a pointer to a field of the panel, so this binds the toggle to the field
        // that belongs to this switch.
        toggle.bind(panel.*row.toggle);
        grid.add({ui::settingRow(Icon::Settings, kSwitchWidgets[i].caption, toggle)});
    }
    return grid;
}

Node mainPage(DevPanel& panel) {
    const Node quality =
        ui::dropdown("Quality", {"DevPanel.Quality.Low", "DevPanel.Quality.Medium", "DevPanel.Quality.High"});
    // Binding fills `qualityOption`, which the next line already uses, so the two can't change
    // places.
    quality.bind(panel.qualityOption);
    panel.qualityOption->onValueChanged.subscribe(&panel, [&panel](int value) { panel.OnQualitySelected(value); });
    // The version tile doubles as a button, which switches the debug information. The panel's own
    // actions stand in the grid before those of the events, and the button that applies the
    // changes closes the page.
    return page({
        ui::row({
                    ui::tile("Version", {ui::heading().singleLine().bind(panel.version)})
                        .size(230, 72)
                        .onTap(panel, &DevPanel::TrySwitchDebugInfo),
                    ui::note().bind(panel.CMPText).width(230),
                    ui::row({ui::icon(Icon::Quality), ui::label("DevPanel.Quality"), quality.width(170)}).spacing(10),
                })
            .spacing(20),
        switchesGrid(panel),
        buttonGrid(withEventButtons({
            action("FullUnlock", "DevPanel.FullUnlock", panel, &DevPanel::FullUnlock),
            action("FullUnlockAcademy", "DevPanel.FullUnlockAcademy", panel, &DevPanel::FullUnlockWithAcademy),
            action("UnlockTeacher", "DevPanel.UnlockTeacher", panel, &DevPanel::unlockTeachersMode),
            action("SendConsent", "DevPanel.SendConsent", panel, &DevPanel::sendCMPRequest),
            action("ResetConsent", "DevPanel.ResetConsent", panel, &DevPanel::resetCMP),
            action("AdDebugger", "DevPanel.AdDebugger", panel, &DevPanel::ShowAdDebugWindow),
            action("ResetSpecialEvent", "DevPanel.ResetSpecialEvent", panel, &DevPanel::ResetSpecialEvent),
        })),
        ui::primaryButton("CloseAndRestart", "DevPanel.Apply", Icon::Check)
            .onTap(panel, &DevPanel::CloseAndRestartGame),
    });
}

// Not made with `action`, because the owner of the tap is a component on the button itself and
// exists only once the button does.
Node upsellCheat() {
    const Node button = ui::button("ShowCarUpsell", "DevPanel.CarUpsell")
                            .fontSize(theme::kBodySize)
                            .size(kButtonSize.x, kButtonSize.y)
                            .with<ShowCarUpsellCheat>();
    return button.onTap(button.get<ShowCarUpsellCheat>(), &ShowCarUpsellCheat::ShowCarUpsellPopupIfPossible);
}

// Used twice: to define the template at registration, and as the prefab that the bonus level panel
// makes its buttons from.
constexpr auto kBonusButton = "UI/CheatBonusButton";

void buildBonusButton(Object& root) {
    // The caption starts empty, since the level's name is put in through `levelNameText` below.
    const Node button = ui::button("BonusLevel", ui::plain("")).fontSize(theme::kBodySize).size(kButtonSize.x, 64);
    auto& bonus = button.object().add<CheatBonusButton>();
    button.onTap(bonus, &CheatBonusButton::LoadBonusLevel);
    // The label is looked up among the children, including inactive ones, so it is found even if
    // the template is built while switched off.
    bonus.levelNameText = button.object().getInChildren<ui::Text>(Search::IncludeInactive);
    ui::wrap(root, button);
}

/// The chapter's bonus levels, a button each.
Node bonusLevels() {
    // The grid starts empty and is kept in a variable, because it is both shown in the well and
    // handed to the component as the place for its buttons.
    const Node list = buttonGrid();
    const Node panel = ui::well({ui::heading("DevPanel.BonusLevels").align(ui::Anchor::Left), list})
                           .named("BonusLevelCheats")
                           .fillWidth()
                           .with<BonusLevelCheatPanel>();
    auto& bonus = panel.get<BonusLevelCheatPanel>();
    bonus.levelCheatButtonPrefab = kBonusButton;
    bonus.buttonContainer = list.object();
    return panel;
}

// One `CheatButton` on the root serves the buttons of the page, except for the car upsell, which
// brings its own component.
Node cheatsPage(Object& root) {
    auto& cheats = root.add<CheatButton>();
    return page({
        buttonGrid({
            action("WIN", "DevPanel.Win", cheats, &CheatButton::WIN),
            action("GiveCoins", "DevPanel.GiveCoins", cheats, &CheatButton::GiveCoins),
            action("UnlockAllCarsandLevels", "DevPanel.UnlockAll", cheats, &CheatButton::UnlockAllCarsandLevels),
            action("Unlock10Levels", "DevPanel.Unlock20", cheats, &CheatButton::Unlock10Levels),
            action("ResetNightLevelStars", "DevPanel.ResetNightStars", cheats, &CheatButton::ResetNightLevelStars),
            action("BalanceStars", "DevPanel.BalanceStars", cheats, &CheatButton::BalanceStars),
            action("CheatMode", "DevPanel.CheatMode", cheats, &CheatButton::CheatMode),
            upsellCheat(),
        }),
        bonusLevels(),
    });
}

/// The catalogue's cars, split into those that ship and those that come in packs, for the car verifier.
void verifyCars(Object& root) {
    // The verifier is added even when there is no catalogue; its lists then stay as they are, and
    // the customization verifier below is left out.
    auto& verifier = root.add<AssetBundleVerifier>();
    if (!CarDynamicData::isAvailable()) return;
    verifier.allCarData = CarDynamicData::carDynamicData->DynamicCars;
    // The conditional picks one of the two lists, and the name is added to it, so each car lands
    // in exactly one.
    for (const _DynamicCarProperties& car : verifier.allCarData)
        (car._IsAssetBundle ? verifier.assetBundleCars : verifier.clientCars).push_back(car._CarName);
    root.add<CarCustomizationVerifier>();
}

Node debugPage(Object& root) {
    verifyCars(root);
    // A stunt run of two minutes finished in 90 s with one hit: the ideal time it logs.
    auto& timing = root.add<Caltime>();
    timing.maxTimeInSeconds = 120;
    timing.besttime = 90;
    timing.currentDamage = 1;
    const Node sensitivity = ui::slider("Sensitivity", 0, 1, 12).width(420).with<ArrowSensitivityDebug>();
    auto& arrows = sensitivity.get<ArrowSensitivityDebug>();
    // The slider is both stored in the component and reports to it; the component shows the
    // resulting value in the label that is bound further down.
    sensitivity.bind(arrows.SensitivitySlider).onSlide(arrows, &ArrowSensitivityDebug::UpdateSensitivity);
    const Node plainText = ui::label();
    const Node formatted = ui::label();
    // The labels are made before the component that needs them, and bound to it after the column
    // exists. The keys are set as the component is attached, one for each of the two labels.
    const Node verifier = ui::column({plainText, formatted}).with<TransaltionFormatVerifier>([](auto& v) {
        v.key = "Settings.Title";
        v.key2 = "Settings.Version";
    });
    auto& texts = verifier.get<TransaltionFormatVerifier>();
    plainText.bind(texts.text);
    formatted.bind(texts.text2);
    return page({
        ui::settingRow(Icon::Gamepad, "DevPanel.ArrowSensitivity",
                       ui::row({sensitivity, ui::label().width(80).bind(arrows.MultiplierValueDisplay)})),
        ui::well({ui::heading("DevPanel.Translations"), verifier}).fillWidth(),
    });
}

/// One walk at a time, since they share their keys; none until one is chosen.
Node checksPage() {
    const Node walks = ui::grid({390, 64}).columns(2).spacing(8).exclusive();
    // Gives the handler for one choice: turning walk 3 on arms 3, and turning it off arms -1,
    // which stands for no walk. For the first choice, whose index is -1, both ways disarm.
    const auto choose = [](int index) { return [index](bool on) { Walks::arm(on ? index : -1); }; };
    // Which choice is on comes from `Walks::armed`, here and below, so a panel that is opened
    // again shows the walk that is still armed.
    walks.add({ui::choice("Walk_None", "DevPanel.Walk.None", Icon::Close, Walks::armed() < 0).onToggle(choose(-1))});
    const auto table = Walks::all();
    // The signed size keeps the index an `int`, the type that `choose` takes and that is compared
    // with an armed value of -1.
    for (int i = 0; i < std::ssize(table); ++i)
        walks.add({ui::choice(fmt::format("Walk_{}", i), table[i].caption, Icon::Play, Walks::armed() == i)
                       .onToggle(choose(i))});
    return page({ui::paragraph("DevPanel.Walk.Help").width(kPageSize.x - 40), walks});
}

Node menu(const Nodes& pages) {
    // The inner handler takes its own copy of the list of pages, because it runs long after the
    // reference given to `menu` has ended. The copied nodes still refer to the same objects.
    const auto tab = [&pages](const char* name, const char* caption, Icon icon, std::size_t index) {
        return ui::choice(name, caption, icon, index == 0).size(kMenuWidth, 72).onToggle([pages, index](bool on) {
            // Only the tab that goes on acts. With index 2 of four pages, pages 0, 1 and 3 are
            // hidden and page 2 is shown, so the tab that goes off has nothing to do.
            if (on)
                for (std::size_t i = 0; i < pages.size(); ++i) pages[i].hidden(i != index);
        });
    };
    return ui::column({
                          tab("MainTab", "DevPanel.Main", Icon::Settings, 0),
                          tab("CheatsTab", "DevPanel.Cheats", Icon::Star, 1),
                          tab("ChecksTab", "DevPanel.Checks", Icon::Check, 2),
                          tab("DebugTab", "DevPanel.Debug", Icon::Eye, 3),
                      })
        .spacing(12)
        .exclusive();
}

void buildDevPanel(Scene& scene) {
    Object& root = scene.add("DevPanelScreen");
    auto& panel = root.add<DevPanel>();
    // The order has to match the indices of the tabs in `menu`. The first page is the one left
    // visible, as the first tab is the one that starts chosen.
    const Nodes pages = {mainPage(panel), cheatsPage(root).hidden(), checksPage().hidden(), debugPage(root).hidden()};
    ui::screen(root,
               {
                   ui::backdrop(),
                   ui::topBar("DevPanel.Title", {ui::iconButton("Back", Icon::Back).onTap(panel, &DevPanel::Close)}),
                   ui::row({menu(pages), ui::card(pages)}).spacing(24).offset(0, -30),
                   ui::dialog("TesterInformation", "DevPanel.Information.Title",
                              {ui::paragraph("DevPanel.Information"),
                               ui::primaryButton("InformationOk", "DevPanel.Ok").onTap([&panel] {
                                   // The dialog is reached through the panel's field, which is
                                   // bound just below; by the time of a tap it is set.
                                   panel.testerInformationPanel->setActive(false);
                               })})
                       .hidden()
                       .bind(panel.testerInformationPanel),
               },
               // Over the settings that open it.
               ui::Order::Popup + 4);
}

} // namespace

void registerDevtools() {
    SceneManager::define(DevPanel::kSceneName, buildDevPanel);
    Template::define(kBonusButton, buildBonusButton);
}

void addDeveloperObjects(Scene& scene) {
    // Without developer keys nothing is added, so code that looks for `DebugCanvas` has to cope
    // with its absence.
    if (!Input::developerKeys()) return;
    Object& root = scene.add("DebugCanvas");
    auto& canvas = root.add<DebugCanvas>();
    // The text is marked as plain because it is a figure to be overwritten and not the key of a
    // text.
    const Node figure = ui::label(ui::plain("0 FPS")).fontSize(20);
    // The meter starts hidden. The canvas gets a pointer to its object below, through which it can
    // be shown.
    const Node meter =
        ui::pill({figure}).named("FrameRateMeter").at(ui::Anchor::BottomLeft, {6, 4}).hidden().with<FrameRateMeter>();
    figure.bind(meter.get<FrameRateMeter>().figure);
    // One step below the system order.
    ui::screen(root, {meter}, ui::Order::System - 1);
    canvas.meter = &meter.object();
}

} // namespace kb::scenes
