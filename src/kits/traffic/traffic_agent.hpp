#pragma once

#include "engine/core/time.hpp"
#include "kits/traffic/road_user.hpp"

#include <memory>

namespace kb {

class TrafficNetwork;

/// What a `TrafficSpawner` pools. Its object has a `RoadUser` and a kinematic `RigidBody`, and goes back to the
/// pool by being deactivated.
class TrafficAgent : public Component {
public:
    /// Metres from the camera beyond which its renderers hide it.
    float visibleRange = 150;

    /// Puts it on or beside a lane and activates it, if there is room.
    bool enter(std::shared_ptr<const TrafficNetwork> network, int lane, float along);
    /// Seconds since it last moved.
    float secondsStanding() const { return standing_; }

protected:
    /// It moves every physics step, and decides less often.
    static constexpr int kStepsPerThought = 5;
    static constexpr float kThinkSeconds = kStepsPerThought * Time::kFixedDeltaTime;

    /// Forgets its last outing. Nothing if it can't start there.
    virtual std::optional<Pose> place(int lane, float along) = 0;
    virtual void think() = 0;
    virtual Pose move(float seconds) = 0;

    const TrafficNetwork& network() const { return *network_; }
    RoadUser& self() const { return *self_; }

private:
    void onFixedUpdate() override;

    std::shared_ptr<const TrafficNetwork> network_;
    Ref<RoadUser> self_;
    Ref<RigidBody> body_;
    int stepsToThink_ = 0;
    float standing_ = 0;
};

} // namespace kb
