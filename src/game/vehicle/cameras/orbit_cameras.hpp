#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "game/vehicle/cameras/car_views.hpp"
#include "kits/camera_rig/camera_input.hpp"

namespace kb {

class CarCameras;
class FreeLookCamera;

/// Lets a drag swing the camera round the car, from the default view only.
class OrbitalMode : public Component {
public:
    enum class Status { Idle, Active, CoolingDown, Blocked };

    Status status() const { return status_; }
    void Activate();
    /// Neither `Activate` nor `EnableInput` works for the next three seconds.
    void Deactivate();
    void ResetMode();
    void EnableInput();
    void DisableInput();
    void ValidateCarView(CarViews view);

private:
    void onAwake() override;

    Status status_ = Status::Idle;
    bool isInputEnabled = false;
};

/// The garage's free look, which hands back to the camera before it three seconds after the touch ends.
class FreeLookMode : public Component {
public:
    /// The showcase cameras listen to these.
    Event<> freeLookWanted;
    Event<> previousCameraWanted;

    void Enable();
    void Disable();
    void SelectPreviousCamera() { previousCameraWanted.raise(); }
};

/// Drives the axes of the free-look camera on its object in place of that camera's own input.
class FreeLookAxisDriver : public Component {
public:
    AxisInput xAxis{.inputName = std::string(kPointerX), .gain = -10};
    AxisInput yAxis{.inputName = std::string(kPointerY), .gain = 0.1f};

private:
    void onAwake() override;
    void onUpdate() override;

    Ref<FreeLookCamera> freeLook_;
};

/// Gives the cameras input only while a finger is down and the free look on its object is enabled.
class ManualFreeLook : public Component {
    void onStart() override;
    void onUpdate() override;

    bool active_ = false;
};

/// Gives the cameras the pointer's movement, scaled and with a dead zone.
class TouchCameraController : public Component {
public:
    float thresholdX = 0;
    float thresholdY = 0;
    float sensitivityX = 1;
    float sensitivityY = 1;

private:
    void onStart() override;
    float read(std::string_view axis) const;
};

/// Orbits a target by dragging, or turns a platform instead. Works only for a car with passengers.
class MouseOrbitImproved : public Component {
public:
    Ref<Object> target;
    float distance = 5;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    bool canRotate = false;
    /// Kept level and facing as `rotationCenter` does.
    Ref<Object> center;
    Ref<Object> rotationCenter;
    bool rotatePlatform = false;
    Ref<Object> platform;

    void ResetPos();

private:
    void onStart() override;
    void onUpdate() override;
    void readDrag();

    float yaw_ = 0;
    float pitch_ = 0;
    Vec2 delta;
    Vec2 lastPos;
    Vec3 negDistance;
    Pose startPose_;
};

/// A developer's orbit round the car, which keeps out of walls. The mouse is a finger here, so the
/// left Alt key turns the car with the camera and Tab switches to first person.
class Orbit : public Component {
public:
    Ref<Object> player;
    float distance = 5;
    float xSpeed = 120;
    float ySpeed = 120;

private:
    void onStart() override;
    void onLateUpdate() override;
    void turn();

    Vec3 angles_;
    bool click = false;
    float curDist = 0;
};

/// Carries the older follow camera over to another vehicle.
class Tag : public Component {
public:
    Ref<CarCameras> cam;

    Routine LerpToVehicle(Ref<Object> to);
};

} // namespace kb
