/*
 * Turns Bullet's contact points and the tree's box queries into enter, stay and exit callbacks. A
 * pair stays in `pairs_` from its first touch until its exit is sent or one of its shapes is gone,
 * and `holds` says whether the latest test still found it. `findContacts` renews the solid pairs,
 * `findOverlaps` drops stale entries and retests triggers around moved shapes, and `deliver` then
 * tells both sides and forgets the pairs that have ended.
 */
#include "engine/physics/contact_tracker.hpp"

#include "engine/core/faults.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace kb::detail {

/// Calls the contact callbacks, which are not public.
struct ContactDelivery {
    // In the order of `Phase`, whose value `announce` uses as the index; `kCollision` must keep to
    // it too.
    static constexpr std::array kTrigger{&Component::onTriggerEnter, &Component::onTriggerStay,
                                         &Component::onTriggerExit};
    static constexpr std::array kCollision{&Component::onCollisionEnter, &Component::onCollisionStay,
                                           &Component::onCollisionExit};

    // The body is looked up before the first callback, which may disable the collider and so free
    // its shape. A body on the collider's own object is skipped, or its components would hear the
    // event twice.
    template <class Callback, class Argument> static void send(Collider& to, Callback callback, Argument& argument) {
        const PlacedShape* shape = ColliderTree::shapeOf(to);
        const RigidBody* body = shape ? shape->body.get() : nullptr;
        sendTo(to.object(), callback, argument);
        if (body && &body->object() != &to.object()) sendTo(body->object(), callback, argument);
    }

    template <class Callback, class Argument>
    static void sendTo(Object& object, Callback callback, Argument& argument) {
        // By index: a callback may add components.
        for (std::size_t i = 0; i < object.components().size() && object.activeInHierarchy(); ++i)
            if (Component& component = *object.components()[i]; component.awake_)
                guarded(&component, [&] { (component.*callback)(argument); });
    }
};

namespace {

// Finds the single shape within a compound that a contact belongs to. The index is clamped: -1
// becomes 0, and 5 among 3 children becomes 2.
PlacedShape& shapeAt(const btCollisionObject& object, int childIndex) {
    const btCollisionShape& shape = *object.getCollisionShape();
    if (!shape.isCompound()) return PlacedShape::of(shape);
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    return PlacedShape::of(*compound.getChildShape(std::clamp(childIndex, 0, compound.getNumChildShapes() - 1)));
}

Vec3 velocityOf(const PlacedShape& shape) { return shape.body ? shape.body->velocity() : Vec3{}; }

/// Street props are kinematic triggers in their hundreds, and all of them touch the ground.
bool senses(const PlacedShape& trigger, const PlacedShape& other) {
    return trigger.collider.isTrigger() && (other.body || other.collider.isTrigger() || trigger.isDynamic());
}

// Comparing bodies rules out two colliders of one body, a shape paired with itself, and two pieces
// of scenery, whose bodies are both null. These cheap checks come before the caller's exact test.
bool mayOverlap(const PlacedShape& a, const PlacedShape& b) {
    return a.body != b.body && (senses(a, b) || senses(b, a)) && Physics::layersCollide(a.layer(), b.layer()) &&
           Intersect(a.volume, b.volume);
}

} // namespace

// A collider that was disabled and enabled again has a new shape with a higher id, so its old pair
// counts as gone and the next touch begins with Enter.
bool ContactTracker::exists(const Key& key, const Pair& pair) {
    const auto isStill = [](const Ref<Collider>& collider, std::uint32_t id) {
        const PlacedShape* shape = collider ? ColliderTree::shapeOf(*collider) : nullptr;
        return shape && shape->id == id;
    };
    return isStill(pair.first, key.first) && isStill(pair.second, key.second);
}

// Solid pairs must be found again in each step, so their marks are cleared first. Overlaps keep
// theirs for `findOverlaps` to judge.
void ContactTracker::findContacts(btDispatcher& dispatcher) {
    for (auto& [key, pair] : pairs_)
        if (!pair.overlap) pair.holds = false;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold.getNumContacts(); ++j) noteContact(manifold, manifold.getContactPoint(j));
    }
}

