#pragma once

#include "engine/core/component.hpp"

namespace kb {

/// The arrow that points from the car to the current spot. It hides itself on its first frame, and
/// is shown when the driving starts.
class Compass : public Component {
public:
    static inline Ref<Compass> instance;

    float yOffset = 0.35f;
    /// Degrees that its tip dips.
    float rollvalue = 10;

    void ToggleCompass(bool visible);

private:
    void onAwake() override { instance = this; }
    void onStart() override;
    void onUpdate() override;

    float yaw_ = 0;
};

/// Carries the compass, its first child, along with the main camera, so that the arrow keeps its
/// place on the screen and is seen from above.
class CompassMount : public Component {
public:
    CompassMount() { executionOrder = kAfterCameras; }

private:
    static constexpr int kAfterCameras = 1000;

    void onLateUpdate() override;
};

/// Bobs and spins its object, to catch the eye.
class Hover : public Component {
    void onUpdate() override;
};

} // namespace kb
