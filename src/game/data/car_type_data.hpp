#pragma once

#include "engine/core/json.hpp"
#include "game/data/vehicle_types.hpp"

namespace kb {

/// How the cameras frame one type of vehicle: the resource "CarTypeData/<type name>".
struct CarTypeData {
    /// The type's profile, or the defaults when it has none.
    static CarTypeData of(VehicleTypes type);
    static CarTypeData read(const Json& profile);

    /// Metres from the camera's height to the point it looks at.
    float _pitchAngle = -0.5f;
    float _height = 1.3f;
    float _yawAngle_side_initial = 160;
    float _inGameFOV = 45;
    float _distance = 6;

    // The view of the driver and passengers.
    float _charactercampitchAngle = -1.3f;
    float _charactercamheight = 1.5f;
    float _characteryawangle = 110;
    float _characterdistance = 6;

    /// Where the garage's camera rig stands for the type, in its own space.
    Vec3 _camTargetPositon{-0.43f, -2.06f, -11.95f};
    float _garageFOV = 45;

    /// Back to the defaults, but for the two distances and the character view's yaw.
    void Init();
};

} // namespace kb
