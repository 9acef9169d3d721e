/*
 * Adds developer controls to the level's HUD: a strip of buttons, a row of paint swatches, a frame
 * rate meter, and further cheats that `hudCheats` supplies. The buttons call the HUD's methods and
 * are bound to its fields, so the HUD can reach them as it does its other parts. Without developer
 * keys the two entry points return a hidden, empty group, so a caller can place the result in its
 * layout either way.
 */
#include "engine/input/input.hpp"
#include "engine/ui/ui.hpp"
#include "game/devtools/developer_controls.hpp"
#include "game/devtools/frame_rate_meter.hpp"
#include "game/devtools/paint_panel.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "scenes/devtools/devtools.hpp"

namespace kb::scenes {
namespace {

/// A button of the HUD's developer strip, and the field of the HUD that it is.
struct StripButton {
    // `action` and `field` point to members of the HUD's class and not of one HUD; they are
    // applied to the HUD that is given when the strip is built.
    const char* name;
    const char* caption;
    void (UIManager::*action)();
    Ref<Object> UIManager::*field;
};

constexpr StripButton kStripButtons[] = {
    {"QuickEnd", "Hud.QuickEnd", &UIManager::QuickGameEnd, &UIManager::quickEndButton},
    {"Lose", "Hud.Lose", &UIManager::LoseGame, &UIManager::loseButton},
};

constexpr int kSwatches = 8;

} // namespace

// Open to other files, so that buttons they add to the strip have the size of its cells.
ui::Node stripButton(std::string name, const char* caption) {
    return ui::button(std::move(name), caption).fontSize(ui::theme::kNoteSize).size(kStripCell.x, kStripCell.y);
}

namespace {

/// A row of the car's palette; a tap repaints the car.
ui::Node paintPanel() {
    // Below the strip, so that neither hides the other.
    const ui::Node panel = ui::pill().spacing(10).at(ui::Anchor::Top, {0, 450}).hidden();
    auto& paint = panel.object().add<ChangeColorsCheatPanelIngame>();
    // The index that a tap passes is also the swatch's place in the order of binding, so the two
    // have to stay in step. The swatches start white.
    for (int index = 0; index < kSwatches; ++index)
        panel.add({ui::box(kWhite, 22)
                       .named("Swatch_" + std::to_string(index))
                       .size(44)
                       .onTap(paint, &ChangeColorsCheatPanelIngame::OnClickColorOption, index)
                       .bind(paint.bodyColor)});
    return panel;
}

} // namespace

ui::Node developerStrip(UIManager& hud) {
    // The hidden group takes the strip's place; the HUD's fields for these controls are then left
    // unbound.
    if (!Input::developerKeys()) return ui::group("DeveloperStrip").hidden();
    // Two columns, clear of the top bar and the pedals.
    const ui::Node strip = ui::grid(kStripCell)
                               .columns(2)
                               .spacing(8)
                               .width(2 * kStripCell.x + 8)
                               .named("Strip")
                               .at(ui::Anchor::TopRight, kStripCorner);
    // `hud.*each.field` is the HUD's own field for this button, as `each.action` is its method.
    for (const StripButton& each : kStripButtons)
        strip.add({stripButton(each.name, each.caption).onTap(hud, each.action).bind(hud.*each.field)});
    const ui::Node figure = ui::label(ui::plain("0 FPS")).fontSize(20);
    const ui::Node meter = ui::pill({figure})
                               .named("FPSObject")
                               .at(ui::Anchor::TopLeft, {280, 34})
                               .hidden()
                               .with<FrameRateMeter>()
                               .bind(hud.FPSObject);
    // The meter's component is attached just above, so the label can be bound to it only here.
    figure.bind(meter.get<FrameRateMeter>().figure);
    const ui::Node paint = paintPanel();
    // Toggles the row: if it is active it is hidden, and if not it is shown. The node is captured
    // by copy, since the handler outlives this function.
    strip.add({stripButton("Paint", "DevPanel.Paint").onTap([paint] { paint.hidden(paint.object().activeSelf()); })});
    const ui::Node root = ui::group("DeveloperStrip");
    ui::Nodes cheats;
    // Gives two results: the popups are returned, and the buttons for the strip are put into
    // `cheats`, which is why the strip can take them only after this call.
    ui::Nodes popups = hudCheats(root.object(), cheats);
    strip.add(cheats);
    // Put in front, so that the popups come after the strip, the swatches and the meter among the
    // group's children.
    popups.insert(popups.begin(), {strip, paint, meter});
    return root.add(popups);
}

ui::Node developerControl(Object& host, const ui::Node& control) {
    if (!Input::developerKeys()) return ui::group("DeveloperControl").hidden();
    // Controls with the same host share one component, which gathers them in its list; the control
    // itself is returned for the caller to place.
    host.getOrAdd<ShowInDeveloperRun>().controls.emplace_back(control.object());
    return control;
}

} // namespace kb::scenes
