#pragma once

#include "kits/traffic/traffic_agent.hpp"

namespace kb {

class Animator;
struct Crossing;

/// Someone who strolls along the pavements, and now and then uses a zebra when nothing is near.
class TrafficWalker : public TrafficAgent {
public:
    /// Optional. Its bool "walking" and its speed follow the walk.
    Ref<Animator> animator;
    /// Metres a second that the animator's walk is made for.
    float strideSpeed = 1.3f;

    bool isCrossing() const { return state_ == State::Crossing; }

private:
    enum class State { Strolling, Waiting, Crossing };

    std::optional<Pose> place(int lane, float along) override;
    void think() override;
    Pose move(float seconds) override;

    void stroll();
    void waitToCross();
    void cross();
    bool isSafeToCross() const;
    /// Whether the next step leads further into the player's path.
    bool headsIntoDanger(float foresight) const;
    const Crossing& crossing() const;
    Footprint zebra() const;
    Vec3 pavementPoint() const;
    Vec3 zebraEndPoint() const;

    State state_ = State::Strolling;
    int pavement_ = 0;
    float along_ = 0;
    float direction_ = 1; // or -1, against the pavement's
    int zebraEnd_ = 0;    // the one waited at, or made for
    float waited_ = 0;
    float untilNextZebra_ = 0; // s

    Vec3 position_;
    Vec3 way_ = kForward;
    float heading_ = 0;
    float pace_ = 0;
    float speed_ = 0;
};

/// Whether someone at the kerb may step onto a zebra's stripes: nothing that drives is on them, or too close to
/// stop short of them, but for one who is to give way to them.
bool mayStepOnto(const Footprint& stripes, const RoadUser* givingWay = nullptr);

} // namespace kb
