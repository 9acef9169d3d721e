#pragma once

#include "engine/core/object.hpp"
#include "game/data/car_type_data.hpp"
#include "game/vehicle/cars.hpp"

namespace kb {

/// The older follow camera, on the main camera of multi-car levels. It only chooses the car's view
/// position; the car applies it.
class CarCameras : public Component {
public:
    enum class Cameras { SmoothLookAt, MouseOrbit, FixedTo, Map, Temp, Interior, Near, Interior2 };

    static inline Ref<CarCameras> instance;

    Ref<Object> target;
    Cameras mycamera = Cameras::SmoothLookAt;
    CarTypeData carTypeData;
    VehicleTypes currentCarType{};
    // What the camera eases towards. `pitchAngle` is metres from its height to the point it looks at.
    float distance = 6;
    float height = 0;
    float pitchAngle = 0;
    float yawAngle = 0;
    bool isBackCam = false;
    /// Freezes the follow.
    bool stopCameraUpdate = false;
    bool isCharacterCam = false;
    bool isForcedBackCam = false;
    /// The next press of the camera button applies the saved view again instead of advancing.
    bool saveFrontCamPos = false;

    /// `target`, or else the first vehicle there is.
    Object* Target();
    /// Loads the camera record of the current car's type.
    void RefreshVehicle();

    /// The camera button: dash, bonnet, roof, follow.
    void BackCam();
    // Two ways of looking back, and forward again.
    void SideCam();
    void NormalCam();
    /// Applies the saved view.
    void SetCamPos();
    void CharacterCam();
    /// Leaves the character view.
    void CamReady();
    void CamReady2() { yawAngle = 0; }
    void StartFreeCam();
    void InitialCam();
    void InteriorCam();
    static void stopAnim(Object& obj);
    /// One step of a slow drift that jumps to a new side of the car every five seconds.
    void RotateCamAround();
    void SetYawAngleBasedOnSide(float angle);

    // Each steps its value to `to` by tenths of the way from `from`. Any component may run them.
    Routine LerpDistance(float from, float to, float interval = 0.1f);
    Routine LerpHeight(float from, float to);
    Routine LerpPitch(float from, float to);
    /// Wraps once by a full turn, then clamps.
    static float ClampAngle(float angle, float min, float max);

private:
    void onAwake() override;
    void onStart() override;
    void onUpdate() override;
    void follow(const Object& car, float distanceOffset);
    void selectView(Cars& car, int counter);
    void advanceView(Cars& car);
    bool toggleLookBack();
    void lookFromTheFront();

    float currentYawRotationAngle = 0;
    float currentHeight = 0;
    float currentDistance = 0;
    float currentPitchAngle = 0;
    float resetCam = 0;
    Vec3 newpos;
};

/// Keeps its object over or under the main camera.
class CamFollw : public Component {
public:
    /// Also turns with the camera.
    bool isCompass = false;

private:
    void onStart() override;
    void onLateUpdate() override;

    Ref<Object> _target;
};

} // namespace kb
