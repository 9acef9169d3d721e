#pragma once

#include "engine/core/object.hpp"
#include "engine/input/key.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

/// The on-screen steering wheel: dragged round its centre, it springs back when let go. Give its
/// graphic the hot keys Left and Right (or A and D) and they turn it too.
class Steering : public Component {
public:
    /// The wheel's graphic, which is turned about its pivot.
    Ref<ui::Element> UI_Element;
    /// Degrees each way, and degrees a second.
    float maximumSteeringAngle = 200;
    float wheelReleasedSpeed = 200;

    /// -1 (left) to 1.
    float GetAngle() const { return wheelAngle / maximumSteeringAngle; }
    float GetClampedValue() const { return GetAngle(); }

    void PressEvent(const ui::Pointer& pointer);
    void DragEvent(const ui::Pointer& pointer);
    void ReleaseEvent(const ui::Pointer& pointer);

private:
    void onStart() override;
    void onDisable() override;
    void onUpdate() override;
    float angleOf(Vec2 screenPoint) const;

    Vec2 centerPoint;
    float wheelAngle = 0;
    float wheelPrevAngle = 0;
    bool wheelBeingHeld = false;
    bool turnedByKey_ = false;
    /// The last one pressed decides.
    std::vector<Key> heldKeys_;
};

} // namespace kb
