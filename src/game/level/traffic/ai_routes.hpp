#pragma once

#include "engine/core/object.hpp"

namespace kb {

/// A route for AI cars or pedestrians. It loops.
class SAICWaypointsContainer : public Component {
public:
    /// In the world.
    std::vector<Vec3> waypoints;
};

/// A trigger within which AI cars slow down.
class SAICBrakeZone : public Component {
public:
    /// In an AI car's speed units.
    float targetSpeed = 50;
};

/// Keeps a route's brake zones together.
class SAICBrakeZonesContainer : public Component {
public:
    std::vector<Ref<Object>> brakeZones;
};

} // namespace kb
