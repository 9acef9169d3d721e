#pragma once

#include "engine/core/event.hpp"
#include "engine/render/fwd.hpp"
#include "game/vehicle/cameras/car_views.hpp"
#include "kits/camera_rig/virtual_camera.hpp"

namespace kb {

class CameraBrain;
class FreeLookCamera;
class MyCarControl;
class SequenceCamera;
class TargetGroup;

/// The level's camera rig: one virtual camera for each view of the player's car. It drives the
/// main camera, which it gives a brain if that has none.
class MyCarCamera : public Component {
public:
    using CarViews = kb::CarViews;
    enum CarStates { SINGLE = 2, ATTACHED = 4 };

    struct CameraView {
        CarViews CarView;
        Ref<VirtualCamera> GameCamera;
        /// For `DYNAMIC` and `CINEMATIC`.
        Ref<SequenceCamera> GameCameraBase;
        /// Without `SINGLE` the view is listed but never shown.
        int CarState = SINGLE;
        bool isActive = false;
    };

    static inline Ref<MyCarCamera> instance;
    /// Not raised for `DYNAMIC` and `CINEMATIC`.
    static inline Event<CarViews> OnCameraChanged;

    /// `DEFAULT` first.
    std::vector<CameraView> MyGameCameras;
    Ref<FreeLookCamera> freeLookCam;
    /// The orbit camera, and the car's wheels that it looks at.
    Ref<VirtualCamera> sphericalCam;
    Ref<TargetGroup> boundingAnchors;
    /// Whether backing up turns the view round.
    bool ReverseCameraActive = false;
    /// How the shots of `DYNAMIC` follow the car, and an offset for each.
    Follow dynamicFollow;
    std::vector<Vec3> followOffset;
    bool IsCharacterCam = false;

    bool IsInitialised() const { return initialised_; }
    CarViews CurrentCarView() const { return _currentCarView; }
    /// A blend is under way.
    bool IsSwitching() const;
    Camera* RenderCamera() const;
    MyCarControl* GetMyCarControl() const { return myactiveCar.get(); }
    bool hasView(CarViews view) const;
    bool hasSideViewCamera() const { return hasView(CarViews::SIDE); }

    /// Dropped during a blend. A forced request changes what is shown, but not the current view.
    void ChangeCamera(CarViews _carview, bool isForced = false, bool isMirror = false);
    /// The next available view.
    void ChangeCamera();
    /// Steps through the forward-looking views.
    void BackCam();
    /// Looks back, or forward again.
    void NormalCam();
    void ActivateCharacterCamera(bool isMirror);
    /// Leaves that shot of `DYNAMIC` standing where it is.
    void SetOffSetType(int _type);
    void EnableFreeLook();
    void DisableFreeLook();
    void EnableFreeLookInput(bool enable);
    void ToggleCameraStates(bool state);
    void InitialiseCameras();
    void SetActiveCameras();
    /// Goes to the view that was saved last.
    Routine StartActiveCamera();
    /// Safe to await from any object: it also ends if the rig is destroyed.
    static Routine WaitWhileCameraIsChanged();

private:
    void onAwake() override;
    void onStart() override { InitialiseCameras(); }
    void onDestroy() override;

    const CameraView* entryOf(CarViews view) const;
    void SetupDefaultCamera();
    void SetCameraTargets();
    void SetQualitySettings();
    void show(const CameraView& entry, bool isMirror);
    void SetDynamicCamera(const CameraView& entry);
    void SwitchToRear(int direction);
    Routine followDirection(int direction);
    CarViews LastCarView() const;
    void saveLastCarView(CarViews view);

    bool initialised_ = false;
    CarViews _currentCarView = CarViews::DEFAULT;
    std::size_t cameraSwitchCount = 0;
    Ref<MyCarControl> myactiveCar;
    Ref<CameraBrain> _cameraController;
    RoutineHandle reverseSwitch_;
};

} // namespace kb
