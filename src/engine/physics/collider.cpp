/*
 * Keeps a collider's settings and tells the `ColliderTree` when its placed shape no longer matches
 * them. Enabling or moving only queues the collider, and `shape_` is made or refreshed at the
 * tree's next `update`; disabling drops it at once. A change of geometry, trigger state or body
 * goes through `rebuild`, which does both.
 */
#include "engine/physics/collider.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace kb {
namespace {

// Bounds before `centre_` and the world matrix apply. A capsule is at least as tall as its sphere:
// radius 0.5 and height 0.6 give a half height of 0.5, not 0.3.
struct LocalBounds {
    Bounds operator()(const Collider::Box& box) const { return {box.size * -0.5f, box.size * 0.5f}; }
    Bounds operator()(const Collider::Sphere& sphere) const { return {Vec3{-sphere.radius}, Vec3{sphere.radius}}; }
    Bounds operator()(const Collider::Capsule& capsule) const {
        const Vec3 half{capsule.radius, std::max(capsule.height / 2, capsule.radius), capsule.radius};
        return {-half, half};
    }
    Bounds operator()(const Collider::Triangles& mesh) const {
        Bounds bounds;
        for (const Vec3& vertex : mesh.vertices) bounds.include(vertex);
        return bounds;
    }
};

} // namespace

Collider::Collider(Geometry geometry, Vec3 centre) : geometry_(std::move(geometry)), centre_(centre) {
    watchTransform();
}

Collider::~Collider() = default;

// `rebuild` only drops the old shape and queues the collider; the new shape is made at a later
// `update`, when `geometry_` has its new value.
void Collider::setGeometry(Geometry geometry) {
    rebuild();
    geometry_ = std::move(geometry);
}

Collider& Collider::setTrigger(bool trigger) {
    if (trigger_ != trigger) rebuild(); // first, so that a body lets go of what was solid
    trigger_ = trigger;
    return *this;
}

// A disabled body is passed over, and the search goes on through the parents.
RigidBody* Collider::attachedBody() const {
    for (const Object* holder = &object(); holder; holder = holder->parent())
        if (auto* body = holder->get<RigidBody>(); body && body->activeAndEnabled()) return body;
    return nullptr;
}

Bounds Collider::bounds() const {
    const Bounds local = std::visit(LocalBounds{}, geometry_);
    return Bounds{local.min + centre_, local.max + centre_}.transformed(object().worldMatrix());
}

Vec3 Collider::closestPoint(Vec3 point) const {
    constexpr float kProbeRadius = 0.001f;
    detail::PhysicsWorld& world = detail::physicsWorld();
    world.colliders().update();
    if (!shape_) return point;

    btSphereShape sphere(kProbeRadius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(detail::toBullet(Pose{point}));
    // Bullet reports nothing beyond this distance. For a 2 m cube 10 m away it is 10 + 3.46 =
    // 13.46.
    const float reach = glm::distance(point, shape_->pose.position) + glm::length(bounds().size());
    const auto nearest = world.nearestPoint(probe, shape_->proxy, reach);
    return nearest && nearest->distance > 0 ? nearest->point : point;
}

void Collider::onEnable() { detail::physicsWorld().colliders().enqueue(*this); }
void Collider::onDisable() { detail::physicsWorld().colliders().remove(*this); }

void Collider::onParentChanged() {
    if (shape_ && shape_->body.get() != attachedBody()) rebuild();
}

void Collider::onTransformChanged() {
    if (activeAndEnabled()) onEnable();
}

void Collider::rebuild() {
    if (!activeAndEnabled()) return;
    onDisable();
    onEnable();
}

} // namespace kb
