#pragma once

#include "engine/core/object.hpp"

#include <array>
#include <memory>
#include <vector>

namespace kb {

class RigidBody;
class WheelCollider;

/// What an AI vehicle may do. One is shared by the spawner with every vehicle that it makes, so that a zone
/// can change it for as long as the vehicle is inside.
struct AIVehicleSettings {
    /// Metres a second.
    float topSpeed = 20;
};

/// How an AI driver drives.
struct AISettings {
    /// The most metres along the route ahead of the car that it steers for; fewer when it is slow.
    float lookAhead = 10;
    /// Metres a second through a right-angled bend.
    float cornerSpeed = 8;
    /// Metres ahead in which it looks for what is in its way, and what it sees there.
    float feelerLength = 18;
    LayerMask obstacles = kAllLayers;
    /// It has not moved for this long against its throttle, or faces this far from its route: it backs out.
    float stuckSeconds = 1.2f;
    float lostDegrees = 100;
    float reverseSeconds = 1.5f;
    /// Seconds that it waits behind what is in its way before it backs out and goes round.
    float longestWait = 12;
};

/// Turns a driver's pedals and steering into the torques of four wheels on a rigid body, and keeps to the top
/// speed of its settings: the engine gives nothing above it, and the brakes hold it there downhill.
class AIDriveSystem : public Component {
public:
    /// Front right, front left, back right, back left; the front two steer, the back two drive.
    std::array<Ref<WheelCollider>, 4> wheels;
    /// Drawn where the wheels are; optional.
    std::array<Ref<Object>, 4> wheelModels;
    /// Newton metres at each driven wheel, and at each wheel when braking.
    float motorTorque = 1500;
    float brakeTorque = 5000;
    /// Degrees at full lock.
    float maxSteer = 32;
    /// Newtons for a whole travel of difference between the wheels of an axle.
    float antiRoll = 9000;
    /// Its own top speed, in metres a second, for when no settings are shared with it.
    float topSpeed = 20;
    std::shared_ptr<AIVehicleSettings> vehicleSettings;

    /// -1 (full reverse) to 1; 0 to 1; -1 (left) to 1.
    float throttle = 0;
    float brake = 0;
    float steer = 0;

    /// The settings' top speed, or its own.
    float currentTopSpeed() const;
    /// Metres a second along the car's forward; negative in reverse.
    float forwardSpeed() const;

private:
    void onStart() override;
    void onFixedUpdate() override;
    void onUpdate() override;
    void resistRoll(size_t left, size_t right);

    Ref<RigidBody> body_;
};

/// Drives an `AIDriveSystem` along a route of points, braking for what is ahead, slowing for bends and backing
/// out of a wall or a spin to find its route again. It never moves its car but through the wheels.
class AIDriver : public Component {
public:
    /// In the world, in driving order, a few metres apart.
    std::shared_ptr<const std::vector<Vec3>> route;
    AISettings settings;
    /// While set the driver holds the car on its brakes.
    bool canStop = true;

    void StartDriving() { canStop = false; }
    void StopDriving() { canStop = true; }
    /// The index of the route's point that it drives towards.
    int nextPoint() const { return next_; }

private:
    void onStart() override;
    void onFixedUpdate() override;

    /// Moves on past the points that it has reached, and after a spin to the nearest ahead.
    void advance(bool searchWide);
    Vec3 pointAhead(float metres) const;
    float bendAhead(float speed) const;
    /// The share of its speed that what is ahead leaves it: 1 for a clear road.
    float clearance() const;
    void recover(float dt);
    /// Level and square to the route at a point, to the side that a positive offset takes.
    Vec3 sideAt(int point) const;
    float clearerSide() const;

    Ref<AIDriveSystem> drive_;
    int next_ = 0;
    float wanted_ = 0;
    float stuck_ = 0;
    float blocked_ = 0;
    float reversing_ = 0;
    float reverseSteer_ = 0;
    /// Metres beside its route that it drives at, going round what stood in its lane, until that point.
    float detour_ = 0;
    int detourUntil_ = 0;
};

} // namespace kb
