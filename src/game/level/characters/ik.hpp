#pragma once

#include "engine/core/object.hpp"

#include <array>

namespace kb {

/// Bends a character's animated pose so that its body, hands, feet and gaze follow target objects.
/// While not active it works the other way round: the targets follow the pose. Every target is optional.
class IK : public Component {
public:
    struct Limb {
        /// The shoulder or hip, the elbow or knee, and the hand or foot.
        Ref<Object> upper;
        Ref<Object> lower;
        Ref<Object> end;
        Ref<Object> target;
        float positionWeight = 1;
        float rotationWeight = 1;
    };

    bool ikActive = false;
    Ref<Object> hips;
    Ref<Object> torso;
    Ref<Object> head;
    Limb leftFoot;
    Limb rightFoot;
    Limb leftHand;
    Limb rightHand;
    Ref<Object> bodyObj;
    Ref<Object> lookAtObj;
    float lookAtWeight = 1;

private:
    void onUpdate() override;
    void onLateUpdate() override;

    std::array<Limb*, 4> limbs() { return {&leftFoot, &rightFoot, &leftHand, &rightHand}; }
    void moveTargetsToPose();
    void reach(const Limb& limb, Vec3 bendTowards);
    void turnToGaze(Object& joint, float weight);
    /// Notes a joint's pose, to be put back before the next frame's animation.
    Object& borrow(Object& joint);

    std::vector<std::pair<Ref<Object>, Pose>> borrowed_;
};

} // namespace kb
