#pragma once

#include "engine/core/object.hpp"

namespace kb {
class ParticleSystem;
class Scene;
} // namespace kb

namespace kb::scenes {

/// Both wait to be played.
struct Celebration {
    Ref<ParticleSystem> confetti;
    Ref<ParticleSystem> coinFountain;
};

/// The player's vehicle at a kerb with the chapter's passengers cheering it, on the left of the picture.
Celebration addCelebration(Scene& scene);

} // namespace kb::scenes
