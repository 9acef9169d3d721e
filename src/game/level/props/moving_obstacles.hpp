#pragma once

#include "engine/core/component.hpp"

namespace kb {

/// Swings about its z axis.
class Pendulum : public Component {
public:
    float MaxAngleDeflection = 0;
    float speed = 0; ///< radians of the cycle, a second

private:
    void onUpdate() override;
};

/// Runs to and fro along the world's z axis.
class PingPong : public Component {
public:
    float maxValue = 15;
    float minValue = -15;
    float currentValue = 0;
    float direction = 1;
    float speed = 10;

private:
    void onUpdate() override;
};

/// An obstacle of a stunt course: it swings, or else slides to and fro while it spins.
class StuntObjectPingPong : public Component {
public:
    bool isPendulum = false;
    float MaxAngleDeflection = 30;
    float pendulumSpeed = 0;

    /// Along its local x if set, and otherwise y.
    bool isHorizontalPingPong = false;
    float speed = 0; ///< crossings a second
    float minimumDistance = 0;
    float maximumDistance = 0;

    bool isXaxisRoate = false;
    bool isYaxisRotate = false;
    bool isZaxisRotate = false;
    float rotationSpeed = 0; ///< degrees a second

private:
    void onUpdate() override;
};

} // namespace kb
