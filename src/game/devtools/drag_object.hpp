#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace kb {

class Camera;
class RigidBody;

/// Lets a developer pick up a prop: with left Alt held, the right mouse button over it takes it, dragging moves it at
/// the same distance from the camera, and the arrow keys turn it while Alt is held. Letting go drops it.
class Nl_DragObject : public Component {
public:
    /// The level's camera; the main camera unless a level gives its own.
    static inline Ref<Camera> Cam;
    /// Degrees a second at a full turn of a key.
    static constexpr float kTurnSpeed = 100;

    Ref<RigidBody> rigidboy;
    float distanceZ = 0;
    bool isTaken = false;
    Vec3 offset{0};

private:
    void onStart() override;
    void onUpdate() override;

    bool pointerIsOver() const;
    Vec3 underPointer() const;
    void take();
    void drop();
    void turn();
};

} // namespace kb
