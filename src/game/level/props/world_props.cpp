/*
 * Each behaviour here reacts to a start, a touch or a delay on its own object, and only
 * StartStopParticles looks for another of them, the WeatherParticles in the scene.
 */
#include "game/level/props/world_props.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/image.hpp"
#include "game/data/constants.hpp"
#include "game/data/special_event_state.hpp"

namespace kb {

void DisableOnTOuch::onTriggerEnter(Collider& other) {
    if (!other.hasTag(ZivGameConstants::PLAYER_TAG) || specialEventState().isCopBustingStarted) return;
    // Only the mesh renderer goes off; the object stays active.
    object().require<MeshRenderer>().setEnabled(false);
}

void PlayAnim::onStart() { object().require<Animator>().setEnabled(true); }

Routine PlaySoundOnEnable::playLater() {
    co_await seconds(delayTime);
    _audioSource->playOneShot(_clip);
}

void SetRandomImages::onStart() {
    // An empty list leaves the image with the sprite it already has.
    if (!_imageList.empty()) object().require<ui::Image>().sprite = rng().pick(_imageList);
}

void LateEnable::onStart() {
    for (const Ref<Object>& late : objects) setActiveIfAny(late, true);
}

void ParkedCarsContainer::onAwake() { claimPersistentInstance(instance, this); }

void WeatherParticles::onStart() {
    constexpr float kDrop = 0.4f;
    // The place noted lies 0.4 below the object: at a height of 10 it is 9.6.
    initialPos = object().position() - kUp * kDrop;
    target = findWithTag(ZivGameConstants::PLAYER_TAG);
}

void StartStopParticles::onStart() { particles = findOfType<WeatherParticles>(); }

} // namespace kb
