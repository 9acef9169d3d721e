/*
 * Turns a named profile, arcade or race, into live handling values on a car. The handler loads the
 * profile's data from a resource, or takes defaults, writes mass, tuning and wheels into the car,
 * and then tells its listeners which profile is in force. Camera values travel separately:
 * choosing a profile leaves the camera alone until `ApplyCameraProfile` is called.
 */
#include "game/vehicle/car_profile.hpp"

#include "engine/core/resources.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/text.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "game/vehicle/my_car_control.hpp"

namespace kb::Orv::CarProfileSystem {
namespace {

constexpr auto PROFILE_PATH = "CarProfiles";
constexpr auto PROFILE_NAME_SUFFIX = "_CarProfile";

// The tuple holds references, so nothing is copied, and the tuning must outlive it. A field left
// out of this list makes no difference to equality.
auto comparedFields(const CarTuning& t) {
    return std::tie(t.springs, t.dampers, t.carPower, t.shiftPower, t.brakePower, t.maxSteerAngle, t.shiftDownRPM,
                    t.shiftUpRPM, t.idleRPM, t.stiffness, t.LimitBackwardSpeed, t.LimitForwardSpeed);
}

} // namespace

std::string profileName(CarProfileType type) { return type == CarProfileType::RACE ? "RACE" : "ARCADE"; }

bool WheelSetting::operator==(const WheelSetting& other) const {
    return Radius == other.Radius && Weight == other.Weight && Distance == other.Distance;
}

bool CarSetting::operator==(const CarSetting& other) const { return comparedFields(*this) == comparedFields(other); }

void CarSetting::ToVehicleControlCarSetting(VehicleControl& vehicle) const {
    // Only the `CarTuning` part is assigned, so whatever the vehicle's own setting type adds to it
    // stays. The gears are part of it and are replaced, although comparison ignores them.
    static_cast<CarTuning&>(vehicle.carSetting) = *this;
    vehicle.maxSpeed = LimitForwardSpeed;
}

void CarSetting::ToVehicleControlCarSettingOpenWorld(VehicleControl& vehicle,
                                                     const _DynamicCarProperties& carProperties) const {
    // Has to come first: it puts the profile's limit into both speed fields, and the catalogue's
    // speed then replaces both.
    ToVehicleControlCarSetting(vehicle);
    if (carProperties._SpeedStat->isUpgradable)
        vehicle.maxSpeed = vehicle.carSetting.LimitForwardSpeed = static_cast<float>(carProperties._Speed());
}

CarCameraData CarCameraData::of(const VirtualCamera& camera) {
    // A camera without a follow or framing part yields that part's default values.
    const Follow follow = camera.follow.value_or(Follow{});
    return {.lenseFieldOfView = camera.fieldOfView,
            .followOffset = follow.offset,
            .XDamping = follow.damping.x,
            .YDamping = follow.damping.y,
            .ZDamping = follow.damping.z,
            .pitchDamping = follow.pitchDamping,
            .yawDamping = follow.yawDamping,
            .screenY = camera.framing.value_or(Framing{}).screenY};
}

void CarCameraData::applyTo(VirtualCamera& camera) const {
    camera.fieldOfView = lenseFieldOfView;
    // Framing and follow are written only where the camera already has them; neither is added.
    if (camera.framing) camera.framing->screenY = screenY;
    if (!camera.follow) return;
    camera.follow->offset = followOffset;
    camera.follow->damping = {XDamping, YDamping, ZDamping};
    camera.follow->pitchDamping = pitchDamping;
    camera.follow->yawDamping = yawDamping;
}

CarProfileData CarProfileConfig::GetCarProfile(CarProfileType type) const {
    return type == CarProfileType::RACE ? raceProfile : arcadeProfile;
}

void CarProfileConfig::SetCarProfile(CarProfileType type, CarProfileData data) {
    (type == CarProfileType::RACE ? raceProfile : arcadeProfile) = std::move(data);
}

void CarProfileHandler::SetProfileType(CarProfileType type) {
    // The flag lets the first request through even for ARCADE, which the current type holds from
    // the start; otherwise that request would load nothing.
    if (isProfileLoaded && type == currentCarProfileType) return;
    currentCarProfileType = type;
    currentProfileData = LoadCarProfileData(type);
    isProfileLoaded = true;
    ApplyPhysicsProfile();
    // Raised last, so that listeners find the new values already in the car.
    OnProfileChanged.raise(type);
}

void CarProfileHandler::ToggleProfile() {
    // The type reads ARCADE before anything is loaded, so a first toggle goes to RACE.
    SetProfileType(currentCarProfileType == CarProfileType::ARCADE ? CarProfileType::RACE : CarProfileType::ARCADE);
}

CarProfileData CarProfileHandler::LoadCarProfileData(CarProfileType type) const {
    const auto config =
        Resources::find<CarProfileConfig>(std::string(PROFILE_PATH) + '/' + carProfileName + PROFILE_NAME_SUFFIX);
    return config ? config->GetCarProfile(type) : CarProfileData::Create(type);
}

void CarProfileHandler::ApplyPhysicsProfile() const {
    // Without a car the profile is still loaded and announced, but written nowhere.
    if (!carControl) return;
    const CarPhysicsData& physics = currentProfileData.physicsData;
    carControl->myRigidbody->mass = static_cast<float>(physics.mass);
    physics.carSetting.ToVehicleControlCarSettingOpenWorld(*carControl, carControl->dynamicCarProperties);
    carControl->carWheels.setting = physics.wheelSetting;
    carControl->RefreshWheelColliders();
}

void CarProfileHandler::ApplyCameraProfile() const {
    const MyCarCamera* rig = carControl ? carControl->Camera.get() : nullptr;
    if (rig && !rig->MyGameCameras.empty() && rig->MyGameCameras.front().GameCamera)
        currentProfileData.cameraData.applyTo(*rig->MyGameCameras.front().GameCamera);
}

void CarProfileDisplay::onEnable() {
    // The event is shared by all handlers, so a change made through any of them sets this text.
    CarProfileHandler::OnProfileChanged.subscribe(
        this, [this](CarProfileType type) { carProfileName->setText(profileName(type)); });
}

} // namespace kb::Orv::CarProfileSystem
