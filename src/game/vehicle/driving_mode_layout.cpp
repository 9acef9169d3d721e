/*
 * Moves the driving buttons to their configured places for the driver's hand and way of steering,
 * and shows the custom camera's button in its own view alone. Layout and camera changes both find
 * their widgets through one map from button id to element, gathered from the objects below. Camera
 * changes arrive only between onEnable and onDisable.
 */
#include "game/vehicle/driving_mode_layout.hpp"

#include "engine/ui/element.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"

namespace kb::DrivingModeLayout {

void place(ui::Element& element, const ButtonPositionData& position) {
    element.place().attach.reset();
    element.setAnchors(position.anchorMin, position.anchorMax);
    element.setAnchoredPosition(position.anchoredPosition);
}

void DrivingModeLayoutHandler::InitialiseButtonMap() {
    buttonMap.clear();
    // Hidden buttons count too, since a layout must also place those not showing yet. If two
    // widgets share an id, the later one found wins.
    for (const ButtonIdentifier* button : object().getAllInChildren<ButtonIdentifier>(Search::IncludeInactive))
        if (auto* element = button->object().get<ui::Element>()) buttonMap[button->buttonID] = element;
}

void DrivingModeLayoutHandler::ApplyUILayout(bool isLeftHandDrive, allDrivesLocal currentControlMode) {
    if (buttonMap.empty()) InitialiseButtonMap(); // the panel may never have been shown
    setActiveIfAny(respawnInstructionLeft, isLeftHandDrive);
    setActiveIfAny(respawnInstructionRight, !isLeftHandDrive);
    for (const ButtonData& data : drivingModeLayoutConfig.buttons) {
        const auto button = buttonMap.find(data.buttonID);
        if (button == buttonMap.end() || !button->second) continue;
        // Tilt positions need both the mode and the entry's flag: a Brake entry without the flag
        // keeps its ordinary position under ACCELEROMETER.
        if (currentControlMode == allDrivesLocal::ACCELEROMETER && data.applyAccModeData)
            place(*button->second,
                  isLeftHandDrive ? data.leftPositionDataForAccMode : data.rightPositionDataForAccMode);
        else
            place(*button->second, isLeftHandDrive ? data.leftPositionData : data.rightPositionData);
    }
}

void DrivingModeLayoutHandler::OnCameraChanged(CarViews view) {
    if (const auto button = buttonMap.find(ButtonID::CustomCamera); button != buttonMap.end() && button->second)
        button->second->object().setActive(view == CarViews::CUSTOM_CAMERA);
}

void DrivingModeLayoutHandler::onEnable() {
    MyCarCamera::OnCameraChanged.subscribe(this, &DrivingModeLayoutHandler::OnCameraChanged);
}

void DrivingModeLayoutHandler::onDisable() { MyCarCamera::OnCameraChanged.unsubscribe(this); }

} // namespace kb::DrivingModeLayout
