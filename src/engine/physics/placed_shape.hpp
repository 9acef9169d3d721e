#pragma once

#include "engine/physics/collider.hpp"

#include <btBulletDynamicsCommon.h>

// This header and those that include it are for engine/physics alone: they expose Bullet.
namespace kb::detail {

inline btVector3 toBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline btTransform toBullet(const Pose& pose) {
    const Quat& q = pose.rotation;
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), toBullet(pose.position));
}
inline Vec3 fromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat fromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

/// An enabled collider as Bullet knows it: scaled, and placed in the world.
struct PlacedShape {
    PlacedShape(Collider& collider, std::uint32_t id);

    static PlacedShape& of(const btCollisionShape& shape) { return *static_cast<PlacedShape*>(shape.getUserPointer()); }
    int layer() const { return collider.object().layer(); }
    bool isDynamic() const;
    /// Follows the collider's object.
    void place();

    Collider& collider;
    /// Never reused, so it tells a collider that was switched off and on from what it was before.
    const std::uint32_t id;
    const Ref<RigidBody> body;
    const Vec3 scale;

    std::vector<Vec3> scaledVertices;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btCollisionShape> geometry;
    /// Answers queries, and stands in the simulation while a dynamic body is near.
    btRigidBody proxy{0, nullptr, nullptr};

    Pose pose;
    Pose poseInBody;
    btDbvtVolume volume;
    btDbvtNode* leaf = nullptr;
    /// Since triggers were last tested.
    bool moved = false;
    /// The last step in which a dynamic body was near.
    std::int64_t neededInStep = 0;
};

} // namespace kb::detail
