#pragma once

#include "engine/core/object.hpp"

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace kb {

class RigidBody;

namespace detail {
class ColliderTree;
struct PlacedShape;
} // namespace detail

/// A shape that blocks, or as a trigger senses. It belongs to the nearest `RigidBody` at or above
/// its object; with none it is scenery, which costs nothing while it stands still.
///
/// Contact and trigger callbacks come once for each pair of colliders, and go to every component,
/// enabled or not, on the collider's object and on its body's. Contacts need a dynamic body.
/// Triggers need a body of any kind on one side, but a kinematic body's trigger doesn't sense solid
/// scenery. A pair that ends because a collider is disabled or destroyed sends no exit.
class Collider : public Component {
public:
    struct Box {
        Vec3 size;
    };
    struct Sphere {
        float radius;
    };
    struct Capsule {
        float radius;
        float height;
    };
    struct Triangles {
        std::vector<Vec3> vertices;
        std::vector<std::uint32_t> indices;
        bool convex;
    };
    using Geometry = std::variant<Box, Sphere, Capsule, Triangles>;

    ~Collider() override;

    const Geometry& geometry() const { return geometry_; }
    /// In the object's space.
    Vec3 centre() const { return centre_; }
    bool isTrigger() const { return trigger_; }
    Collider& setTrigger(bool trigger);

    bool hasTag(std::string_view tag) const { return object().hasTag(tag); }
    /// Null for scenery.
    RigidBody* attachedBody() const;
    /// In the world.
    Bounds bounds() const;
    /// The point itself if it is inside, or if this is disabled.
    Vec3 closestPoint(Vec3 point) const;

protected:
    Collider(Geometry geometry, Vec3 centre);
    void setGeometry(Geometry geometry);

private:
    friend class RigidBody;
    friend class detail::ColliderTree;

    void onEnable() override;
    void onDisable() override;
    void onParentChanged() override;
    void onTransformChanged() override;
    void rebuild();

    Geometry geometry_;
    Vec3 centre_;
    bool trigger_ = false;
    bool queued_ = false;
    std::unique_ptr<detail::PlacedShape> shape_;
};

/// `object.add<BoxCollider>(Vec3{4, 3, 10}).setTrigger(true);`
class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vec3 size = Vec3{1}, Vec3 centre = {}) : Collider(Box{size}, centre) {}
    Vec3 size() const { return std::get<Box>(geometry()).size; }
    void setSize(Vec3 size) { setGeometry(Box{size}); }
};

/// Grows with the object's largest scale.
class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, Vec3 centre = {}) : Collider(Sphere{radius}, centre) {}
    float radius() const { return std::get<Sphere>(geometry()).radius; }
};

/// Stands along the object's y axis; the height includes both caps.
class CapsuleCollider : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2, Vec3 centre = {})
        : Collider(Capsule{radius, height}, centre) {}
};

/// Two-sided triangles, for ground and buildings. One on a dynamic body must be `convex`: the hull
/// of its vertices.
class MeshCollider : public Collider {
public:
    MeshCollider(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices, bool convex = false)
        : Collider(Triangles{std::move(vertices), std::move(indices), convex}, {}) {}
};

/// A contact, as one of its two sides sees it.
struct Collision {
    Collider& other;
    Collider& own;
    Vec3 point;
    /// Away from the other collider.
    Vec3 normal;
    /// The other's velocity less our own, just before the step.
    Vec3 relativeVelocity;
};

} // namespace kb
