#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"

#include <array>

// Triggers that judge the player's car at stop, give-way and direction signs.
namespace kb {

class VehicleControl;

/// The stretch before a stop or give-way line. Stopping in it is praised, and switches off its
/// parent along with whatever lies in wait behind the line.
class StopSign : public Component {
public:
    /// The blocker's own, which does nothing.
    bool isStopper = false;
    bool isYieldStopSign = false;
    /// The blocker; optional.
    Ref<Object> myChild;

    bool carStopped = false;
    /// The car came the wrong way, and earns no praise.
    bool collidedWithWrongSide = false;
    bool rewarded = false;

    void Reset();

private:
    void onEnable() override { Reset(); }
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    Routine rearmWhenClear(Ref<Collider> car);

    Ref<VehicleControl> playerCar;
};

/// The older stop or give-way zone: stopping in it hides its first child, the stopper, which is a
/// silent breach to drive into.
class StopSign1 : public Component {
public:
    bool isStopper = false;
    bool isYieldStopSign = false;
    bool instantGameOver = false;
    bool disableAfterStop = false;

    bool carStopped = false;

private:
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    Ref<VehicleControl> playerCar;
    Ref<Object> myChild;
};

/// One half of a sign that has a zone for each direction: whichever the car enters first hides the other.
class StopSignNew : public Component {
public:
    bool isBreaker = false;
    bool isReverse = false;
    bool isStopSign = false;
    bool isYieldSign = false;
    int maxSignCarSpeed = 20;
    /// With health to spare, and with one point left.
    std::array<std::string, 2> roadSignBreakText;
    /// Both optional.
    Ref<Object> breaker;
    Ref<Object> reverse;

    /// Tells off a car that has entered the breaker and is too fast now. The scene says when.
    void UpdateUI();
    void ActivateReverse() { setActiveIfAny(reverse, true); }
    void ActivateBreaker() { setActiveIfAny(breaker, true); }
    void EnableTrigger() { triggerEntered = false; }

private:
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    Ref<VehicleControl> playerCar;
    bool triggerEntered = false;
};

/// Notes that the car has come from the side where a turn is forbidden.
class TurnRestriction : public Component {
public:
    /// Leaving it disarms its parent's.
    bool isExitArea = false;
    bool isActive = false;

private:
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

/// Where the car may not go. It speaks only in the academy.
class OneWay : public Component {
public:
    bool instantGameOver = false;
    /// Only for a car that has passed `myTurnDetector`.
    bool isTurnRestriction = false;
    bool isDoNotPass = false;
    bool isNoUTurn = false;
    bool isStopSign = false;
    Ref<TurnRestriction> myTurnDetector;

    bool RuleBreak = false;

    void Damage();

private:
    void onTriggerEnter(Collider& other) override;
    void judgeForAcademy();
};

/// Where a forbidden U-turn ends.
class UTurn : public Component {
public:
    /// Either makes it harmless.
    bool isCorrectSide = false;
    bool isWrongSide = false;
    bool instantDeath = false;

private:
    void onStart() override;
    void onTriggerEnter(Collider& other) override;

    std::string msg1;
    std::string msg2;
};

/// The oncoming lane. It warns once, and only a car whose heading is between north and south by way of east.
class WrongSide : public Component {
public:
    std::string msg;

    void causeDamage();

private:
    void onTriggerEnter(Collider& other) override;

    bool isMsgShowed = false;
};

/// A line that may not be crossed; it says so once.
class DoubleLine : public Component {
public:
    std::string reason = "Double line crossed!";

    void ResetDamage() { damageDone = false; }

private:
    void onTriggerEnter(Collider& other) override;

    bool damageDone = false;
};

/// A tip from the instructor, shown once for each installation unless `notifyAlways`.
class NotificationTrigger : public Component {
public:
    /// The saved key that says it has been shown.
    std::string notificationName;
    /// A text key.
    std::string notificationKey;
    bool notifyAlways = false;
    /// Shown only if `rulesObject` was not broken, which it then arms again.
    bool isEndNotification = false;
    Ref<OneWay> rulesObject;

private:
    void onTriggerEnter(Collider& other) override;
    Routine sayOnceDriving();
};

/// Lets a scene bind a zone's operation to the car's being in a trigger.
class CarPresence : public Component {
public:
    /// Seconds in the trigger before each call.
    float interval = 1;
    Event<> tick;

private:
    void onTriggerStay(Collider& other) override;

    float waited_ = 0;
    double lastStep_ = -1;
};

} // namespace kb
