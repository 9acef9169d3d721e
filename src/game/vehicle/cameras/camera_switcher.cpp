/*
 * Cycles the camera rig through an ordered list of views and keeps the HUD number, the analytics
 * and the custom camera editor in step. A button press ends in SwitchCamera, which takes the next
 * usable view from the list and remembers it. The static events let other code reset the cycle or
 * return to the remembered view. The rig itself holds the current view, so it is asked again after
 * each switch.
 */
#include "game/vehicle/cameras/camera_switcher.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/text.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/vehicle/cameras/custom_camera.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "game/vehicle/level_link.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {
namespace {

std::string GetCameraNameForEvents(CarViews view) {
    switch (view) {
    case CarViews::DEFAULT: return "free_cam";
    case CarViews::REAR: return "rear_cam";
    case CarViews::INTERIOR: return "interior_cam";
    case CarViews::BONET: return "bonet_cam";
    case CarViews::TOPDOWN: return "topview_cam";
    case CarViews::DYNAMIC: return "dynamic_cam";
    case CarViews::CINEMATIC: return "cinematic_cam";
    case CarViews::CUSTOM_CAMERA: return "custom_cam";
    default: return "";
    }
}

void logNoView() { Log::error("No valid camera view found in the cycle."); }

} // namespace

void CameraSwitcher::onEnable() {
    // The events are static and shared by all switchers, so onDisable has to take this one off
    // again.
    resetCamera.subscribe(this, &CameraSwitcher::CameraWasResetToDefault);
    SwitchbackToLAstCamera.subscribe(this, &CameraSwitcher::SwitchToLastCamera);
}

void CameraSwitcher::onDisable() {
    resetCamera.unsubscribe(this);
    SwitchbackToLAstCamera.unsubscribe(this);
}

void CameraSwitcher::onStart() {
    UpdateCameraIndexText();
    ManageCameraViewOrderBasedOnCurrentCameraSetUp();
}

void CameraSwitcher::ManageCameraViewOrderBasedOnCurrentCameraSetUp() {
    // Without a rig the list stays whole, which is why the switching methods ask hasView again.
    if (const MyCarCamera* rig = MyCarCamera::instance.get())
        std::erase_if(cameraViewOrder, [rig](CarViews view) { return !rig->hasView(view); });
}

void CameraSwitcher::UpdateCameraIndexText() {
    if (cameraIndexText) cameraIndexText->setNumber(static_cast<long long>(currentCameraIndex) + 1);
}

void CameraSwitcher::CameraWasResetToDefault() {
    currentCameraIndex = 0;
    UpdateCameraIndexText();
}

// currentCameraIndex is the next entry to try, not the view on screen. Starting in DEFAULT with
// index 0 and the default order, the first press skips entry 0, takes REAR if the rig has it and
// leaves the index at 2. One lap at most is tried, so a list with nothing else to offer ends in
// the error log.
void CameraSwitcher::SwitchCamera() {
    MyCarCamera* rig = MyCarCamera::instance.get();
    for (std::size_t tries = 0; rig && tries < cameraViewOrder.size(); ++tries) {
        // Before the index advances, so that the number belongs to the entry being tried; the last
        // one written is that of the chosen view.
        UpdateCameraIndexText();
        const CarViews view = cameraViewOrder[currentCameraIndex % cameraViewOrder.size()];
        currentCameraIndex = (currentCameraIndex + 1) % cameraViewOrder.size();
        if (view == rig->CurrentCarView() || !rig->hasView(view)) continue;
        LastCameraView = view;
        return rig->ChangeCamera(view);
    }
    logNoView();
}

void CameraSwitcher::SwitchToLastCamera() {
    MyCarCamera* rig = MyCarCamera::instance.get();
    if (!rig || cameraViewOrder.empty()) return logNoView();
    // Falls back to the first entry if the remembered view is no longer in the list. The index is
    // not moved, so the next press continues the cycle where it was.
    const CarViews view =
        std::ranges::count(cameraViewOrder, LastCameraView) > 0 ? LastCameraView : cameraViewOrder.front();
    if (!rig->hasView(view)) return logNoView();
    rig->ChangeCamera(view);
}

void CameraSwitcher::OnCameraButtonPressed() {
    const MyCarCamera* rig = MyCarCamera::instance.get();
    if (!rig) return Log::error("No camera assigned");
    CustomCamera* custom = CustomCamera::instance.get();
    // Saved before the switch leaves the custom view, and even when the press is then ignored
    // because a switch is under way.
    if (custom && rig->CurrentCarView() == CarViews::CUSTOM_CAMERA) custom->Save();
    if (rig->IsSwitching()) return;

    SwitchCamera();
    ZivGameConstants::LastCameraSelected = GetCameraNameForEvents(rig->CurrentCarView());
    ZivFirebaseEventsManager::TapScreenButton(ZivGameConstants::LastCameraSelected, "ingame_screen");
    // The custom view toggles its editor and goes no further; any other view starts the car and
    // closes the editor.
    if (rig->CurrentCarView() == CarViews::CUSTOM_CAMERA) return LevelLink::toggleCustomCameraEditor();
    if (VehicleControl* car = LevelLink::currentVehicle()) car->StartVehicle();
    if (custom) custom->DisableEditMode();
    LevelLink::hideCustomCameraEditor();
}

} // namespace kb
