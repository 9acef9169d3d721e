/*
 * Judges the player's car as it passes through trigger zones for signs, lanes and lines, and
 * answers with praise, notices or breaches. Each trigger callback first drops colliders that
 * aren't the player's. The stop zones remember the car on entry, compare its speed while it stays,
 * and hide a blocker once it is slow enough; leaving brings the blocker back. The direction zones
 * mostly judge on entry, and a turn restriction also needs a flag that a separate detector set
 * earlier. Latches such as `rewarded`, `RuleBreak` and `damageDone` keep one pass from being
 * judged repeatedly.
 */
#include "game/level/rules/sign_zones.hpp"

#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "game/data/level_kind.hpp"
#include "game/level/custom_player_controller.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/rules/breach.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {
namespace {

using enum CharacterFaceType;
using namespace Rules;

// In speed units.
constexpr float kStoppedSpeed = 1;
constexpr int kGivingWaySpeed = 20;

constexpr float kRearmSeconds = 0.5f;
constexpr float kOtherHalfReturnsSeconds = 3;

// Null while there is no level manager, so callers check it before use; `judgeForAcademy` relies
// on the check in `Damage`.
GameManager* level() { return GameManager::gameManager.get(); }

// Both limits are inclusive: a car at 15 satisfies a give-way zone (15 <= 20) but not a stop zone,
// which needs 1 or less.
bool hasStopped(const VehicleControl& car, bool isGiveWay) {
    return car.speed <= (isGiveWay ? kGivingWaySpeed : kStoppedSpeed);
}

/// Puts a stop zone's blocker back, ready for the next car.
template <class Zone> void rearm(const Ref<Object>& blocker) {
    if (!blocker) return;
    blocker->setActive(true);
    // A `StopSign1` stopper sets its own `carStopped` when it is hit and ignores further hits
    // until this clears it.
    if (auto* zone = blocker->get<Zone>()) zone->carStopped = false;
}

} // namespace

void StopSign::Reset() {
    setActiveIfAny(object().parent(), true);
    setActiveIfAny(myChild, true);
    collidedWithWrongSide = rewarded = false;
}

void StopSign::onStart() {
    // The blocker now hangs directly under the zone's parent, so switching that parent off in
    // `onTriggerStay` takes both away.
    if (myChild) myChild->setParent(object().parent());
}

void StopSign::onTriggerEnter(Collider& other) {
    // `onTriggerStay` does nothing without `playerCar`, so leaving it null here is what exempts
    // stoppers and waived cars.
    if (isPlayer(other) && !areWaived() && !isStopper) playerCar = vehicleOf(other);
}

void StopSign::onTriggerStay(Collider& other) {
    if (!isPlayer(other) || !playerCar || !hasStopped(*playerCar, isYieldStopSign)) return;
    carStopped = true;
    setActiveIfAny(myChild, false);
    // `rewarded` outlasts the car's exit and is cleared only by `Reset`, so a second stop still
    // hides the blocker but earns no second praise.
    if (rewarded || collidedWithWrongSide) return;
    rewarded = collidedWithWrongSide = true;
    setActiveIfAny(object().parent(), false);
    academyVerdict(isYieldStopSign ? "academy.yieldfollowed" : "academy.stopfollowed", true);
}

void StopSign::onTriggerExit(Collider& other) {
    if (!isPlayer(other) || isStopper) return;
    // Read before the next line clears it, since it decides whether the blocker must wait for the
    // car.
    const bool drivesOnAfterStopping = carStopped;
    collidedWithWrongSide = carStopped = false;
    playerCar = nullptr;
    if (drivesOnAfterStopping)
        run(rearmWhenClear(other));
    else
        rearm<StopSign>(myChild);
}

/// A car that stopped and drives on leaves the zone with its nose already over the blocker, which
/// would take it for one that ran the sign if it came back at once.
Routine StopSign::rearmWhenClear(Ref<Collider> car) {
    const auto isOver = [this, car] {
        // A car or blocker that no longer exists counts as clear, so the wait can't go on for
        // something that is gone.
        const Collider* blocker = myChild ? myChild->get<Collider>() : nullptr;
        return car && blocker && car->bounds().intersects(blocker->bounds());
    };
    while (isOver()) co_await nextFrame();
    rearm<StopSign>(myChild);
}

