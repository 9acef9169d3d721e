/*
 * Knocks a prop away when the player's car touches it, and later puts it back. A standing prop is
 * a kinematic trigger; breaking it makes it a solid, moving body, pushes it and starts a routine.
 * That routine waits until the prop is out of view and the car is far from its place, then has
 * ResetObject restore the starting pose and state. `isBroken_` keeps the trigger from breaking it
 * twice in between, and also decides whether the lamp may shine.
 */
#include "game/level/props/breakable_object.hpp"

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/renderer.hpp"
#include "game/data/constants.hpp"
#include "game/data/run_state.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/loading/level_lighting.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/services/service_links.hpp"
#include "kits/audio/sound_player.hpp"

namespace kb {
namespace {

using State = GameManager::AllGameStates;

constexpr float kPassThroughSeconds = 0.5f; // lets the prop get clear of the car
constexpr float kRecheckSeconds = 0.2f;
constexpr float kPutBackDelay = 0.1f;
constexpr float kSlowestHit = 1; // m/s

// Empty without a level, which equals no state: lamps then stay off, but props can still be
// broken.
std::optional<State> levelState() {
    const GameManager* level = GameManager::gameManager.get();
    return level ? std::optional(level->currentGameState) : std::nullopt;
}

// Both must match, so a collider that has the tag but sits on another layer breaks nothing.
bool isPlayer(const Collider& collider) {
    return collider.hasTag(ZivGameConstants::PLAYER_TAG) && collider.object().layer() == ZivGameConstants::PLAYER_LAYER;
}

} // namespace

void BreakableObject::onEnable() {
    LevelLighting::onLightingChanged.subscribe(this, &BreakableObject::SwitchHeadlight);
}

void BreakableObject::onDisable() { LevelLighting::onLightingChanged.unsubscribe(this); }

void BreakableObject::onStart() {
    if (!config) config = Resources::find<BreakableObjectConfig>(BreakableObjectConfig::kDefaultName);
    if (!config) {
        Log::error("Missing BreakableObjectConfig!");
        return setEnabled(false);
    }
    // Taken while the prop still stands, as the pose that ResetObject returns it to.
    initialPose_ = object().pose();
    object().setTag(BREAKABLE_TAG);
    object().setLayer(BREAKABLE_LAYER);
    objCollider_ = object().get<Collider>();
    if (objCollider_) {
        objCollider_->setTrigger(true);
    } else {
        Log::error("BreakableObject '{}' is missing a Collider!", object().name());
    }
    rb_ = object().getOrAdd<RigidBody>();
    rb_->mass = 1;
    rb_->useGravity = true;
    rb_->constraints = Freeze::Rotation;
    // While kinematic, the body ignores gravity; the settings above take effect once BreakObject
    // releases it.
    rb_->setKinematic(true);
}

void BreakableObject::SwitchHeadlight() {
    const bool isPlaying = levelState() == State::WAITING || levelState() == State::INGAME;
    setActiveIfAny(breakableLight, isPlaying && LevelLighting::Mode == LightMode::Night && !isBroken_);
}

void BreakableObject::onTriggerEnter(Collider& other) {
    if (levelState() == State::WAITING || links::isAdBreakShowing()) return;
    if (!rb_ || isBroken_ || LoadingScene::isLoadingSceneAdditive || !isPlayer(other)) return;
    const RigidBody* body = other.attachedBody();
    BreakObject(other.object(), body ? body->velocity() : Vec3{});
    SwitchHeadlight();
}

void BreakableObject::BreakObject(Object& car, Vec3 carVelocity) {
    // A direct call on a broken prop pushes it again but does not count it again.
    if (!isBroken_) ++ZivGameConstants::totalObjectsBroken;
    isBroken_ = true;
    if (config->breakSound) SoundPlayer::playEffect(config->breakSound);
    objCollider_->setTrigger(false);
    // Must come before the push, because a kinematic body does not respond to forces.
    rb_->setKinematic(false);
    rb_->setVelocity({});
    rb_->setAngularVelocity({});
    ApplyBreakForce(car, carVelocity);
    // A repeated break keeps the routine already waiting, so two never compete to reset the prop.
    if (!respawn_.running()) respawn_ = run(RespawnWhenSafe(car));
}

void BreakableObject::ApplyBreakForce(const Object& car, Vec3 carVelocity) {
    // With the default multiplier of 5, a level direction of length 1 gets 5 of lift, so the prop
    // flies off at about 79 degrees.
    const Vec3 direction =
        normalized(normalized(object().position() - car.position()) + kUp * config->upwardForceMultiplier);
    // Asked before the collider is switched off below, since a disabled one may give no useful
    // point.
    const Vec3 point = objCollider_->closestPoint(car.position());
    objCollider_->setEnabled(false);
    invoke("EnableColloder", kPassThroughSeconds, [this] { EnableColloder(); });
    // With the default tuning, a car at 10 m/s gives 10 + 10 * 2 = 30; one at 1 m/s or slower
    // gives 12.
    const float impulse = config->baseForceMultiplier +
                          std::max(glm::length(carVelocity), kSlowestHit) * config->velocityImpactMultiplier;
    rb_->addForceAtPosition(direction * impulse, point, ForceMode::Impulse);
}

void BreakableObject::EnableColloder() {
    objCollider_->setEnabled(true);
    // Rotation stays frozen while the prop clears the car, and only from here on can it tumble.
    rb_->constraints = Freeze::None;
}

bool BreakableObject::isInView() const {
    const Renderer* renderer = object().getInChildren<Renderer>();
    return renderer && renderer->isVisible();
}

Routine BreakableObject::RespawnWhenSafe(Ref<Object> car) {
    while (isInView()) co_await nextFrame();
    // Measured from the prop's original place, not from where it landed. A car that no longer
    // exists ends the wait.
    while (car && glm::distance(car->position(), initialPose_.position) < config->respawnDistanceThreshold) {
        co_await seconds(kRecheckSeconds);
    }
    co_await seconds(kPutBackDelay);
    ResetObject();
}

void BreakableObject::ResetObject() {
    // If the reset was called directly, a routine still waiting could otherwise reset the prop
    // again after a later break.
    respawn_.stop();
    // Drops a pending EnableColloder, which would unfreeze the rotation of the restored prop.
    cancelInvoke();
    // Speeds are cleared while the body is still dynamic, because a kinematic one does not take
    // them.
    rb_->setVelocity({});
    rb_->setAngularVelocity({});
    rb_->setKinematic(true);
    rb_->constraints = Freeze::Rotation;
    object().setPose(initialPose_);
    objCollider_->setTrigger(true).setEnabled(true);
    isBroken_ = false;
    // Comes after the flag is cleared, since the lamp stays dark on a broken prop.
    SwitchHeadlight();
}

} // namespace kb
