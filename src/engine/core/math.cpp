/*
 * Does the arithmetic for easing, angles, rotations and boxes on top of glm. Angles are in degrees
 * and become radians only for the trigonometry. `normalized` returns zero for a vector too short
 * to have a direction, and the functions that build rotations test for that zero to pick another
 * axis instead of dividing by it.
 */
#include "engine/core/math.hpp"

namespace kb {
namespace {

constexpr float kShortestDirection = 1e-6f;

// Lands exactly on `to` instead of passing it: from 0 to 10 by 3 gives 3, and from 9 gives 10. The
// test for 0 guards the division when `maxStep` is negative, which moves away from `to`.
template <class Vector> Vector stepTowards(Vector from, Vector to, float maxStep) {
    const float distance = glm::length(to - from);
    return distance == 0 || distance <= maxStep ? to : from + (to - from) * (maxStep / distance);
}

// The exact solution of a critically damped spring, so two half steps match one whole step up to
// rounding. `velocity` is the state the caller keeps between calls. From 1 to 0 at rest, with a
// smooth time of 0.5 and a step of 0.25: frequency 4, decay 0.368, drift 1, result 0.736, velocity
// -1.47.
template <class Value> Value springTowards(Value from, Value to, Value& velocity, float smoothTime, float deltaTime) {
    const float frequency = 2 / std::max(smoothTime, 1e-4f);
    const float decay = std::exp(-frequency * deltaTime);
    const Value offset = from - to;
    const Value drift = (velocity + offset * frequency) * deltaTime;
    velocity = (velocity - drift * frequency) * decay;
    return to + (offset + drift) * decay;
}

template <class Vector> Vector unitOrZero(Vector vector) {
    const float length = glm::length(vector);
    return length > kShortestDirection ? vector / length : Vector{};
}

/// Rounding noise just below zero must read as 0, not as 360.
float wrapDegrees(float degrees) { return degrees < -1e-4f ? degrees + 360 : std::max(degrees, 0.0f); }

// Expects a unit vector. Near the vertical it crosses with `kForward`, as a cross product with a
// parallel axis is zero and cannot be normalised.
Vec3 anyPerpendicular(Vec3 direction) {
    return glm::normalize(glm::cross(std::abs(direction.y) < 0.99f ? kUp : kForward, direction));
}

} // namespace

// The tolerance is absolute up to 1 and relative beyond: 1000 and 1000.0005 are equal, 0 and
// 0.0005 are not.
bool approximately(float a, float b) { return std::abs(a - b) <= 1e-6f * std::max({std::abs(a), std::abs(b), 1.0f}); }
// Needs a positive length. `floor` makes negative values wrap upwards, so -30 in 360 gives 330;
// the clamp removes rounding error at either end.
float repeat(float value, float length) {
    return std::clamp(value - std::floor(value / length) * length, 0.0f, length);
}
// Rises to `length` and falls back: with length 3, the value 5 gives 3 - |5 - 3| = 1.
float pingPong(float value, float length) { return length - std::abs(repeat(value, length * 2) - length); }
float smoothStep(float from, float to, float t) { return lerp(from, to, glm::smoothstep(0.0f, 1.0f, t)); }

// The shorter way round, above -180 and up to 180: from 350 to 10 is 20, from 10 to 350 is -20.
float deltaAngle(float from, float to) {
    const float turn = repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}
float lerpAngle(float from, float to, float t) { return from + deltaAngle(from, to) * clamp01(t); }

// Snaps to `to` once near, as easing by a fraction each time would only creep closer.
float easeTowards(float from, float to, float t, float within) {
    const float eased = lerp(from, to, t);
    return std::abs(to - eased) <= within ? to : eased;
}

Vec3 easeTowards(Vec3 from, Vec3 to, float t, float within) {
    const Vec3 eased = lerp(from, to, t);
    return glm::distance(eased, to) <= within ? to : eased;
}

float moveTowards(float from, float to, float maxStep) { return stepTowards(from, to, maxStep); }
Vec2 moveTowards(Vec2 from, Vec2 to, float maxStep) { return stepTowards(from, to, maxStep); }
Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) { return stepTowards(from, to, maxStep); }
// A partial step is not wrapped: from 350 to 10 by 15 gives 365.
float moveTowardsAngle(float from, float to, float maxStep) {
    const float turn = deltaAngle(from, to);
    return std::abs(turn) <= maxStep ? to : from + sign(turn) * maxStep;
}

float smoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime) {
    return springTowards(from, to, velocity, smoothTime, deltaTime);
}
Vec3 smoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float deltaTime) {
    return springTowards(from, to, velocity, smoothTime, deltaTime);
}

Vec2 normalized(Vec2 vector) { return unitOrZero(vector); }
Vec3 normalized(Vec3 vector) { return unitOrZero(vector); }