void StopSign1::onStart() {
    if (!isStopper && object().childCount() > 0) myChild = object().child(0);
}

// Serves both roles: the zone only remembers the car, while the stopper punishes it. The stopper's
// `carStopped` means that it has already been hit, which limits it to one breach until the zone
// rearms it.
void StopSign1::onTriggerEnter(Collider& other) {
    if (!isPlayer(other) || areWaived() || !level()) return;
    if (!isStopper) playerCar = vehicleOf(other);
    if (!isStopper || carStopped) return;
    setNoticeTime(kNoticeSeconds);
    if (instantGameOver) level()->currentGameState = GameManager::AllGameStates::GAMELOSE;
    breach(instantGameOver);
    carStopped = true;
    if (disableAfterStop) object().setActive(false);
}

void StopSign1::onTriggerStay(Collider& other) {
    if (!isPlayer(other) || !playerCar || !hasStopped(*playerCar, isYieldStopSign)) return;
    carStopped = true;
    setActiveIfAny(myChild, false);
}

void StopSign1::onTriggerExit(Collider& other) {
    if (!isPlayer(other) || isStopper) return;
    carStopped = false;
    playerCar = nullptr;
    rearm<StopSign1>(myChild);
}

void StopSignNew::onStart() {
    // Overrides whatever limit the scene set; a half that is neither kind of sign keeps its own.
    if (isStopSign || isYieldSign) maxSignCarSpeed = kGivingWaySpeed;
}

void StopSignNew::onTriggerEnter(Collider& other) {
    // The flag drops repeated entries, such as those of a car with several colliders, until
    // `EnableTrigger` clears it half a second later. Testing for the player first keeps other
    // objects from setting it.
    if (!isPlayer(other) || std::exchange(triggerEntered, true)) return;
    invoke("EnableTrigger", kRearmSeconds, [this] { EnableTrigger(); });
    if (isBreaker) {
        setActiveIfAny(reverse, false);
        // Kept after the car leaves, so `UpdateUI` can still read its current speed later.
        playerCar = vehicleOf(other);
    }
    if (isReverse) setActiveIfAny(breaker, false);
}

void StopSignNew::onTriggerExit(Collider& other) {
    if (!isPlayer(other)) return;
    if (isBreaker) invoke("ActivateReverse", kOtherHalfReturnsSeconds, [this] { ActivateReverse(); });
    if (isReverse) invoke("ActivateBreaker", kOtherHalfReturnsSeconds, [this] { ActivateBreaker(); });
}

void StopSignNew::UpdateUI() {
    // The limit itself is too fast: with 20, a car at 19.9 is let off and one at 20 is told off.
    if (!level() || !playerCar || playerCar->speed < static_cast<float>(maxSignCarSpeed)) return;
    setNoticeTime(kNoticeSeconds);
    // Read as the health that is left: 3 gives the first text, 1 the second, and 0 loses the level
    // without a notice. Nothing is deducted here.
    const int health = level()->mCurrentDamage;
    if (health > 1) notice(roadSignBreakText[0], HAPPY);
    if (health == 1) notice(roadSignBreakText[1], ANGRY);
    refreshHealth();
    if (health < 1) level()->currentGameState = GameManager::AllGameStates::GAMELOSE;
}

// The flag stays up after the car leaves the detector, because `OneWay` reads it when the car
// reaches the forbidden road. An exit area takes it down on the parent.
void TurnRestriction::onTriggerEnter(Collider& other) {
    if (isPlayer(other)) isActive = true;
}

void TurnRestriction::onTriggerExit(Collider& other) {
    if (!isPlayer(other) || !isExitArea || !object().parent()) return;
    if (auto* detector = object().parent()->get<TurnRestriction>()) detector->isActive = false;
}

void OneWay::onTriggerEnter(Collider& other) {
    if (!isPlayer(other) || areWaived()) return;
    if (!isTurnRestriction || (myTurnDetector && myTurnDetector->isActive)) Damage();
    if (auto* health = other.object().getInParent<CustomPlayerController>()) health->noDamage = true;
}

void OneWay::Damage() {
    if (!level()) return;
    setNoticeTime(kNoticeSeconds);
    // The kind of level is tested first, so `RuleBreak` is set only where rules count. The academy
    // then judges once until the flag is cleared, as an end notification does, but the breach
    // below happens on each call.
    if (runningKind().own().countsRules() && !std::exchange(RuleBreak, true)) judgeForAcademy();
    breach(instantGameOver);
}

