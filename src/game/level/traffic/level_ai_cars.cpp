/*
 * Starts, stops, steers and dresses a level's scripted cars. Trigger components freeze a waypoint
 * car or let it go as other colliders come and leave, and another component hands such a car a
 * random route. A separate controller moves a car along a path by changing the path's duration at
 * a fixed tick, and derives the wheels' angle and spin from how the car has moved. The remaining
 * components stop cars in a zone, and vary the colour and model of parked ones.
 */
#include "game/level/traffic/level_ai_cars.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/data/constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/props/world_props.hpp"
#include "game/level/traffic/ai_routes.hpp"
#include "game/level/traffic/smart_ai_car.hpp"
#include "kits/paths/path_follower.hpp"
#include "kits/traffic/traffic_car.hpp"
#include "platform/device.hpp"

namespace kb {
namespace {

/// Every car's body collider is two objects below its rigid body.
bool isCarBody(const Collider& collider) {
    const Object* parent = collider.object().parent();
    return parent && parent->parent() && parent->parent()->get<RigidBody>();
}

bool isNamedBody(const Collider& collider) { return collider.object().name() == "body"; }

bool isStopMarker(const Collider& collider) { return isNamedBody(collider) || collider.hasTag(kAiStopTag); }

void paint(const Ref<MeshRenderer>& renderer, int slot, const MaterialPtr& material) {
    // A missing renderer, or a slot past the end of its materials, is passed over, so cars without
    // separate doors can share the same code.
    if (renderer && slot < std::ssize(renderer->materials)) renderer->materials[slot] = material;
}

} // namespace

void AIBehaviour::onStart() {
    if (const Object* car = object().parent()) {
        myCar = car->get<SAICSmartAICar>();
        rigid = car->get<RigidBody>();
    }
    // A car that has to wait is frozen here, until a trigger calls `go`.
    if (startOnLoad || !myCar) return;
    myCar->motorInput = 0;
    halt();
}

void AIBehaviour::onUpdate() {
    if (loopMotion || !myCar || !myCar->waypointsContainer) return;
    // The count runs on over laps and is tested every frame, so once the route is done a later
    // `go` lasts only until the next update.
    if (myCar->totalWaypointPassed >= std::ssize(myCar->waypointsContainer->waypoints)) halt();
}

void AIBehaviour::halt() {
    // Both halves are needed: the constraint holds the body in place, and disabling the driver
    // stops its steering and throttle.
    if (rigid) rigid->constraints = Freeze::Position;
    if (myCar) myCar->setEnabled(false);
}

void AIBehaviour::go() {
    if (rigid) rigid->constraints = Freeze::None;
    if (myCar) myCar->setEnabled(true);
}

void AIBehaviour::onTriggerEnter(Collider& other) {
    if (!myCar) return;
    const bool isCar = isCarBody(other) && (other.hasTag(ZivGameConstants::PLAYER_TAG) || isNamedBody(other));
    // A front detector stops for cars and markers alike; the other kind of trigger reacts to cars
    // only, and leaves one held by a signal where it is.
    if (isFrontDetector) {
        if (isCar || isStopMarker(other)) halt();
    } else if (isCar && !myCar->isStoppedBySignal) {
        myCar->isActive = true;
        go();
    }
}

void AIBehaviour::onTriggerStay(Collider& other) {
    // Another collider's exit may have released the car while this one is still in front, so the
    // stop is renewed for as long as a car body stays inside.
    if (isFrontDetector && isCarBody(other)) halt();
}

void AIBehaviour::onTriggerExit(Collider& other) {
    if (isFrontDetector && (isCarBody(other) || isStopMarker(other))) go();
}

Routine RandomRouteDetector::DetectAllRoutes() {
    constexpr float kInterval = 0.2f;
    std::vector<Object*> routes;
    while (routes.empty()) {
        // The wait comes before the search, so even a route that is already there is found only
        // after 0.2 s.
        co_await seconds(kInterval);
        routes = findAllWithTag(ZivGameConstants::AI_PathTag);
    }
    if (auto* car = object().get<SAICSmartAICar>())
        car->waypointsContainer = rng().pick(routes)->get<SAICWaypointsContainer>();
}

void AIController::onStart() {
    constexpr float kSlowStart = 10, kUsualTicks = 30, kFirstTick = 2;
    carPath = object().require<PathFollower>();
    // The ceiling starts at ten times its usual value: with `time` 60 and a factor of 3 it is 1800
    // at first and 180 later.
    highTime = time * differenceFactor * kSlowStart;
    carPath->changeSpeed(highTime);
    lastHeading = object().localEulerAngles().y;
    lastPosition = object().position();
    for (Animator* animator : object().getAllInChildren<Animator>()) wheelAnims.emplace_back(animator);
    run(changeHighTime());
    // Scales the steps to the tick rate, so that a second has the same effect at any rate: at 60
    // ticks the factor is 2 and an acceleration of 0.4 becomes 0.2 a tick.
    correctionFactor = timesPerSecond / kUsualTicks;
    acceleration /= correctionFactor;
    brakePower /= correctionFactor;
    invokeRepeating("AIControl", kFirstTick, 1 / timesPerSecond, [this] { AIControl(); });
}

Routine AIController::changeHighTime() {
    // The ramp must exceed 1, or the loop would not end. At 1.4 the ceiling needs seven steps,
    // about 0.35 s, to come down from ten times its usual value.
    const float ramp = acceleration * initialAccelerationMultiplier + 1;
    while (highTime > time * differenceFactor) {
        co_await seconds(0.05);
        highTime /= ramp;
        changeDuration(-acceleration * initialAccelerationMultiplier);
    }
    highTime = time * differenceFactor;
}

void AIController::changeDuration(float by) {
    // Holds the duration between `time` and the current ceiling; `time` wins if the two cross.
    carPath->changeSpeed(std::max(std::min(carPath->duration() + by, highTime), time));
}

void AIController::AIControl() {
    constexpr float kSharpTurn = 10, kSpinPerMetre = 40;
    const float heading = object().localEulerAngles().y;
    const float positionDif = glm::distance(std::exchange(lastPosition, object().position()), object().position());
    const float lastWheelDir = setWheelDir;
    steerWheels(deltaAngle(std::exchange(lastHeading, heading), heading));
    for (size_t k = 0; k < wheels.size(); ++k) {
        wheels[k]->setLocalEulerAngles({0, k < 2 ? setWheelDir : 0, 0});
        // Distance per tick times the factor does not depend on the tick rate: 0.5 m at 30 ticks
        // and 0.25 m at 60 both give a speed of 20.
        if (k < wheelAnims.size()) wheelAnims[k]->speed = positionDif * correctionFactor * kSpinPerMetre;
    }
    // The car brakes while the wheels are past 10 degrees and their angle is steady or easing;
    // while it still grows, or on a straighter road, the duration shrinks.
    const bool isHeldInTurn = std::abs(setWheelDir) > kSharpTurn && std::abs(lastWheelDir) >= std::abs(setWheelDir);
    changeDuration(isHeldInTurn ? brakePower : -acceleration);
}

void AIController::steerWheels(float headingDif) {
    constexpr float kTurning = 0.8f, kStraight = 0.2f, kFullLock = 30, kCentred = 0.3f, kPlay = 2, kStep = 1.5f;
    // A clear turn adds to the wanted angle up to full lock. Otherwise the angle decays, 30 to 20
    // to 13.3 degrees, and snaps to zero once it is small and the car runs straight.
    if (std::abs(headingDif) >= kTurning)
        wheelDir = std::clamp(wheelDir + headingDif / correctionFactor, -kFullLock, kFullLock);
    else if (std::abs(wheelDir) > kCentred)
        wheelDir /= 1.5f;
    else if (std::abs(headingDif) <= kStraight)
        wheelDir = 0;
    // The visible wheels follow in steps of 1.5 degrees at 30 ticks, and hold still while less
    // than 2 degrees off, which keeps them from trembling.
    if (std::abs(wheelDir - setWheelDir) >= kPlay)
        setWheelDir += sign(wheelDir - setWheelDir) * kStep / correctionFactor;
}

void AICarFollowSigns::onTriggerEnter(Collider& other) {
    if (!other.hasTag(kAiStopTag)) return;
    // Only the latest body is kept for `StopCarMovement`; it is null when the marker's collider
    // has none.
    body = other.attachedBody();
    StopCar = true;
    if (auto* myCar = body ? body->object().get<TrafficCar>() : nullptr) myCar->crashed = true;
}

void AICarFollowSigns::StopCarMovement() {
    StopCar = true;
    if (!body) return;
    body->drag = 20;
    body->angularDrag = 2;
    body->setVelocity({});
    body->setAngularVelocity({});
}

void AiColorSwitch::onEnable() {
    constexpr int kSmallMemoryMb = 2047;
    if (body && myMaterials.size() >= 2) SwitchColor(rng().range(0, static_cast<int>(myMaterials.size()) - 1));
    Object* group = object().parent();
    // This switches off the parent, so a single car is enough to hide the whole group.
    if (GameManager::gameManager && group && contains(group->name(), "Parked Cars") &&
        platform::device().systemMemoryMb() <= kSmallMemoryMb)
        group->setActive(false);
}

void AiColorSwitch::SwitchColor(int num) {
    // `num` must be a valid index here, and in the decal list too unless that is empty; `at`
    // throws otherwise.
    const MaterialPtr& colour = myMaterials.at(num);
    paint(body, myMaterialNumInOrder, colour);
    // Painted after the body colour, so the decal wins when both use the same slot, as they do by
    // default.
    if (!myDecalMaterials.empty()) paint(body, myDecalMaterialNum, myDecalMaterials.at(num));
    paint(leftDoor, leftDoorMaterilNum, colour);
    paint(rightDoor, rightDoorMaterialNum, colour);
}

void GenerateRandomCars::onStart() {
    // With no cars to choose from, the placeholder stays.
    if (!myCar || !ParkedCarsContainer::instance || ParkedCarsContainer::instance->allCars.empty()) return;
    myCar->destroy();
    myCar = rng().pick(ParkedCarsContainer::instance->allCars).instantiate(object().pose(), &object());
}

} // namespace kb
