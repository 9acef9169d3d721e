/*
 * Runs traffic lights and applies them to the player and to AI cars. A light steps through its own
 * phases, or a group manager gives its lights green in turn and keeps the others red. Phases act
 * by switching objects on and off: a trigger judges or stops cars while its phase's object is on,
 * and switching that object off lets the held cars go. The player's crossings pass through an
 * event to OnLightCrossed, which gives the verdict and counts the offence.
 */
#include "game/level/traffic/traffic_lights.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/cop_busting/cop_busting.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/rules/breach.hpp"
#include "game/level/traffic/level_ai_cars.hpp"
#include "game/level/traffic/smart_ai_car.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/traffic/traffic_car.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

// Both axes have length 1, so 0.8 admits cars within about 37 degrees of the trigger's direction.
// Cross traffic gives about 0 and oncoming traffic about -1, so neither counts.
bool approaches(const Object& car, const Object& trigger) {
    constexpr float kHeadOn = 0.8f;
    return glm::dot(car.forward(), trigger.right()) > kHeadOn;
}

SAICSmartAICar* smartCarOf(const Collider& collider) {
    return collider.object().name() == SAICSmartAICar::kColliderName ? collider.object().getInParent<SAICSmartAICar>()
                                                                     : nullptr;
}

// Freezing stops the body, and disabling the driver stops its updates. For a smart car that also
// ends the wheel smoke. Holding or freeing twice does no harm.
void hold(Component& driver, Freeze constraints) {
    if (auto* body = driver.object().get<RigidBody>()) body->constraints = constraints;
    driver.setEnabled(constraints == Freeze::None);
}

TrafficLightSystem* lightAt(const std::vector<Ref<Object>>& lights, int index) {
    // The index must lie within the list. Null means an empty slot or an object without a light.
    return lights[index] ? lights[index]->get<TrafficLightSystem>() : nullptr;
}

void blameRedCrossing() {
    Rules::academyVerdict("CopBust.TrafficNotFollowed", false);
    // A passenger trip keeps its own tally, Safari keeps none, and the rest share the general
    // count.
    if (runningKind().own().tripCounts()) {
        ++specialEventState().TrafficRulesBrokenForCurrentPassengerMission;
        specialEventState().PassengerMissionTrafficRulesBroken = true;
    } else if (gameMode != GameMode::Safari) {
        ++CurrentTrafficRulesBrokenCount;
    }
    if (GameManager::gameManager) GameManager::gameManager->RuleBreak();
    if (GameManager::gameManager && PullOver::isDue()) GameManager::gameManager->StartCopBusting();
}

} // namespace

void TrafficLightSystem::onStart() {
    // A light under a group leaves its timing to the manager; two routines would fight over the
    // same lamps.
    if (!object().getInParent<TrafficLightsGroupManager>()) startTrafficLights();
}

void TrafficLightSystem::startTrafficLights() {
    if (currLight >= std::ssize(TrafficLights)) currLight = 0;
    // An empty list must not run, since the routine indexes it and takes a remainder by its size.
    if (!TrafficLights.empty()) run(runPhases());
}

Routine TrafficLightSystem::runPhases() {
    for (;; currLight = (currLight + 1) % static_cast<int>(TrafficLights.size())) {
        // A copy, so the type, time and object stay the same across the wait even if the list is
        // edited meanwhile.
        const LightOptions phase = TrafficLights[currLight];
        currentActiveLight = phase._lightType;
        (phase._lightType == TrafficLightTypes::Green    ? OnGreenLightActive
         : phase._lightType == TrafficLightTypes::Yellow ? OnYellowLightActive
                                                         : OnRedLightActive)
            .raise();
        for (const LightOptions& other : TrafficLights)
            if (&other != &TrafficLights[currLight]) setActiveIfAny(other.lightParentObj, false);
        co_await seconds(phase.time);
        // Also disables the triggers under the object, which is how cars held by a red phase are
        // released.
        setActiveIfAny(phase.lightParentObj, false);
    }
}

void TrafficLightSystem::showOnly(TrafficLightTypes type) {
    currentActiveLight = type;
    for (const LightOptions& phase : TrafficLights) setActiveIfAny(phase.lightParentObj, phase._lightType == type);
}

void TrafficLightsGroupManager::startTrafficLights() {
    if (currLight >= std::ssize(TrafficLights)) currLight = 0;
    int present = 0;
    for (int i = 0; i < std::ssize(TrafficLights); ++i) present += lightAt(TrafficLights, i) != nullptr;
    // Missing lights are reported but do not stop the junction, as long as one light is present.
    if (present < std::ssize(TrafficLights)) Log::error("{} has a light that is missing", object().path());
    if (present > 0) run(runPhases());
}

