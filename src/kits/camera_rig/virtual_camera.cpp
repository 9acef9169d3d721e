#include "kits/camera_rig/virtual_camera.hpp"

#include "engine/physics/physics.hpp"
#include "engine/physics/rigid_body.hpp"

namespace kb {
namespace {

/// A target that goes further than this in a frame was put there, and is not chased.
constexpr float kTeleportDistance = 8;
/// Anything narrower, such as a post or a trunk, may pass in front of the camera.
constexpr float kNarrowestWall = 2;
constexpr float kSecondsToBackOut = 1.6f;
/// How far ahead a camera with no subject is taken to be looking.
constexpr float kIdleFocus = 10;

/// In the order of enabling.
std::vector<ShotSource*> enabledSources;

Quat headingRotation(const Object& object) { return angleAxis(headingOf(object.forward()), kUp); }

LayerMask solidTriggerLayers = 0;

/// What the camera keeps out of all the way to the target: fixed scenery, but not the vehicles, the people, the props
/// or the zones.
bool blocksSight(const Collider& collider) {
    const Vec3 size = collider.bounds().size();
    if (std::max(size.x, size.z) < kNarrowestWall) return false;
    return collider.object().layer() == kSightOnlyLayer || (!collider.isTrigger() && !collider.attachedBody());
}

/// What the camera itself keeps out of, wherever it may be: anything solid, overhead scenery and street props, but
/// not the zones.
bool keepsCameraOut(const Collider& collider, const Object* followed) {
    const Object& object = collider.object();
    const RigidBody* body = collider.attachedBody();
    if (followed && (object.isUnder(*followed) || (body && &body->object() == followed))) return false;
    return !collider.isTrigger() || object.layer() == kSightOnlyLayer ||
           (solidTriggerLayers & layerBit(object.layer()));
}

} // namespace

void blockSightOnly(Object& object, Collider& collider) {
    for (int layer = 0; layer < kLayerCount; ++layer) Physics::setLayersCollide(kSightOnlyLayer, layer, false);
    object.setLayer(kSightOnlyLayer);
    collider.setTrigger(true);
}

void keepCamerasOutOfTriggers(LayerMask layers) { solidTriggerLayers = layers; }

ShotSource* ShotSource::best() {
    ShotSource* best = nullptr;
    for (ShotSource* source : enabledSources)
        if (!best || source->priority >= best->priority) best = source;
    return best;
}

void ShotSource::onEnable() { enabledSources.push_back(this); }
void ShotSource::onDisable() { std::erase(enabledSources, this); }

float clearShare(Vec3 from, Vec3 to, float room, const Object* followed) {
    const float length = glm::distance(from, to);
    if (length <= 0) return 1;
    // Something narrow between the target and the camera may pass; the camera must not end up in it.
    std::vector<Collider*> atTheEnd = Physics::overlapSphere(to, room, {.triggers = true});
    std::erase_if(atTheEnd, [&](const Collider* collider) { return !keepsCameraOut(*collider, followed); });
    for (const RaycastHit& hit : Physics::sphereCastAll({from, to - from}, room, length, {.triggers = true})) {
        if (hit.distance <= 0) continue;
        if (blocksSight(*hit.collider) || std::ranges::count(atTheEnd, hit.collider.get()) > 0)
            return hit.distance / length;
    }
    return 1;
}

Shot VirtualCamera::shoot(float seconds, bool fresh) {
    Pose pose = object().pose();
    std::optional<Vec3> clearFrom;
    Ref<Object> keptClearOf;
    if (follow && followTarget) {
        const Vec3 place = followTarget->position();
        fresh = glm::distance(std::exchange(lastTargetPosition_, place), place) > kTeleportDistance || fresh;
        pose = followed(*followTarget, seconds, fresh);
        if (keepClearFrom) {
            keptClearOf = followTarget;
            clearFrom = place + headingRotation(*followTarget) * *keepClearFrom;
            if (fresh && takesClearerSide) pose.position = clearerSide(*clearFrom, pose);
            pose.position = keptClear(*clearFrom, pose.position, seconds, fresh);
        }
    }

    Vec3 subject = pose.position + pose.rotation * kForward * kIdleFocus;
    if (framing && lookAtTarget) {
        // From the followed point, so that the bumps which the follow smooths away don't shake the aim.
        const bool followsSubject = follow && followTarget == lookAtTarget;
        subject = followsSubject ? anchor_ + angleAxis(yaw_, kUp) * framing->offset
                                 : lookAtTarget->position() + headingRotation(*lookAtTarget) * framing->offset;
        const float tilt = std::atan((1 - 2 * framing->screenY) * std::tan(fieldOfView / 2 * kDegToRad)) * kRadToDeg;
        pose.rotation = lookRotation(subject - pose.position) * euler(tilt, 0, 0);
    }
    object().setPose(pose);
    return {pose, subject, fieldOfView, nearClip, clearFrom, keptClearOf};
}

Pose VirtualCamera::followed(const Object& target, float seconds, bool fresh) {
    using enum Follow::Binding;
    const auto share = [&](float dampingTime) { return fresh ? 1 : dampingShare(dampingTime, seconds); };
    const Vec3 ahead = target.forward();
    const float slope = -std::asin(std::clamp(ahead.y, -1.0f, 1.0f)) * kRadToDeg;
    yaw_ = lerpAngle(yaw_, follow->binding == World ? 0 : headingOf(ahead), share(follow->yawDamping));
    pitch_ = lerp(pitch_, follow->binding == Slope ? slope : 0, share(follow->pitchDamping));
    const Quat frame = follow->binding == Rigid ? target.rotation() : euler(pitch_, yaw_, 0);

    const Vec3 lag = glm::conjugate(frame) * (anchor_ - target.position());
    const Vec3 caughtUp{share(follow->damping.x), share(follow->damping.y), share(follow->damping.z)};
    anchor_ = target.position() + frame * (lag * (1.0f - caughtUp));

    Quat swing = angleAxis(follow->turn, kUp);
    if (orbit) {
        orbit->horizontal.update(seconds);
        orbit->vertical.update(seconds);
        swing *= euler(orbit->vertical.value, orbit->horizontal.value, 0);
    }
    return {anchor_ + frame * swing * follow->offset, frame * swing};
}

Vec3 VirtualCamera::clearerSide(Vec3 from, const Pose& wanted) {
    // Room to see past a shop's sign and awning, rather than only to keep out of them.
    constexpr float kRoom = 1.5f;
    constexpr float kWorthCrossingFor = 0.1f; // of the way to the camera
    const Vec3 mirror{-1, 1, 1};
    const Vec3 across = anchor_ + wanted.rotation * (follow->offset * mirror);
    const Object* target = followTarget.get();
    if (clearShare(from, across, kRoom, target) < clearShare(from, wanted.position, kRoom, target) + kWorthCrossingFor)
        return wanted.position;
    follow->offset *= mirror;
    if (framing) framing->offset *= mirror;
    return across;
}

Vec3 VirtualCamera::keptClear(Vec3 from, Vec3 wanted, float seconds, bool fresh) {
    const float free = clearShare(from, wanted, kCameraRoom, followTarget.get());
    // In at once, out gently.
    clearShare_ = fresh ? free : std::min(free, lerp(clearShare_, free, dampingShare(kSecondsToBackOut, seconds)));
    return lerp(from, wanted, clearShare_);
}

} // namespace kb
