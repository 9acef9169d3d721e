#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

#include <optional>

namespace kb {

class MainParker;
class VehicleControl;

/// Beside a spot's `MainParker`: once the car is well into the spot and facing into it, takes it
/// from the player and glides it home. The spot's right axis points against the entering car.
class AutoParking : public Component {
public:
    /// Metres from the target at which the glide ends.
    float distanceFromParkingSpot = 0.5f;
    /// The player gets the car back a second after the glide.
    bool isStopHere = false;

    /// The assist holds the car.
    bool isAllChecked = false;
    bool carAlreadyStarted = false;

    /// Where the car's line of travel crosses the middle of the spot.
    Vec3 TargetparkingPos() const;
    void StartTheCarAgain();
    /// Readies the spot for another visit.
    void Reset();

    static Vec3 SetVectorLength(Vec3 vector, float size);
    static std::optional<Vec3> LinePlaneIntersection(Vec3 linePoint, Vec3 lineVec, Vec3 planeNormal, Vec3 planePoint);
    static std::optional<Vec3> LineLineIntersection(Vec3 p1, Vec3 d1, Vec3 p2, Vec3 d2);

private:
    void onEnable() override;
    void onDisable() override;
    void onFixedUpdate() override;

    void take(VehicleControl& car);
    void glide(VehicleControl& car);

    Ref<MainParker> mp;
};

} // namespace kb
