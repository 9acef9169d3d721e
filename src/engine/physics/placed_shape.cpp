/*
 * Builds the Bullet shape for a collider's geometry, with the object's world scale baked in, and
 * pairs it with a proxy body. The constructor fixes the body, scale and geometry; `place` then
 * derives the pose, the proxy's transform and the bounding volume from the object, and has to run
 * again whenever the object moves.
 */
#include "engine/physics/placed_shape.hpp"

#include "engine/physics/rigid_body.hpp"

namespace kb::detail {
namespace {

// Applied to a box's full side, so a side scaled to zero still gets a half extent of 0.001.
constexpr float kSmallestSize = 0.002f;
constexpr float kHullMargin = 0.01f;

/// Makes the Bullet shape of each kind of geometry.
struct ShapeMaker {
    using Made = std::unique_ptr<btCollisionShape>;

    PlacedShape& shape;
    Vec3 stretch = glm::abs(shape.scale);

    Made operator()(const Collider::Box& box) const {
        return std::make_unique<btBoxShape>(toBullet(glm::max(box.size * stretch, kSmallestSize) * 0.5f));
    }

    Made operator()(const Collider::Sphere& sphere) const {
        return std::make_unique<btSphereShape>(sphere.radius * std::max({stretch.x, stretch.y, stretch.z}));
    }

    // Bullet's capsule height leaves out the caps: radius 0.5 and height 2 make a cylinder of 1,
    // and a height below the diameter makes a plain sphere.
    Made operator()(const Collider::Capsule& capsule) const {
        const float radius = capsule.radius * std::max(stretch.x, stretch.z);
        return std::make_unique<btCapsuleShape>(radius, std::max(capsule.height * stretch.y - 2 * radius, 0.0f));
    }

    Made operator()(const Collider::Triangles& mesh) const {
        std::vector<Vec3>& points = shape.scaledVertices;
        // The signed scale is used here, not `stretch`, so that a mirrored mesh stays mirrored.
        for (const Vec3& vertex : mesh.vertices) points.push_back(vertex * shape.scale);
        if (points.empty() || (!mesh.convex && mesh.indices.size() < 3)) return std::make_unique<btEmptyShape>();

        const int pointCount = static_cast<int>(points.size());
        if (mesh.convex) {
            auto hull = std::make_unique<btConvexHullShape>(&points[0].x, pointCount, sizeof(Vec3));
            hull->setMargin(kHullMargin);
            // The hull caches its bounds with the margin included, so a new margin means computing
            // them again.
            hull->recalcLocalAabb();
            return hull;
        }
        // Bullet keeps pointers to the vertices, indices and index array instead of copying them,
        // so all three must outlive the shape.
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(mesh.indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh.indices.data());
        part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
        part.m_numVertices = pointCount;
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(points.data());
        part.m_vertexStride = sizeof(Vec3);
        shape.triangles = std::make_unique<btTriangleIndexVertexArray>();
        shape.triangles->addIndexedMesh(part);
        return std::make_unique<btBvhTriangleMeshShape>(shape.triangles.get(), true);
    }
};

} // namespace

PlacedShape::PlacedShape(Collider& collider, std::uint32_t id)
    : collider(collider), id(id), body(collider.attachedBody()), scale(collider.object().worldScale()) {
    geometry = std::visit(ShapeMaker{*this}, collider.geometry());
    // Lets `PlacedShape::of` get back here from a shape that Bullet reports.
    geometry->setUserPointer(this);
    proxy.setCollisionShape(geometry.get());
    proxy.setCollisionFlags(body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
    proxy.setFriction(1); // Bullet multiplies the two frictions: the dynamic body's decides
}

bool PlacedShape::isDynamic() const { return body && !body->isKinematic(); }

void PlacedShape::place() {
    const Object& object = collider.object();
    pose = {object.transformPoint(collider.centre()), object.rotation()};
    proxy.setWorldTransform(toBullet(pose));
    btVector3 min, max;
    geometry->getAabb(proxy.getWorldTransform(), min, max);
    volume = btDbvtVolume::FromMM(min, max);
}

} // namespace kb::detail
