#pragma once

#include "engine/core/object.hpp"
#include "engine/render/fwd.hpp"

namespace kb {

class RigidBody;
class WheelCollider;

/// The latest skid marks of all AI cars, as one mesh in its object's `MeshRenderer`.
class SAICSkidmarks : public Component {
public:
    int maxMarks = 1024;
    float markWidth = 0.275f;
    float groundOffset = 0.02f;

    /// Continues the mark `lastIndex`, or begins one for -1. Gives the new index, or -1 for a negative intensity.
    int AddSkidMark(Vec3 pos, Vec3 normal, float intensity, int lastIndex);

private:
    struct markSection {
        Vec3 pos;
        Vec3 normal;
        Vec3 posl;
        Vec3 posr;
        float intensity = 0;
        int lastIndex = -1;
    };

    void onAwake() override;
    void onStart() override { object().setPosition({}); }
    void onLateUpdate() override;

    std::vector<markSection> skidmarks; // a ring
    int numMarks = 0;
    bool updated = false;
    std::shared_ptr<Mesh> mesh_;
};

/// On an AI car's wheel collider: leaves marks while it slides.
class SAICWheelSkidmarks : public Component {
public:
    /// The car; the one above the wheel if none is set.
    Ref<Object> vehicle;
    float startSlipValue = 0.25f;

private:
    void onStart() override;
    void onFixedUpdate() override;

    Ref<WheelCollider> wheel_;
    Ref<RigidBody> body_;
    Ref<SAICSkidmarks> marks_;
    int lastSkidmark = -1;
};

using SAICWheelCollider = SAICWheelSkidmarks;

} // namespace kb
