/*
 * Builds shots out of other cameras, player input or several targets. One camera cycles through a
 * list of shots, one orbits its target as the player drags, and a group keeps its object at the
 * weighted middle of its members, so that it can serve as a target itself.
 */
#include "kits/camera_rig/composite_cameras.hpp"

namespace kb {

Shot SequenceCamera::shoot(float seconds, bool fresh) {
    if (shots.empty()) return {object().pose()};
    shownFor_ += seconds;
    const bool cut = fresh || shownFor_ >= secondsEach;
    if (cut) {
        // The index keeps growing and is wrapped where it is used; a fresh start returns to the
        // first shot.
        current_ = fresh ? 0 : current_ + 1;
        shownFor_ = 0;
    }
    VirtualCamera& camera = *shots[current_ % shots.size()];
    camera.followTarget = followTarget;
    camera.lookAtTarget = lookAtTarget;
    return camera.shoot(seconds, cut);
}

Shot FreeLookCamera::shoot(float seconds, bool) {
    const bool turned = xAxis.update(seconds);
    const bool raised = yAxis.update(seconds);
    idleFor_ = turned || raised ? 0 : idleFor_ + seconds;
    // Recentring doesn't count as input, so it goes on until the player moves an axis.
    if (recentreAfter && idleFor_ > *recentreAfter) {
        xAxis.value = lerp(xAxis.value, 0, dampingShare(recentreTime, seconds));
        yAxis.value = lerp(yAxis.value, 0.5f, dampingShare(recentreTime, seconds));
    }
    if (!followTarget) return {object().pose()};

    // `yAxis` is a share from the low orbit at 0 to the high one at 1; `x` is the distance behind
    // the target and `y` the height.
    const Vec2 ring = lerp(lowOrbit, highOrbit, yAxis.value);
    const Quat bearing = angleAxis(headingOf(followTarget->forward()) + xAxis.value, kUp);
    const Vec3 subject = (lookAtTarget ? lookAtTarget : followTarget)->position();
    object().setPosition(followTarget->position() + bearing * Vec3{0, ring.y, -ring.x});
    object().lookAt(subject);
    return {object().pose(), subject, fieldOfView};
}

void TargetGroup::onLateUpdate() {
    Vec3 sum;
    float weight = 0;
    for (const Member& member : members) {
        if (!member.target) continue;
        sum += member.target->position() * member.weight;
        weight += member.weight;
    }
    // Without a positive total weight the object stays where it was.
    if (weight > 0) object().setPosition(sum / weight);
}

} // namespace kb
