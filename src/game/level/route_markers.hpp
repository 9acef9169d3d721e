#pragma once

#include "engine/core/component.hpp"

namespace kb {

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
