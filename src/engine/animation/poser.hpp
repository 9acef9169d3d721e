#pragma once

#include "engine/animation/animation_clip.hpp"
#include "engine/core/ref.hpp"

namespace kb {

/// Writes a clip into the objects below an animator. A change of clip blends from the pose of that
/// moment, and whatever only earlier clips moved goes back to where it was first found.
class Poser {
public:
    /// `clip` may be null, and must outlive its use.
    void start(Object& root, const AnimationClip* clip, float blendSeconds);
    /// Writes nothing once the pose has settled.
    void pose(float clipSeconds, float elapsed);

private:
    /// One vector of one object's transform.
    struct Channel {
        Ref<Object> object;
        AnimationClip::Target target; ///< never `Offset`, which shares the channel of `Position`
        Vec3 rest;
        Vec3 blendFrom;
        const AnimationClip::Track* track = nullptr;
        bool inUse = false; ///< the clip moves it, or it is on its way back to rest
    };
    struct Property {
        Ref<Object> object;
        const AnimationClip::Track* track;
    };

    Channel& channelFor(Object& object, AnimationClip::Target target);

    const AnimationClip* clip_ = nullptr;
    std::vector<Channel> channels_;
    std::vector<Property> properties_;
    float blendSeconds_ = 0;
    float sinceStart_ = 0;
    bool settled_ = true;
};

} // namespace kb
