#pragma once

#include "engine/core/event.hpp"
#include "engine/ui/fwd.hpp"
#include "game/vehicle/vehicle_settings.hpp"

namespace kb {
class MyCarControl;
class VehicleControl;
class VirtualCamera;
struct _DynamicCarProperties;
} // namespace kb

/// Named sets of handling numbers that replace those a car was built with.
namespace kb::Orv::CarProfileSystem {

enum class CarProfileType : std::uint8_t { ARCADE, RACE };

std::string profileName(CarProfileType type);

struct WheelSetting : kb::WheelSetting {
    bool operator==(const WheelSetting& other) const;
};

struct CarSetting : CarTuning {
    CarSetting() { LimitBackwardSpeed = 60; }
    explicit CarSetting(const CarTuning& tuning) : CarTuning(tuning) {}

    void ToVehicleControlCarSetting(VehicleControl& vehicle) const;
    /// A car whose speed can be upgraded keeps the catalogue's top speed.
    void ToVehicleControlCarSettingOpenWorld(VehicleControl& vehicle, const _DynamicCarProperties& carProperties) const;
    /// The centre of mass and the gearbox take no part.
    bool operator==(const CarSetting& other) const;
};

struct CarPhysicsData {
    int mass = 2000;
    WheelSetting wheelSetting;
    CarSetting carSetting;
    float speedReduction = 0.5f;
    bool operator==(const CarPhysicsData&) const = default;
};

struct CarCameraData {
    float lenseFieldOfView = 45;
    Vec3 followOffset;
    float XDamping = 1;
    float YDamping = 0.2f;
    float ZDamping = 0;
    float pitchDamping = 1;
    float yawDamping = 0;
    float screenY = 0.6f;

    static CarCameraData of(const VirtualCamera& camera);
    void applyTo(VirtualCamera& camera) const;
    bool operator==(const CarCameraData&) const = default;
};

struct CarProfileData {
    CarProfileType carProfileType = CarProfileType::ARCADE;
    CarPhysicsData physicsData;
    CarCameraData cameraData;

    static CarProfileData Create(CarProfileType type) { return {.carProfileType = type}; }
    bool operator==(const CarProfileData&) const = default;
};

/// One car's profiles: the resource "CarProfiles/<car>_CarProfile".
struct CarProfileConfig {
    CarProfileData arcadeProfile = CarProfileData::Create(CarProfileType::ARCADE);
    CarProfileData raceProfile = CarProfileData::Create(CarProfileType::RACE);

    CarProfileData GetCarProfile(CarProfileType type) const;
    void SetCarProfile(CarProfileType type, CarProfileData data);
};

/// Loads one car's profiles and pushes them into it. Nothing is applied until asked.
class CarProfileHandler {
public:
    static inline Event<CarProfileType> OnProfileChanged;

    CarProfileHandler(std::string carProfileName, Ref<MyCarControl> carControl)
        : carProfileName(std::move(carProfileName)), carControl(carControl) {}

    void SetProfileType(CarProfileType type);
    void ToggleProfile();
    /// The defaults for a car that has no profiles.
    CarProfileData LoadCarProfileData(CarProfileType type) const;
    void ApplyProfile() const { ApplyPhysicsProfile(); }
    void ApplyPhysicsProfile() const;
    /// Writes the profile's camera values into the rig's first view.
    void ApplyCameraProfile() const;

private:
    std::string carProfileName;
    Ref<MyCarControl> carControl;
    CarProfileType currentCarProfileType = CarProfileType::ARCADE;
    CarProfileData currentProfileData;
    bool isProfileLoaded = false;
};

/// Shows the name of the profile last applied.
class CarProfileDisplay : public Component {
public:
    Ref<ui::Text> carProfileName;

private:
    void onEnable() override;
    void onDisable() override { CarProfileHandler::OnProfileChanged.unsubscribe(this); }
};

} // namespace kb::Orv::CarProfileSystem
