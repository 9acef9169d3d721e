#pragma once

#include "engine/physics/collider.hpp"

#include <optional>
#include <vector>

namespace kb {

/// Which colliders a query sees.
struct QueryFilter {
    LayerMask layers = kAllLayers;
    bool triggers = false;
    /// Leaves out this body's colliders.
    const RigidBody* ignore = nullptr;
};

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

/// Queries see every collider where its object is now. Directions need not be of unit length.
namespace Physics {

inline constexpr Vec3 kGravity{0, -9.81f, 0};

/// The nearest hit. A ray doesn't hit a shape that it starts in.
std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kInfinity, const QueryFilter& filter = {});
/// One hit for each collider, nearest first.
std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kInfinity, const QueryFilter& filter = {});
/// The nearest hit of a moving sphere, leaving out what it touches at the start.
std::optional<RaycastHit> sphereCast(const Ray& ray, float radius, float maxDistance, const QueryFilter& filter = {});
/// Nearest first; what the sphere touches at the start is hit at distance 0.
std::vector<RaycastHit> sphereCastAll(const Ray& ray, float radius, float maxDistance, const QueryFilter& filter = {});
std::vector<Collider*> overlapSphere(Vec3 centre, float radius, const QueryFilter& filter = {});
std::vector<Collider*> overlapBox(const Pose& pose, Vec3 size, const QueryFilter& filter = {});

/// Whether two layers meet, in contacts, in triggers and under wheels. All do until told.
void setLayersCollide(int first, int second, bool collide);
bool layersCollide(int first, int second);
/// The layers that `layer` meets.
LayerMask layersMeeting(int layer);

} // namespace Physics
} // namespace kb
