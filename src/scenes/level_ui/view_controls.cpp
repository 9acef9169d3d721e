/*
 * Builds the controls for the camera and the time of day: the row of view buttons with its
 * lighting tray, the area whose drags orbit the car, the custom camera's editor and button, and
 * the loader for a change of light. Taps go to UIManager or to a component that the builder has
 * just attached, and panels that start hidden are bound to the manager's fields so that it can
 * show them. The two custom camera builders also fill fields of
 * hud.customCameraHelpFtueLayoutHandler, which must be set before either is called.
 */
#include "engine/core/scene.hpp"
#include "engine/ui/ui.hpp"
#include "game/hud/cabin_clearance.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/vehicle/cameras/camera_switcher.hpp"
#include "game/vehicle/cameras/custom_camera.hpp"
#include "game/vehicle/cameras/orbit_cameras.hpp"
#include "scenes/level_ui/hud_parts.hpp"

namespace kb::scenes {
namespace {

using ui::Node, ui::Pen;
namespace Anchor = ui::Anchor;
namespace theme = ui::theme;

constexpr float kButtonSize = 60;
/// In the cabin view the buttons stand lower, under the mirror that hangs at the windscreen's top, and beside its
/// middle.
constexpr float kUnderCabinMirror = -170;

// One row of the table that both the tray and the loader walk, so a time of day looks the same in
// each.
struct TimeOfDay {
    LightMode mode;
    Icon icon;
    Color color;
};

// The order here is the order of the tray's buttons and of the loader's descriptions. A new row
// adds one of each, and needs a text under "Hud.Light." followed by the mode's name.
constexpr TimeOfDay kTimesOfDay[] = {{LightMode::Day, Icon::Sun, theme::kSky},
                                     {LightMode::Dusk, Icon::Mountains, Color::hex(0xE8743B)},
                                     {LightMode::Night, Icon::Moon, Color::hex(0x5B4BC4)}};

Node timeOfDayTray(UIManager& hud) {
    const Node tray = ui::pill().named("TimeOfDayTray").padding(8).radius(24).popIn().hidden();
    // The mode is bound into each tap as the argument of SwitchLighting, so the three buttons
    // share one handler.
    for (const auto& [mode, icon, color] : kTimesOfDay)
        tray.add(
            {ui::iconButton(nameOf(mode), icon, color).size(kButtonSize).onTap(hud, &UIManager::SwitchLighting, mode)});
    return tray.bind(hud.timeOfTheDayPanel);
}

} // namespace

Node viewButtons(UIManager& hud) {
    // The switcher lives on the button that drives it. The node is made first and wired in a
    // second statement because the tap needs the component that `with` has attached.
    const Node camera = ui::glassButton("Camera", Icon::Camera, kButtonSize).with<CameraSwitcher>().keys({Key::C});
    camera.onTap(camera.get<CameraSwitcher>(), &CameraSwitcher::OnCameraButtonPressed);
    // Whether the garage can be loaded is asked once, while the row is built; without that scene
    // its button stays hidden.
    const Node buttons = ui::row({
        ui::glassButton("Garage", Icon::Garage, kButtonSize)
            .onTap(hud, &UIManager::OpenGarageFromGameplay)
            .hidden(!SceneManager::canLoad("Garage")),
        ui::glassButton("TimeOfDay", Icon::Sun, kButtonSize)
            .onTap(hud, &UIManager::OpenTimeOfDay)
            .bind(hud.timeOfTheDayButton),
        ui::glassButton("FrontView", Icon::Seat, kButtonSize).onTap(hud, &UIManager::BackCam).keys({Key::F}),
        ui::glassButton("RearView", Icon::UTurn, kButtonSize).onTap(hud, &UIManager::NormalCam).keys({Key::V}),
        camera,
    });
    // The row seldom changes, so it is sent as one picture rather than as the shapes of its five buttons.
    buttons.with<ui::Snapshot>();
    // The row and the tray get the same lift, so the tray keeps its place below the buttons when
    // both move down by 170.
    const auto underTheMirror = [](CabinClearance& clearance) { clearance.lift = kUnderCabinMirror; };
    return ui::group(
        "Views", {buttons.spacing(10).at(Anchor::TopRight, Vec2(theme::kMargin)).with<CabinClearance>(underTheMirror),
                  timeOfDayTray(hud).at(Anchor::TopRight, {94, 94}).with<CabinClearance>(underTheMirror)});
}

Node orbitArea(UIManager& hud) {
    const Node area = ui::group("OrbitArea").with<OrbitalMode>().with<ui::PointerEvents>().bind(hud.orbitalMode);
    auto& events = area.get<ui::PointerEvents>();
    // A drag that begins while the player is not driving is ignored. Otherwise the mode is
    // activated before its input is enabled.
    events.dragBegan.subscribe(&hud, [&hud](const ui::Pointer&) {
        if (!hud.isPlayerDriving()) return;
        hud.orbitalMode->Activate();
        hud.orbitalMode->EnableInput();
        hud.CanResetOrbitalModeOnDrive();
    });
    // The end of a drag stops the input but leaves the orbital mode active, so the view is not
    // dropped here. There is no check for driving, so DisableInput also runs after a drag whose
    // beginning was ignored.
    events.dragEnded.subscribe(&hud, [&hud](const ui::Pointer&) { hud.orbitalMode->DisableInput(); });
    return area;
}

Node customCameraEditor(UIManager& hud) {
    const Node cursor = ui::emblem(Icon::Swipe, theme::kSky, 76).named("Cursor").at(Anchor::Centre);
    const Node help = hintBubble("Help", "Hud.CustomCamera.Help").at(Anchor::Centre, {0, 84});
    // The handler belongs to the drag area alone, and its fields are bound as it is attached, when
    // cursor and help already exist.
    const Node area = ui::group("CameraDragArea", {cursor, help})
                          .with<CustomCameraInputHandler>([&](CustomCameraInputHandler& editor) {
                              cursor.bind(editor.CurserObject);
                              help.bind(editor.HelpMesssgeBox);
                          });
    // The buttons stand outside the drag area, so they reach its handler by reference; area and
    // buttons share one parent and go together.
    auto& editor = area.get<CustomCameraInputHandler>();
    // Stacked, so that the pair stands beside the car rather than reaching over it.
    const Node buttons = ui::column({
        ui::iconButton("ClearCamera", Icon::Undo, theme::kRaised)
            .onTap(editor, &CustomCameraInputHandler::OnCustomCameraClearSettings),
        ui::primaryButton("SaveCamera", "Hud.CustomCamera.Save", Icon::Check)
            .onTap(editor, &CustomCameraInputHandler::OnCustomCameraSaveSettings)
            .keys({Key::Enter}),
    });
    // What is bound as saveButton is the whole column, so showing or hiding it takes the clear
    // button along.
    buttons.align(Anchor::Right)
        .spacing(12)
        .at(Anchor::BottomRight)
        .bind(hud.customCameraHelpFtueLayoutHandler->saveButton);
    return ui::group("CustomCameraEditor", {area, ui::group("Buttons", {buttons}).fill({0, 0, 0, 36})})
        .hidden()
        .bind(hud.customCameraUI);
}

Node customCameraButton(UIManager& hud) {
    CustomCameraViewLayoutHandler& layout = *hud.customCameraHelpFtueLayoutHandler;
    const Node hint =
        hintBubble("CustomCameraHint", "Hud.CustomCamera.Hint").pivot(Anchor::BottomRight).at(Anchor::BottomRight);
    // The bubble is a row with its text inside, so the text's own object is wrapped in a node to
    // bind it apart from the bubble.
    Node(hint.get<ui::Text>().object()).bind(layout.hintText);
    hint.hidden().bind(layout.hintPopup).bind(hud.customCameraftueUI);
    const Node button =
        ui::glassButton("CustomCamera", Icon::Tune, kButtonSize).onTap(hud, &UIManager::OnCLickCustomCameraButton);
    // "Above" has no size and serves as a point at the slot's top. The bubble's bottom right
    // corner is pinned to it, so longer words grow up and to the left instead of over the button.
    return ui::group("CustomCameraSlot", {button, ui::group("Above", {hint}).size(0).at(Anchor::Top, {0, -8})})
        .size(kButtonSize)
        .hidden();
}

Node timeOfDayLoader(UIManager& hud) {
    const Node descriptions = ui::stack();
    // The descriptions are stacked in one place and bound one after another, so that a single one
    // can be shown at a time.
    for (const auto& [mode, icon, color] : kTimesOfDay)
        descriptions.add({ui::column({ui::emblem(icon, color, 160).bob(), ui::title("Hud.Light." + nameOf(mode))})
                              .bind(hud.timeOfDayDescription)});
    const Node bar = ui::drawing([&hud](Pen& pen, const Rect& rect) {
        pen.rect(rect, theme::kWell, ui::kRound);
        // The fill starts one height wide so that its round ends keep their shape. On the 460 by
        // 20 bar, 0 gives 20, 50 gives 240 and 100 gives 460. The cast comes before the division
        // because whole numbers would give 0 for everything below 100.
        const float right =
            lerp(rect.min.x + rect.size().y, rect.max.x, static_cast<float>(hud.timeOfDatLoadingInt) / 100);
        pen.rect({rect.min, {right, rect.max.y}}, theme::kYellow, ui::kRound);
    });
    return ui::group("TimeOfDayLoader", {ui::backdrop(), ui::column({descriptions, bar.size(460, 20),
                                                                     ui::label().bind(hud.timeOfDayLoadingText)})})
        .fadeIn()
        .hidden()
        .bind(hud.timeOfDayLoader);
}

} // namespace kb::scenes
