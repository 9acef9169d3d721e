#pragma once

#include "engine/animation/curve.hpp"

#include <functional>
#include <string>

namespace kb {

class Object;

/// Curves for the objects below an animator, each named by its path from there ("" is the
/// animator's own object). A path that leads nowhere is skipped, so simple rigs can share the
/// clips of detailed ones.
///
///     AnimationClip::looping(1.2f)
///         .scale("Icon", {{0, Vec3{1}}, {0.6f, Vec3{1.1f}}, {1.2f, Vec3{1}}})
///         .property("Glow", setAlpha, {{0, 0}, {0.6f, 1}, {1.2f, 0}})
///         .event(0.6f, [](Object& object) { object.require<Sparkle>().burst(); });
class AnimationClip {
public:
    using Keys = std::vector<Keyframe<Vec3>>;
    using Setter = std::function<void(Object&, float)>;

    enum class Target { Position, Offset, Rotation, Scale, Property };

    struct Track {
        std::string path;
        Target target;
        Curve<Vec3> curve; ///< a property's value is its x
        Setter setter;
    };
    struct TimedEvent {
        float time;
        std::function<void(Object&)> callback;
    };

    static AnimationClip once(float seconds) { return {seconds, false}; }
    static AnimationClip looping(float seconds) { return {seconds, true}; }

    /// The local position.
    AnimationClip& position(std::string path, Keys keys, Interpolation interpolation = Interpolation::Smooth);
    /// The local position, as a distance from where the object was when the animator first ran.
    AnimationClip& offset(std::string path, Keys keys, Interpolation interpolation = Interpolation::Smooth);
    /// Local Euler angles, which may run past a full turn.
    AnimationClip& rotation(std::string path, Keys keys, Interpolation interpolation = Interpolation::Smooth);
    AnimationClip& scale(std::string path, Keys keys, Interpolation interpolation = Interpolation::Smooth);
    /// Any other number. Unlike transforms, it is neither blended nor put back between states.
    AnimationClip& property(std::string path, Setter setter, std::vector<Keyframe<float>> keys,
                            Interpolation interpolation = Interpolation::Smooth);
    /// Switches the object on at keys of 1 and off at keys of 0.
    AnimationClip& active(std::string path, std::vector<Keyframe<float>> keys);
    /// Called with the animator's object each time playing passes `time`.
    AnimationClip& event(float time, std::function<void(Object&)> callback);
    /// Carries the animator's object along its own axes, in metres a second of the clip.
    AnimationClip& rootMotion(Vec3 velocity);

    float length() const { return length_; }
    bool loops() const { return loops_; }
    const std::vector<Track>& tracks() const { return tracks_; }
    const std::vector<TimedEvent>& events() const { return events_; }
    Vec3 rootVelocity() const { return rootVelocity_; }

private:
    AnimationClip(float seconds, bool loops);
    AnimationClip& add(Track track);

    float length_;
    bool loops_;
    Vec3 rootVelocity_;
    std::vector<Track> tracks_;
    std::vector<TimedEvent> events_;
};

} // namespace kb
