#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "game/data/car_type_data.hpp"
#include "game/data/links.hpp"

#include <optional>

namespace kb {

class VirtualCamera;

/// Within these the garage's and the level end's easings land on what they ease to: a camera eased by a share of the
/// way in each frame would otherwise come nearer for ever, and move the hall by a fraction of a pixel in every frame.
/// At the cars' framing distances and lenses, under a tenth of a pixel on a screen 720 pixels high.
inline constexpr float kEasedWithinMetres = 5e-4f;
inline constexpr float kEasedWithinDegrees = 5e-3f;

/// How the level-end screen wants its car framed.
struct LevelEndFraming {
    float fieldOfView = 0;
    float margin = 0;
    float heightFactor = 0;
};

namespace links {
/// The level-end screen's framing, while it is open.
inline Link<std::optional<LevelEndFraming>()> levelEndFraming{"links::levelEndFraming"};
/// The revive's car offer is up.
inline Link<bool()> isReviveUpsellUp{"links::isReviveUpsellUp"};
} // namespace links

/// The numbers that describe the vehicle being framed, read afresh each frame.
struct FramedVehicle {
    float aspect = 0;
    Bounds bounds;
    float length = 0;
    float fieldOfView = 0;
    float margin = 0;
    float heightFactor = 0;
};

/// What both framing cameras share. It sits on a camera whose parent is the pivot: the camera backs away along the
/// pivot's own backward axis far enough for the vehicle to fill the view, and the pivot is raised and tilted.
class FramingCamera : public Component {
public:
    float distance = 0;
    float distanceMultiplier = 1;
    float height = 0;
    /// The lens that is framed with; its field of view follows the framing's.
    Ref<VirtualCamera> cam;
    /// Degrees of tilt per metre of framed height at the framing distance, as an arc.
    float rotationFactor = 0;
    /// The pivot's Euler angles when first shown.
    Vec3 InitialCamRot;
    float minAspect = 2;
    float maxAspect = 2.5f;
    /// Screen width over height; at more than 1.4 the distance is not scaled.
    float CamAspect = 1;
    /// Used where no garage or level-end screen gives its own.
    float margin = 0;
    float heightFactor = 0;
    /// Metres from the pivot that a screen with panels beside the car asks for, in place of the distance that the
    /// framed height gives; 0 leaves the framing to the height.
    float fitDistance = 0;

    float Margin() const { return vehicle().margin; }
    float HeightFactor() const { return vehicle().heightFactor; }
    void setMargin(float value) { margin = value; }
    void setHeightFactor(float value) { heightFactor = value; }

    virtual FramedVehicle vehicle() const = 0;

protected:
    void onStart() override;
    void onLateUpdate() override;

    float ownFieldOfView() const;
    /// Whether the camera eases into place, or is put there at once.
    virtual bool isDamped() const = 0;
    /// The easing share of this frame.
    virtual float easing() const = 0;
    /// How much further than the framing distance the camera stands when it eases.
    virtual float dampedStandOff() const { return 0; }
};

/// Frames the garage's car, or the level-end screen's. Without either it frames a coach-sized default.
class AutoAdjustCamera : public FramingCamera {
public:
    static inline Ref<AutoAdjustCamera> instance;

    float _targetVehicleAspect() const { return vehicle().aspect; }
    Bounds _targetVehicleBounds() const { return vehicle().bounds; }
    float _targetVehicleLength() const { return vehicle().length; }
    float FOV() const { return vehicle().fieldOfView; }

    FramedVehicle vehicle() const override;

private:
    void onAwake() override { instance = this; }
    bool isDamped() const override;
    float easing() const override;
};

/// The level-end screen's framing, which keeps the last vehicle that measured itself when there is no garage.
class AutoAdjustCameraGameOver : public FramingCamera {
public:
    static inline Ref<AutoAdjustCameraGameOver> instance;

    float _vAspect = 3.3f;
    Bounds _vb;
    float _vlength = 8.8f;

    /// Clamped into `_vAspect`.
    void setTargetVehicleAspect(float aspect);
    void setTargetVehicleBounds(const Bounds& bounds) { _vb = bounds; }
    void setTargetVehicleLength(float length) { _vlength = length; }
    /// Starts again, as when first shown.
    void adjustCamera();

    FramedVehicle vehicle() const override;

private:
    void onAwake() override;
    void onStart() override { adjustCamera(); }
    void onLateUpdate() override;
    bool isDamped() const override;
    float easing() const override;
    float dampedStandOff() const override { return 1.8f; }
};

/// Picks the classic or the showcase view of the garage for the car on show.
class GarageCameraSwitcher : public Component {
public:
    static inline Ref<GarageCameraSwitcher> instance;

    Ref<Object> ClassicCamera;
    bool isClassicCam = false;

    /// The virtual camera of `ClassicCamera`, or null.
    VirtualCamera* ClassicCam() const;
    /// A car with no option but colours gets the classic view.
    void SwitchCameras(const _DynamicCarProperties& car);
    void SetProperDefaultCamera() const;

private:
    void onAwake() override { instance = this; }
};

/// Eases its rig to where the camera data of a type of vehicle puts it, as the garage does, for screens without one.
class GarageLikeCameraManager : public Component {
public:
    static inline VehicleTypes curVehicleType = VehicleTypes::BUS;

    Ref<Object> cameraPosition;
    CarTypeData carTypeData;

    void SetCamera();
    /// The type's level-end profile, or else its own, or else the defaults.
    static CarTypeData LoadCarTypeData(const std::string& typeName);

private:
    void onUpdate() override { SetCamera(); }
};

} // namespace kb
