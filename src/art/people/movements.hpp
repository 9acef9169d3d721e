#pragma once

#include "art/people/look.hpp"
#include "engine/animation/animation_clip.hpp"

/// Looping clips for the figures of `buildPerson`.
namespace kb::art::movements {

inline constexpr float kBlendSeconds = 0.25f;
inline constexpr float kStrollSpeed = 1.3f;

/// Two steps, timed so that the feet keep up with the root motion of `speed` metres a second.
AnimationClip walk(Physique physique, float speed);
/// A walk that leans forward and lifts its knees.
AnimationClip climb(Physique physique, float speed);

AnimationClip lookAround();
AnimationClip wave();
AnimationClip cheer();
AnimationClip explain();
AnimationClip present();
AnimationClip handsOnHips();
AnimationClip nod();

} // namespace kb::art::movements
