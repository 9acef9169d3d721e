/*
 * Turns what touches these road triggers into verdicts, notices, breaches, changes of grip, and
 * the start of trains and pedestrians. The stay handlers run repeatedly while the car is inside,
 * so the speed rules need a flag or must switch themselves off to count a visit once. The
 * red-light check takes two TrafficDetectors: entering the one that detects sets isRed on the
 * other, and entering that one then counts as jumping the signal.
 */
#include "game/level/rules/road_zones.hpp"

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "game/data/level_kind.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/rules/breach.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {
namespace {

using enum CharacterFaceType;
using namespace Rules;

constexpr float kFullGrip = 3;
constexpr float kSkidGrip = 0.5f;
constexpr auto kSignalWarning = "Rule.SignalCostsALife";

GameManager* level() { return GameManager::gameManager.get(); }

VehicleControl* playerCarOf(const Collider& collider) { return isPlayer(collider) ? vehicleOf(collider) : nullptr; }

void jumpSignal(const std::string& words) {
    setNoticeTime(1);
    notice(words, ANGRY);
    breach();
}

} // namespace

void SpeedLimits::onTriggerStay(Collider& other) {
    const VehicleControl* car = playerCarOf(other);
    // With a limit of 50, a speed of 25 still passes and 26 is a breach.
    if (!car || !level() || car->speed * 2 <= static_cast<float>(speedLimit)) return;
    // One breach a visit: the flag holds until the player leaves the trigger.
    if (std::exchange(damageReceived, true)) return;
    // Other kinds of level still go through breach(), but without the count or the words.
    if (runningKind().own().countsRules()) {
        level()->RuleBreak();
        academyVerdict("academy.speedlimitexceeded", false);
        setNoticeTime(kNoticeSeconds);
    }
    breach();
}

void SpeedLimits::onTriggerExit(Collider& other) {
    if (isPlayer(other)) damageReceived = false;
}

void MinSpeedLimit::onTriggerStay(Collider& other) {
    const VehicleControl* car = playerCarOf(other);
    // With a minimum of 40, a speed of 20 passes and 19 is a breach.
    if (!car || !level() || car->speed * 2 >= static_cast<float>(level()->minSpeedLimit)) return;
    verdict(reason, false);
    setNoticeTime(kNoticeSeconds);
    breach();
    // Left active, the zone would report the same slow car again and again.
    object().setActive(false);
}

void SkidSign::onTriggerStay(Collider& other) {
    // Set anew while the car is inside, so slowing to below 20 brings the grip back before the
    // exit.
    if (VehicleControl* car = playerCarOf(other))
        car->carSetting.stiffness = car->speed < kSafeSpeed ? kFullGrip : kSkidGrip;
}

void SkidSign::onTriggerExit(Collider& other) {
    if (VehicleControl* car = playerCarOf(other)) car->carSetting.stiffness = kFullGrip;
}

void RestrictedArea::onCollisionEnter(const Collision& collision) {
    if (isPlayer(collision.other)) notice(Localisation::text("Rule.Restricted"), HAPPY);
}

void RestrictedArea::onTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    // A dodge is punished at each entry, while the plain message is shown once in the life of this
    // object.
    if (signalDodge) {
        if (!areWaived()) jumpSignal(Localisation::text(kSignalWarning));
    } else if (!std::exchange(msgDisplayed, true)) {
        for (const Ref<Object>& related : relatedObj) setActiveIfAny(related, false);
        setNoticeTime(kNoticeSeconds);
        notice(msg, ANGRY);
    }
}

void TrafficDetector::onStart() {
    causedDamage = false;
    msg = Localisation::text(!level() || level()->CompanionSelect.justin ? kSignalWarning : "Rule.SignalLostALife");
}

void TrafficDetector::onTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    if (detect) {
        // The judge stays armed until it is next enabled, as only onEnable clears the flag.
        if (auto* judge = detector ? detector->getInParent<TrafficDetector>() : nullptr) judge->isRed = true;
    } else if (isRed && !areWaived()) {
        causedDamage = true;
        jumpSignal(msg);
    }
}

void Train_Trigger::onTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    for (const Ref<Component>& train : allTrainAnimators)
        if (train) train->setEnabled(true);
    showStoppers(true);
    // After 7 seconds only the stoppers go; whatever moves the trains is left enabled.
    invoke("StopperOff", kClosedSeconds, [this] { StopperOff(); });
}

void Train_Trigger::showStoppers(bool show) {
    for (const Ref<Object>& stopper : stoppers) setActiveIfAny(stopper, show);
}

void PedestrianRoadSign::onStart() {
    animator = object().get<Animator>();
    // The animator must be found first, or the walking flag would not be cleared here.
    StopPedestrin();
}

void PedestrianRoadSign::onTriggerEnter(Collider& other) {
    if (other.hasTag("Stop")) StopPedestrin();
}

void PedestrianRoadSign::setWalking(bool walking) {
    if (animator) animator->setBool("walking", walking);
    for (const Ref<Component>& mover : movers)
        if (mover) mover->setEnabled(walking);
}

void PedestrianTrigger::onTriggerEnter(Collider& other) {
    if (isPlayer(other) && myPedestrian) myPedestrian->StartPedestrian();
}

} // namespace kb
