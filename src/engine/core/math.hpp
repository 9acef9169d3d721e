#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

// Space: x right, y up, z forward, metres. Angles are degrees; a positive yaw turns right.
namespace kb {

// All start as zero (vectors) or identity (rotations, matrices).
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

/// One bit for each of the 32 layers.
using LayerMask = std::uint32_t;
inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
constexpr LayerMask layerBit(int layer) { return LayerMask{1} << layer; }

constexpr float clamp01(float value) { return value < 0 ? 0 : value > 1 ? 1 : value; }
/// `t` is clamped to 0..1.
constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * clamp01(t); }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
constexpr float inverseLerp(float a, float b, float value) { return a == b ? 0 : clamp01((value - a) / (b - a)); }
/// 1 for zero.
constexpr float sign(float value) { return value < 0 ? -1.0f : 1.0f; }
/// Halves go to the even neighbour.
inline int roundToInt(double value) { return static_cast<int>(std::lrint(value)); }
inline int floorToInt(double value) { return static_cast<int>(std::floor(value)); }
inline int ceilToInt(double value) { return static_cast<int>(std::ceil(value)); }
bool approximately(float a, float b);

/// Wraps into 0..length.
float repeat(float value, float length);
float pingPong(float value, float length);
float smoothStep(float from, float to, float t);
/// The shortest turn between two angles, in -180..180.
float deltaAngle(float from, float to);
float lerpAngle(float from, float to, float t);
/// `lerp`, landing on `to` once what is left is within `within` of it: an easing by a share of the way, which would
/// otherwise come nearer in every frame and never arrive.
float easeTowards(float from, float to, float t, float within);
Vec3 easeTowards(Vec3 from, Vec3 to, float t, float within);
float moveTowards(float from, float to, float maxStep);
float moveTowardsAngle(float from, float to, float maxStep);
Vec2 moveTowards(Vec2 from, Vec2 to, float maxStep);
Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep);
/// A critically damped spring that arrives in about `smoothTime` seconds.
float smoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime);
Vec3 smoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float deltaTime);

/// Zero for a vector too short to have a direction.
Vec2 normalized(Vec2 vector);
Vec3 normalized(Vec3 vector);
inline Vec3 flattened(Vec3 vector) { return {vector.x, 0, vector.z}; }
Vec3 projectOnPlane(Vec3 vector, Vec3 normal);
float angleBetween(Vec3 a, Vec3 b);
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);
/// The yaw that faces `direction`, in 0..360.
float headingOf(Vec3 direction);

/// Rolls about z, then pitches about x, then yaws about y.
Quat euler(Vec3 degrees);
inline Quat euler(float pitch, float yaw, float roll) { return euler(Vec3{pitch, yaw, roll}); }
/// The inverse of `euler`, each angle in 0..360.
Vec3 toEuler(Quat rotation);
Quat angleAxis(float degrees, Vec3 axis);
Quat lookRotation(Vec3 forward, Vec3 up = kUp);
Quat fromToRotation(Vec3 from, Vec3 to);
/// `t` is clamped to 0..1.
Quat slerp(Quat a, Quat b, float t);
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
float angleBetween(Quat a, Quat b);
Mat4 composeMatrix(Vec3 position, Quat rotation, Vec3 scale);

struct Pose {
    Vec3 position;
    Quat rotation;
};

struct Ray {
    Vec3 origin;
    Vec3 direction;
    Vec3 at(float distance) const { return origin + direction * distance; }
};

/// An upright rectangle.
struct Rect {
    Vec2 min;
    Vec2 max;
    Vec2 size() const { return max - min; }
    Vec2 centre() const { return (min + max) * 0.5f; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Rect intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    bool operator==(const Rect&) const = default;
};

/// An axis-aligned box; empty until it is given a point.
struct Bounds {
    Vec3 min{kInfinity};
    Vec3 max{-kInfinity};
    bool empty() const { return max.x < min.x; }
    Vec3 size() const { return max - min; }
    Vec3 centre() const { return (min + max) * 0.5f; }
    void include(Vec3 point);
    void include(const Bounds& other);
    bool contains(Vec3 point) const;
    bool intersects(const Bounds& other) const;
    Bounds transformed(const Mat4& matrix) const;
};

} // namespace kb
