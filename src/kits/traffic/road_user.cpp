/*
 * Works out the ground that a road user covers, now and over the coming seconds, from its object's
 * pose and body.
 */
#include "kits/traffic/road_user.hpp"

#include "engine/physics/rigid_body.hpp"

namespace kb {

RoadUser* RoadUser::player() {
    const auto found = std::ranges::find(allEnabled(), Kind::Player, &RoadUser::kind);
    return found == allEnabled().end() ? nullptr : *found;
}

void RoadUser::onStart() { body_ = object().get<RigidBody>(); }

Footprint RoadUser::footprint() const {
    const Vec3 forward = normalized(flattened(object().forward()));
    // Facing straight up or down leaves no level direction, so kForward stands in.
    return {object().position(), forward == Vec3{} ? kForward : forward, size.x / 2, size.z / 2};
}

Footprint RoadUser::sweep(float seconds) const {
    const Footprint now = footprint();
    // Reversing at 3 m/s for 2 s gives -6, which stretches the tail.
    return now.stretched(glm::dot(velocity(), now.forward) * seconds);
}

Vec3 RoadUser::velocity() const { return body_ ? flattened(body_->velocity()) : Vec3{}; }

} // namespace kb
