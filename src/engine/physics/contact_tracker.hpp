#pragma once

#include "engine/physics/collider_tree.hpp"

#include <map>

namespace kb::detail {

/// Remembers which colliders touch or overlap, and tells their components what has changed.
class ContactTracker {
public:
    /// Notes the contacts of the step just solved, while the bodies still have their old velocities.
    void findContacts(btDispatcher& dispatcher);
    /// Retests the triggers of whatever has moved; the other overlaps stand as they were.
    void findOverlaps(ColliderTree& colliders);
    void deliver();

private:
    enum class Phase { Enter, Stay, Exit };
    /// Shape ids, lower first, which also makes the order of callbacks repeatable.
    using Key = std::pair<std::uint32_t, std::uint32_t>;

    struct Pair {
        Ref<Collider> first;
        Ref<Collider> second;
        bool overlap = false;
        bool announced = false;
        bool holds = true;
        // As the first sees them; contacts only.
        Vec3 point;
        Vec3 normal;
        Vec3 relativeVelocity;
    };

    static bool exists(const Key& key, const Pair& pair);
    static void announce(const Pair& pair, Phase phase);
    void noteContact(const btPersistentManifold& manifold, const btManifoldPoint& point);

    std::map<Key, Pair> pairs_;
    std::vector<Ref<Collider>> moved_;
};

} // namespace kb::detail
