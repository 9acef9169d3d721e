#pragma once

#include "engine/core/object.hpp"
#include "kits/camera_rig/camera_input.hpp"

#include <optional>

namespace kb {

class Collider;

/// Shapes such as awnings, canopies, tree crowns and sign plates, which cameras keep out of but nothing else meets, lie
/// on this layer. As with solid things, the narrow ones may come between a camera and its target.
inline constexpr int kSightOnlyLayer = 29;

/// Puts `object` on `kSightOnlyLayer` and makes `collider` one of its shapes.
void blockSightOnly(Object& object, Collider& collider);
/// Triggers on these layers, such as street props that a car knocks over, are kept out of as solid things are.
void keepCamerasOutOfTriggers(LayerMask layers);

/// Metres that a camera keeps between its lens and whatever it keeps out of: more than its near clip.
inline constexpr float kCameraRoom = 0.45f;

/// What a virtual camera would show.
struct Shot {
    Pose pose;
    /// What it is looking at: a blend swings round this point rather than through it.
    Vec3 subject;
    float fieldOfView = 50;
    float nearClip = 0.3f;
    /// The point from which it was kept clear of walls, if it was.
    std::optional<Vec3> clearFrom;
    /// What it follows, whose own shapes it may come near.
    Ref<Object> followed;
};

/// The share of the way from `from` to `to` that a camera can go before it comes within `room` of a wall or overhead
/// scenery, or of anything else, a tree, a post, a person or a vehicle, that it would otherwise end up in. What is
/// under `followed` is left out.
float clearShare(Vec3 from, Vec3 to, float room = kCameraRoom, const Object* followed = nullptr);

/// Anything that the `CameraBrain` can show. Of those enabled, the one of highest priority is live,
/// and of equals the one enabled last.
class ShotSource : public Component {
public:
    Ref<Object> followTarget;
    Ref<Object> lookAtTarget;
    int priority = 0;
    /// Going to or from this is a cut: a blend would pass through the bodywork.
    bool cuts = false;

    static ShotSource* best();
    /// Moves on by `seconds`. When `fresh` it has not been watching, and starts with no lag.
    virtual Shot shoot(float seconds, bool fresh) = 0;

private:
    void onEnable() override;
    void onDisable() override;
};

/// Keeps a camera at an offset from its target. Damping is seconds to catch up.
struct Follow {
    enum class Binding {
        /// Turns with the target's heading, and stays level.
        Heading,
        /// Also pitches with it.
        Slope,
        /// Fixed to it, as if bolted on.
        Rigid,
        World
    };

    Vec3 offset;
    Binding binding = Binding::Heading;
    /// Degrees by which the offset is swung round the target.
    float turn = 0;
    /// Sideways, up and along.
    Vec3 damping;
    float yawDamping = 0;
    float pitchDamping = 0;
};

/// Aims a camera so that its subject is at a place on the screen.
struct Framing {
    /// From the target to the subject, along the target's heading.
    Vec3 offset;
    /// From the top of the screen.
    float screenY = 0.5f;
};

/// Lets the player swing the follow offset round the target, in degrees.
struct OrbitAim {
    InputAxis horizontal{.wraps = true};
    InputAxis vertical{.min = -15, .max = 45};
};

/// One way of looking at a target. Without `follow` it stays where its object is; without `framing`
/// it faces as its target does.
class VirtualCamera : public ShotSource {
public:
    float fieldOfView = 50;
    float nearClip = 0.3f;
    std::optional<Follow> follow;
    std::optional<Framing> framing;
    std::optional<OrbitAim> orbit;
    /// If set, walls and overhead scenery between this point on the target and the camera push the camera in.
    std::optional<Vec3> keepClearFrom;
    /// When it cuts in, it looks from whichever side of the target is clearer, mirroring its offsets.
    bool takesClearerSide = false;

    Shot shoot(float seconds, bool fresh) override;

private:
    Pose followed(const Object& target, float seconds, bool fresh);
    Vec3 keptClear(Vec3 from, Vec3 wanted, float seconds, bool fresh);
    /// Mirrors the offsets if the other side is clearer, and says where the camera then wants to be.
    Vec3 clearerSide(Vec3 from, const Pose& wanted);

    Vec3 anchor_;
    Vec3 lastTargetPosition_;
    float yaw_ = 0;
    float pitch_ = 0;
    float clearShare_ = 1;
};

} // namespace kb
