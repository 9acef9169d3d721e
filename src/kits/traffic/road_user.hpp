#pragma once

#include "engine/core/object.hpp"
#include "engine/render/listed.hpp"
#include "kits/traffic/footprint.hpp"

#include <optional>

namespace kb {

class RigidBody;

/// Makes its object, which stands on its origin, known to the traffic. `RoadUser::allEnabled()` is all that
/// a driver has to look out for.
class RoadUser : public Listed<RoadUser> {
public:
    enum class Kind {
        Player,   ///< is given the right of way, and room
        Vehicle,  ///< is followed
        Walker,   ///< is waited for
        Obstacle, ///< never moves: is avoided, or else driven round
        Barrier   ///< is waited at, by those who are not already within it
    };

    /// `size` is width, height and length.
    RoadUser(Kind kind, Vec3 size) : kind(kind), size(size) {}

    Kind kind;
    Vec3 size;
    /// Road that it is about to use, which others keep out of: a zebra, or the way round an obstacle.
    std::optional<Footprint> reserved;

    /// The first of the kind `Player`, or null.
    static RoadUser* player();

    Footprint footprint() const;
    /// Its footprint and the ground that it will cover in that time, if it keeps straight on.
    Footprint sweep(float seconds) const;
    /// Zero unless its object has a rigid body.
    Vec3 velocity() const;

private:
    void onStart() override;

    Ref<RigidBody> body_;
};

/// Road that traffic crosses but never waits on, such as a zebra painted where the map has none: a car enters it
/// only when there is room for the whole car beyond it. The map's own zebras need none.
class KeepClear : public Listed<KeepClear> {
public:
    /// `ground` faces along the road.
    explicit KeepClear(const Footprint& ground) : ground(ground) {}

    Footprint ground;
};

} // namespace kb
