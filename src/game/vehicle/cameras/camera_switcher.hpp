#pragma once

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/ui/fwd.hpp"
#include "game/vehicle/cameras/car_views.hpp"

namespace kb {

/// The HUD's camera button: it walks through the views that the rig has.
class CameraSwitcher : public Component {
public:
    // Every enabled switcher listens to these.
    static inline Event<> resetCamera;
    static inline Event<> SwitchbackToLAstCamera;

    std::vector<CarViews> cameraViewOrder{CarViews::DEFAULT, CarViews::REAR,     CarViews::CUSTOM_CAMERA,
                                          CarViews::BONET,   CarViews::INTERIOR, CarViews::TOPDOWN,
                                          CarViews::DYNAMIC, CarViews::CINEMATIC};
    /// The last view reached through the button.
    CarViews LastCameraView = CarViews::DEFAULT;
    /// Optional: the view's number.
    Ref<ui::Text> cameraIndexText;

    void OnCameraButtonPressed();
    void SwitchCamera();
    void SwitchToLastCamera();

private:
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void CameraWasResetToDefault();
    void UpdateCameraIndexText();
    void ManageCameraViewOrderBasedOnCurrentCameraSetUp();

    std::size_t currentCameraIndex = 0;
};

} // namespace kb
