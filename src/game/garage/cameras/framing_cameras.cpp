/*
 * Places a camera so that a vehicle fills the view, whatever its size. Each late update,
 * `FramingCamera` asks its subclass for a `FramedVehicle`, turns that into a height and a
 * distance, then moves the camera along its pivot and raises and tilts the pivot. The subclasses
 * choose where the numbers come from (garage, level-end screen, last measured vehicle or defaults)
 * and how fast to ease. `GarageCameraSwitcher` lends its classic camera to `CarCameraSystem`,
 * while `GarageLikeCameraManager` eases a rig to a position from stored profiles instead.
 */
#include "game/garage/cameras/framing_cameras.hpp"

#include "engine/core/application.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/time.hpp"
#include "game/data/car_properties.hpp"
#include "game/garage/cameras/car_camera_system.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/level/characters/vehicle_character_settings.hpp"
#include "kits/camera_rig/virtual_camera.hpp"

namespace kb {
namespace {

/// What is framed when nothing says otherwise: a coach, its origin on the ground.
constexpr Bounds kDefaultBounds{{-0.55f, 1.7f, -2.55f}, {0.55f, 2.7f, 1.95f}};
constexpr float kDefaultAspect = 3.3f;
constexpr float kDefaultLength = 8.8f;
constexpr float kWideScreen = 1.4f;

float clampAspect(float aspect, float least, float most) { return std::clamp(aspect, least, most); }

float halfHeight(const Bounds& bounds) { return bounds.size().y / 2; }

} // namespace

// Fallback lens when no screen supplies one. It is the value the late update writes back, so the
// camera's angle then stays as it is.
float FramingCamera::ownFieldOfView() const { return cam ? cam->fieldOfView : 0; }

void FramingCamera::onStart() {
    // The tilt is added to these angles, so they must be taken before the first late update tilts
    // the pivot.
    if (Object* pivot = object().parent()) InitialCamRot = pivot->eulerAngles();
    // The multiplier is overwritten, not bypassed, so a later narrower screen doesn't bring the
    // old value back.
    if (CamAspect > kWideScreen) distanceMultiplier = 1;
}

void FramingCamera::onLateUpdate() {
    Object* pivot = object().parent();
    if (!pivot) return;
    const FramedVehicle framed = vehicle();
    // Length over aspect gives the vehicle's height, which the margin enlarges: 8.8 long at aspect
    // 3.3 with margin 1.5 gives 4. A zero aspect gives 0 instead of a division by zero.
    height = framed.aspect > 0 ? framed.length * framed.margin / framed.aspect : 0;
    const float halfView = std::tan(framed.fieldOfView * 0.5f * kDegToRad);
    // Half the height over the tangent of half the lens angle: a height of 4 at 60 degrees gives 2
    // / 0.577, about 3.46. With a zero angle the divisor becomes 1.
    distance = fitDistance > 0 ? fitDistance : height * 0.5f * distanceMultiplier / (halfView > 0 ? halfView : 1);
    if (cam && framed.fieldOfView > 0) cam->fieldOfView = framed.fieldOfView;

    const Vec3 at = pivot->position();
    if (isDamped()) {
        const float share = easing();
        // The stand-off applies only to a computed distance, since a screen that sets
        // `fitDistance` wants exactly that. It isn't stored in `distance`, so the tilt below
        // ignores it.
        const float standOff = fitDistance > 0 ? 0 : dampedStandOff();
        object().setLocalPosition(
            easeTowards(object().localPosition(), Vec3{0, 0, -(distance + standOff)}, share, kEasedWithinMetres));
        // Its place in the world is read back from its parent's, a rounding apart: once there, it is left alone.
        const Vec3 raised{at.x, halfHeight(framed.bounds) - framed.heightFactor, at.z};
        if (std::abs(raised.y - at.y) > kEasedWithinMetres)
            pivot->setPosition(easeTowards(at, raised, share, kEasedWithinMetres));
    } else {
        object().setLocalPosition({0, 0, -distance});
        // `heightFactor` is a share of the length here but plain metres in the eased branch: 0.1
        // lowers an 8.8 long vehicle by 0.88 here and by 0.1 there. The pivot keeps its x and z in
        // both.
        pivot->setPosition({at.x, halfHeight(framed.bounds) - framed.length * framed.heightFactor, at.z});
    }
    // The angle whose arc at the framing distance is the framed height times the factor.
    const float tilt = distance > 0 ? height * 360 * rotationFactor / (distance * 2 * kPi) : 0;
    // Tilting from the starting angles rather than the current ones keeps the tilt from adding up
    // frame by frame. At height 4, distance 3.46 and factor 0.1 it is about 6.6 degrees; a zero
    // factor leaves the rotation alone.
    if (tilt > 0) pivot->setEulerAngles({InitialCamRot.x + tilt, InitialCamRot.y, InitialCamRot.z});
}

FramedVehicle AutoAdjustCamera::vehicle() const {
    FramedVehicle framed{kDefaultAspect, kDefaultBounds, kDefaultLength, ownFieldOfView(), margin, heightFactor};
    if (const BaseGarage* garage = BaseGarage::_inst.get()) {
        framed = {clampAspect(garage->GetCurrentVehicleAspect(), minAspect, maxAspect),
                  garage->GetCurrentCarBounds(),
                  garage->GetCurrentCarLength(),
                  garage->newFOV,
                  garage->GarageCamMargin,
                  garage->HeightOffset};
    } else if (const auto levelEnd = links::levelEndFraming()) {
        framed.fieldOfView = levelEnd->fieldOfView;
        framed.margin = levelEnd->margin;
        framed.heightFactor = levelEnd->heightFactor;
    }
    // While the level-end screen is open, the measured vehicle's body replaces even the garage's
    // car, but the lens, margin and height factor chosen above stay.
    if (links::levelEndFraming() && VehicleCharacterSettings::instance) {
        const Bounds& body = VehicleCharacterSettings::instance->vehicleBound;
        framed.aspect = clampAspect(VehicleCharacterSettings::instance->VehicleAspect(), minAspect, maxAspect);
        framed.bounds = body;
        framed.length = body.size().z;
    }
    return framed;
}

bool AutoAdjustCamera::isDamped() const { return BaseGarage::_inst || links::levelEndFraming(); }

// At 60 frames a second this covers about 1.7% of the remaining way per frame. The clamp stops a
// frame longer than a second from overshooting.
float AutoAdjustCamera::easing() const { return clamp01(Time::deltaTime()); }

void AutoAdjustCameraGameOver::onAwake() {
    instance = this;
    _vb = kDefaultBounds;
    // Each measurement replaces the last, and `vehicle()` falls back on the kept aspect and length
    // when there is no garage.
    VehicleCharacterSettings::bodyMeasured.subscribe(this, [this](const VehicleCharacterSettings& measured) {
        setTargetVehicleAspect(measured.VehicleAspect());
        setTargetVehicleBounds(measured.vehicleBound);
        setTargetVehicleLength(measured.vehicleBound.size().z);
    });
}

void AutoAdjustCameraGameOver::setTargetVehicleAspect(float aspect) {
    _vAspect = clampAspect(aspect, minAspect, maxAspect);
}

void AutoAdjustCameraGameOver::adjustCamera() {
    // The aspect must be refreshed first, because the base start reads it to decide on the
    // multiplier.
    CamAspect = Screen::aspect();
    FramingCamera::onStart();
}

void AutoAdjustCameraGameOver::onLateUpdate() {
    CamAspect = Screen::aspect();
    FramingCamera::onLateUpdate();
}

FramedVehicle AutoAdjustCameraGameOver::vehicle() const {
    const BaseGarage* garage = BaseGarage::_inst.get();
    if (!garage) return {_vAspect, kDefaultBounds, _vlength, ownFieldOfView(), margin, heightFactor};
    return {clampAspect(garage->GetCurrentVehicleAspect(), minAspect, maxAspect),
            garage->GetCurrentCarBounds(),
            garage->GetCurrentCarLength(),
            garage->newFOV,
            garage->GarageCamMargin,
            garage->HeightOffset};
}

bool AutoAdjustCameraGameOver::isDamped() const {
    return BaseGarage::_inst || links::levelEndFraming() || links::isReviveUpsellUp();
}

// Ten times the share of `AutoAdjustCamera`: about 17% a frame at 60 frames a second, and the
// whole way once a frame lasts 0.1 seconds.
float AutoAdjustCameraGameOver::easing() const { return clamp01(10 * Time::deltaTime()); }

VirtualCamera* GarageCameraSwitcher::ClassicCam() const {
    return ClassicCamera ? ClassicCamera->get<VirtualCamera>() : nullptr;
}

void GarageCameraSwitcher::SwitchCameras(const _DynamicCarProperties& car) {
    // Relies on the order of `CustomiseOptions`: a value placed before `DECALS` counts as classic.
    isClassicCam = static_cast<int>(car._CustomiseOption) < static_cast<int>(CustomiseOptions::DECALS);
    SetProperDefaultCamera();
}

void GarageCameraSwitcher::SetProperDefaultCamera() const {
    CarCameraSystem* system = CarCameraSystem::instance.get();
    if (!system) return;
    if (isClassicCam)
        system->EnableClassicCam();
    else
        system->EnableDefaultCamera();
}

void GarageLikeCameraManager::SetCamera() {
    // Looked up on each update, so a new `curVehicleType` takes effect on the next one without
    // further calls.
    carTypeData = LoadCarTypeData(nameOf(curVehicleType));
    const float share = clamp01(Time::deltaTime());
    if (cameraPosition)
        cameraPosition->setLocalPosition(
            easeTowards(cameraPosition->localPosition(), carTypeData._camTargetPositon, share, kEasedWithinMetres));
}

CarTypeData GarageLikeCameraManager::LoadCarTypeData(const std::string& typeName) {
    for (const std::string& name : {"CarTypeData/" + typeName + "_gameover", "CarTypeData/" + typeName})
        if (const auto profile = Resources::find<CarTypeData>(name)) return *profile;
    return {};
}

} // namespace kb
