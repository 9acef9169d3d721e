#pragma once

#include "engine/physics/collider.hpp"

#include <optional>

namespace kb {

namespace detail {
class WheelSolver;
}

/// A tyre's grip in one direction, as a multiple of its load, against how fast it slides (m/s).
struct FrictionCurve {
    float extremumSlip = 0.2f;
    float extremumValue = 1;
    float asymptoteSlip = 0.5f;
    float asymptoteValue = 0.75f;
    float stiffness = 1;

    /// The extremum's value up to its slip, then a line to the asymptote; times the stiffness.
    float gripAt(float slip) const;
};

struct SuspensionSpring {
    /// Newtons a metre, and newton seconds a metre.
    float spring = 35000;
    float damper = 4500;
    /// Where the wheel rests under the body's weight: 0 is fully extended, 1 fully compressed.
    float targetPosition = 0.5f;
};

struct WheelHit {
    Ref<Collider> collider;
    /// The bottom of the tyre.
    Vec3 point;
    Vec3 normal;
    /// Newtons.
    float force = 0;
    /// Metres a second of sliding; 0 while the tyre holds.
    float forwardSlip = 0;
    float sidewaysSlip = 0;
};

/// A sprung, driven, braked and steered wheel of the `RigidBody` above it. Its object is the hub at
/// full compression. It rolls on scenery and kinematic bodies, and nothing collides with it.
class WheelCollider : public Component {
public:
    float radius = 0.5f;
    /// Resists spinning only; it adds no weight.
    float mass = 20;
    float suspensionDistance = 0.3f;
    SuspensionSpring suspensionSpring;
    /// A driven wheel never spins faster than the road by more than this curve's extremum slip.
    FrictionCurve forwardFriction{.extremumSlip = 0.4f, .asymptoteSlip = 0.8f, .asymptoteValue = 0.5f};
    FrictionCurve sidewaysFriction;
    /// The most grip that either curve can give.
    float maxGrip = 1.6f;

    /// Newton metres. Any brake torque is stable.
    float motorTorque = 0;
    float brakeTorque = 0;
    /// Degrees to the right, as for a wheel on the centre line: the inner wheel turns a little more.
    float steerAngle = 0;

    float rpm() const { return spin_ * 60 / (2 * kPi); }
    bool isGrounded() const { return hit_.has_value(); }
    const std::optional<WheelHit>& groundHit() const { return hit_; }
    /// Where to draw the wheel: sprung, steered and spun.
    Pose worldPose() const;

private:
    friend class detail::WheelSolver;

    /// What the last step needed, which is the best first guess for the next.
    struct Impulses {
        float spring = 0;
        float bumpStop = 0;
        float forward = 0;
        float sideways = 0;
    };

    void onEnable() override;
    void onDisable() override;

    Ref<RigidBody> body_;
    std::optional<WheelHit> hit_;
    Impulses impulses_;
    float extension_ = 0; // metres below full compression; negative in the bump stop
    float spin_ = 0;      // radians a second
    float spinAngle_ = 0; // degrees
};

} // namespace kb
