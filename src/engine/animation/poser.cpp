/*
 * Plays an animation clip onto transforms and properties, blending out of the pose that came
 * before. `start` binds the clip's tracks to objects and notes where things are now; `pose` then
 * evaluates the curves and writes the results. Channels outlive the clip that created them, so a
 * part that the next clip leaves alone can find its way back to rest. A new poser counts as
 * settled, so `pose` does nothing until `start` has run.
 */
#include "engine/animation/poser.hpp"

#include "engine/core/object.hpp"

namespace kb {
namespace {

using Target = AnimationClip::Target;

Vec3 read(const Object& object, Target target) {
    if (target == Target::Rotation) return object.localEulerAngles();
    return target == Target::Scale ? object.localScale() : object.localPosition();
}

void write(Object& object, Target target, Vec3 from, Vec3 to, float blend) {
    if (target == Target::Rotation)
        object.setLocalRotation(blend < 1 ? slerp(euler(from), euler(to), blend) : euler(to));
    else if (target == Target::Scale)
        object.setLocalScale(blend < 1 ? lerp(from, to, blend) : to);
    else
        object.setLocalPosition(blend < 1 ? lerp(from, to, blend) : to);
}

} // namespace

void Poser::start(Object& root, const AnimationClip* clip, float blendSeconds) {
    clip_ = clip;
    blendSeconds_ = blendSeconds;
    sinceStart_ = 0;
    settled_ = false;
    properties_.clear();
    // `inUse` is left as it was: a channel that the last clip moved and this one does not has no
    // track now, so `pose` takes it back to rest. Reading the objects here lets a change in
    // mid-blend go on from the pose reached.
    for (Channel& channel : channels_) {
        channel.track = nullptr;
        if (channel.object) channel.blendFrom = read(*channel.object, channel.target);
    }
    if (!clip) return;
    for (const AnimationClip::Track& track : clip->tracks()) {
        Object* object = track.path.empty() ? &root : root.findChild(track.path);
        if (!object) continue;
        if (track.target == Target::Property) {
            properties_.push_back({object, &track});
            continue;
        }
        Channel& channel = channelFor(*object, track.target == Target::Offset ? Target::Position : track.target);
        channel.track = &track;
        channel.inUse = true;
    }
}

void Poser::pose(float clipSeconds, float elapsed) {
    if (settled_) return;
    sinceStart_ += elapsed;
    // With no blend time the first test already holds, so there is no division by zero.
    const float blend = sinceStart_ >= blendSeconds_ ? 1 : smoothStep(0, 1, sinceStart_ / blendSeconds_);
    const bool loops = clip_ && clip_->loops();
    const float time = loops ? repeat(clipSeconds, clip_->length()) : clipSeconds;
    // Set before anything is written: a property setter may call `start`, whose reset of
    // `settled_` must not be overwritten afterwards.
    settled_ = blend == 1 && !loops && (!clip_ || time >= clip_->length());

    for (Channel& channel : channels_) {
        if (!channel.inUse || !channel.object) continue;
        Vec3 value = channel.track ? channel.track->curve.at(time) : channel.rest;
        // An offset is relative to rest: with 5 at rest and 2 on the curve, 7 is written.
        if (channel.track && channel.track->target == Target::Offset) value += channel.rest;
        write(*channel.object, channel.target, channel.blendFrom, value, blend);
        // Without a track the channel is needed only until the blend has brought it to rest.
        channel.inUse = channel.track || blend < 1;
    }
    // By index, and from a copy: a setter may activate an object that restarts this animator.
    for (std::size_t i = 0; i < properties_.size(); ++i) {
        const Property property = properties_[i];
        if (property.object) property.track->setter(*property.object, property.track->curve.at(time).x);
    }
}

Poser::Channel& Poser::channelFor(Object& object, Target target) {
    for (Channel& channel : channels_)
        if (channel.object.get() == &object && channel.target == target) return channel;
    // The first touch fixes `rest` for as long as the channel exists; later clips find the channel
    // and keep it. Adding one may move the others, so hold no reference across calls.
    const Vec3 now = read(object, target);
    return channels_.emplace_back(Channel{object, target, now, now});
}

} // namespace kb
