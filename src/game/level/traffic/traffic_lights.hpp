#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"

// A trigger's right axis is the way that the traffic which it is meant for runs.
namespace kb {

class RigidBody;
class SAICSmartAICar;

enum class TrafficLightTypes { Green, Yellow, Red };

/// One phase of a light.
struct LightOptions {
    TrafficLightTypes _lightType = TrafficLightTypes::Green;
    /// Seconds, when the light runs alone.
    float time = 0;
    /// Holds the phase's lamps and triggers.
    Ref<Object> lightParentObj;
};

/// One light. Outside a group it steps through its phases, and leaves it to its events to show each.
class TrafficLightSystem : public Component {
public:
    std::vector<LightOptions> TrafficLights;
    int currLight = 0;
    TrafficLightTypes currentActiveLight = TrafficLightTypes::Green;
    Event<> OnGreenLightActive, OnYellowLightActive, OnRedLightActive;

    void startTrafficLights();
    /// For a group: switches the phases of that type on, and the rest off.
    void showOnly(TrafficLightTypes type);

private:
    void onStart() override;
    Routine runPhases();
};

/// A junction's lights, of which one at a time is green.
class TrafficLightsGroupManager : public Component {
public:
    /// Each has a `TrafficLightSystem`.
    std::vector<Ref<Object>> TrafficLights;
    float GreenLightTime = 0;
    float YellowLightTime = 0;
    int currLight = 0;

    void startTrafficLights();

private:
    void onStart() override { startTrafficLights(); }
    Routine runPhases();
};

/// On a phase's object: praises or blames the player for crossing the line in that phase.
class TrafficLightTrigger : public Component {
public:
    TrafficLightTypes lightType = TrafficLightTypes::Green;
    /// Seconds after its first frame for which it counts nothing.
    float disableTime = 2;
    bool disableOnStart = false;
    /// When it last counted a crossing.
    double TriggerStartTime = 0;
    Event<TrafficLightTypes> _playerTrafficLightCrossedEvent;
    Event<> SignalDone;

    void OnLightCrossed(TrafficLightTypes type);
    void enableTrigger() { disableOnStart = false; }
    void setSignalDone();
    /// The seconds that it stays quiet after a crossing.
    static float ActivateAfterInterval();

private:
    void onEnable() override;
    void onDisable() override { _playerTrafficLightCrossedEvent.clear(); }
    void onStart() override;
    void onFixedUpdate() override { ++stepsShown_; }
    void onTriggerEnter(Collider& other) override;

    int stepsShown_ = 0;
};

/// On a red phase: holds the level's AI cars that obey signals until the phase ends.
class SmartAICarsFollowTrafficSignal : public Component {
public:
    /// The last one to come.
    Ref<SAICSmartAICar> myTriggerCar;

    void StopAICar();
    /// Lets all of them go, but for those that are not `isActive`.
    void StartAICar();

private:
    void onTriggerEnter(Collider& other) override;
    void onDisable() override { StartAICar(); }

    std::vector<Ref<SAICSmartAICar>> stopped_;
};

/// The same for any AI car, those of the town's traffic included.
class AICarFollowTrafficSignal : public Component {
    void onTriggerEnter(Collider& other) override;
    void onDisable() override;

    std::vector<Ref<Component>> stopped_;
};

} // namespace kb
