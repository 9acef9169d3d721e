#pragma once

#include "engine/core/object.hpp"

// Triggers for speed limits, restricted areas and crossings.
namespace kb {

class Animator;

/// A maximum speed. It speaks only in the academy.
class SpeedLimits : public Component {
public:
    /// Twice the posted figure.
    int speedLimit = 50;
    bool damageReceived = false;

private:
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

/// Half of the level's `minSpeedLimit` is the least speed here. The first breach switches it off.
class MinSpeedLimit : public Component {
public:
    std::string reason = "Speed check missed!\n You are too slow.";

private:
    void onTriggerStay(Collider& other) override;
};

/// A stretch where the tyres slide, unless the car is slow.
class SkidSign : public Component {
public:
    /// In speed units.
    static constexpr float kSafeSpeed = 20;

private:
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

/// A wall or a trigger that the car is told to keep out of.
class RestrictedArea : public Component {
public:
    std::string msg;
    /// Switched off as `msg` is shown.
    std::vector<Ref<Object>> relatedObj;
    /// A way round a red light.
    bool signalDodge = false;

private:
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;

    bool msgDisplayed = false;
};

/// The older red-light check: a zone that will `detect` arms the one that judges.
class TrafficDetector : public Component {
public:
    bool detect = false;
    /// At or below the one that judges.
    Ref<Object> detector;

    bool isRed = false;
    bool causedDamage = false;

private:
    void onEnable() override { isRed = false; }
    void onStart() override;
    void onTriggerEnter(Collider& other) override;

    std::string msg;
};

/// Before a level crossing: sets the train off, and closes the road while it passes.
class Train_Trigger : public Component {
public:
    static constexpr float kClosedSeconds = 7;

    /// Whatever moves the trains once it is enabled.
    std::vector<Ref<Component>> allTrainAnimators;
    std::vector<Ref<Object>> stoppers;

    void StopperOff() { showStoppers(false); }

private:
    void onStart() override { StopperOff(); }
    void onTriggerEnter(Collider& other) override;
    void showStoppers(bool show);
};

/// On someone who waits at a zebra crossing, and walks until they meet a collider tagged "Stop".
class PedestrianRoadSign : public Component {
public:
    /// What carries the pedestrian along; enabled only while walking.
    std::vector<Ref<Component>> movers;

    void StartPedestrian() { setWalking(true); }
    void StopPedestrin() { setWalking(false); }

private:
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void setWalking(bool walking);

    Ref<Animator> animator;
};

/// Sends its pedestrian across as the car comes near.
class PedestrianTrigger : public Component {
public:
    Ref<PedestrianRoadSign> myPedestrian;

private:
    void onTriggerEnter(Collider& other) override;
};

/// Marks a road sign.
class RoadSigns : public Component {};

} // namespace kb
