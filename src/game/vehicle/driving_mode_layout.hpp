#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/game_enums.hpp"
#include "game/vehicle/cameras/car_views.hpp"

#include <map>

/// Where the driving buttons go for each hand and each way of steering.
namespace kb::DrivingModeLayout {

enum class ButtonID : std::uint8_t {
    Camera,
    LeftBlinker,
    RightBlinker,
    Respawn,
    ManualGear,
    SteeringWheel,
    Acceleration,
    Brake,
    CustomCamera,
    RespawnMessage,
    Speedometer
};

struct ButtonPositionData {
    Vec2 anchorMin;
    Vec2 anchorMax;
    /// From the anchor to the button's pivot.
    Vec2 anchoredPosition;
};

struct ButtonData {
    ButtonID buttonID;
    ButtonPositionData leftPositionData;
    ButtonPositionData rightPositionData;
    /// Whether the button moves under tilt steering.
    bool applyAccModeData = false;
    ButtonPositionData leftPositionDataForAccMode;
    ButtonPositionData rightPositionDataForAccMode;
};

struct DrivingModeLayoutConfig {
    std::vector<ButtonData> buttons;
};

/// Marks a widget as one of the driving buttons.
class ButtonIdentifier : public Component {
public:
    explicit ButtonIdentifier(ButtonID id = ButtonID::Camera) : buttonID(id) {}
    ButtonID buttonID;
};

/// Places the driving buttons below its object.
class DrivingModeLayoutHandler : public Component {
public:
    Ref<Object> respawnInstructionLeft;
    Ref<Object> respawnInstructionRight;
    DrivingModeLayoutConfig drivingModeLayoutConfig;

    void InitialiseButtonMap();
    void ApplyUILayout(bool isLeftHandDrive, allDrivesLocal currentControlMode);
    /// The custom camera's button shows only in its own view.
    void OnCameraChanged(CarViews view);

private:
    void onAwake() override { InitialiseButtonMap(); }
    void onEnable() override;
    void onDisable() override;

    std::map<ButtonID, Ref<ui::Element>> buttonMap;
};

void place(ui::Element& element, const ButtonPositionData& position);

} // namespace kb::DrivingModeLayout
