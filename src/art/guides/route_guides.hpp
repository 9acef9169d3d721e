#pragma once

#include "engine/core/color.hpp"
#include "engine/render/fwd.hpp"
#include "engine/render/image.hpp"

// What shows the way on the open map: the route's ribbon of arrows, its head, the ground checkpoint and
// the arrows over the car that point at the next spot.
namespace kb::art {

inline constexpr Color kRouteArrowColor = Color::hex(0x4FE3FF);
inline constexpr Color kRouteEdgeColor = Color::hex(0x1C8FD6);

/// One repeat of the ribbon, along u: a see-through band with a bright chevron that points on along it.
Image paintRouteChevron();
/// Level, pointing along +z, its tip at z = 0 so that it caps a ribbon `width` across.
MeshPtr routeArrowHeadMesh(float width);
/// A ring on the ground with a chevron standing in it, facing +z.
MeshPtr checkpointMesh();
/// Two arrows side by side that hover over a car, pointing along +z.
MeshPtr pointerArrowsMesh();

} // namespace kb::art
