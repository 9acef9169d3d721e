/*
 * Answers ray, sweep and overlap queries in two stages: the `ColliderTree` picks shapes whose
 * boxes meet the query, then a finer test runs on those that pass the filter. `currentColliders`
 * updates the tree first, so an object moved since the last step is found at its new place. The
 * casts that return lists sort them by distance, and the single-hit casts pick from those lists.
 * Layer rules are kept in `PhysicsWorld` as a mask of ignored layers for each layer.
 */
#include "engine/physics/physics.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace kb {
namespace {

using namespace detail;

// Caps the default infinite distance, since the end point of a ray or sweep has to be finite.
constexpr float kLongestRay = 5000;

ColliderTree& currentColliders() {
    ColliderTree& colliders = physicsWorld().colliders();
    colliders.update();
    return colliders;
}

// A null `ignore` leaves nothing out. Without that check scenery would be dropped, because its
// body is null as well.
bool passes(const PlacedShape& shape, const QueryFilter& filter) {
    return (filter.layers & layerBit(shape.layer())) != 0 && (filter.triggers || !shape.collider.isTrigger()) &&
           (!filter.ignore || shape.body.get() != filter.ignore);
}

/// Exact, where Bullet's iterative test would make wheels tremble on a large slab.
std::optional<RaycastHit> raycastBox(PlacedShape& shape, Vec3 half, const Ray& ray, float maxDistance) {
    const Quat toBox = glm::conjugate(shape.pose.rotation);
    const Vec3 origin = toBox * (ray.origin - shape.pose.position);
    const Vec3 direction = toBox * ray.direction;
    // `enter` is the latest entry between a pair of opposite faces and `leave` the earliest exit;
    // the ray hits if it is inside all three pairs at once. `leave` starts at the maximum
    // distance, so boxes farther off fail the same test.
    float enter = -kInfinity;
    float leave = maxDistance;
    Vec3 normal;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces misses if it runs outside them; between them they set no
        // limit, and there is nothing to divide by.
        if (direction[axis] == 0) {
            if (std::abs(origin[axis]) > half[axis]) return {};
            continue;
        }
        // The face met first looks back along the ray. With half size 1, origin -3 and direction
        // 1, `facing` is -1, `enter` becomes (-1 + 3) / 1 = 2 and `leave` (1 + 3) / 1 = 4.
        const float facing = -sign(direction[axis]);
        leave = std::min(leave, (-facing * half[axis] - origin[axis]) / direction[axis]);
        if (const float distance = (facing * half[axis] - origin[axis]) / direction[axis]; distance > enter) {
            enter = distance;
            normal = {};
            normal[axis] = facing;
        }
    }
    // From the middle of that box `enter` would be -1, which is how a ray that starts inside is
    // turned down.
    if (enter < 0 || enter > leave) return {};
    return RaycastHit{shape.collider, ray.at(enter), shape.pose.rotation * normal, enter};
}

std::vector<Collider*> overlapping(btConvexShape& geometry, const Pose& pose, const QueryFilter& filter) {
    btCollisionObject probe;
    probe.setCollisionShape(&geometry);
    probe.setWorldTransform(toBullet(pose));
    btVector3 min, max;
    geometry.getAabb(probe.getWorldTransform(), min, max);

    std::vector<Collider*> found;
    for (PlacedShape* shape : currentColliders().near(btDbvtVolume::FromMM(min, max)))
        if (passes(*shape, filter) && physicsWorld().overlap(probe, shape->proxy)) found.push_back(&shape->collider);
    return found;
}

// Bullet gives the hit as a fraction of the path, so 0.25 of a 40 m sweep is a distance of 10.
std::optional<RaycastHit> sweepShape(PlacedShape& shape, const btSphereShape& sphere, const Ray& ray, float length) {
    const btTransform from = toBullet(Pose{ray.origin});
    const btTransform to = toBullet(Pose{ray.at(length)});
    btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
    btCollisionWorld::objectQuerySingle(&sphere, from, to, &shape.proxy, shape.geometry.get(),
                                        shape.proxy.getWorldTransform(), result, 0);
    if (!result.hasHit()) return {};
    return RaycastHit{shape.collider, fromBullet(result.m_hitPointWorld), fromBullet(result.m_hitNormalWorld),
                      result.m_closestHitFraction * length};
}

} // namespace

