/*
 * Places pedestrians on a level's spawn points and walks them round their routes. The controller
 * spawns one per point as a child of it, and the pedestrian later finds its route among that
 * point's children. Walking is split in two: one component moves the object ahead, the other only
 * turns it at waypoints and puts it to rest while the player's car is far away. A separate walker
 * is driven by forces and told its next waypoint by the triggers it enters.
 */
#include "game/level/traffic/pedestrians.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/strings.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/renderer.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/traffic/ai_routes.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {
namespace {

std::optional<Vec3> playerPosition() {
    const GameManager* level = GameManager::gameManager.get();
    return level && level->myCar ? std::optional(level->myCar->object().position()) : std::nullopt;
}

/// The last route among a spawn point's children that has any waypoints.
SAICWaypointsContainer* routeAt(const Object& point) {
    SAICWaypointsContainer* found = nullptr;
    for (const Object* child : point.children())
        if (auto* route = child->get<SAICWaypointsContainer>(); route && !route->waypoints.empty()) found = route;
    return found;
}

} // namespace

void MoveForward::onStart() {
    invoke("StartMoving", 1, [this] {
        anim = object().get<Animator>();
        canMove = true;
    });
}

void MoveForward::onUpdate() {
    // Without an animator nothing holds the walker back; with one, it stands while the idle state
    // plays.
    if (canMove && !(anim && anim->isIn(kStandingState))) object().translate(kForward * (speed * Time::deltaTime()));
}

Routine SmartPedestrian::findParts() {
    // `onUpdate` does nothing until this has run to its end and set `canUpdate`.
    co_await endOfFrame();
    if (object().parent()) waypointsContainer = routeAt(*object().parent());
    // A train keeps no animator here, so this component never switches one off for it.
    if (!isTrain) anim = object().get<Animator>();
    moveForward = object().get<MoveForward>();
    canUpdate = true;
}

void SmartPedestrian::onUpdate() {
    constexpr float kRecheckSeconds = 1;
    const std::optional<Vec3> car = canUpdate ? playerPosition() : std::nullopt;
    if (!car) return;
    const bool isFar = !isTrain && glm::distance(*car, object().position()) > kAwakeDistance;
    // A positive timer means resting. It is set back to a second in every frame spent far away, so
    // the pedestrian wakes only after the car has been within range for a full second.
    if (timer > 0) {
        timer -= Time::deltaTime();
        if (timer <= 0 && !isFar) setAwake(true);
    } else {
        followRoute();
        if (isFar) setAwake(false);
    }
    if (isFar) timer = kRecheckSeconds;
}

void SmartPedestrian::followRoute() {
    constexpr float kReached = 1.5f;
    if (!waypointsContainer) return;
    const std::vector<Vec3>& route = waypointsContainer->waypoints;
    // The heading changes only on arrival. One that starts on the first waypoint has already
    // reached it, and turns to the second at once.
    if (glm::distance(object().position(), route.at(currentWaypoint)) >= kReached) return;
    currentWaypoint = (currentWaypoint + 1) % static_cast<int>(route.size());
    MoveTowards(route[currentWaypoint]);
}

void SmartPedestrian::setAwake(bool awake) {
    if (moveForward) moveForward->setEnabled(awake);
    if (anim) anim->setEnabled(awake);
    // The children are switched off but not the object itself, whose own updates must go on to
    // notice the car's return.
    for (Object* child : object().children()) child->setActive(awake);
}

void SmartPedestrianController::onAwake() {
    if (!pedestrianParent || pedestrianPrefabs.empty()) return;
    for (Object* point : pedestrianParent->children()) {
        const SAICWaypointsContainer* route = routeAt(*point);
        // `routeAt` returns only routes that have waypoints, so `front` is valid; a point without
        // a route is itself the start.
        const Pose start{route ? route->waypoints.front() : point->position(), point->rotation()};
        willMove(pedestrianPrefabs[_pedIndex].instantiate(start, point));
        // Three prefabs on five points are used in the order 0, 1, 2, 0, 1.
        _pedIndex = (_pedIndex + 1) % pedestrianPrefabs.size();
        pedestrians.emplace_back(point);
    }
    UpdatePedestrians();
}

void SmartPedestrianController::UpdatePedestrians() {
    constexpr float kActivationDistance = 1000;
    const std::optional<Vec3> car = playerPosition();
    lastUpdatePos = car.value_or(Vec3{});
    // Points are only ever switched on here; without a player's car they stay as they are.
    for (const Ref<Object>& point : pedestrians)
        if (car && point && glm::distance(*car, point->position()) < kActivationDistance) point->setActive(true);
}

void pedestrianNew::onStart() { rb = object().get<RigidBody>(); }

void pedestrianNew::onFixedUpdate() {
    constexpr float kTurnRate = 2, kPush = 5000;
    // A waypoint that is missing or out of range leaves the walker without any push.
    if (!rb || currentWaypoint >= std::ssize(waypoints) || !waypoints[currentWaypoint]) return;
    const Vec3 targetPoint = flattened(waypoints[currentWaypoint]->position() - object().position());
    // Each step closes a share of the remaining angle, 4 % at 0.02 s, so the turn slows as it
    // nears its goal.
    object().setRotation(slerp(object().rotation(), lookRotation(targetPoint), kTurnRate * Time::deltaTime()));
    rb->addForce(object().forward() * (kPush * Time::deltaTime()));
}

void pedestrianNew::onTriggerEnter(Collider& other) {
    const std::optional<std::int64_t> next = other.hasTag("way") ? parseInteger(other.object().name()) : std::nullopt;
    // With four waypoints, the name "3" selects the last and "4" goes back to the first; a
    // negative number or other text changes nothing.
    if (next && *next >= 0) currentWaypoint = *next < std::ssize(waypoints) ? static_cast<int>(*next) : 0;
}

} // namespace kb