// The normal may have any length; a zero one leaves the vector as it is.
Vec3 projectOnPlane(Vec3 vector, Vec3 normal) {
    const Vec3 unit = normalized(normal);
    return vector - unit * glm::dot(vector, unit);
}
// Needs no unit vectors, and stays accurate for nearly parallel ones, where an arc cosine loses
// precision.
float angleBetween(Vec3 a, Vec3 b) { return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * kRadToDeg; }
float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    return angleBetween(from, to) * sign(glm::dot(axis, glm::cross(from, to)));
}
float headingOf(Vec3 direction) { return wrapDegrees(std::atan2(direction.x, direction.z) * kRadToDeg); }

Quat angleAxis(float degrees, Vec3 axis) { return glm::angleAxis(degrees * kDegToRad, normalized(axis)); }

// The rightmost factor applies first: roll about `kForward`, then pitch about `kRight`, then yaw
// about `kUp`. `toEuler` relies on this order.
Quat euler(Vec3 degrees) {
    const Vec3 radians = degrees * kDegToRad;
    return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) * glm::angleAxis(radians.z, kForward);
}

Vec3 toEuler(Quat rotation) {
    const Mat3 axes = glm::mat3_cast(rotation);
    // The horizontal length of the rotated forward axis. It is never negative, so pitch stays
    // within 90 degrees of level, and -30 is returned as 330.
    const float level = std::hypot(axes[2].x, axes[2].z);
    const float pitch = std::atan2(-axes[2].y, level);
    // Looking straight up or down, yaw and roll are one turn: it is all given to yaw.
    const bool vertical = level < 1e-4f;
    const float yaw = vertical ? std::atan2(-axes[0].z, axes[0].x) : std::atan2(axes[2].x, axes[2].z);
    const float roll = vertical ? 0 : std::atan2(axes[0].y, axes[1].y);
    return {wrapDegrees(pitch * kRadToDeg), wrapDegrees(yaw * kRadToDeg), wrapDegrees(roll * kRadToDeg)};
}

// `up` is only a hint: the real up axis is rebuilt at right angles to the other two. If it is
// parallel to `forward`, any perpendicular serves as the side axis.
Quat lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = normalized(forward);
    if (z == Vec3{}) return {};
    Vec3 x = normalized(glm::cross(up, z));
    if (x == Vec3{}) x = anyPerpendicular(z);
    return glm::normalize(glm::quat_cast(Mat3{x, glm::cross(z, x), z}));
}

Quat fromToRotation(Vec3 from, Vec3 to) {
    const Vec3 axis = normalized(glm::cross(normalized(from), normalized(to)));
    if (axis != Vec3{}) return angleAxis(angleBetween(from, to), axis);
    // No axis means parallel, opposite or zero vectors. Opposite ones need a half turn, about any
    // perpendicular.
    return glm::dot(from, to) >= 0 ? Quat{} : angleAxis(180, anyPerpendicular(normalized(from)));
}

Quat slerp(Quat a, Quat b, float t) { return glm::normalize(glm::slerp(a, b, clamp01(t))); }

// A quaternion and its negative are the same rotation, so the sign of w is dropped and the angle
// stays within 0 to 180. The conjugate is the inverse only for unit quaternions.
float angleBetween(Quat a, Quat b) {
    const Quat turn = glm::conjugate(a) * b;
    return 2 * std::atan2(glm::length(Vec3{turn.x, turn.y, turn.z}), std::abs(turn.w)) * kRadToDeg;
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    return angle <= maxDegrees || angle == 0 ? to : slerp(from, to, maxDegrees / angle);
}

// Scales first, then rotates, then moves, with each column a scaled axis.
Mat4 composeMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    const Mat3 axes = glm::mat3_cast(rotation);
    return {Vec4{axes[0] * scale.x, 0}, Vec4{axes[1] * scale.y, 0}, Vec4{axes[2] * scale.z, 0}, Vec4{position, 1}};
}

void Bounds::include(Vec3 point) { include(Bounds{point, point}); }
void Bounds::include(const Bounds& other) {
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
}
// Treats the point as a box without size; touching a face counts as inside.
bool Bounds::contains(Vec3 point) const { return intersects({point, point}); }
bool Bounds::intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(min, other.max)) && glm::all(glm::lessThanEqual(other.min, max));
}

Bounds Bounds::transformed(const Mat4& matrix) const {
    if (empty()) return {};
    const Vec3 middle{matrix * Vec4{centre(), 1}};
    // Absolute matrix entries add up the furthest reach along each axis: a box of half size 1
    // turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 in x and z.
    const Vec3 reach =
        Mat3{glm::abs(Vec3{matrix[0]}), glm::abs(Vec3{matrix[1]}), glm::abs(Vec3{matrix[2]})} * (size() * 0.5f);
    return {middle - reach, middle + reach};
}

} // namespace kb
