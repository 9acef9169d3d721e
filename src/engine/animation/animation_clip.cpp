/*
 * Gathers a clip's tracks, events and root velocity through chained calls that return the clip
 * itself. Tracks of every kind end in `add`, and their keys are stored in the order given, which
 * must be by time because `Curve::at` searches them.
 */
#include "engine/animation/animation_clip.hpp"

#include "engine/core/object.hpp"

namespace kb {
namespace {
// Playing divides by the length, so a clip of 0 seconds becomes one of 0.001.
constexpr float kShortestSeconds = 0.001f;
}

AnimationClip::AnimationClip(float seconds, bool loops) : length_(std::max(seconds, kShortestSeconds)), loops_(loops) {}

AnimationClip& AnimationClip::position(std::string path, Keys keys, Interpolation interpolation) {
    return add({std::move(path), Target::Position, {std::move(keys), interpolation}});
}

AnimationClip& AnimationClip::offset(std::string path, Keys keys, Interpolation interpolation) {
    return add({std::move(path), Target::Offset, {std::move(keys), interpolation}});
}

AnimationClip& AnimationClip::rotation(std::string path, Keys keys, Interpolation interpolation) {
    return add({std::move(path), Target::Rotation, {std::move(keys), interpolation}});
}

AnimationClip& AnimationClip::scale(std::string path, Keys keys, Interpolation interpolation) {
    return add({std::move(path), Target::Scale, {std::move(keys), interpolation}});
}

AnimationClip& AnimationClip::property(std::string path, Setter setter, std::vector<Keyframe<float>> keys,
                                       Interpolation interpolation) {
    // Tracks share one curve type, so a plain number travels in a vector and is read back from its
    // x.
    Keys widened;
    for (const auto& key : keys) widened.push_back({key.time, Vec3{key.value}});
    return add({std::move(path), Target::Property, {std::move(widened), interpolation}, std::move(setter)});
}

AnimationClip& AnimationClip::active(std::string path, std::vector<Keyframe<float>> keys) {
    // Any value but 0 counts as on, so the keys must step: eased from 1 to 0, the object would
    // stay on until the very last key.
    const auto setActive = [](Object& object, float value) { object.setActive(value != 0); };
    return property(std::move(path), setActive, std::move(keys), Interpolation::Step);
}

AnimationClip& AnimationClip::event(float time, std::function<void(Object&)> callback) {
    // Keeps events sorted by time, with equal times in the order added; `raiseEvents` relies on
    // this to call them in turn.
    events_.insert(std::ranges::upper_bound(events_, time, {}, &TimedEvent::time), {time, std::move(callback)});
    return *this;
}

AnimationClip& AnimationClip::rootMotion(Vec3 velocity) {
    rootVelocity_ = velocity;
    return *this;
}

AnimationClip& AnimationClip::add(Track track) {
    tracks_.push_back(std::move(track));
    return *this;
}

} // namespace kb
