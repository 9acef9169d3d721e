/*
 * Moves obstacles on repeating paths, frame by frame: swings and slides follow the game clock,
 * while PingPong steps a stored value between two limits.
 */
#include "game/level/props/moving_obstacles.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"

namespace kb {
namespace {

void swing(Object& object, float maxDegrees, float speed) {
    // The sine takes radians, so a full swing lasts 2 * pi / speed seconds: about 3.1 s at speed
    // 2.
    object.setLocalEulerAngles({0, 0, maxDegrees * static_cast<float>(std::sin(Time::time() * speed))});
}

} // namespace

void Pendulum::onUpdate() { swing(object(), MaxAngleDeflection, speed); }

void PingPong::onUpdate() {
    currentValue += speed * Time::deltaTime() * direction;
    if (currentValue >= maxValue || currentValue <= minValue) {
        // An overshoot is cut back to the limit: with a maximum of 5, a step to 5.2 becomes 5 and
        // the direction turns negative.
        currentValue = currentValue >= maxValue ? maxValue : minValue;
        // Set, not negated: a paused frame at either end would turn it round again.
        direction = currentValue == maxValue ? -std::abs(direction) : std::abs(direction);
    }
    object().setPosition({0, 0, currentValue});
}

void StuntObjectPingPong::onUpdate() {
    if (isPendulum) return swing(object(), MaxAngleDeflection, pendulumSpeed);
    // Starts from the present position so that the other axes keep their values. At speed 0.5, one
    // way takes 2 s.
    Vec3 position = object().localPosition();
    (isHorizontalPingPong ? position.x : position.y) =
        lerp(minimumDistance, maximumDistance, pingPong(static_cast<float>(Time::time()) * speed, 1));
    object().setLocalPosition(position);

    const float degrees = rotationSpeed * Time::deltaTime();
    if (isYaxisRotate) object().rotate(kUp * degrees);
    if (isXaxisRoate) object().rotate(-kRight * degrees);
    if (isZaxisRotate) object().rotate(kForward * degrees);
}

} // namespace kb
