#include "kits/traffic/road_user.hpp"

#include "engine/physics/rigid_body.hpp"

namespace kb {

void RoadUser::onStart() { body_ = object().get<RigidBody>(); }

Footprint RoadUser::footprint() const {
    const Vec3 forward = normalized(flattened(object().forward()));
    return {object().position(), forward == Vec3{} ? kForward : forward, size.x / 2, size.z / 2};
}

Vec3 RoadUser::velocity() const { return body_ ? flattened(body_->velocity()) : Vec3{}; }

} // namespace kb
