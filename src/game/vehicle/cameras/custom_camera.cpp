/*
 * Lets the player drag the place of the custom view's camera and keeps that place for each car. A
 * drag on the editor widget turns edit mode on and moves the virtual camera's follow offset within
 * limits. Outside edit mode the stored offset is written back to the camera in every frame, so a
 * new place lasts only once it is saved. Choosing the custom view raises the rig's change event,
 * which brings up the first-time hint or the stored offset. The layout handler mirrors the editor
 * for the driving side.
 */
#include "game/vehicle/cameras/custom_camera.hpp"

#include "engine/core/faults.hpp"
#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/element.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/service_links.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "game/vehicle/driving_mode_layout.hpp"
#include "game/vehicle/level_link.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {
namespace {

/// Metres for each pixel dragged.
constexpr float kSensitivity = 0.01f;

// The car's object name is part of the key, so cars of one model share an entry: "Sedan(Clone)"
// gives "Sedan_" followed by the axis. With no current vehicle the key is the bare axis.
std::string keyFor(const char* axis) {
    const VehicleControl* car = LevelLink::currentVehicle();
    return (car ? replaceAll(car->object().name(), "(Clone)", "_") : std::string{}) + axis;
}

// Returned unsent, so that a caller can add its own fields before sending.
AnalyticsEvent editorTap(const std::string& button) {
    AnalyticsEvent event("custom_camera_view");
    event.chapter()
        .eventBlock()
        .add("item_name", toLower(ZivGameConstants::CurrentCar.get()))
        .action("tap")
        .button(button);
    return event;
}

void reportOffset(const std::string& button, Vec3 offset) {
    editorTap(button)
        .add("camera_position", ZivGameConstants::Custom_Cam_Angle.get())
        .add("camera_offset", fmt::format("({},{},{})", offset.x, offset.y, offset.z))
        .send();
}

} // namespace

void CustomCamera::onEnable() { MyCarCamera::OnCameraChanged.subscribe(this, &CustomCamera::LoadOldValues); }
void CustomCamera::onDisable() { MyCarCamera::OnCameraChanged.unsubscribe(this); }
void CustomCamera::onStart() {
    // The other methods test ready_ alone before they reach through virtualCamera->follow, so both
    // cameras and their follow parts have to be there before it is set.
    const bool follows = virtualCamera && virtualCamera->follow && DefaultCamera && DefaultCamera->follow;
    if (!follows) {
        Faults::report(Fault::Kind::Unwired, object().path() + " needs a custom and a default camera that follow");
        return setEnabled(false);
    }
    DefaultOffsetforCamera = DefaultCamera->follow->offset;
    ready_ = true;
}

// This overwrites the offset in every frame, so a drag would be undone at once if edit mode were
// off.
void CustomCamera::onUpdate() {
    if (!isCamEditModeOn) applySaved();
}

Vec3 CustomCamera::offset() const { return ready_ ? virtualCamera->follow->offset : DefaultOffsetforCamera; }

void CustomCamera::applySaved() {
    if (!ready_) return;
    // Sideways and height fall back to the default separately when nothing is stored for this car.
    // The depth is not saved and comes from the default camera.
    virtualCamera->follow->offset = {
        store::read(keyFor(ZivGameConstants::KEY_POV_HORIZONTAL), DefaultOffsetforCamera.x),
        store::read(keyFor(ZivGameConstants::KEY_POV_VERTICAL), DefaultOffsetforCamera.y), DefaultOffsetforCamera.z};
}

void CustomCamera::saveOffset() const {
    if (!ready_) return;
    // Only the second write asks for a flush now, so the pair is stored with one.
    store::write(keyFor(ZivGameConstants::KEY_POV_HORIZONTAL), offset().x, Flush::Later);
    store::write(keyFor(ZivGameConstants::KEY_POV_VERTICAL), offset().y, Flush::Now);
}

void CustomCamera::EnableEditMode() {
    LevelLink::showCustomCameraHint(false);
    isCamEditModeOn = true;
}

void CustomCamera::Save() {
    // The store must hold the new offset before edit mode ends, because the next update reads it
    // back into the camera.
    saveOffset();
    DisableEditMode();
    LevelLink::showCustomCameraHint(false);
}

void CustomCamera::Clear() {
    // saveOffset stores what the camera holds, so the default has to be put there first. The keys
    // are not removed; they now hold the default's numbers.
    if (ready_) virtualCamera->follow->offset = DefaultOffsetforCamera;
    saveOffset();
    DisableEditMode();
}

void CustomCamera::LoadOldValues(CarViews view) {
    if (view != CarViews::CUSTOM_CAMERA) return;
    const bool firstTime = ZivGameConstants::CustomCameraHelpShown != 1;
    LevelLink::showCustomCameraHint(firstTime);
    // On the first showing the hint comes up and the stored offset is left to onUpdate.
    if (!firstTime) return applySaved();
    AnalyticsEvent("display_ingame_notification_popup")
        .action("shown")
        .add("popup_shown", "TAP THIS BUTTON TO CREATE AND SET YOUR OWN PERSONAL CAMERA VIEW.")
        .source("ftue")
        .leavePending();
    ZivGameConstants::CustomCameraHelpShown = 1;
}

