/*
 * Runs a pooled agent on fixed steps: enter places and wakes it, then each step moves the body,
 * and every fifth one thinks first.
 */
#include "kits/traffic/traffic_agent.hpp"

#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"

namespace kb {
namespace {

constexpr float kCrawl = 0.1f; // m/s

} // namespace

bool TrafficAgent::enter(std::shared_ptr<const TrafficNetwork> network, int lane, float along) {
    network_ = std::move(network);
    self_ = object().require<RoadUser>();
    body_ = object().require<RigidBody>();
    // place may call network() and self(), so both are set before it.
    const std::optional<Pose> pose = place(lane, along);
    if (!pose) return false;
    self_->reserved.reset();
    standing_ = 0;
    // Spreads the agents' thinking over the steps.
    stepsToThink_ = rng().range(0, kStepsPerThought);
    object().setPose(*pose);
    object().setActive(true);
    return true;
}

void TrafficAgent::onFixedUpdate() {
    if (!network_) return;
    if (--stepsToThink_ < 0) {
        // Counts from 4 down to -1, so thoughts come 5 steps apart.
        stepsToThink_ = kStepsPerThought - 1;
        think();
        // think may have deactivated the agent, which then mustn't move.
        if (!activeAndEnabled()) return;
    }
    const Pose pose = move(Time::kFixedDeltaTime);
    standing_ = body_->speed() < kCrawl ? standing_ + Time::kFixedDeltaTime : 0;
    body_->movePosition(pose.position);
    body_->moveRotation(pose.rotation);
}

} // namespace kb
