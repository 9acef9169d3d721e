/*
 * Overrides the animated skeleton late in a frame and takes the changes back in the next update.
 * The hips move first, then torso and head turn, and the limbs bend last, because moving a joint
 * carries those below it. Each joint's local pose is noted just before it is changed, so the
 * changes don't pile up from frame to frame.
 */
#include "game/level/characters/ik.hpp"

namespace kb {
namespace {

constexpr float kBodyGazeWeight = 0.3f;
constexpr float kHeadGazeWeight = 0.6f;
constexpr float kFurthestGazeDegrees = 90;
constexpr Vec3 kRestingGaze{0, 0.5f, 1};

/// Turns a joint so that a point that it carries lines up with `goal`.
void aim(Object& joint, Vec3 carried, Vec3 goal) {
    joint.setRotation(fromToRotation(carried - joint.position(), goal - joint.position()) * joint.rotation());
}

} // namespace

void IK::onUpdate() {
    // Putting the poses back in the order they were noted works because they are local and each
    // joint is noted once a frame. A second note would hold an already bent pose and win.
    for (const auto& [joint, pose] : borrowed_) {
        if (!joint) continue;
        joint->setLocalPosition(pose.position);
        joint->setLocalRotation(pose.rotation);
    }
    borrowed_.clear();
}

void IK::onLateUpdate() {
    if (!hips) return;
    if (!ikActive) return moveTargetsToPose();
    if (bodyObj) borrow(*hips).setPose(bodyObj->pose());
    if (lookAtObj && torso && head) {
        turnToGaze(*torso, kBodyGazeWeight);
        turnToGaze(*head, kHeadGazeWeight);
    }
    for (const Limb* leg : {&leftFoot, &rightFoot}) reach(*leg, hips->forward());
    for (const Limb* arm : {&leftHand, &rightHand}) reach(*arm, -hips->forward());
}

// With the targets kept on the pose, switching `ikActive` on starts from about where the body
// already is.
void IK::moveTargetsToPose() {
    if (bodyObj) bodyObj->setPose(hips->pose());
    for (const Limb* limb : limbs())
        if (limb->target && limb->end) limb->target->setPose(limb->end->pose());
    if (lookAtObj) lookAtObj->setPosition(hips->position() + hips->rotation() * kRestingGaze);
}

void IK::reach(const Limb& limb, Vec3 bendTowards) {
    if (!limb.target || !limb.end) return;
    const Vec3 base = limb.upper->position();
    const Vec3 goal = lerp(limb.end->position(), limb.target->position(), limb.positionWeight);
    const float upper = glm::distance(base, limb.lower->position());
    const float lower = glm::distance(limb.lower->position(), limb.end->position());
    const float span = std::min(glm::distance(base, goal), upper + lower);
    if (limb.positionWeight > 0 && span > 0) {
        // The two bones and the span make a triangle, whose apex is the elbow or knee.
        const Vec3 direction = normalized(goal - base);
        // With two bones of 0.3 and a span of 0.4, `along` is 0.16 / 0.8 = 0.2 and `aside` about
        // 0.22. A goal out of reach has its span cut to 0.6, which gives 0.3 and 0: a straight
        // limb.
        const float along = (upper * upper - lower * lower + span * span) / (2 * span);
        const float aside = std::sqrt(std::max(0.0f, upper * upper - along * along));
        const Vec3 apex = base + along * direction + aside * normalized(projectOnPlane(bendTowards, direction));
        aim(borrow(*limb.upper), limb.lower->position(), apex);
        // Turning the upper bone has moved the end, so its position has to be read afresh here.
        aim(borrow(*limb.lower), limb.end->position(), goal);
    }
    borrow(*limb.end).setRotation(slerp(limb.end->rotation(), limb.target->rotation(), limb.rotationWeight));
}

void IK::turnToGaze(Object& joint, float weight) {
    const Vec3 direction = normalized(lookAtObj->position() - head->position());
    if (direction == Vec3{}) return;
    // The cap comes before the weight, so at full `lookAtWeight` the torso turns by at most 27
    // degrees and the head by 54.
    const Quat facing = rotateTowards(joint.rotation(), lookRotation(direction, joint.up()), kFurthestGazeDegrees);
    borrow(joint).setRotation(slerp(joint.rotation(), facing, weight * lookAtWeight));
}

Object& IK::borrow(Object& joint) {
    borrowed_.emplace_back(joint, Pose{joint.localPosition(), joint.localRotation()});
    return joint;
}

} // namespace kb