void CustomCamera::OnDrag(const ui::Pointer& pointer) {
    if (!ready_) return;
    // The exchange yields the previous pointer place and stores the new one, so travel covers just
    // this event. At a frame time of 0.02 s, 100 pixels give 100 * 0.01 * 1.02 = 1.02 metres.
    const Vec2 travel =
        (pointer.position - std::exchange(lastPointerPos, pointer.position)) * kSensitivity * (1 + Time::deltaTime());
    Vec3& offset = virtualCamera->follow->offset;
    // The thresholds must be ordered least first, as std::clamp requires. With the default limits,
    // x at 5.5 plus 1.02 stops at 6.
    offset.x = std::clamp(offset.x + travel.x, ThresholdX[0], ThresholdX[1]);
    offset.y = std::clamp(offset.y + travel.y, ThresholdY[0], ThresholdY[1]);
}

// The open world's ad break waits while the player places the camera.
void CustomCameraInputHandler::onEnable() { links::pauseAdBreakTimer(true); }

void CustomCameraInputHandler::onStart() {
    if (CurserObject) defaultCursorPosition = CurserObject->anchoredPosition();
}

void CustomCameraInputHandler::onDisable() {
    setActiveIfAny(HelpMesssgeBox, true);
    links::pauseAdBreakTimer(false);
}

void CustomCameraInputHandler::onBeginDrag(const ui::Pointer& pointer) {
    setActiveIfAny(HelpMesssgeBox, false);
    if (!CustomCamera::instance) return;
    CustomCamera::instance->EnableEditMode();
    // Sets the starting point of the drag. Without it the first step would be measured from where
    // the last drag ended, and the camera would jump.
    CustomCamera::instance->OnBeginDrag(pointer);
    editorTap("cursor").send();
}

void CustomCameraInputHandler::onDrag(const ui::Pointer& pointer) {
    if (CustomCamera::instance) CustomCamera::instance->OnDrag(pointer);
    const auto& area = object().require<ui::Element>();
    const Vec2 fromMiddle = area.screenToLocal(pointer.position) - area.rect().centre();
    if (CurserObject) CurserObject->setAnchoredPosition(fromMiddle);
    // Exactly in the middle, the side chosen last is kept.
    if (fromMiddle.x != 0) ZivGameConstants::Custom_Cam_Angle = fromMiddle.x < 0 ? "left_side" : "right_side";
    Log::debug("camera position : {}", ZivGameConstants::Custom_Cam_Angle.get());
}

void CustomCameraInputHandler::onEndDrag(const ui::Pointer&) {
    if (CurserObject) CurserObject->setAnchoredPosition(defaultCursorPosition);
}

void CustomCameraInputHandler::OnCustomCameraSaveSettings() {
    // The car starts and the editor closes even if there is no custom camera to save.
    if (VehicleControl* car = LevelLink::currentVehicle()) car->StartVehicle();
    LevelLink::hideCustomCameraEditor();
    if (!CustomCamera::instance) return;
    reportOffset("save_exit", CustomCamera::instance->offset());
    CustomCamera::instance->Save();
}

void CustomCameraInputHandler::OnCustomCameraClearSettings() {
    if (!CustomCamera::instance) return;
    // Reported before clearing, so the event carries the offset and the side that the player is
    // giving up.
    reportOffset("clear", CustomCamera::instance->offset());
    CustomCamera::instance->Clear();
    ZivGameConstants::Custom_Cam_Angle = "default";
}

void CustomCameraViewLayoutHandler::ApplyUILayouy(bool isLeftHandDrive) {
    // The places below are for a screen 1080 units high, and the canvas is 720.
    constexpr float kToCanvas = 720.0f / 1080;
    const Vec3 mirror{isLeftHandDrive ? 1 : -1, 1, 1};
    // Measured from the middle of the screen, where the car stands in the default view, so that the buttons
    // clear its side on a screen of any width. They keep to the pedals' side.
    constexpr float kFromMiddle = 245, kAboveBottom = 200;
    if (saveButton)
        DrivingModeLayout::place(
            *saveButton,
            {ui::Anchor::Bottom, ui::Anchor::Bottom, {isLeftHandDrive ? kFromMiddle : -kFromMiddle, kAboveBottom}});
    if (hintPopup) {
        hintPopup->object().setLocalScale(mirror);
        // The places are scaled by 720 / 1080: 57.3 becomes 38.2, and 31 becomes about 20.7.
        hintPopup->setAnchoredPosition(Vec2{isLeftHandDrive ? 57.3f : 20, 31} * kToCanvas);
    }
    if (hintText) hintText->object().setLocalScale(mirror); // so that it reads the right way in the mirrored popup
}

} // namespace kb
