/*
 * Small, separate behaviours for objects in the world: switching others on or off, facing the
 * camera, moving, and setting render values. They share no state with one another; each acts in
 * its own start, update, enable or trigger call.
 */
#include "game/shell/widgets/scenery_effects.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/particle_system.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/shell/toolkit_links.hpp"

namespace kb {

using ZivGameConstants::PLAYER_TAG;

void TriggerSwitch::onTriggerEnter(Collider& other) {
    if (!other.hasTag(PLAYER_TAG) && !other.hasTag("ai")) return;
    for (const Ref<Object>& switched : objectArray) setActiveIfAny(switched, activates_);
}

void DeactivateOnSpecificScene::onStart() {
    // Tested once, at the start, so a later change of mode has no effect on the object.
    if (ZivGameConstants::gameMode == selectMode) object().setActive(false);
}

void EnableObject::onDisable() {
    if (!Obj) return;
    Obj->setActive(true);
    if (auto* particles = Obj->get<ParticleSystem>()) particles->play();
}

void TowardsCam::onUpdate() {
    // The point looked at lies beyond the marker as seen from the camera, so the marker's forward
    // axis runs away from the viewer.
    const Camera* camera = Camera::main();
    // A flat marker reads the right way round to a camera behind it.
    if (camera) object().lookAt(object().position() + flattened(object().position() - camera->object().position()));
}

void TowardsCam::showMarker(const Collider& other, bool show) {
    if (other.hasTag(PLAYER_TAG) && object().childCount() > 0) object().child(0).setActive(show);
}

void LookAtCar::onUpdate() {
    constexpr int kFramesBetweenTurns = 3;
    // The counter runs 1, 2, 0, so the first turn comes in the third frame.
    c_ = (c_ + 1) % kFramesBetweenTurns;
    const Object* camera = c_ == 0 ? links::playerCarCamera() : nullptr;
    // Taking its own height for the target keeps it from tilting up or down.
    if (camera) object().lookAt({camera->position().x, object().position().y, camera->position().z});
}

float LookAtCar::distanceFromMainMarkerPoint() const {
    const Object* car = links::playerCar();
    // Infinity makes a missing car or marker fail any test for being near.
    return car && mainMarkerPoint ? glm::distance(car->position(), mainMarkerPoint->position()) : kInfinity;
}

void RotateObject::onUpdate() { object().rotate({0, 0, static_cast<float>(spinSpeed) * Time::deltaTime()}); }

void MoveUpwards::onUpdate() {
    // The exchange returns the old flag, so only the first update is skipped.
    if (!std::exchange(skippedFrame_, true)) return;
    const auto* animator = object().get<Animator>();
    // Without an animator the object stays where it is.
    if (animator && !animator->isIn(restingState)) object().translate(kUp * speed * Time::deltaTime());
}

void ParticleSpawner::onStart() {
    static constexpr Saved<int> pindex{"pindex", 0};
    if (_particleSystems.empty()) return;
    // The saved number may be negative or come from a longer list, so it is brought into range
    // before use.
    const std::size_t index = static_cast<std::size_t>(std::max(pindex.get(), 0)) % _particleSystems.size();
    spawnedParticle = _particleSystems[index].instantiate();
    // Saves the effect for the next start: with three effects, after index 2 comes (2 + 1) % 3 =
    // 0.
    pindex = static_cast<int>((index + 1) % _particleSystems.size());
}

void RenderQueAdjuster::onEnable() {
    constexpr int kTransparentQueue = 3000;
    // The default of 2850 gives -150, which sorts before a renderer left at 0.
    if (auto* renderer = object().get<Renderer>()) renderer->sortingOrder = value - kTransparentQueue;
}

void UNOShaderData::onStart() {
    // These values are global, so the last such object to start decides them.
    globalShaderValues().setColor("_UNOShaderShadowColor", UNOShaderShadowColor);
    globalShaderValues().setFloat("_UNOShaderLightmapOpacity", UNOShaderLightmapOpacity);
}

} // namespace kb
