/*
 * Judges what the player's car runs into and turns it into lost health. A contact passes a row of
 * filters in onCollisionEnter, and what is left goes to takeHit, which takes one point and
 * schedules Collide 0.5 s later to see whether the level is lost. Two flags space the hits out:
 * canTakeDamage for the 0.7 s after a contact, and readyToCollide between a hit and its check.
 * Trigger zones set the car's speed multiplier apart from this path.
 */
#include "game/level/custom_player_controller.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/data/game_constants.hpp"
#include "game/data/links.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/level_flow.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

using State = GameManager::AllGameStates;

constexpr float kCooldownSeconds = 0.7f;
constexpr float kLoseCheckDelay = 0.5f;
constexpr int kHitNoticeSeconds = 5;
constexpr float kSlowZoneSpeed = 0.45f;

/// The level, while what the car touches matters: after its start and before its win.
GameManager* levelAtStake() {
    return GameManager::isIn(State::WAITING) || GameManager::levelEnd ? nullptr : GameManager::gameManager.get();
}

Object& ownerOf(const Collider& collider) {
    // A collider on a part answers for the whole body it belongs to, so the tag on the body's
    // object counts. Ground and breakable tags are read from the collider itself instead.
    return collider.attachedBody() ? collider.attachedBody()->object() : collider.object();
}

void runOver(Object& pedestrian, GameManager& level) {
    // With no health left, the takeHit that follows a collision stays at 0, and its delayed check
    // finds the level lost.
    level.mCurrentDamage = 0;
    pedestrian.setActive(false);
    gameOverByPedestrian = true;
}

} // namespace

bool ContactTag::isGround(const Collider& collider) { return collider.hasTag(kStreet) || collider.hasTag(kSand); }

void CustomPlayerController::onStart() { myVehicle = object().get<VehicleControl>(); }

void CustomPlayerController::onUpdate() {
    const GameManager* level = GameManager::gameManager.get();
    if (Input::keyDown(Key::O) && level && level->currentParkingspot)
        object().setPosition(level->currentParkingspot->position() + GameManager::kSpawnLift * kUp);
}

void CustomPlayerController::onCollisionEnter(const Collision& collision) {
    GameManager* level = levelAtStake();
    Object& other = ownerOf(collision.other);
    if (!level || other.hasTag(ContactTag::kFootpath) || level->flow().handleContact(other)) return;
    if (other.hasTag(ContactTag::kInvincible)) return playCrashSOund();
    if (ContactTag::isGround(collision.other) || collision.other.hasTag(ContactTag::kBreakable)) return;
    // The order matters: with the combo bought no cooldown starts, while a contact that comes
    // before the lose check still starts one and is then dropped.
    if (GameConstants::ComboPurchased || !startCooldown() || !readyToCollide) return;

    const bool isPedestrian = other.hasTag(ContactTag::kPedestrian);
    if (isPedestrian) {
        noDamage = false;
        runOver(other, *level);
    }
    // takeHit sets noDamage again, so with the switch at 1 hits alternate: the first is free, the
    // second costs a point, the third is free. A pedestrian has cleared the flag above and gets no
    // free hit.
    if (noDamage && IsInGameDoubleDamageOn == 1) {
        noDamage = false;
        return playCrashSOund();
    }
    // The unlimited health pack does not cover running over a pedestrian.
    const bool isSpared = (isUnlimitedHealthPackPurchased && !isPedestrian) || specialEventState().isCopBustingStarted;
    if (!isSpared) takeHit(*level);
}

bool CustomPlayerController::startCooldown() {
    if (!canTakeDamage) return false;
    canTakeDamage = false;
    invoke("CanTakeDamage", kCooldownSeconds, [this] { canTakeDamage = true; });
    return true;
}

void CustomPlayerController::takeHit(GameManager& level) {
    // A wreck resting against what it hit has nothing more to lose while the revive is up.
    level.mCurrentDamage = std::max(level.mCurrentDamage - 1, 0);
    level.notificationTime = kHitNoticeSeconds;
    noDamage = true;
    readyToCollide = false;
    invoke("Collide", kLoseCheckDelay, [this] { Collide(); });
    level.flow().showHit();
    HudLink::showHealth(true);
}

void CustomPlayerController::Collide() {
    readyToCollide = true;
    GameManager* level = levelAtStake();
    // Asked again after the delay: a level won in the meantime gives null here, so a late hit
    // cannot turn the win into a loss. An open revive holds the loss back too.
    if (level && level->mCurrentDamage < 1 && !GameConstants::isReviveOn) level->currentGameState = State::GAMELOSE;
}

void CustomPlayerController::playCrashSOund() {
    const GameManager* level = levelAtStake();
    if (!level || !level->myCar || isWatchingInterstialAdOpenWorld || !HudLink::isLevelStarted() ||
        HudLink::isEventListUp() || links::isTripIntroUp())
        return;
    if (const Ref<AudioSource> crash = level->myCar->carSounds.CrashSound) crash->play();
}

void CustomPlayerController::onTriggerEnter(Collider& other) {
    if (other.hasTag(ContactTag::kSlowZone) && myVehicle) myVehicle->speedMultiplier = kSlowZoneSpeed;
    if (hasPlayedBefore()) return;
    HudLink::showBrakeButton();
    GameManager* level = levelAtStake();
    if (level && other.hasTag(ContactTag::kPedestrian)) runOver(other.object(), *level);
}

void CustomPlayerController::onTriggerExit(Collider& other) {
    if (other.hasTag(ContactTag::kSlowZone) && myVehicle) myVehicle->speedMultiplier = 1;
}

void CustomPlayerController::TemporaryInvincibility(float duration) { run(AttemptTemporaryInvincibility(duration)); }

Routine CustomPlayerController::AttemptTemporaryInvincibility(float duration) {
    // Shuts both gates that onCollisionEnter asks, so contacts cost nothing until the wait is
    // over.
    canTakeDamage = readyToCollide = false;
    co_await seconds(duration);
    canTakeDamage = readyToCollide = true;
}

} // namespace kb
