#pragma once

#include "engine/core/template.hpp"

namespace kb {

class Animator;
class RigidBody;
class SAICWaypointsContainer;

/// Walks its object straight ahead, from a second after it starts.
class MoveForward : public Component {
public:
    /// The animator's state in which it stays where it is.
    static constexpr auto kStandingState = "idle";

    float speed = 1.3f; ///< m/s
    bool canMove = false;

private:
    void onStart() override;
    void onUpdate() override;

    Ref<Animator> anim;
};

/// Steers a `MoveForward` round the route beside it, and rests while the player is far away.
class SmartPedestrian : public Component {
public:
    static constexpr float kAwakeDistance = 100;

    Ref<SAICWaypointsContainer> waypointsContainer;
    int currentWaypoint = 0;
    /// Never rests.
    bool isTrain = false;

    void MoveTowards(Vec3 destination) { object().lookAt(destination); }

private:
    void onStart() override { run(findParts()); }
    void onUpdate() override;
    Routine findParts();
    void followRoute();
    void setAwake(bool awake);

    Ref<Animator> anim;
    Ref<MoveForward> moveForward;
    /// Seconds before a resting pedestrian looks for the car again.
    float timer = 0;
    bool canUpdate = false;
};

/// Puts a pedestrian on each spawn point, at the start of the route below that point.
class SmartPedestrianController : public Component {
public:
    /// Used in turn.
    std::vector<Template> pedestrianPrefabs;
    /// Its children are the spawn points.
    Ref<Object> pedestrianParent;
    /// The points that were filled.
    std::vector<Ref<Object>> pedestrians;
    Vec3 lastUpdatePos;

    /// Activates the points within a kilometre of the player's car.
    void UpdatePedestrians();

private:
    void onAwake() override;

    size_t _pedIndex = 0;
};

/// An older walker, pushed along by a force. Each trigger tagged "way" is named for the waypoint to make for next.
class pedestrianNew : public Component {
public:
    std::vector<Ref<Object>> waypoints;
    int currentWaypoint = 0;

private:
    void onStart() override;
    void onFixedUpdate() override;
    void onTriggerEnter(Collider& other) override;

    Ref<RigidBody> rb;
};

} // namespace kb