// A missing light is left out, so that the others go on taking turns.
Routine TrafficLightsGroupManager::runPhases() {
    const auto show = [this](TrafficLightTypes type) {
        for (int i = 0; i < std::ssize(TrafficLights); ++i)
            if (TrafficLightSystem* light = lightAt(TrafficLights, i))
                light->showOnly(i == currLight ? type : TrafficLightTypes::Red);
    };
    const int count = static_cast<int>(TrafficLights.size());
    // Counts missing lights in a row and ends the routine once a full round finds none; without
    // that it would spin without ever waiting. With light 1 of 0, 1 and 2 missing, the turns go 0,
    // 2, 0, 2. The next green follows a yellow at once, with no time when all are red.
    for (int skipped = 0; skipped < count; currLight = (currLight + 1) % count) {
        if (!lightAt(TrafficLights, currLight)) {
            ++skipped;
            continue;
        }
        skipped = 0;
        show(TrafficLightTypes::Green);
        co_await seconds(GreenLightTime);
        show(TrafficLightTypes::Yellow);
        co_await seconds(YellowLightTime);
    }
}

float TrafficLightTrigger::ActivateAfterInterval() { return TrafficSignalActivateTime; }

void TrafficLightTrigger::setSignalDone() { TriggerStartTime = Time::time(); }

void TrafficLightTrigger::onEnable() {
    // Counts physics steps afresh each time the phase is shown, so that onTriggerEnter can tell a
    // car that was already on the line from one that drives onto it.
    stepsShown_ = 0;
    _playerTrafficLightCrossedEvent.subscribe(this, &TrafficLightTrigger::OnLightCrossed);
}

void TrafficLightTrigger::onStart() {
    disableOnStart = true;
    invoke("enableTrigger", disableTime, [this] { enableTrigger(); });
    // Set back by the whole quiet time, so that the first crossing is not taken for a repeat.
    TriggerStartTime = Time::time() - ActivateAfterInterval();
}

void TrafficLightTrigger::onTriggerEnter(Collider& other) {
    // A long vehicle that set off on amber may still be over the line when the red begins.
    const bool wasAlreadyOver = stepsShown_ <= 1;
    const GameManager* level = GameManager::gameManager.get();
    if (wasAlreadyOver || disableOnStart || !level || !level->myCar) return;
    if (Time::time() - TriggerStartTime < ActivateAfterInterval()) return;
    const VehicleControl* car = Rules::vehicleOf(other);
    if (!car || !Rules::isPlayer(other) || !approaches(car->object(), object())) return;
    // Comes before the events, so another collider of the same car falls within the quiet time and
    // the crossing counts once.
    setSignalDone();
    _playerTrafficLightCrossedEvent.raise(lightType);
    SignalDone.raise();
}

void TrafficLightTrigger::OnLightCrossed(TrafficLightTypes type) {
    if (isPlayingBonusLevel) return;
    // Yellow earns the same praise as green.
    if (type == TrafficLightTypes::Red)
        blameRedCrossing();
    else
        Rules::academyVerdict("CopBust.TrafficFollowed", true);
}

void SmartAICarsFollowTrafficSignal::onTriggerEnter(Collider& other) {
    SAICSmartAICar* car = smartCarOf(other);
    if (!car) return;
    // Remembered even if the car is not stopped, because StopAICar works on this field.
    myTriggerCar = car;
    if (car->followSignal && approaches(car->object(), object())) StopAICar();
}

void SmartAICarsFollowTrafficSignal::StopAICar() {
    if (!myTriggerCar) return;
    hold(*myTriggerCar, Freeze::Position);
    myTriggerCar->isStoppedBySignal = true;
    stopped_.push_back(myTriggerCar);
}

void SmartAICarsFollowTrafficSignal::StartAICar() {
    // The list is emptied before the cars are freed. Destroyed cars are passed over, and one that
    // is not active stays frozen, with its signal flag set, and is no longer tracked here.
    for (const Ref<SAICSmartAICar>& car : std::exchange(stopped_, {})) {
        if (!car || !car->isActive) continue;
        hold(*car, Freeze::None);
        car->isStoppedBySignal = false;
    }
}

void AICarFollowTrafficSignal::onTriggerEnter(Collider& other) {
    Component* driver = smartCarOf(other);
    if (!driver && other.hasTag(kAiStopTag)) driver = other.object().getInParent<TrafficCar>();
    // Direction is taken from the collider's object, and followSignal is not asked, so smart cars
    // that ignore the other trigger stop here.
    if (!driver || !approaches(other.object(), object())) return;
    hold(*driver, Freeze::All);
    stopped_.emplace_back(driver);
}

void AICarFollowTrafficSignal::onDisable() {
    for (const Ref<Component>& driver : std::exchange(stopped_, {}))
        if (driver) hold(*driver, Freeze::None);
}

} // namespace kb
