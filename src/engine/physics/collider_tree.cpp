/*
 * Holds the placed shapes in a Bullet bounding-volume tree and changes only the entries of queued
 * colliders. `update` empties the queue through `refresh`, which makes or moves a shape, checks
 * its place within its body and lists it for `takeMoved`. Queries read the tree as the last
 * `update` left it. `near` and `along` share one result buffer, so a loop over either must not
 * start another query.
 */
#include "engine/physics/collider_tree.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace kb::detail {
namespace {

/// Metres by which a moving shape's box is loosened, so that it is seldom reinserted.
constexpr float kLeafSlack = 0.5f;
/// Inserting a map street by street makes a lopsided tree; it is rebuilt after this many.
constexpr int kAddsBeforeBalance = 256;
constexpr int kBalanceGroupSize = 4;
/// Smaller changes of scale or of place within a body are rounding.
constexpr float kTolerance = 0.002f;

struct Collector : btDbvt::ICollide {
    explicit Collector(std::vector<PlacedShape*>& found) : found(found) { found.clear(); }
    void Process(const btDbvtNode* leaf) override { found.push_back(static_cast<PlacedShape*>(leaf->data)); }
    std::vector<PlacedShape*>& found;
};

bool differ(Vec3 a, Vec3 b) { return glm::distance(a, b) > kTolerance; }

} // namespace

void ColliderTree::enqueue(Collider& collider) {
    if (!std::exchange(collider.queued_, true)) queue_.emplace_back(collider);
}

// `PhysicsWorld` may hold a pointer to the shape, so it lets go before the shape is freed. A
// queued entry can stay behind; `update` skips it if the collider is still disabled.
void ColliderTree::remove(Collider& collider) {
    if (!collider.shape_) return;
    physicsWorld().release(*collider.shape_);
    tree_.remove(collider.shape_->leaf);
    collider.shape_.reset();
}

void ColliderTree::update() {
    for (const Ref<Collider>& collider : queue_) {
        if (!collider) continue;
        collider->queued_ = false;
        if (collider->activeAndEnabled()) refresh(*collider);
    }
    queue_.clear();
    // With 2000 leaves the limit is 1000 additions; with 300 it stays at 256.
    if (addedSinceBalance_ > std::max(kAddsBeforeBalance, tree_.m_leaves / 2)) {
        tree_.optimizeTopDown(kBalanceGroupSize);
        addedSinceBalance_ = 0;
    }
}

void ColliderTree::refresh(Collider& collider) {
    if (collider.shape_ && differ(collider.shape_->scale, collider.object().worldScale())) remove(collider);
    const bool isNew = !collider.shape_;
    if (isNew) collider.shape_ = std::make_unique<PlacedShape>(collider, ++lastId_);

    PlacedShape& shape = *collider.shape_;
    shape.place();
    if (isNew) {
        shape.leaf = tree_.insert(shape.volume, &shape);
        ++addedSinceBalance_;
    } else {
        // A copy, because Bullet enlarges the box it is given when the leaf has to move, and
        // `shape.volume` must stay tight for the overlap tests.
        btDbvtVolume loose = shape.volume;
        tree_.update(shape.leaf, loose, kLeafSlack);
    }
    if (shape.body) followBody(shape, isNew);
    if (!std::exchange(shape.moved, true)) moved_.emplace_back(collider);
}

// Releases the shape only if it is new or has shifted or turned within its body. If body and
// collider go together from 10 and 12 to 15 and 17, the offset is still 2 and nothing is released.
void ColliderTree::followBody(PlacedShape& shape, bool isNew) {
    const Pose body = shape.body->object().pose();
    const Quat toBody = glm::conjugate(body.rotation);
    const Pose now{toBody * (shape.pose.position - body.position), toBody * shape.pose.rotation};
    const Pose& before = shape.poseInBody;
    // Two axes are enough to fix a rotation, and they come out the same for q and -q.
    const auto turned = [&](Vec3 axis) { return differ(now.rotation * axis, before.rotation * axis); };
    if (!isNew && !differ(now.position, before.position) && !turned(kForward) && !turned(kUp)) return;
    shape.poseInBody = now;
    physicsWorld().release(shape);
}

void ColliderTree::takeMoved(std::vector<Ref<Collider>>& moved) {
    moved.clear();
    std::swap(moved, moved_);
}

std::span<PlacedShape* const> ColliderTree::near(const btDbvtVolume& volume) {
    Collector collector(found_);
    tree_.collideTVNoStackAlloc(tree_.m_root, volume, stack_, collector);
    return found_;
}

std::span<PlacedShape* const> ColliderTree::along(Vec3 from, Vec3 to) {
    Collector collector(found_);
    btDbvt::rayTest(tree_.m_root, toBullet(from), toBullet(to), collector);
    return found_;
}

} // namespace kb::detail