void OneWay::judgeForAcademy() {
    const bool isNoticeUp = HudLink::isNoticeUp();
    // A stop sign passed while a notice is up isn't counted as a broken rule, though its verdict
    // is still given.
    if (!isStopSign || !isNoticeUp) level()->RuleBreak();
    // The first flag that is set wins, so a zone marked both as stop sign and as turn restriction
    // reports the sign.
    academyVerdict(isStopSign          ? "academy.signnotfollowed"
                   : isTurnRestriction ? "academy.turn.wrong"
                   : isDoNotPass       ? "academy.donotpass"
                   : isNoUTurn         ? "academy.stayinlane"
                                       : "academy.wrongway",
                   false);
    if (isStopSign) setActiveIfAny(object().parent(), false);
}

void UTurn::onStart() {
    constexpr const char* kWarnings[] = {"Rule.Careful", "Rule.Ouch"};
    if (!level()) return;
    const bool justin = level()->CompanionSelect.justin;
    // The warning is drawn once at the start, so repeated mistakes in one zone show the same text.
    msg1 = Localisation::text(justin ? "Rule.FollowTheSign" : rng().pick(kWarnings));
    msg2 = Localisation::text(justin ? "Rule.LastLife" : "Rule.MissedTheSign");
}

void UTurn::onTriggerEnter(Collider& other) {
    if (!isPlayer(other) || areWaived() || isCorrectSide || isWrongSide || !level()) return;
    setNoticeTime(kNoticeSeconds);
    const int health = level()->mCurrentDamage;
    if (health == 1)
        notice(msg2, ANGRY);
    else if (health == 2 || health == 3 || level()->maxDamage == 4)
        notice(msg1, HAPPY);
    breach(instantDeath);
}

void WrongSide::onTriggerEnter(Collider& other) {
    constexpr int kSeconds = 2;
    // The heading is tested before the latch is set, so a car facing the other way doesn't use up
    // the only warning.
    if (!isPlayer(other) || other.object().rotation().y < 0 || std::exchange(isMsgShowed, true)) return;
    setNoticeTime(kSeconds);
    notice(msg, ANGRY);
}

void WrongSide::causeDamage() {
    if (!areWaived()) breach();
}

void DoubleLine::onTriggerEnter(Collider& other) {
    if (!isPlayer(other) || damageDone || !level()) return;
    setNoticeTime(kNoticeSeconds);
    refreshHealth();
    // Free mode leaves before the latch, so each crossing there refreshes the health again but
    // brings no verdict.
    if (level()->isFreeMode) return;
    verdict(reason, false);
    damageDone = true;
}

void NotificationTrigger::onTriggerEnter(Collider& other) {
    if (!isPlayer(other) || !vehicleOf(other)) return;
    // Clears the rule break even when the tip has been shown before, so the next attempt starts
    // afresh. A broken attempt also leaves the tip unsaved, and a later clean one can still earn
    // it.
    const bool wasBroken = isEndNotification && rulesObject && std::exchange(rulesObject->RuleBreak, false);
    const SavedAt<int> shown{notificationName};
    if (wasBroken || (shown.exists() && !notifyAlways)) return;
    // Saved before the wait for driving begins, so entering again meanwhile doesn't start a second
    // tip unless `notifyAlways` is set.
    shown = 1;
    run(sayOnceDriving());
}

Routine NotificationTrigger::sayOnceDriving() {
    // A tip under the car where it starts is met while the intro is still up, where it would be lost.
    co_await until([] { return !HudLink::isPlayerNotDriving(); });
    verdict(Localisation::text(notificationKey), true);
}

void CarPresence::onTriggerStay(Collider& other) {
    // A zone of several triggers is told once for each that the car is in.
    if (!isPlayer(other) || std::exchange(lastStep_, Time::time()) == Time::time()) return;
    // Time carries over between visits: with an interval of 1, a stay of 0.6 seconds and a later
    // one of 0.4 make a tick. Any excess is dropped, so steps of 0.4 tick at 1.2 and count again
    // from 0.
    waited_ += Time::deltaTime();
    if (waited_ < interval) return;
    waited_ = 0;
    tick.raise();
}

} // namespace kb
