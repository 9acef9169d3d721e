#pragma once

#include "engine/physics/physics.hpp"
#include "engine/physics/placed_shape.hpp"

#include <span>

namespace kb::detail {

/// Every enabled collider, by place. Only those that report a change are ever looked at again.
class ColliderTree {
public:
    static PlacedShape* shapeOf(const Collider& collider) { return collider.shape_.get(); }

    /// Has the collider added or moved at the next `update`.
    void enqueue(Collider& collider);
    /// Forgets the collider's shape at once.
    void remove(Collider& collider);
    /// Brings the tree up to date with the objects.
    void update();
    /// Hands over the colliders that were added or moved since the last call.
    void takeMoved(std::vector<Ref<Collider>>& moved);

    /// Shapes whose boxes meet the volume or the segment. Each call overwrites the last result.
    std::span<PlacedShape* const> near(const btDbvtVolume& volume);
    std::span<PlacedShape* const> along(Vec3 from, Vec3 to);

private:
    void refresh(Collider& collider);
    void followBody(PlacedShape& shape, bool isNew);

    btDbvt tree_;
    btNodeStack stack_;
    std::vector<Ref<Collider>> queue_;
    std::vector<Ref<Collider>> moved_;
    std::vector<PlacedShape*> found_;
    std::uint32_t lastId_ = 0;
    int addedSinceBalance_ = 0;
};

/// The nearest hit of a ray of unit direction on one shape.
std::optional<RaycastHit> raycastShape(PlacedShape& shape, const Ray& ray, float maxDistance);

} // namespace kb::detail