void ContactTracker::noteContact(const btPersistentManifold& manifold, const btManifoldPoint& point) {
    PlacedShape* first = &shapeAt(*manifold.getBody0(), point.m_index0);
    PlacedShape* second = &shapeAt(*manifold.getBody1(), point.m_index1);
    Vec3 normal = fromBullet(point.m_normalWorldOnB);
    // The key needs the lower id first, whichever way round Bullet has the bodies. Its normal
    // points from body 1 to body 0, so it turns with the swap.
    if (first->id > second->id) {
        std::swap(first, second);
        normal = -normal;
    }
    // Bullet keeps points a little way off; they don't begin a contact, but they keep one from flickering.
    const Key key{first->id, second->id};
    // A point 0.01 away without an impulse starts no pair, but renews one that is already in
    // `pairs_`.
    if (point.getDistance() > 0 && point.getAppliedImpulse() <= 0 && !pairs_.contains(key)) return;

    // `try_emplace` leaves a known pair as it is, so `announced` survives and the next callback is
    // Stay. With several points, the last one sets the values below.
    Pair& pair = pairs_.try_emplace(key, Pair{first->collider, second->collider}).first->second;
    pair.holds = true;
    pair.point = fromBullet(point.getPositionWorldOnB());
    pair.normal = normal;
    pair.relativeVelocity = velocityOf(*second) - velocityOf(*first);
}

void ContactTracker::findOverlaps(ColliderTree& colliders) {
    // Stale pairs go first, since the next loop dereferences both colliders and their shapes.
    std::erase_if(pairs_, [](const auto& entry) { return !exists(entry.first, entry.second); });
    for (auto& [key, pair] : pairs_)
        if (pair.overlap && (ColliderTree::shapeOf(*pair.first)->moved || ColliderTree::shapeOf(*pair.second)->moved))
            pair.holds = false;

    colliders.takeMoved(moved_);
    for (const Ref<Collider>& collider : moved_) {
        PlacedShape* shape = collider ? ColliderTree::shapeOf(*collider) : nullptr;
        // The mark is cleared before the search, so of two moved shapes the one handled later
        // tests the pair, and the pair is tested once.
        if (!shape || !std::exchange(shape->moved, false)) continue;
        for (PlacedShape* other : colliders.near(shape->volume)) {
            // One that is still marked will test this pair in its own turn.
            if (other->moved || !mayOverlap(*shape, *other) || !physicsWorld().overlap(shape->proxy, other->proxy))
                continue;
            const auto [first, second] = shape->id < other->id ? std::pair{shape, other} : std::pair{other, shape};
            const Pair fresh{first->collider, second->collider, true};
            pairs_.try_emplace({first->id, second->id}, fresh).first->second.holds = true;
        }
    }
}

void ContactTracker::deliver() {
    // Callbacks can't change the map: they only make its entries stale.
    for (auto& [key, pair] : pairs_) {
        if (!exists(key, pair)) continue;
        announce(pair, !pair.holds ? Phase::Exit : pair.announced ? Phase::Stay : Phase::Enter);
        pair.announced = true;
    }
    std::erase_if(pairs_, [](const auto& entry) { return !entry.second.holds; });
}

void ContactTracker::announce(const Pair& pair, Phase phase) {
    // Both sides hear of it even if the first destroys one of them: the memory lasts the frame.
    Collider& first = *pair.first;
    Collider& second = *pair.second;
    const auto index = static_cast<std::size_t>(phase);
    if (pair.overlap) {
        ContactDelivery::send(first, ContactDelivery::kTrigger[index], second);
        ContactDelivery::send(second, ContactDelivery::kTrigger[index], first);
        return;
    }
    const Collision toFirst{second, first, pair.point, pair.normal, pair.relativeVelocity};
    // The same contact mirrored: with velocities of 3 for the first and -2 for the second along
    // one axis, the first is told -5 and the second 5.
    const Collision toSecond{first, second, pair.point, -pair.normal, -pair.relativeVelocity};
    ContactDelivery::send(first, ContactDelivery::kCollision[index], toFirst);
    ContactDelivery::send(second, ContactDelivery::kCollision[index], toSecond);
}

} // namespace kb::detail
