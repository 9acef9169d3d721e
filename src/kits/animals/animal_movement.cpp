#include "kits/animals/animal_movement.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigid_body.hpp"
#include "kits/animals/animal_brain.hpp"
#include "kits/animals/animal_controller.hpp"
#include "kits/animals/wild_random.hpp"

#include <algorithm>

namespace kb {
namespace {

constexpr float kArrival = 1.5f;     // m
constexpr float kEdge = 2;           // m kept from the edge of its ground
constexpr float kFleeLookAhead = 10; // m
constexpr float kFlightBoost = 3;    // times its acceleration while it runs away
constexpr float kFlightTurn = 2.5f;  // times its turning rate then: it wheels round and bolts
constexpr int kStepsPerGroundProbe = 5;
constexpr float kProbeHeight = 30; // m
constexpr float kGroundFollow = 8; // a second: how quickly it takes up the height of the ground

float towardsHeading(float from, float to, float maxStep) {
    const float difference = std::remainder(to - from, 360.0f);
    return from + std::clamp(difference, -maxStep, maxStep);
}

} // namespace

void AnimalMovementControl::onAwake() {
    // Follows the fixed step of its brain, so that an arrival is heard by the brain's next thought.
    executionOrder = 1;
    if (AnimalController* controller = object().getInParent<AnimalController>()) {
        controller_ = *controller;
        if (auto* brain = controller->object().getInChildren<AnimalBrain>(Search::IncludeInactive)) brain_ = *brain;
        if (auto* body = controller->object().get<RigidBody>()) body_ = *body;
    }
}

void AnimalMovementControl::onEnable() {
    if (!controller_) return;
    const Object& root = controller_->object();
    heading_ = headingOf(root.forward());
    groundY_ = root.position().y;
    stepsToGround_ = 0;
    goal_.reset();
}

void AnimalMovementControl::onFixedUpdate() {
    if (!controller_) return;
    Object& root = controller_->object();
    const Vec3 position = root.position();
    const AiActivity activity =
        brain_ && brain_->currentState() ? brain_->currentState()->activity : AiActivity::Wander;

    float wanted = 0;
    float accelerating = acceleration;
    float turning = turnRate;
    if (activity == AiActivity::Flee) {
        const Object* threat = brain_ ? brain_->threat.get() : nullptr;
        const std::optional<Vec3> away = threat ? escape(position, threat->position()) : std::nullopt;
        goal_ = away;
        if (away) wanted = controller_->topSpeed();
        accelerating *= kFlightBoost;
        turning *= kFlightTurn;
    } else if (activity == AiActivity::Wander || activity == AiActivity::Swim) {
        if (!goal_) goal_ = roamGoal(position);
        wanted = controller_->currentSpeed();
    } else {
        goal_.reset();
    }

    if (goal_) {
        const Vec3 way = flattened(*goal_ - position);
        const float distance = glm::length(way);
        if (distance < kArrival && activity != AiActivity::Flee) {
            goal_.reset();
            wanted = 0;
            if (brain_) brain_->reportArrived();
        } else if (distance > 0.01f) {
            heading_ = towardsHeading(heading_, headingOf(way), turning * Time::kFixedDeltaTime);
            // It slows to turn, as a walker does, rather than circling its goal.
            const float facing = std::abs(std::remainder(headingOf(way) - heading_, 360.0f));
            if (facing > 60) wanted *= 0.3f;
        }
    }
    speed_ = speed_ < wanted ? std::min(wanted, speed_ + accelerating * Time::kFixedDeltaTime)
                             : std::max(wanted, speed_ - accelerating * Time::kFixedDeltaTime);

    const Quat rotation = euler(0, heading_, 0);
    Vec3 next = position + rotation * kForward * (speed_ * Time::kFixedDeltaTime);
    if (!isHome(next, 0) && isHome(position, 0)) next = position; // never steps off its ground
    if (waterLevel) {
        next.y = *waterLevel - swimDepth;
    } else if (groundLayers != 0) {
        if (speed_ > 0 && --stepsToGround_ < 0) {
            stepsToGround_ = kStepsPerGroundProbe - 1;
            groundY_ = heightAt(next, groundY_);
        }
        next.y += (groundY_ - next.y) * std::min(1.0f, kGroundFollow * Time::kFixedDeltaTime);
    }
    if (body_) {
        body_->movePosition(next);
        body_->moveRotation(rotation);
    } else {
        root.setPosition(next);
        root.setRotation(rotation);
    }
    controller_->show(activity, speed_);
}

Vec3 AnimalMovementControl::roamGoal(Vec3 from) const {
    // Mostly back towards the middle of its ground, where the herd keeps together.
    const Vec2 wander = wildRandom().insideUnitCircle() * roamReach;
    const Vec3 towardsMiddle = lerp(from, homeCentre, 0.35f);
    Vec3 goal = towardsMiddle + Vec3{wander.x, 0, wander.y};
    goal.x = std::clamp(goal.x, homeCentre.x - homeHalfSize.x + kEdge, homeCentre.x + homeHalfSize.x - kEdge);
    goal.z = std::clamp(goal.z, homeCentre.z - homeHalfSize.y + kEdge, homeCentre.z + homeHalfSize.y - kEdge);
    goal.y = from.y;
    return goal;
}

std::optional<Vec3> AnimalMovementControl::escape(Vec3 from, Vec3 threat) const {
    Vec3 away = flattened(from - threat);
    if (glm::length(away) < 0.01f) away = kForward;
    away = normalized(away);
    // Straight away if it can, else as near to that as its ground allows, and never back towards the threat; near
    // the edge of its ground, a shorter dash.
    for (const float reach : {kFleeLookAhead, kFleeLookAhead / 2, kFleeLookAhead / 4}) {
        for (const float turn : {0.f, 35.f, -35.f, 70.f, -70.f, 90.f, -90.f}) {
            const Vec3 point = from + euler(0, turn, 0) * away * reach;
            if (isHome(point, kEdge)) return point;
        }
    }
    return std::nullopt;
}

bool AnimalMovementControl::isHome(Vec3 point, float margin) const {
    return std::abs(point.x - homeCentre.x) <= homeHalfSize.x - margin &&
           std::abs(point.z - homeCentre.z) <= homeHalfSize.y - margin;
}

float AnimalMovementControl::heightAt(Vec3 point, float fallback) const {
    const auto hit = Physics::raycast({point + kProbeHeight * kUp, -kUp}, 2 * kProbeHeight, {.layers = groundLayers});
    return hit ? hit->point.y : fallback;
}

} // namespace kb