std::optional<RaycastHit> detail::raycastShape(PlacedShape& shape, const Ray& ray, float maxDistance) {
    if (shape.geometry->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        // Bullet stores a box's extents less its collision margin; with the margin they are the
        // full half size.
        const Vec3 half = fromBullet(static_cast<const btBoxShape&>(*shape.geometry).getHalfExtentsWithMargin());
        return raycastBox(shape, half, ray, maxDistance);
    }
    const btTransform from = toBullet(Pose{ray.origin});
    const btTransform to = toBullet(Pose{ray.at(maxDistance)});
    btCollisionWorld::ClosestRayResultCallback result(from.getOrigin(), to.getOrigin());
    btCollisionWorld::rayTestSingle(from, to, &shape.proxy, shape.geometry.get(), shape.proxy.getWorldTransform(),
                                    result);
    if (!result.hasHit()) return {};
    return RaycastHit{shape.collider, fromBullet(result.m_hitPointWorld),
                      normalized(fromBullet(result.m_hitNormalWorld)), result.m_closestHitFraction * maxDistance};
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance, const QueryFilter& filter) {
    const Ray unit{ray.origin, normalized(ray.direction)};
    const float length = std::min(maxDistance, kLongestRay);
    std::vector<RaycastHit> hits;
    if (unit.direction == Vec3{} || length <= 0) return hits;
    for (PlacedShape* shape : currentColliders().along(unit.origin, unit.at(length)))
        if (const auto hit = passes(*shape, filter) ? raycastShape(*shape, unit, length) : std::nullopt)
            hits.push_back(*hit);
    // The tree gives shapes in no order of distance. Hits at equal distances keep the order in
    // which it gave them.
    std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    return hits;
}

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance, const QueryFilter& filter) {
    const std::vector<RaycastHit> hits = raycastAll(ray, maxDistance, filter);
    return hits.empty() ? std::nullopt : std::optional{hits.front()};
}

std::vector<RaycastHit> Physics::sphereCastAll(const Ray& ray, float radius, float maxDistance,
                                               const QueryFilter& filter) {
    const Ray unit{ray.origin, normalized(ray.direction)};
    const float length = std::min(maxDistance, kLongestRay);
    // Done before the tree query below, because `overlapSphere` makes its own and would overwrite
    // the shared result.
    const std::vector<Collider*> touched = overlapSphere(ray.origin, radius, filter);
    std::vector<RaycastHit> hits;
    // What is touched at the start has no point of impact, so the hit gets the start point and a
    // normal against the ray. These hits are returned even if the direction is zero.
    for (Collider* collider : touched) hits.push_back({collider, ray.origin, -unit.direction, 0});
    if (unit.direction == Vec3{} || length <= 0) return hits;

    const btSphereShape sphere(radius);
    btDbvtVolume path = btDbvtVolume::FromCR(toBullet(unit.origin), radius);
    // Stretches the box only towards the motion: radius 1 moving 10 along x covers -1 to 11, not
    // -11 to 11.
    path.SignedExpand(toBullet(unit.direction * length));
    for (PlacedShape* shape : currentColliders().near(path)) {
        // A collider touched at the start is already listed at distance 0, and sweeping it could
        // list it twice.
        if (!passes(*shape, filter) || std::ranges::count(touched, &shape->collider) > 0) continue;
        if (const auto hit = sweepShape(*shape, sphere, unit, length)) hits.push_back(*hit);
    }
    std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    return hits;
}

std::optional<RaycastHit> Physics::sphereCast(const Ray& ray, float radius, float maxDistance,
                                              const QueryFilter& filter) {
    for (const RaycastHit& hit : sphereCastAll(ray, radius, maxDistance, filter))
        if (hit.distance > 0) return hit;
    return {};
}

std::vector<Collider*> Physics::overlapSphere(Vec3 centre, float radius, const QueryFilter& filter) {
    btSphereShape sphere(radius);
    return overlapping(sphere, {centre}, filter);
}

std::vector<Collider*> Physics::overlapBox(const Pose& pose, Vec3 size, const QueryFilter& filter) {
    btBoxShape box(toBullet(size * 0.5f));
    return overlapping(box, pose, filter);
}

void Physics::setLayersCollide(int first, int second, bool collide) {
    // Both masks are written, so that `layersCollide` can read just one and answer alike in either
    // order. For a layer paired with itself the second pass changes nothing.
    for (const auto& [layer, other] : {std::pair{first, second}, std::pair{second, first}}) {
        LayerMask& ignored = physicsWorld().ignoredBy(layer);
        ignored = collide ? ignored & ~layerBit(other) : ignored | layerBit(other);
    }
}

bool Physics::layersCollide(int first, int second) { return (physicsWorld().ignoredBy(first) & layerBit(second)) == 0; }
LayerMask Physics::layersMeeting(int layer) { return ~physicsWorld().ignoredBy(layer); }

} // namespace kb
